#pragma once

#include <utility>

namespace vcl {

// Reports an exception raised inside a handler the way the desktop does,
// and lets the event loop go on: the application sets how (its error box);
// until it does, the exception is dropped.
void handleException() noexcept;
// The application's report of the exception being handled.
using ExceptionHandler = void (*)();
void setExceptionHandler(ExceptionHandler handler);

// Calls a handler, if one is bound, so that no exception escapes into the
// event loop.
template <class Handler, class... Args> void dispatch(const Handler &handler, Args &&...args)
{
    if (!handler)
        return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (...) {
        handleException();
    }
}

} // namespace vcl
