/*
 * Checks pointers and sizes before touching memory and answers with a code. The routines never
 * report by themselves: the reporting macros pass a non-zero code to __zfl_safec_error_handle,
 * which calls the handler held in g_handler. Until one is set, failures go unreported.
 */
#include "frame/safe_copy.h"

#include <atomic>
#include <cstring>

#include "frame/debug_trace.h"

int ZFL_MEMCPY_S(void* dst, std::size_t capacity, const void* src, std::size_t count) {
    // A zero count succeeds before any check, even with null pointers.
    if (count == 0) return SAFE_COPY_OK;
    if (dst == nullptr) return SAFE_COPY_EINVAL;
    // Must precede the clearing below, which trusts the capacity as its length.
    if (capacity > SAFE_COPY_RSIZE_MAX) return SAFE_COPY_ERANGE;
    if (src == nullptr) {
        std::memset(dst, 0, capacity);
        return SAFE_COPY_EINVAL;
    }
    // Nothing is copied in part: 10 bytes for a capacity of 8 zero all 8 and return 34.
    if (count > capacity) {
        std::memset(dst, 0, capacity);
        return SAFE_COPY_ERANGE;
    }
    // memmove lets source and destination overlap.
    std::memmove(dst, src, count);
    return SAFE_COPY_OK;
}

int ZFL_STRCPY_S(char* dst, std::size_t capacity, const char* src) {
    if (dst == nullptr || capacity == 0) return SAFE_COPY_EINVAL;
    if (capacity > SAFE_COPY_RSIZE_MAX) return SAFE_COPY_ERANGE;
    if (src == nullptr) {
        dst[0] = '\0';
        return SAFE_COPY_EINVAL;
    }
    // The terminator needs room too: a text of capacity bytes or more does not fit.
    std::size_t length = strnlen(src, capacity);
    if (length >= capacity) {
        dst[0] = '\0';
        return SAFE_COPY_ERANGE;
    }
    std::memcpy(dst, src, length + 1);
    return SAFE_COPY_OK;
}

int ZFL_MEMSET_S(void* dst, std::size_t capacity, int value, std::size_t count) {
    if (capacity <= SAFE_COPY_RSIZE_MAX && dst != nullptr && count <= capacity) {
        std::memset(dst, value & 0xFF, count);
        return SAFE_COPY_OK;
    }
    if (capacity == 0 || capacity > SAFE_COPY_RSIZE_MAX) return SAFE_COPY_ERANGE;
    if (dst == nullptr) return SAFE_COPY_EINVAL;
    // A count of 10 with capacity 8 fills all 8 bytes, then returns 162.
    std::memset(dst, value & 0xFF, capacity);
    return SAFE_COPY_ESNOSPC;
}

namespace {
std::atomic<SafeCopyErrorHandler> g_handler{nullptr};
std::atomic_flag g_handlerInstalled = ATOMIC_FLAG_INIT;
}  // namespace

extern "C" void __zfl_safec_error_handle(const char* file, int line, const char* function,
                                         const char* routine, int code) {
    // Loaded once, so the pointer tested is the one called even if another thread replaces it.
    SafeCopyErrorHandler handler = g_handler.load(std::memory_order_acquire);
    if (handler != nullptr) handler(file, line, function, routine, code);
}

void SetSafeCopyErrorHandler(SafeCopyErrorHandler handler) {
    g_handler.store(handler, std::memory_order_release);
}

void LogSafeCopyError(const char*, int, const char*, const char* routine, int code) {
    DebugTrace("%s return error %d", routine, code);
}

void InstallSafeCopyHandlerOnce() {
    // test_and_set returns the old flag, so one thread alone installs, and later calls leave a
    // replaced handler in place.
    if (!g_handlerInstalled.test_and_set(std::memory_order_acq_rel)) {
        SetSafeCopyErrorHandler(LogSafeCopyError);
    }
}
