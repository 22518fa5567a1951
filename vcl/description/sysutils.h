#pragma once

#include <exception>
#include <optional>
#include <QByteArray>
#include <QString>
#include <QStringView>

// The class library's exception: a message for the user.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message);
    const char *what() const noexcept override { return utf8_.constData(); }

    QString Message;

private:
    QByteArray utf8_;
};

// A form description that cannot be read.
class EReadError : public Exception
{
public:
    using Exception::Exception;
};

// The desktop refused a resource (a timer, a window).
class EOutOfResources : public Exception
{
public:
    using Exception::Exception;
};

namespace vcl {

// Reads text as a whole number the way the classic run-time library does:
// leading blanks skipped, an optional sign, then decimal digits or
// hexadecimal ones after "$", "x" or "0x"; nothing may follow. Numbers
// beyond 64 bits saturate, so they stay whole numbers outside any range.
std::optional<qint64> readWholeNumber(QStringView text);

} // namespace vcl
