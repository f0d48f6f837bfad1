// Bounded copies and fills with the semantics of the C runtime's bounds-checked routines, and the
// hook through which their failures are reported. glibc has none of these, so they live here.
#pragma once

#include <cstddef>

#define QXW_EXPORT __attribute__((visibility("default")))

// Result codes of the bounded routines.
enum SafeCopyCode : int {
    SAFE_COPY_OK = 0,
    SAFE_COPY_EINVAL = 22,      // a required pointer is null
    SAFE_COPY_ERANGE = 34,      // the capacity is invalid or too small
    SAFE_COPY_ESNOSPC = 162,    // bounded fill: count exceeded capacity, the capacity was filled
};

// Largest capacity the routines accept.
constexpr std::size_t SAFE_COPY_RSIZE_MAX = 0x7FFFFFFF;

int ZFL_MEMCPY_S(void* dst, std::size_t capacity, const void* src, std::size_t count);
int ZFL_STRCPY_S(char* dst, std::size_t capacity, const char* src);
int ZFL_MEMSET_S(void* dst, std::size_t capacity, int value, std::size_t count);

using SafeCopyErrorHandler = void (*)(const char* file, int line, const char* function,
                                      const char* routine, int code);

extern "C" QXW_EXPORT void __zfl_safec_error_handle(const char* file, int line, const char* function,
                                                    const char* routine, int code);

void SetSafeCopyErrorHandler(SafeCopyErrorHandler handler);

// The handler the library installs: one trace line naming the routine and its code.
void LogSafeCopyError(const char* file, int line, const char* function, const char* routine, int code);

// Installs LogSafeCopyError the first time it is called in the process; later calls do nothing.
void InstallSafeCopyHandlerOnce();

// Reports a non-zero result of a bounded routine from the calling function; always goes on.
#define QXW_REPORT_SAFE_COPY(function, routine, code) \
    __zfl_safec_error_handle(__FILE__, __LINE__, (function), (routine), (code))

// Runs a bounded routine and reports its failure under the caller's function name.
#define QXW_SAFE_MEMCPY(function, dst, cap, src, count)                                      \
    do {                                                                                     \
        int qxw_rc_ = ZFL_MEMCPY_S((dst), (cap), (src), (count));                            \
        if (qxw_rc_ != 0) QXW_REPORT_SAFE_COPY((function), "ZFL_MEMCPY_S", qxw_rc_);         \
    } while (0)
#define QXW_SAFE_STRCPY(function, dst, cap, src)                                             \
    do {                                                                                     \
        int qxw_rc_ = ZFL_STRCPY_S((dst), (cap), (src));                                     \
        if (qxw_rc_ != 0) QXW_REPORT_SAFE_COPY((function), "ZFL_STRCPY_S", qxw_rc_);         \
    } while (0)
#define QXW_SAFE_MEMSET(function, dst, cap, value, count)                                    \
    do {                                                                                     \
        int qxw_rc_ = ZFL_MEMSET_S((dst), (cap), (value), (count));                          \
        if (qxw_rc_ != 0) QXW_REPORT_SAFE_COPY((function), "ZFL_MEMSET_S", qxw_rc_);         \
    } while (0)
