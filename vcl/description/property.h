#pragma once

#include "properties.h"

#include <cstddef>
#include <QtGlobal>
#include <type_traits>

namespace vcl {

// A classic property: reads call its getter, assignments its setter, so
// `ne->Caption = "Ano"` reads as it does in the class library. It holds
// nothing: declared by the macros below, it takes no room in its object
// and finds the object from its own place in it, as Qt's
// Q_OBJECT_BINDABLE_PROPERTY does.
template <class Access> class Property
{
    using Owner = typename Access::Owner;

public:
    using Type = typename Access::Type;

    Property() = default;
    Property(const Property &) = delete;

    operator Type() const { return (*this)(); }
    Type operator()() const { return Access::get(owner()); }

    Property &operator=(const Type &value)
    {
        Access::set(owner(), value);
        return *this;
    }
    Property &operator=(const Property &other) { return *this = other(); }

    template <class U> bool operator==(const U &other) const { return (*this)() == other; }
    template <class U> bool operator!=(const U &other) const { return !((*this)() == other); }

private:
    const Owner &owner() const
    {
        return *reinterpret_cast<const Owner *>(reinterpret_cast<const char *>(this) - Access::offset());
    }
    Owner &owner() { return *reinterpret_cast<Owner *>(reinterpret_cast<char *>(this) - Access::offset()); }
};

} // namespace vcl

// A class that declares properties names itself and the class whose table
// its own goes on from (TComponent for a table of its own), at the top of
// its body, like Q_OBJECT. A class that declares none takes its base's.
#define VCL_CLASS(Self, Base)                                                                                          \
public:                                                                                                                \
    using VclSelf = Self;                                                                                              \
    using VclBase = Base;                                                                                              \
                                                                                                                       \
private:                                                                                                               \
    void vclNamesItself_() const                                                                                       \
    {                                                                                                                  \
        static_assert(std::is_same_v<decltype(this), const Self *>, "VCL_CLASS names another class");                  \
    }

// A property of the class's API: `Name` reads through Get and assigns
// through Set.
#define VCL_PROPERTY(Type_, Name, Get, Set)                                                                            \
    struct Name##Access_                                                                                               \
    {                                                                                                                  \
        using Owner = VclSelf;                                                                                         \
        using Type = Type_;                                                                                            \
        static Type get(const Owner &owner) { return owner.Get(); }                                                    \
        static void set(Owner &owner, const Type &value) { owner.Set(value); }                                         \
        static std::size_t offset()                                                                                    \
        {                                                                                                              \
            QT_WARNING_PUSH QT_WARNING_DISABLE_INVALID_OFFSETOF return offsetof(Owner, Name);                          \
            QT_WARNING_POP                                                                                             \
        }                                                                                                              \
    };                                                                                                                 \
    [[no_unique_address]] vcl::Property<Name##Access_> Name

// Adds one line to the class's table, the description's name being `Name`.
#define VCL_DESCRIBE_(Name, ...)                                                                                       \
    template <class C> static void Name##Describe_(vcl::TableOf<C> &table)                                             \
    {                                                                                                                  \
        table.__VA_ARGS__;                                                                                             \
    }                                                                                                                  \
    static inline const bool Name##Published_ = vcl::publish<VclSelf>(&Name##Describe_<VclSelf>)

// A published property: the API's property, and what a description sets by
// its name, read as its type or by the reader given (vcl::enumeration,
// vcl::setOf, vcl::identifier, or a const method of the class).
#define VCL_PUBLISHED(Type_, Name, Get, Set, ...)                                                                      \
    VCL_DESCRIBE_(Name, read(#Name, &C::Name __VA_OPT__(, ) __VA_ARGS__));                                             \
    VCL_PROPERTY(Type_, Name, Get, Set)

// A published plain field; its initial value follows the declaration.
#define VCL_FIELD(Type_, Name, ...)                                                                                    \
    VCL_DESCRIBE_(Name, read(#Name, &C::Name __VA_OPT__(, ) __VA_ARGS__));                                             \
    Type_ Name

// A published event; `bound` (a function of the object) runs once a
// handler is in place.
#define VCL_EVENT(Type_, Name, ...)                                                                                    \
    VCL_DESCRIBE_(Name, event(#Name, &C::Name __VA_OPT__(, ) __VA_ARGS__));                                            \
    Type_ Name

// What a description may write that is no property of the class's API:
// the value goes to `member` (a field, a setter, or a function that reads
// the value itself).
#define VCL_READ(Name, member, ...) VCL_DESCRIBE_(Name, read(#Name, &C::member __VA_OPT__(, ) __VA_ARGS__))

// A base class's published item, published again by a class whose table
// starts afresh.
#define VCL_INHERITED(Base, Name)                                                                                      \
    static inline const bool Name##Published_ = vcl::publish<VclSelf>(&Base::template Name##Describe_<VclSelf>)
