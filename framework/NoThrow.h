// CallNoThrow: the guard of a method that a host calls through an interface. The
// host may be built by another compiler and cannot take a C++ exception, so the
// body's exceptions (out of memory, mostly) become an HRESULT here. Header only;
// any thread.
#pragma once

#include <windows.h>

#include <new>

template <class Body>
HRESULT CallNoThrow(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}
