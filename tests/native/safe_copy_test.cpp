/*
 * Checks the bounds-checked copy, string copy and fill routines by their return codes and by what
 * they leave in the destination. The first three tests preset the buffer to a known byte, so that
 * untouched, cleared and written bytes can be told apart. The last test installs a handler that
 * records failures in a shared list, and removes it at the end.
 */
#include "frame/safe_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Report {
    std::string function;
    std::string routine;
    int code;
};
// Filled by the handler and read by the hook test, which clears it first because the list outlives
// a single test.
std::vector<Report> g_reports;

void RecordReport(const char*, int, const char* function, const char* routine, int code) {
    g_reports.push_back({function, routine, code});
}

TEST(SafeCopy, MemcpyFollowsBoundsCheckedRules) {
    char dst[8];
    const char src[] = "abcdefghijkl";

    std::memset(dst, 'x', sizeof dst);
    EXPECT_EQ(0, ZFL_MEMCPY_S(dst, sizeof dst, src, 8));
    EXPECT_EQ(0, std::memcmp(dst, "abcdefgh", 8));

    EXPECT_EQ(0, ZFL_MEMCPY_S(nullptr, 0, nullptr, 0)) << "a copy of 0 bytes succeeds at once";
    EXPECT_EQ(22, ZFL_MEMCPY_S(nullptr, 8, src, 4));

    std::memset(dst, 'x', sizeof dst);
    EXPECT_EQ(22, ZFL_MEMCPY_S(dst, sizeof dst, nullptr, 4));
    EXPECT_EQ(std::string(8, '\0'), std::string(dst, 8)) << "null source clears the destination";

    std::memset(dst, 'x', sizeof dst);
    EXPECT_EQ(34, ZFL_MEMCPY_S(dst, sizeof dst, src, 9));
    EXPECT_EQ(std::string(8, '\0'), std::string(dst, 8)) << "too long a count clears the destination";

    std::memset(dst, 'x', sizeof dst);
    // The count of 4 would fit the real buffer, so the error comes from the capacity alone.
    EXPECT_EQ(34, ZFL_MEMCPY_S(dst, 0x80000000u, src, 4));
    EXPECT_EQ('x', dst[0]) << "an invalid capacity writes nothing";
}

TEST(SafeCopy, StrcpyNeedsRoomForTheTerminator) {
    char dst[4];
    std::memset(dst, 'x', sizeof dst);
    EXPECT_EQ(0, ZFL_STRCPY_S(dst, sizeof dst, "abc"));
    EXPECT_STREQ("abc", dst);

    std::memset(dst, 'x', sizeof dst);
    // Four letters and the terminator need five bytes, one more than dst has.
    EXPECT_EQ(34, ZFL_STRCPY_S(dst, sizeof dst, "abcd"));
    EXPECT_EQ('\0', dst[0]);

    EXPECT_EQ(22, ZFL_STRCPY_S(nullptr, 4, "a"));
    std::memset(dst, 'x', sizeof dst);
    // With capacity 0 not even a terminator may be written, so the 'x' survives.
    EXPECT_EQ(22, ZFL_STRCPY_S(dst, 0, "a"));
    EXPECT_EQ('x', dst[0]);
    EXPECT_EQ(22, ZFL_STRCPY_S(dst, sizeof dst, nullptr));
    EXPECT_EQ('\0', dst[0]);
}

TEST(SafeCopy, MemsetTestsItsCasesInOrder) {
    struct Case {
        size_t capacity;
        bool nullDst;
        size_t count;
        int code;
        size_t filled;
    };
    const Case cases[] = {
        {16, false, 32, 162, 16},        // count beyond capacity: whole capacity filled
        {16, true, 8, 22, 0},            // null destination
        {0x80000000u, false, 4, 34, 0},  // capacity too large: nothing written
        {0, false, 0, 0, 0},             // nothing to do
        {0, false, 1, 34, 0},            // capacity 0 with work to do
        {16, false, 16, 0, 16},
        {16, false, 5, 0, 5},
    };
    for (const Case& c : cases) {
        unsigned char dst[32];
        std::memset(dst, 0, sizeof dst);
        // The fill value is cut to one byte: 0x1A7 is stored as 0xA7, which the loop below counts.
        EXPECT_EQ(c.code, ZFL_MEMSET_S(c.nullDst ? nullptr : dst, c.capacity, 0x1A7, c.count))
            << "capacity " << c.capacity << " count " << c.count;
        size_t filled = 0;
        while (filled < sizeof dst && dst[filled] == 0xA7) ++filled;
        EXPECT_EQ(c.filled, filled) << "capacity " << c.capacity << " count " << c.count;
    }
}

TEST(SafeCopy, HookReachesOnlyAnInstalledHandler) {
    g_reports.clear();
    __zfl_safec_error_handle("f.cpp", 1, "Caller", "ZFL_STRCPY_S", 34);
    EXPECT_TRUE(g_reports.empty()) << "no handler yet";

    SetSafeCopyErrorHandler(RecordReport);
    char dst[2];
    // The text needs eight bytes and dst has two, so the macro reports code 34 under the caller's
    // name.
    QXW_SAFE_STRCPY("Caller", dst, sizeof dst, "toolong");
    ASSERT_EQ(1u, g_reports.size());
    EXPECT_EQ("Caller", g_reports[0].function);
    EXPECT_EQ("ZFL_STRCPY_S", g_reports[0].routine);
    EXPECT_EQ(34, g_reports[0].code);
    SetSafeCopyErrorHandler(nullptr);
}

}  // namespace
