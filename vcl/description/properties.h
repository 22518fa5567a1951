#pragma once

#include "classes.h"
#include "dfmvalue.h"

#include <any>
#include <functional>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <type_traits>
#include <utility>
#include <vector>

namespace vcl {

template <class Access> class Property;
template <class C> class TableOf;

namespace detail {

// The type a description's value is read as, from where it goes: a
// property, a plain field or a setter.
template <class T> struct ValueOf
{
    using Type = T;
};
template <class Access> struct ValueOf<Property<Access>>
{
    using Type = typename Access::Type;
};
template <class Target> struct TargetOf;
template <class M, class T> struct TargetOf<T M::*>
{
    using Type = typename ValueOf<T>::Type;
};
template <class M, class T> struct TargetOf<void (M::*)(T)>
{
    using Type = std::remove_cvref_t<T>;
};

template <class C, class M, class T, class V> void store(C &object, T M::*member, V &&value)
{
    object.*member = std::forward<V>(value);
}
template <class C, class M, class T, class V> void store(C &object, void (M::*setter)(T), V &&value)
{
    (object.*setter)(std::forward<V>(value));
}

} // namespace detail

// Takes a bound handler if it has the event's signature.
template <class Event> void bindHandler(Event &event, const std::any &handler)
{
    const Event *typed = std::any_cast<Event>(&handler);
    if (!typed)
        throw ValueError(QStringLiteral("handler has the wrong parameters for this event"));
    event = *typed;
}

// What a description may set on the objects of one class: each property and
// event by name, with how its value is read and where it goes. A class's
// table goes on from its base class's; a name it gives again is its own.
// Built from the class's declarations (VCL_PUBLISHED and its kin, in
// property.h) the first time it is asked for.
template <class Root> class Table
{
public:
    // False where the class has no property (event) of that name; a value
    // it cannot take throws ValueError.
    bool set(Root &object, QStringView name, const DfmValue &value) const
    {
        const Entry *entry = find(name);
        if (!entry || !entry->set)
            return false;
        entry->set(object, value);
        return true;
    }
    bool bind(Root &object, QStringView name, const std::any &handler) const
    {
        const Entry *entry = find(name);
        if (!entry || !entry->bind)
            return false;
        entry->bind(object, handler);
        return true;
    }

    // Every property (event) the class takes, its base class's included,
    // in alphabetical order.
    QStringList properties() const { return names(false); }
    QStringList events() const { return names(true); }
    // The identifiers its enumerations and sets are written with.
    QStringList identifiers() const
    {
        QStringList list = base_ ? base_->identifiers() : QStringList();
        for (const Entry &entry : entries_)
            list << entry.identifiers;
        list.removeDuplicates();
        list.sort();
        return list;
    }

private:
    template <class C> friend class TableOf;

    struct Entry
    {
        QString name;
        std::function<void(Root &, const DfmValue &)> set;
        std::function<void(Root &, const std::any &)> bind;
        QStringList identifiers;
    };

    const Entry *find(QStringView name) const
    {
        for (const Entry &entry : entries_) {
            if (entry.name == name)
                return &entry;
        }
        return base_ ? base_->find(name) : nullptr;
    }

    QStringList names(bool events) const
    {
        QStringList list = base_ ? base_->names(events) : QStringList();
        for (const Entry &entry : entries_) {
            if (bool(entry.bind) == events && !list.contains(entry.name))
                list << entry.name;
        }
        list.sort();
        return list;
    }

    const Table *base_ = nullptr;
    std::vector<Entry> entries_;
};

using PropertyTable = Table<TComponent>;

// The objects a class's table sets: components, or the class itself (a font).
template <class C> using RootOf = std::conditional_t<std::is_base_of_v<TComponent, C>, TComponent, C>;

template <class C> const Table<RootOf<C>> &tableOf();

// Builds the table of class C; each declaration of the class adds its line.
template <class C> class TableOf
{
public:
    using Root = RootOf<C>;

    explicit TableOf(const Table<Root> *base) { table_.base_ = base; }

    // A value read as the type of where it goes (a whole number, True or
    // False, a quoted string, a colour), or where that is a function of the
    // object and the value, read by it.
    template <class Target> TableOf &read(const char *name, Target target)
    {
        if constexpr (std::is_invocable_v<Target, C &, const DfmValue &>) {
            return add(name, [target](C &object, const DfmValue &value) { std::invoke(target, object, value); });
        } else {
            using T = typename detail::TargetOf<Target>::Type;
            return add(name, [target](C &object, const DfmValue &value) {
                detail::store(object, target, ValueReader<T>::read(value));
            });
        }
    }

    // A value read by `reader`: a function of the value (an enumeration, a
    // set, an identifier) or a const method of the object.
    template <class Target, class Reader> TableOf &read(const char *name, Target target, Reader reader)
    {
        add(name, [target, reader](C &object, const DfmValue &value) {
            if constexpr (std::is_invocable_v<Reader, const C &, const DfmValue &>)
                detail::store(object, target, std::invoke(reader, std::as_const(object), value));
            else
                detail::store(object, target, reader(value));
        });
        if constexpr (requires { reader.identifiers(); })
            table_.entries_.back().identifiers = reader.identifiers();
        return *this;
    }

    // The properties of a font the object holds, written "Font.Height".
    template <class M, class F> TableOf &font(const char *name, F *const M::*member)
    {
        for (const auto &property : tableOf<F>().entries_) {
            Entry entry;
            entry.name = QString::fromLatin1(name) + u'.' + property.name;
            entry.set = [member, set = property.set](Root &object, const DfmValue &value) {
                set(*(static_cast<C &>(object).*member), value);
            };
            entry.identifiers = property.identifiers;
            table_.entries_.push_back(std::move(entry));
        }
        return *this;
    }

    // An event, bound to a handler of its own signature; `bound` runs once
    // a handler is in place.
    template <class M, class Event, class Bound = void (*)(C &)>
    TableOf &event(
        const char *name, Event M::*member, Bound bound = [](C &) {})
    {
        Entry entry;
        entry.name = QString::fromLatin1(name);
        entry.bind = [member, bound](Root &object, const std::any &handler) {
            C &typed = static_cast<C &>(object);
            bindHandler(typed.*member, handler);
            bound(typed);
        };
        table_.entries_.push_back(std::move(entry));
        return *this;
    }

    Table<Root> table() { return std::move(table_); }

private:
    using Entry = typename Table<Root>::Entry;

    template <class Set> TableOf &add(const char *name, Set set)
    {
        Entry entry;
        entry.name = QString::fromLatin1(name);
        entry.set = [set = std::move(set)](Root &object, const DfmValue &value) {
            set(static_cast<C &>(object), value);
        };
        table_.entries_.push_back(std::move(entry));
        return *this;
    }

    Table<Root> table_;
};

// The declarations of class C that add to its table, in their order.
template <class C> std::vector<void (*)(TableOf<C> &)> &describers()
{
    static std::vector<void (*)(TableOf<C> &)> list;
    return list;
}

// Notes one declaration of class C; run while the program starts.
template <class C> bool publish(void (*describe)(TableOf<C> &))
{
    describers<C>().push_back(describe);
    return true;
}

// What a description may set on an object of class C: the table of the
// class that last named itself with VCL_CLASS, built once, on first need.
template <class C> const Table<RootOf<C>> &tableOf()
{
    using Self = typename C::VclSelf;
    if constexpr (!std::is_same_v<Self, C>) {
        return tableOf<Self>();
    } else {
        static const Table<RootOf<C>> table = [] {
            using Base = typename C::VclBase;
            const Table<RootOf<C>> *base = nullptr;
            if constexpr (!std::is_void_v<Base>)
                base = &tableOf<Base>();
            TableOf<C> builder(base);
            for (auto describe : describers<C>())
                describe(builder);
            return builder.table();
        }();
        return table;
    }
}

} // namespace vcl
