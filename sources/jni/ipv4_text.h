// IPv4 addresses as 32-bit values (first number of the dotted text in the most significant byte).
#pragma once

#include <cstdint>
#include <string>

// Dotted decimal text of the four bytes, most significant first.
std::string IpToString(uint32_t address);

// Reads up to four decimal numbers "a.b.c.d"; text that does not begin with a number gives 0.
// The parts are neither range-checked nor masked: a part above 255 spills into the ones before.
uint32_t StringToIp(const char* text);
