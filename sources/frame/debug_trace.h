// The debug trace: single printf-formatted lines written to the platform's debug channel.
#pragma once

#include <cstdarg>

constexpr int DEBUG_TRACE_LINE_MAX = 8192;
constexpr int DEBUG_TRACE_SHORT_LINE_MAX = 512;

// Formats one line into an 8192-byte stack buffer and writes it as it is (no newline added).
void DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same with a 512-byte buffer, for the fixed entry and failure messages.
void DebugTraceShort(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats into a caller's buffer with printf rules; an over-long line is cut to fit, terminated.
void FormatTraceLine(char* buffer, int capacity, const char* format, va_list args);

// The debug channel. QUORIX_TRACE unset: the line is dropped; "stderr": standard error;
// anything else: a file path to which the line is appended with one write, a newline added to a
// line that lacks one.
void OutputDebugStringA(const char* line);
