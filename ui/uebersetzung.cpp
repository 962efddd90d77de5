#include "ui/uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace zensomat {

bool lade_qt_uebersetzung()
{
    auto *uebersetzer = new QTranslator(QCoreApplication::instance());
    if (!uebersetzer->load(u"qtbase_de"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete uebersetzer;
        return false;
    }
    return QCoreApplication::installTranslator(uebersetzer);
}

} // namespace zensomat
