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

// One caption and its field in a mode screen's input frame. Every field
// starts at the same left edge, right of the longest caption.
struct EingabeZeile
{
    QString beschriftung;
    QWidget *feld;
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
// field and edits nothing), the info line and the result frame. The screen
// asks for the width its fields and buttons need and takes the width of the
// area, which the main window sets for every mode screen alike.
Bildschirmteile baue_bildschirm(QFrame *bildschirm, QWidget *root, const QString &titel,
    const std::vector<EingabeZeile> &zeilen, const std::vector<QPushButton *> &knoepfe,
    const QString &info);

// An entry field of the given width in characters, holding `inhalt`.
QLineEdit *neues_feld(QWidget *eltern, const QString &name, int zeichen, Qt::Alignment text,
    const QString &inhalt = {});

} // namespace zensomat
