/*
 * Converts a parsed value to the C++ type a property wants, throwing ValueError when its kind does
 * not fit; nothing is coerced.
 */
#include "dfmvalue.h"

#include <limits>

namespace vcl {

int DfmValue::toInt() const
{
    if (kind != Kind::Integer)
        throw ValueError(QStringLiteral("a whole number is expected"));
    // Tested before the cast narrows 64 bits to int: 2147483648 is refused.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw ValueError(QStringLiteral("the number is out of range"));
    return static_cast<int>(number);
}

QString DfmValue::toString() const
{
    if (kind != Kind::String)
        throw ValueError(QStringLiteral("a quoted string is expected"));
    return text;
}

bool DfmValue::toBool() const
{
    // Matched by exact case, so `true` is refused, as is a quoted 'True'.
    if (kind == Kind::Identifier && text == u"True")
        return true;
    if (kind == Kind::Identifier && text == u"False")
        return false;
    throw ValueError(QStringLiteral("True or False is expected"));
}

QString DfmValue::toIdent() const
{
    if (kind != Kind::Identifier)
        throw ValueError(QStringLiteral("an identifier is expected"));
    return text;
}

} // namespace vcl
