/*
 * Passes both folder texts through one helper, which picks the entered text or the fallback, and
 * puts the results into the given settings object.
 */
#include "settings/speicherorte.h"

#include "common/text.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace zensomat {

namespace {

QString ordner_oder_standard(const QString &eingabe, const QString &app_ordner)
{
    const QString ordner = trimme(eingabe);
    // Only the fallback gets native separators; an entered path keeps its own.
    return ordner.isEmpty() ? QDir::toNativeSeparators(app_ordner) : ordner;
}

} // namespace

void setze_speicherorte(
    Einstellungen &cfg, const QString &csv_dir, const QString &pdf_dir, const QString &app_ordner)
{
    cfg.setze(u"paths"_s, u"csv_dir"_s, ordner_oder_standard(csv_dir, app_ordner));
    cfg.setze(u"paths"_s, u"pdf_dir"_s, ordner_oder_standard(pdf_dir, app_ordner));
}

} // namespace zensomat
