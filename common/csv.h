#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <functional>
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

// Appends one line to a CSV journal; the append that creates the file writes
// the header line first. Both go in one write, cut back on failure, so the
// journal never holds a half line or lines without their header. Throws a
// Fehler.
void haenge_journal_zeile_an(
    const QString &pfad, const QStringList &kopf, const QStringList &felder);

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

// Hands every row of a CSV file to `zeile`, reading the file in pieces of
// `stueck` bytes into one small buffer: a million-row journal then costs
// neither the memory nor the time of reading it whole. Throws a Fehler when
// the file cannot be read or is not UTF-8; rows before the fault have been
// handed over by then.
void lies_csv_datei(const QString &pfad,
    const std::function<void(const std::vector<QByteArrayView> &)> &zeile,
    qsizetype stueck = 1 << 20);

} // namespace zensomat
