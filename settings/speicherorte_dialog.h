#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace zensomat {

// The modal window in which the teacher chooses the folders of the CSV files
// and of the PDF report. Saving writes them into APP_CONFIG and config.ini;
// files already written stay where they are.
class SpeicherorteDialog : public QWidget
{
    Q_OBJECT

public:
    explicit SpeicherorteDialog(QWidget *root);

    void choose_csv();
    void choose_pdf();
    void save_and_close();

private:
    void _choose(QLineEdit *feld, const QString &titel);

    QLineEdit *csv_entry;
    QLineEdit *pdf_entry;
};

// Builds and shows the dialog over the main window and returns at once.
SpeicherorteDialog *open_speicherorte_dialog(QWidget *root);

// The platform's folder chooser: the chosen folder, or an empty text when
// cancelled. While a function is set it answers instead (tests); an empty
// function restores the chooser.
using Ordnerwahl = std::function<QString(QWidget *eltern, const QString &titel)>;
void setze_ordnerwahl(Ordnerwahl wahl);

} // namespace zensomat
