#pragma once

#include <type_traits>

namespace vcl::detail {
template <class M> struct Accessor;
template <class O, class R> struct Accessor<R (O::*)() const>
{
    using Owner = O;
    using Type = std::decay_t<R>;
};
} // namespace vcl::detail

// A classic published property: reads call Get, assignments call Set, so
// `ne->Caption = "Ano"` reads as it does in the class library.
template <auto Get, auto Set> class Property
{
    using Owner = typename vcl::detail::Accessor<decltype(Get)>::Owner;

public:
    using Type = typename vcl::detail::Accessor<decltype(Get)>::Type;

    explicit Property(Owner *owner) : owner_(owner) {}
    Property(const Property &) = delete;

    operator Type() const { return (owner_->*Get)(); }
    Type operator()() const { return (owner_->*Get)(); }

    Property &operator=(const Type &value)
    {
        (owner_->*Set)(value);
        return *this;
    }
    Property &operator=(const Property &other) { return *this = other(); }

    template <class U> bool operator==(const U &other) const { return (*this)() == other; }
    template <class U> bool operator!=(const U &other) const { return !((*this)() == other); }

private:
    Owner *owner_;
};
