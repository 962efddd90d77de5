#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zensomat {

// The text's full Unicode lower case in UTF-8, whose byte order is the order
// of code points: İ becomes i and a combining dot, a capital sigma at the end
// of a word ς.
QByteArray klein_utf8(QByteArrayView text);

// The text in Unicode's composed form (NFC). Text below U+0300 is always in
// it and comes back as it is; other text is normalised into `puffer`.
QStringView nfc_form(QStringView text, QString &puffer);

} // namespace zensomat
