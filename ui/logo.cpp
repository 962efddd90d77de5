/*
 * Decodes an image file and resamples it to a square, stretching a picture that is not square; a
 * failed read throws with the reader's own reason before the scaler sees a null image.
 */
#include "ui/logo.h"

#include "common/fehler.h"
#include "ui/lanczos.h"

#include <QDir>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace zensomat {

QImage lade_logo(const QString &pfad, int kante)
{
    QImageReader leser(pfad);
    const QImage bild = leser.read();
    if (bild.isNull())
        throw Fehler(u"Die Datei „%1“ konnte nicht gelesen werden: %2"_s.arg(
            QDir::toNativeSeparators(pfad), leser.errorString()));
    return skaliere_lanczos(bild, kante, kante);
}

} // namespace zensomat
