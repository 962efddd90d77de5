#pragma once

#include <QByteArray>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace zensomat {

// The modal question for a backup's password. For a new backup it asks twice
// and refuses two different entries, or one shorter than
// PASSWORT_MINDESTLAENGE; for an existing one it asks once. On "OK" the
// fields are emptied, the window closes and `fertig` gets the password in
// UTF-8, which it must wipe (wische) when done. Returns at once.
class PasswortDialog : public QWidget
{
    Q_OBJECT

public:
    enum class Art { Neu, Vorhanden };
    PasswortDialog(QWidget *eltern, const QString &titel, Art art,
        std::function<void(QByteArray &passwort)> fertig);

    void bestaetigen();

private:
    std::function<void(QByteArray &)> m_fertig;
    QLineEdit *m_passwort;
    QLineEdit *m_wiederholung = nullptr;
};

inline constexpr int PASSWORT_MINDESTLAENGE = 8;

} // namespace zensomat
