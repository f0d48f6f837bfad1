/*
 * Checks the trace output by pointing QUORIX_TRACE at a new temporary file and reading back what
 * was written. The fixture sets the variable before each of its tests and removes it and the file
 * afterwards. The last test stands outside the fixture and runs with the variable unset.
 */
#include "frame/debug_trace.h"
#include "frame/safe_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class TraceFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkstemp replaces the X's in place, so this must be a writable array.
        char path[] = "/tmp/qxw-trace-XXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = path;
        setenv("QUORIX_TRACE", path_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("QUORIX_TRACE");
        std::remove(path_.c_str());
    }
    std::string Contents() const {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string path_;
};

TEST_F(TraceFile, LinesAreFormattedAndEndWithOneNewline) {
    DebugTrace("%s return error %d", "ZFL_STRCPY_S", 34);
    DebugTrace("RegisterImageCallBackBase handle is null\n");
    EXPECT_EQ("ZFL_STRCPY_S return error 34\nRegisterImageCallBackBase handle is null\n", Contents());
}

TEST_F(TraceFile, ShortTraceCutsLongLinesToItsBuffer) {
    std::string longText(1000, 'a');
    DebugTraceShort("%s", longText.c_str());
    DebugTrace("%s", longText.c_str());
    // 511 characters survive the cut and the newline still follows; the long trace keeps all 1000.
    EXPECT_EQ(std::string(511, 'a') + "\n" + longText + "\n", Contents());
}

TEST_F(TraceFile, SafeCopyFailuresTraceOnceTheHandlerIsInstalled) {
    char dst[4];
    // The text needs 7 bytes with its terminator, and dst has 4.
    QXW_SAFE_STRCPY("Caller", dst, sizeof dst, "abcdef");
    EXPECT_EQ("", Contents()) << "no handler before the first enumeration";
    InstallSafeCopyHandlerOnce();
    QXW_SAFE_STRCPY("Caller", dst, sizeof dst, "abcdef");
    QXW_SAFE_MEMSET("Caller", dst, sizeof dst, 0, 8);
    EXPECT_EQ("ZFL_STRCPY_S return error 34\nZFL_MEMSET_S return error 162\n", Contents());
    // Removes the handler, so it doesn't stay installed for later tests.
    SetSafeCopyErrorHandler(nullptr);
}

TEST(Trace, UnsetChannelDropsLines) {
    unsetenv("QUORIX_TRACE");
    DebugTrace("dropped %d", 1);  // nothing to observe but that it returns
    SUCCEED();
}

}  // namespace
