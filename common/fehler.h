#pragma once

#include <QString>

#include <stdexcept>

namespace zensomat {

// A failure whose text is shown to the teacher as it stands, so it is German.
class Fehler : public std::runtime_error
{
public:
    explicit Fehler(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    { }

    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};

} // namespace zensomat
