/*
 * Converts IPv4 addresses between text and number by shifts, so the result does not depend on the
 * machine's byte order.
 */
#include "jni/ipv4_text.h"

#include <cstdio>

std::string IpToString(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (address >> 24) & 255u, (address >> 16) & 255u,
                  (address >> 8) & 255u, address & 255u);
    return text;
}

uint32_t StringToIp(const char* text) {
    if (text == nullptr) return 0;
    // Parts that are not read count as 0.
    int p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    if (std::sscanf(text, "%d.%d.%d.%d", &p1, &p2, &p3, &p4) < 1) return 0;
    uint32_t value = ((static_cast<uint32_t>(p1) << 8 | static_cast<uint32_t>(p2)) << 8 |
                      static_cast<uint32_t>(p3)) << 8 |
                     static_cast<uint32_t>(p4);
    return value;
}
