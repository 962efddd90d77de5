#pragma once

#include <QImage>

namespace zensomat {

// Scales the image to exactly breite × hoehe pixels (the aspect ratio is not
// kept) with a separable Lanczos-3 filter, which stays sharper than Qt's
// bilinear smooth transform. The result is ARGB32 premultiplied. Throws a Fehler
// for a null image or a target size that is not positive.
QImage skaliere_lanczos(const QImage &bild, int breite, int hoehe);

} // namespace zensomat
