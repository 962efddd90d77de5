#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <span>
#include <string>
#include <vector>

namespace zensomat {

// The program's CSV dialect: ";" separates, '"' quotes (doubled inside a
// field), a field is quoted only when it holds ";", '"', CR or LF, and every
// line ends with CR LF. Encoded as UTF-8.
QByteArray csv_zeile(const QStringList &felder);

// Appends one line of that dialect to `ziel` from fields already in UTF-8, for
// writers of many rows that reuse one buffer.
void haenge_csv_zeile_an(QByteArray &ziel, std::span<const QByteArrayView> felder);

// Reads CSV bytes of that dialect row by row, without building the whole
// table: journals grow to a million rows. Accepts CR LF, LF and lone CR line
// ends, quoted fields across lines, and a missing final line end; an empty
// line is a row without fields; a leading byte order mark is skipped. A quote
// opens quoting only at the start of a field; elsewhere it is a plain
// character, and text after a closing quote belongs to the same field. The
// bytes are not checked for UTF-8 here.
class CsvLeser
{
public:
    explicit CsvLeser(QByteArrayView daten);

    // The next row's fields, as views that stay valid until the next call;
    // false at the end.
    bool naechste(std::vector<QByteArrayView> &felder);

    // How many bytes of the view the rows so far took, line ends and a
    // skipped byte order mark included: where the next row starts.
    qsizetype gelesen() const { return m_bom + m_pos; }

private:
    struct Feld
    {
        bool im_puffer;
        qsizetype anfang;
        qsizetype laenge;
    };

    qsizetype m_bom;
    QByteArrayView m_daten;
    qsizetype m_pos = 0;
    std::string m_puffer;
    std::vector<Feld> m_felder;
};

// The whole text as rows of fields, decoded as UTF-8.
QList<QStringList> lies_csv(const QByteArray &daten);

} // namespace zensomat
