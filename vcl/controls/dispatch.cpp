#include "dispatch.h"

namespace vcl {

namespace {
ExceptionHandler exceptionHandler = nullptr;
} // namespace

void setExceptionHandler(ExceptionHandler handler)
{
    exceptionHandler = handler;
}

void handleException() noexcept
{
    try {
        if (exceptionHandler)
            exceptionHandler();
    } catch (...) {
        // The error box itself failed; nothing sensible is left to do.
    }
}

} // namespace vcl
