#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace vardelto {

// The program's own error: ends the current command and carries the Turkish text the person
// at the desk reads. Command boundaries (menu handlers, CLI commands) catch and show it.
class VardeltoError : public std::exception {
public:
    explicit VardeltoError(QString text);
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

[[noreturn]] void Durdur(const QString& text);

} // namespace vardelto
