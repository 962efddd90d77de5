#pragma once

#include <QWidget>

#include <functional>

class QListWidget;

namespace zensomat {

// "Arbeit öffnen": the saved tests, newest first, with class, subject, date
// and how many are graded; files that do not read are named under the list.
// Return or "Öffnen" hands the chosen file to `oeffnen`.
class ArbeitOeffnenFenster : public QWidget
{
    Q_OBJECT

public:
    using Rueckruf = std::function<void(const QString &pfad)>;

    ArbeitOeffnenFenster(QWidget *master, Rueckruf oeffnen);

private:
    void _oeffnen();

    Rueckruf m_oeffnen;
    QListWidget *m_liste;
};

} // namespace zensomat
