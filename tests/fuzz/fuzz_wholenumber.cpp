// Feeds any text to the spin box's number reading and checks it against a
// plain reference built on the C library's strtoll: the same answer for
// every text, a number that reads back as itself, and no crash.

#include <vcl/description/sysutils.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <QString>
#include <string>

namespace {

// Blanks, a sign, "$", "x" or "0x" for hexadecimal, then digits and nothing
// else; strtoll does the arithmetic, and saturates as the reading does.
std::optional<qint64> reference(const QString &text)
{
    std::string s;
    for (QChar c : text) {
        if (c.unicode() > 127)
            return std::nullopt; // blanks, signs and digits are all ASCII
        s += static_cast<char>(c.unicode());
    }
    std::size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos)
        return std::nullopt;
    std::string sign;
    if (s[i] == '+' || s[i] == '-')
        sign = s[i++];
    int base = 10;
    if (s.compare(i, 1, "$") == 0 || s.compare(i, 1, "x") == 0 || s.compare(i, 1, "X") == 0) {
        base = 16;
        i += 1;
    } else if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    }
    const std::string digits = s.substr(i);
    const char *allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos)
        return std::nullopt;
    errno = 0;
    return std::strtoll((sign + digits).c_str(), nullptr, base);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<qint64> value = vcl::readWholeNumber(text);

    if (text.size() <= 64 && value != reference(text))
        std::abort();
    // A number read back from its own decimal text is itself.
    if (value && vcl::readWholeNumber(QString::number(*value)) != value)
        std::abort();
    // Blanks in front change nothing; anything after the number does.
    if (vcl::readWholeNumber(QStringLiteral(" \t") + text) != value)
        std::abort();
    if (value && vcl::readWholeNumber(text + QStringLiteral(" ")))
        std::abort();
    return 0;
}
