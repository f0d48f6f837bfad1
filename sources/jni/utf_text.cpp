/*
 * Keeps the leading part of a text that consists of whole UTF-8 sequences, measuring it first so
 * that no byte past the maximum is read.
 */
#include "jni/utf_text.h"

#include <cstring>

#include "frame/safe_copy.h"

namespace {
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

uint32_t MultiByteToUTFchar(char* dst, const char* src, uint32_t maximum) {
    if (src == nullptr) return 0;
    uint32_t n = static_cast<uint32_t>(strnlen(src, maximum));
    if (n >= maximum) n = maximum;
    if (dst == nullptr) return n;

    const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
    uint32_t p = 0;
    while (p < n) {
        unsigned char b = s[p];
        // Stays 0 unless the sequence is complete within n: for the bytes 41 E4 BD the lead E4
        // lacks its third byte, so only the 41 is kept and 1 is returned.
        uint32_t length = 0;
        if (b < 0x80) {
            length = 1;
        } else if (b >= 0xC0 && b <= 0xDF) {
            if (p + 1 < n && IsContinuation(s[p + 1])) length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (p + 2 < n && IsContinuation(s[p + 1]) && IsContinuation(s[p + 2])) length = 3;
        }
        if (length == 0) {  // a stray continuation byte, a cut sequence, or a 4-byte lead
            // Here p is below n, so the NUL falls within the first maximum bytes of dst.
            dst[p] = '\0';
            return p;
        }
        QXW_SAFE_MEMCPY("MultiByteToUTFchar", dst + p, length, src + p, length);
        p += length;
    }
    return n;
}
