/*
 * Pins the conversion between a 32-bit address, first part in the top byte, and its dotted text,
 * in both directions.
 */
#include "jni/ipv4_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Ipv4Text, RoundTrip) {
    const uint32_t address = (192u << 24) | (168u << 16) | (0u << 8) | 1u;
    EXPECT_EQ("192.168.0.1", IpToString(address));
    EXPECT_EQ(address, StringToIp("192.168.0.1"));
    EXPECT_EQ("0.0.0.0", IpToString(0));
    EXPECT_EQ("255.255.255.255", IpToString(0xFFFFFFFFu));
    EXPECT_EQ("10.0.20.3", IpToString(StringToIp("10.0.20.3"))) << "no leading zeros";
}

TEST(Ipv4Text, ParsesWithoutRangeChecks) {
    // 300 is 0x12C; its low eight bits, 0x2C or 44, become the last part.
    EXPECT_EQ((1u << 24) | (2u << 16) | (3u << 8) | 44u, StringToIp("1.2.3.300"));
    EXPECT_EQ(0u, StringToIp("camera"));
    EXPECT_EQ(0u, StringToIp(""));
    EXPECT_EQ(0u, StringToIp(nullptr));
    EXPECT_EQ(7u << 24, StringToIp("7")) << "parts not read count as 0";
}

}  // namespace
