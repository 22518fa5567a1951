#pragma once

namespace vcl {

// The layer's own answer of a kind T, or another that a test put in its
// place: the desktop's facts, the window system.
template <class T> class Replaceable
{
public:
    static T &current()
    {
        static T own;
        return replacement() ? *replacement() : own;
    }
    // nullptr brings back the layer's own.
    static void replace(T *other) { replacement() = other; }

private:
    static T *&replacement()
    {
        static T *other = nullptr;
        return other;
    }
};

} // namespace vcl
