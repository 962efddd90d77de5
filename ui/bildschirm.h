#pragma once

#include <QString>

#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zensomat {

class ErgebnisRahmen;

// One caption and its field in a mode screen's input frame. A centred field
// keeps `rand` px free left and right; the others stand at the cell's left
// edge.
struct EingabeZeile
{
    QString beschriftung;
    QWidget *feld;
    bool zentriert;
    int rand;
};

// What a mode screen keeps of its frame.
struct Bildschirmteile
{
    QLabel *lbl_info;
    ErgebnisRahmen *ergebnis;
};

// Lays out a mode screen in `bildschirm` and places it in the content area
// `root`: the titled input frame with its caption and field rows, the button
// row (the buttons take the focus by Tab only, so a click leaves it in the
// field and edits nothing), the info line and the result frame.
Bildschirmteile baue_bildschirm(QFrame *bildschirm, QWidget *root, const QString &titel,
    const std::vector<EingabeZeile> &zeilen, const std::vector<QPushButton *> &knoepfe,
    const QString &info);

// An entry field of the given width in characters, holding `inhalt`.
QLineEdit *neues_feld(QWidget *eltern, const QString &name, int zeichen, Qt::Alignment text,
    const QString &inhalt = {});

} // namespace zensomat
