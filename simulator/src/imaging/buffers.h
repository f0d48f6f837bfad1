// Whether two caller buffers share a byte: the image functions refuse a source and a destination
// that partly overlap (the work would read what it has already written).
#pragma once

#include <cstdint>

namespace sim {

inline bool BuffersOverlap(const void* a, uint64_t aLength, const void* b, uint64_t bLength) {
    const uintptr_t aBegin = reinterpret_cast<uintptr_t>(a);
    const uintptr_t bBegin = reinterpret_cast<uintptr_t>(b);
    return aLength > 0 && bLength > 0 && aBegin < bBegin + bLength && bBegin < aBegin + aLength;
}

}  // namespace sim
