#include "jni/utf_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Case {
    std::string source;
    uint32_t maximum;
    uint32_t kept;
    bool terminated;  // a NUL was written at the stop offset
};

TEST(MultiByteToUTFchar, KeepsWholeSequencesOnly) {
    const Case cases[] = {
        {"\x61\x62\x63\xE9", 4, 3, true},          // a lone lead byte ends the text
        {"\x68\xC3\xA9", 3, 3, false},             // whole two-byte sequence, no terminator written
        {"Cam\xFF" "01", 16, 3, true},             // 0xFF starts nothing
        {"A\xF0\x9F\x98\x80" "B", 16, 1, true},    // four-byte sequences are cut
        {"\xE2\x82\xAC\xC3\xA9", 16, 5, false},    // three- and two-byte sequences pass
        {"\xE2\x82\xAC", 2, 0, true},              // a sequence cut by the maximum
        {"\x80" "abc", 16, 0, true},               // stray continuation byte
        {"abcdefgh", 4, 4, false},                 // only the first maximum bytes are looked at
    };
    for (const Case& c : cases) {
        char dst[32];
        std::memset(dst, 'x', sizeof dst);
        EXPECT_EQ(c.kept, MultiByteToUTFchar(dst, c.source.c_str(), c.maximum)) << c.source;
        EXPECT_EQ(0, std::memcmp(dst, c.source.data(), c.kept)) << c.source;
        EXPECT_EQ(c.terminated ? '\0' : 'x', dst[c.kept]) << c.source;
    }
}

TEST(MultiByteToUTFchar, NullArguments) {
    EXPECT_EQ(0u, MultiByteToUTFchar(nullptr, nullptr, 8));
    char dst[4];
    EXPECT_EQ(0u, MultiByteToUTFchar(dst, nullptr, 8));
    EXPECT_EQ(5u, MultiByteToUTFchar(nullptr, "hello", 8)) << "length when below the maximum";
    EXPECT_EQ(3u, MultiByteToUTFchar(nullptr, "hello", 3)) << "else the maximum";
}

TEST(MultiByteToUTFchar, NeverReadsPastTheMaximum) {
    // A field without a terminator, followed by bytes that must not be looked at.
    char field[8];
    std::memset(field, 'a', sizeof field);
    char dst[9] = {0};
    EXPECT_EQ(8u, MultiByteToUTFchar(dst, field, sizeof field));
    EXPECT_STREQ("aaaaaaaa", dst);
}

}  // namespace
