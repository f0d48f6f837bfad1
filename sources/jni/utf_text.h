// Sanitising SDK text before it becomes a Java string.
#pragma once

#include <cstdint>

// Copies the longest prefix of src (at most maximum bytes, up to its NUL) made of whole 1-, 2- and
// 3-byte UTF-8 sequences into dst at the same offsets. On a stop a NUL is written at the stop
// offset; when the whole prefix is kept no terminator is written (callers zero dst beforehand and
// give a maximum below its size). Returns the number of bytes kept; a null dst gives the length.
uint32_t MultiByteToUTFchar(char* dst, const char* src, uint32_t maximum);
