/*
 * Each trace call formats its line on the stack and passes it to OutputDebugStringA, which reads
 * the environment anew and opens and closes a file target every time, so no descriptor is kept
 * between calls. Failures are silent, as callers get no result.
 */
#include "frame/debug_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

void FormatTraceLine(char* buffer, int capacity, const char* format, va_list args) {
    if (buffer == nullptr || capacity <= 0) return;
    int written = std::vsnprintf(buffer, static_cast<size_t>(capacity), format, args);
    // A negative result is an encoding error that may leave the buffer undefined; emptying it
    // keeps the text terminated.
    if (written < 0) buffer[0] = '\0';
}

void DebugTrace(const char* format, ...) {
    char line[DEBUG_TRACE_LINE_MAX];
    va_list args;
    va_start(args, format);
    FormatTraceLine(line, sizeof line, format, args);
    va_end(args);
    OutputDebugStringA(line);
}

void DebugTraceShort(const char* format, ...) {
    char line[DEBUG_TRACE_SHORT_LINE_MAX];
    va_list args;
    va_start(args, format);
    FormatTraceLine(line, sizeof line, format, args);
    va_end(args);
    OutputDebugStringA(line);
}

namespace {
// Continues after a short write from where it stopped; an error drops the rest.
void WriteAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, data, length);
        if (n <= 0) return;
        data += n;
        length -= static_cast<size_t>(n);
    }
}
}  // namespace

void OutputDebugStringA(const char* line) {
    if (line == nullptr) return;
    const char* target = std::getenv("QUORIX_TRACE");
    if (target == nullptr || target[0] == '\0') return;

    // One write per line, so that lines of concurrent threads never interleave.
    char buffer[DEBUG_TRACE_LINE_MAX + 1];
    // At most 8192 bytes are taken, and the buffer's extra byte leaves room for the newline.
    size_t length = strnlen(line, DEBUG_TRACE_LINE_MAX);
    std::memcpy(buffer, line, length);
    if (length == 0 || buffer[length - 1] != '\n') buffer[length++] = '\n';

    if (std::strcmp(target, "stderr") == 0) {
        WriteAll(STDERR_FILENO, buffer, length);
        return;
    }
    int fd = ::open(target, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    WriteAll(fd, buffer, length);
    ::close(fd);
}
