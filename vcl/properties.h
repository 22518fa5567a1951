#pragma once

#include "classes.h"
#include "graphics.h"
#include "property.h"

#include <any>
#include <cstddef>
#include <functional>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>
#include <vector>

namespace vcl {

// How a description's value is read as a property of type T.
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
template <> struct ValueReader<TColor>
{
    static TColor read(const DfmValue &value) { return colorValue(value); }
};

namespace detail {

// The type a property takes, from what the table points it at: a
// Property<> member, a plain field or a setter.
template <class T> struct ValueOf
{
    using Type = T;
};
template <auto Get, auto Set> struct ValueOf<Property<Get, Set>>
{
    using Type = typename Property<Get, Set>::Type;
};
template <class Target> struct TargetOf;
template <class M, class T> struct TargetOf<T M::*>
{
    using Type = typename ValueOf<T>::Type;
};
template <class M, class T> struct TargetOf<void (M::*)(const T &)>
{
    using Type = T;
};

template <class C, class M, class T, class V> void store(C &object, T M::*member, V &&value)
{
    object.*member = std::forward<V>(value);
}
template <class C, class M, class T, class V> void store(C &object, void (M::*setter)(const T &), V &&value)
{
    (object.*setter)(std::forward<V>(value));
}

} // namespace detail

template <class C, class Root> class TableOf;

// What a description may set on the objects of one class: each property and
// event by name, with how its value is read and where it goes. A class's
// table goes on from its base class's; a name it gives again is its own.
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
    template <class C, class R> friend class TableOf;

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

// Builds the table of class C, one line for each property or event:
//
//     vcl::TableOf<TButton>(&TControl::propertyTable())
//         .property("Default", &TButton::Default)
//         .event("OnClick", &TButton::OnClick)
//         .table();
//
// `property` reads the value as the type of what it is stored in (a whole
// number, True or False, a quoted string or a colour); `identifier`,
// `enumeration` and `set` read the other kinds of value.
template <class C, class Root = TComponent> class TableOf
{
public:
    explicit TableOf(const Table<Root> *base = nullptr) { table_.base_ = base; }

    template <class Target> TableOf &property(const char *name, Target target)
    {
        using T = typename detail::TargetOf<Target>::Type;
        return custom(name, [target](C &object, const DfmValue &value) {
            detail::store(object, target, ValueReader<T>::read(value));
        });
    }

    template <class Target> TableOf &identifier(const char *name, Target target)
    {
        return custom(name,
                      [target](C &object, const DfmValue &value) { detail::store(object, target, value.toIdent()); });
    }

    // One of `names`; `what` names the kind in errors ("unknown border style").
    template <class Target, class E, std::size_t N>
    TableOf &enumeration(const char *name, Target target, const Named<E> (&names)[N], const char *what)
    {
        custom(name, [target, &names, what](C &object, const DfmValue &value) {
            detail::store(object, target, enumValue(value, names, what));
        });
        return listing(names);
    }

    // A set of items out of `names`, stored as their bits.
    template <class Target, std::size_t N>
    TableOf &set(const char *name, Target target, const Named<int> (&names)[N], const char *what)
    {
        custom(name, [target, &names, what](C &object, const DfmValue &value) {
            detail::store(object, target, setValue(value, names, what));
        });
        return listing(names);
    }

    // A property read its own way.
    TableOf &custom(const char *name, std::function<void(C &, const DfmValue &)> set)
    {
        Entry entry;
        entry.name = QString::fromLatin1(name);
        entry.set = [set = std::move(set)](Root &object, const DfmValue &value) {
            set(static_cast<C &>(object), value);
        };
        table_.entries_.push_back(std::move(entry));
        return *this;
    }

    // The properties of a font the object holds, written "Font.Height".
    template <class M> TableOf &font(const char *name, TFont *const M::*member)
    {
        for (const auto &property : TFont::propertyTable().entries_) {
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
    template <class M, class Event> TableOf &event(const char *name, Event M::*member, void (*bound)(C &) = nullptr)
    {
        Entry entry;
        entry.name = QString::fromLatin1(name);
        entry.bind = [member, bound](Root &object, const std::any &handler) {
            C &typed = static_cast<C &>(object);
            bindHandler(typed.*member, handler);
            if (bound)
                bound(typed);
        };
        table_.entries_.push_back(std::move(entry));
        return *this;
    }

    Table<Root> table() { return std::move(table_); }

private:
    using Entry = typename Table<Root>::Entry;

    // Notes the identifiers the last property is written with.
    template <class E, std::size_t N> TableOf &listing(const Named<E> (&names)[N])
    {
        for (const Named<E> &named : names)
            table_.entries_.back().identifiers << QString::fromLatin1(named.ident);
        return *this;
    }

    Table<Root> table_;
};

} // namespace vcl
