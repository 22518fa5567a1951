/*
 * Keeps an exception's message as UTF-8, and parses whole numbers in one pass: blanks, sign, base
 * prefix, then digits checked against that base.
 */
#include "sysutils.h"

#include <limits>

// The UTF-8 copy is made once, here, so a later change to Message does not reach what().
Exception::Exception(const QString &message) : Message(message), utf8_(message.toUtf8()) {}

namespace vcl {

namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (u >= u'a' && u <= u'f')
        v = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        v = u - u'A' + 10;
    return v < base ? v : -1;
}

} // namespace

std::optional<qint64> readWholeNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < n && (text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Empty text, or a sign or prefix with no digit after it, is no number.
    if (i == n)
        return std::nullopt;

    // Accumulate as a negative number so that the minimum fits too.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    bool saturated = false;
    for (; i < n; ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0)
            return std::nullopt;
        // Later characters are still checked, so "9" repeated thirty times and then "z" gives no
        // number.
        if (saturated)
            continue;
        // Tests the next step without overflowing: at -922337203685477580 in base 10, digit 8
        // still fits and 9 saturates.
        if (value < (lowest + d) / base) {
            saturated = true;
            continue;
        }
        value = value * base - d;
    }
    if (saturated)
        return negative ? lowest : std::numeric_limits<qint64>::max();
    if (negative)
        return value;
    // Negating the minimum would overflow, so 9223372036854775808 becomes the maximum.
    return value == lowest ? std::numeric_limits<qint64>::max() : -value;
}

} // namespace vcl
