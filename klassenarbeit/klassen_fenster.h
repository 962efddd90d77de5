#pragma once

#include "klassenarbeit/klasse.h"
#include "klassenarbeit/namensordnung.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace zensomat {

// "Klassen": the class lists. A new class by its name; names typed or pasted
// one per line (a column from a spreadsheet or the administration's export)
// or imported from a CSV or text file; students renamed and removed. Every
// change is saved at once; a class file that does not read is named and
// left alone. `geschlossen` runs when the window closes.
class KlassenFenster : public QWidget
{
    Q_OBJECT

public:
    KlassenFenster(QWidget *master, std::function<void()> geschlossen);
    ~KlassenFenster() override;

private:
    void _baue_klassenliste(QFrame *rahmen, QGridLayout *raster);
    void _baue_einfuegen(QFrame *rahmen, QGridLayout *raster);
    void _lade(const QString &waehlen);
    void _zeige_klasse();
    void _neue_klasse();
    void _einfuegen();
    void _importieren();
    void _umbenennen();
    void _entfernen();
    // Saves the changed class; on failure the box says why and the list
    // shows the class as it is on disk.
    void _speichere(const Klasse &geaendert);
    Klasse *_klasse();

    std::function<void()> m_geschlossen;
    Namensordnung m_ordnung;
    std::vector<Klasse> m_klassen;
    QComboBox *cmb_klasse;
    QListWidget *m_namen;
    QPlainTextEdit *m_einfuegen;
    QLabel *lbl_fehler;
};

} // namespace zensomat
