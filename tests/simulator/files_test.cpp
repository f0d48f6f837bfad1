// Feature files, device files and firmware through the SDK's C functions: what only a C caller
// sees (the feature-load report's layout, lists and pointers the JNI library never sends).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"
#include "QuorixSimStatus.h"
#include "open_device.h"

namespace {

// Drives feature files, device file access and the firmware calls on one opened virtual GigE
// device and checks the statuses and records that come back. The fixture resets the simulator,
// initializes the SDK and opens the device before the test body, and afterwards deletes the
// temporary file. One test loads a text file and reads the report through a local mirror of the
// SDK's struct; the other passes null pointers and counts that do not fit, and ends on a closed
// handle.
constexpr int kGigE = 0;

// The report as the virtual SDK fills it (docs/simulator.md, "Feature files").
struct ReportEntry {
    char name[64];
    int32_t status;
    uint32_t reserved[3];
};
struct Report {
    uint32_t listed;
    ReportEntry entries[67];
    uint32_t unset;
    uint32_t reserved[7];
};
// Only the total size is compared: 4 + 67 * 80 + 4 + 28 = 5396 bytes. Fields in a different order
// would still compile, so the order rests on the value checks in the load test.
static_assert(sizeof(Report) == sizeof(QXCC_FEATURE_LOAD_REPORT), "the report's layout");

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_EQ(QX_CC_Initialize(), QXSIM_OK);
        gige_ = OpenSimDevice(kGigE);
        ASSERT_NE(gige_, nullptr);
        path_ = ::testing::TempDir() + "qx_files_test.txt";
    }
    void TearDown() override {
        std::remove(path_.c_str());
        QXSIM_Reset();
    }

    // Binary mode keeps each "\n" a single byte on every platform.
    void WriteFile(const std::string& text) {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }

    void* gige_ = nullptr;
    std::string path_;
};

TEST_F(FilesTest, TheLoadReportListsTheValuesNotSetWithTheirStatus) {
    std::string text = "QuorixFeatureFile 1\nNoSuchNode 1\nGain 99\nWidth 1024\n";
    for (int i = 0; i < 70; i++) text += "Unknown" + std::to_string(i) + " 1\n";
    // The End line carries the number of value lines: 3 named ones + 70 unknown ones = 73.
    text += "End 73\n";
    WriteFile(text);
    Report report;
    // A non-zero fill, so that a zero found later must have been written by the load.
    std::memset(&report, 0xAB, sizeof report);
    ASSERT_EQ(QX_CC_FeatureLoadEx(gige_, path_.c_str(), reinterpret_cast<QXCC_FEATURE_LOAD_REPORT*>(&report)),
              QXSIM_E_PARTIAL);
    EXPECT_EQ(report.listed, 67u);
    // 73 values less Width, the only one set, leaves 72; the list stops at its 67 entries while
    // this count goes on.
    EXPECT_EQ(report.unset, 72u);
    EXPECT_STREQ(report.entries[0].name, "NoSuchNode");
    EXPECT_EQ(report.entries[0].status, QXSIM_E_NODE_NOT_FOUND);
    EXPECT_STREQ(report.entries[1].name, "Gain");
    EXPECT_EQ(report.entries[1].status, QXSIM_E_OUT_OF_RANGE);
    // Two entries precede the unknown names, so index 66 holds number 66 - 2 = 64.
    EXPECT_STREQ(report.entries[66].name, "Unknown64");
    EXPECT_EQ(report.reserved[6], 0u);

    QXCC_INTVALUE_EX width{};
    ASSERT_EQ(QX_CC_GetIntValueEx(gige_, "Width", &width), QXSIM_OK);
    EXPECT_EQ(width.curValue, 1024);

    // A complete load clears the report.
    WriteFile("QuorixFeatureFile 1\nWidth 2048\nEnd 1\n");
    // The report still holds 67 and 72 here, so the zeros below show that it is rewritten.
    ASSERT_EQ(QX_CC_FeatureLoadEx(gige_, path_.c_str(), reinterpret_cast<QXCC_FEATURE_LOAD_REPORT*>(&report)), QXSIM_OK);
    EXPECT_EQ(report.listed, 0u);
    EXPECT_EQ(report.unset, 0u);
}

TEST_F(FilesTest, PointersAndCountsOnlyACCallerCanGetWrong) {
    QXCC_NODE_NAME_LIST list{};
    list.nodeNum = 257;
    EXPECT_EQ(QX_CC_FeatureSaveEx(gige_, path_.c_str(), &list), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_FeatureSaveEx(gige_, path_.c_str(), nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_FeatureLoadEx(gige_, path_.c_str(), nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_FeatureSave(gige_, nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_FileAccessRead(gige_, nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_FileAccessWriteEx(gige_, nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_GetFileAccessProgress(gige_, nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_GetUpgradeProcess(gige_, nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_LocalUpgrade(gige_, nullptr), QXSIM_E_PARAMETER);

    QX_CC_FILE_ACCESS_EX access{};
    access.devFileName = "UserSet1";
    access.pFileBufLen = 4;  // data promised, none given
    access.pFileBufSize = 4;
    EXPECT_EQ(QX_CC_FileAccessWriteEx(gige_, &access), QXSIM_E_PARAMETER);
    uint8_t data[4] = {1, 2, 3, 4};
    access.userFileData = data;
    access.pFileBufLen = 5;  // more than the buffer holds
    EXPECT_EQ(QX_CC_FileAccessWriteEx(gige_, &access), QXSIM_E_PARAMETER);
    // A length equal to the buffer size is the largest accepted.
    access.pFileBufLen = 4;
    EXPECT_EQ(QX_CC_FileAccessWriteEx(gige_, &access), QXSIM_OK);
    access.userFileData = nullptr;
    EXPECT_EQ(QX_CC_FileAccessReadEx(gige_, &access), QXSIM_E_PARAMETER);

    EXPECT_EQ(QX_CC_FeatureSave(nullptr, path_.c_str()), QXSIM_E_HANDLE);
    ASSERT_EQ(QX_CC_CloseDevice(gige_), QXSIM_OK);
    // A marker value: the refused call must leave it as it is.
    uint32_t progress = 7;
    EXPECT_EQ(QX_CC_GetUpgradeProcess(gige_, &progress), QXSIM_E_CALL_ORDER);
    EXPECT_EQ(progress, 7u);
}

}  // namespace
