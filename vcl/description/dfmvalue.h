#pragma once

#include <cstddef>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace vcl {

// One value of a form description.
struct DfmValue
{
    enum class Kind { Integer, String, Identifier, Set };
    Kind kind = Kind::Integer;
    qint64 number = 0;
    QString text;
    QStringList items;

    int toInt() const;
    QString toString() const;
    bool toBool() const;
    QString toIdent() const;
};

// Thrown while a property takes its value; the reader adds form and line.
class ValueError : public std::runtime_error
{
public:
    explicit ValueError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// An identifier a description may write and the value it stands for.
template <class T> struct Named
{
    const char *ident;
    T value;
};

// The value of an enumeration written as one of `names`; `what` names the
// kind in the error ("unknown border style").
template <class T, std::size_t N> T enumValue(const DfmValue &value, const Named<T> (&names)[N], const char *what)
{
    const QString ident = value.toIdent();
    for (const Named<T> &name : names) {
        if (ident == QLatin1String(name.ident))
            return name.value;
    }
    throw ValueError(QStringLiteral("unknown %1").arg(QLatin1String(what)));
}

// The bits of a set written with items out of `names`.
template <std::size_t N> int setValue(const DfmValue &value, const Named<int> (&names)[N], const char *what)
{
    if (value.kind != DfmValue::Kind::Set)
        throw ValueError(QStringLiteral("a set is expected"));
    int bits = 0;
    for (const QString &item : value.items) {
        DfmValue one;
        one.kind = DfmValue::Kind::Identifier;
        one.text = item;
        bits |= enumValue(one, names, what);
    }
    return bits;
}

// How a description's value is read as a value of type T. A setter that
// takes the DfmValue itself reads it its own way.
template <class T> struct ValueReader;
template <> struct ValueReader<int>
{
    static int read(const DfmValue &value) { return value.toInt(); }
};
template <> struct ValueReader<bool>
{
    static bool read(const DfmValue &value) { return value.toBool(); }
};
template <> struct ValueReader<QString>
{
    static QString read(const DfmValue &value) { return value.toString(); }
};
template <> struct ValueReader<DfmValue>
{
    static const DfmValue &read(const DfmValue &value) { return value; }
};

// The identifiers of an enumeration or a set, as a description writes them.
template <class E, std::size_t N> QStringList identifiersOf(const Named<E> (&names)[N])
{
    QStringList list;
    for (const Named<E> &named : names)
        list << QString::fromLatin1(named.ident);
    return list;
}

// One of `names`; `what` names the kind in errors ("unknown border style").
template <class E, std::size_t N> class Enumeration
{
public:
    constexpr Enumeration(const Named<E> (&names)[N], const char *what) : names_(names), what_(what) {}
    E operator()(const DfmValue &value) const { return enumValue(value, names_, what_); }
    QStringList identifiers() const { return identifiersOf(names_); }

private:
    const Named<E> (&names_)[N];
    const char *what_;
};

// A set of items out of `names`, read as their bits.
template <std::size_t N> class SetOf
{
public:
    constexpr SetOf(const Named<int> (&names)[N], const char *what) : names_(names), what_(what) {}
    int operator()(const DfmValue &value) const { return setValue(value, names_, what_); }
    QStringList identifiers() const { return identifiersOf(names_); }

private:
    const Named<int> (&names_)[N];
    const char *what_;
};

template <class E, std::size_t N> constexpr Enumeration<E, N> enumeration(const Named<E> (&names)[N], const char *what)
{
    return {names, what};
}
template <std::size_t N> constexpr SetOf<N> setOf(const Named<int> (&names)[N], const char *what)
{
    return {names, what};
}

// A name written bare, such as the control a caption stands for.
struct Identifier
{
    QString operator()(const DfmValue &value) const { return value.toIdent(); }
};
inline constexpr Identifier identifier;

} // namespace vcl
