// The device description and register memory through the SDK's C functions: the pointer checks
// the JNI library's own checks keep away from it, the text and length of the XML, and register
// access from a monitor and around the edges of the map.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"
#include "QuorixSimStatus.h"
#include "open_device.h"

namespace {

// Each test starts from a reset simulator with one GigE device opened for control, and calls the
// SDK's C functions straight on that handle. A call's status is checked together with what it
// wrote or left alone, so sentinel bytes and values matter as much as return codes. TearDown only
// resets the simulator; handles opened inside a test are not closed one by one.
constexpr int kGigE = 0;
constexpr int64_t kWidthRegister = 0x10040;
constexpr uint32_t kMonitor = 6;
constexpr uint32_t kControl = 3;

class DescriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_EQ(QX_CC_Initialize(), QXSIM_OK);
        handle_ = OpenSimDevice(kGigE, kControl);
        ASSERT_NE(handle_, nullptr);
    }
    void TearDown() override { QXSIM_Reset(); }

    // The first call passes no buffer and size 0: it fails as too small but still reports the
    // length. The second passes exactly that many bytes and must succeed, so room for a terminator
    // is not required.
    std::string Xml() {
        uint32_t length = 0;
        EXPECT_EQ(QX_XML_GetGenICamXML(handle_, nullptr, 0, &length), QXSIM_E_BUFFER_TOO_SMALL);
        std::vector<uint8_t> data(length);
        EXPECT_EQ(QX_XML_GetGenICamXML(handle_, data.data(), length, &length), QXSIM_OK);
        return std::string(data.begin(), data.end());
    }

    void* handle_ = nullptr;
};

TEST_F(DescriptionTest, XmlLengthExcludesTheTerminatorWrittenOnlyWhenThereIsRoom) {
    const std::string xml = Xml();
    ASSERT_GT(xml.size(), 1000u);
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
    EXPECT_EQ(xml.find('\0'), std::string::npos);
    // Two spare bytes: the first must become the terminator, the second must keep 0xAB.
    std::vector<uint8_t> roomy(xml.size() + 2, 0xAB);
    uint32_t length = 0;
    ASSERT_EQ(QX_XML_GetGenICamXML(handle_, roomy.data(), static_cast<uint32_t>(roomy.size()), &length), QXSIM_OK);
    EXPECT_EQ(length, xml.size());
    EXPECT_EQ(roomy[xml.size()], 0);
    EXPECT_EQ(roomy[xml.size() + 1], 0xAB) << "nothing past the terminator";
}

TEST_F(DescriptionTest, NullPointersAreRefusedAndNothingIsWritten) {
    uint8_t data[16] = {};
    // The 7 is a sentinel: the refused calls below get this variable as their output, and it must
    // still be 7 afterwards.
    uint32_t value = 7;
    EXPECT_EQ(QX_XML_GetGenICamXML(handle_, data, sizeof data, nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_XML_GetGenICamXML(handle_, nullptr, 16, &value), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_XML_GetNodeAccessMode(handle_, nullptr, &value), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_XML_GetNodeAccessMode(handle_, "Width", nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_XML_GetNodeInterfaceType(handle_, "NoSuchNode", &value), QXSIM_E_NODE_NOT_FOUND);
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(QX_CC_ReadMemory(handle_, nullptr, kWidthRegister, 4), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_WriteMemory(handle_, nullptr, kWidthRegister, 4), QXSIM_E_PARAMETER);
    // With length 0 there is nothing to copy, so the same null buffer is accepted.
    EXPECT_EQ(QX_CC_ReadMemory(handle_, nullptr, kWidthRegister, 0), QXSIM_OK);
    EXPECT_EQ(QX_CC_ReadMemory(nullptr, data, kWidthRegister, 4), QXSIM_E_HANDLE);
}

TEST_F(DescriptionTest, AMonitorReadsRegistersAndMayNotWriteThem) {
    void* monitor = OpenSimDevice(kGigE, kMonitor);
    ASSERT_NE(monitor, nullptr);
    uint8_t word[4] = {};
    ASSERT_EQ(QX_CC_ReadMemory(monitor, word, kWidthRegister, 4), QXSIM_OK);
    // Registers hold the most significant byte first: 2048 is 0x800, read as 00 00 08 00. The
    // bytes written below, 00 00 04 00, mean 1024.
    EXPECT_EQ((word[0] << 24 | word[1] << 16 | word[2] << 8 | word[3]), 2048);
    const uint8_t narrower[4] = {0, 0, 4, 0};
    EXPECT_EQ(QX_CC_WriteMemory(monitor, narrower, kWidthRegister, 4), QXSIM_E_ACCESS_DENIED);
    uint32_t mode = 0;
    ASSERT_EQ(QX_XML_GetNodeAccessMode(monitor, "Width", &mode), QXSIM_OK);
    EXPECT_EQ(mode, static_cast<uint32_t>(QX_XML_ACCESS_RO));
    ASSERT_EQ(QX_XML_GetNodeAccessMode(monitor, "TriggerSoftware", &mode), QXSIM_OK);
    EXPECT_EQ(mode, static_cast<uint32_t>(QX_XML_ACCESS_NA));
    EXPECT_EQ(QX_CC_WriteMemory(handle_, narrower, kWidthRegister, 4), QXSIM_OK) << "the controller may";
}

TEST_F(DescriptionTest, RangesThatWrapOrLeaveTheMapAreRefused) {
    uint8_t bytes[8] = {};
    // The last byte wanted is INT64_MAX itself, so an end computed as address + length would
    // overflow a signed 64-bit value.
    EXPECT_EQ(QX_CC_ReadMemory(handle_, bytes, INT64_MAX - 3, 4), QXSIM_E_ADDRESS);
    // Bytes 0x17FFC to 0x18003: the second half is readable, yet the whole request is refused.
    EXPECT_EQ(QX_CC_ReadMemory(handle_, bytes, 0x18000 - 4, 8), QXSIM_E_ADDRESS) << "the gap before the texts";
    EXPECT_EQ(QX_CC_ReadMemory(handle_, bytes, 0x18140, 4), QXSIM_E_ADDRESS) << "past the last text";
    EXPECT_EQ(QX_CC_ReadMemory(handle_, bytes, 0x18000, 8), QXSIM_OK);
    EXPECT_EQ(std::memcmp(bytes, "Quorix", 6), 0);
}

TEST_F(DescriptionTest, ClosedOrUnpluggedDevicesHaveNoDescription) {
    uint32_t length = 0;
    ASSERT_EQ(QX_CC_CloseDevice(handle_), QXSIM_OK);
    EXPECT_EQ(QX_XML_GetGenICamXML(handle_, nullptr, 0, &length), QXSIM_E_CALL_ORDER);
    // The handle is reopened first, so that the next error comes from the unplugged device and not
    // from the closed handle.
    ASSERT_EQ(QX_CC_OpenDevice(handle_, kControl, 0), QXSIM_OK);
    ASSERT_EQ(QXSIM_SetDeviceConnected(kGigE, 0), 0);
    uint8_t word[4] = {};
    EXPECT_EQ(QX_CC_ReadMemory(handle_, word, kWidthRegister, 4), QXSIM_E_NOT_CONNECTED);
}

}  // namespace
