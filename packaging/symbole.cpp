// Build-time tool: draws the hicolor icons of the menu entry from the logo, one
// PNG per size, with the same Lanczos filter the splash screen uses. Needs no
// display: QImage reads and writes PNG on its own.
#include "common/fehler.h"
#include "ui/lanczos.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fputs("Aufruf: zensomat_symbole LOGO ZIELORDNER NAME GRÖSSE...\n", stderr);
        return 2;
    }
    const QImage logo(QString::fromLocal8Bit(argv[1]));
    if (logo.isNull()) {
        std::fprintf(stderr, "Logo nicht lesbar: %s\n", argv[1]);
        return 1;
    }
    const QString ziel = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    try {
        for (int i = 4; i < argc; ++i) {
            const int groesse = QString::fromLocal8Bit(argv[i]).toInt();
            const QString ordner = u"%1/%2x%2/apps"_s.arg(ziel).arg(groesse);
            const QString datei = ordner + u"/"_s + name + u".png"_s;
            const QImage symbol = zensomat::skaliere_lanczos(logo, groesse, groesse)
                                      .convertToFormat(QImage::Format_ARGB32);
            if (!QDir().mkpath(ordner) || !symbol.save(datei, "PNG")) {
                std::fprintf(stderr, "Symbol nicht geschrieben: %s\n", qPrintable(datei));
                return 1;
            }
        }
    } catch (const zensomat::Fehler &f) {
        std::fprintf(stderr, "%s\n", qPrintable(f.text()));
        return 1;
    }
    return 0;
}
