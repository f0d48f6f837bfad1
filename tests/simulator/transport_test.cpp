// The USB3 and Camera Link functions through the SDK's C API: what a C client can pass that the
// Java natives never do (null outputs, unterminated names, counts past the list), and the order
// of their checks.
#include <gtest/gtest.h>

#include <cstring>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"
#include "QuorixSimStatus.h"
#include "open_device.h"

namespace {

// The tests compare status codes and outputs while an argument, the transport or the state of the
// SDK is wrong, and then when all are right. The getters share one signature, so a table of
// function pointers puts each through the same sequence on an open and then a closed device. The
// port list belongs to the SDK rather than to a handle, and its effect is seen through the number
// of Camera Link devices that the next enumeration finds.
constexpr int kGigE = 0;  // built-in devices: 0 GigE, 1 USB3, 2 Camera Link
constexpr int kUsb3 = 1;
constexpr int kCamL = 2;

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_EQ(QX_CC_Initialize(), QXSIM_OK);
    }
    void TearDown() override { QXSIM_Reset(); }
};

using Getter = int32_t (*)(void*, uint32_t*);

TEST_F(TransportTest, GettersWriteOnlyOnSuccessAndRefuseANullOutput) {
    struct Case {
        const char* name;
        Getter get;
        int device;
        uint32_t expected;
    };
    // These are the values read after a reset, as the test sets none of them itself; 1u << 20 is
    // 1048576.
    const Case cases[] = {
        {"QX_USB_GetTransferSize", QX_USB_GetTransferSize, kUsb3, 1u << 20},
        {"QX_USB_GetTransferWays", QX_USB_GetTransferWays, kUsb3, 8},
        {"QX_USB_GetSyncTimeOut", QX_USB_GetSyncTimeOut, kUsb3, 1000},
        {"QX_CAML_GetDeviceBaudrate", QX_CAML_GetDeviceBaudrate, kCamL, 9600},
        {"QX_CAML_GetSupportBaudrates", QX_CAML_GetSupportBaudrates, kCamL, 0xFF},
    };
    // Stays open through the whole loop, so the refusal below comes from its transport and not
    // from a closed device.
    void* gige = OpenSimDevice(kGigE);
    ASSERT_NE(gige, nullptr);
    for (const Case& c : cases) {
        void* handle = OpenSimDevice(c.device);
        ASSERT_NE(handle, nullptr) << c.name;
        // 7 matches none of the expected values, so a write by a failing call cannot be mistaken
        // for a correct result.
        uint32_t value = 7;
        EXPECT_EQ(c.get(handle, nullptr), QXSIM_E_PARAMETER) << c.name;
        EXPECT_EQ(c.get(nullptr, &value), QXSIM_E_HANDLE) << c.name;
        EXPECT_EQ(c.get(gige, &value), QXSIM_E_NOT_SUPPORTED) << c.name << ": another transport";
        EXPECT_EQ(value, 7u) << c.name << ": untouched after a failure";
        EXPECT_EQ(c.get(handle, &value), QXSIM_OK) << c.name;
        EXPECT_EQ(value, c.expected) << c.name;
        // Closing leaves the handle valid until QX_CC_DestroyHandle, which is why the getter then
        // reports a call order error and not a handle error.
        ASSERT_EQ(QX_CC_CloseDevice(handle), QXSIM_OK);
        EXPECT_EQ(c.get(handle, &value), QXSIM_E_CALL_ORDER) << c.name << ": closed";
        QX_CC_DestroyHandle(handle);
    }
}

TEST_F(TransportTest, PortListsAreCheckedBeforeTheyAreRead) {
    EXPECT_EQ(QX_CAML_GetSerialPortList(nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CAML_SetEnumSerialPorts(nullptr), QXSIM_E_PARAMETER);

    QX_CAML_SERIAL_PORT_LIST list{};
    list.portNum = QX_MAX_SERIAL_PORT_NUM + 1;
    EXPECT_EQ(QX_CAML_SetEnumSerialPorts(&list), QXSIM_E_PARAMETER) << "a count past the entries";
    list.portNum = 2;
    // The first name is well formed, so the refusal must come from the second entry.
    std::strcpy(list.serialPort[0].serialPort, "/dev/ttyS0");
    // Fills the entire field and leaves no zero byte, so reading it as a C string would run past
    // its end.
    std::memset(list.serialPort[1].serialPort, 'x', sizeof list.serialPort[1].serialPort);
    EXPECT_EQ(QX_CAML_SetEnumSerialPorts(&list), QXSIM_E_PARAMETER) << "a name without its terminator";

    // A refused list changes nothing: the camera on /dev/ttyS3 is still found.
    QX_CC_DEVICE_LIST devices{};
    // Had the list naming only /dev/ttyS0 been accepted, this count would be 0, as in the next
    // test.
    ASSERT_EQ(QX_CC_EnumDevices(QX_CAMERALINK_DEVICE, &devices), QXSIM_OK);
    EXPECT_EQ(devices.deviceNum, 1u);

    ASSERT_EQ(QX_CC_Finalize(), QXSIM_OK);
    QX_CAML_SERIAL_PORT_LIST ports{};
    EXPECT_EQ(QX_CAML_GetSerialPortList(&ports), QXSIM_E_NOT_INITIALIZED);
    EXPECT_EQ(QX_CAML_SetEnumSerialPorts(&ports), QXSIM_E_NOT_INITIALIZED);
    // The same null pointer was a parameter error while the SDK was running, so initialisation is
    // checked before the argument.
    EXPECT_EQ(QX_CAML_SetEnumSerialPorts(nullptr), QXSIM_E_NOT_INITIALIZED);
}

TEST_F(TransportTest, APortLimitEndsWithTheSdk) {
    QX_CAML_SERIAL_PORT_LIST list{};
    list.portNum = 1;
    std::strcpy(list.serialPort[0].serialPort, "/dev/ttyS0");
    ASSERT_EQ(QX_CAML_SetEnumSerialPorts(&list), QXSIM_OK);
    QX_CC_DEVICE_LIST devices{};
    ASSERT_EQ(QX_CC_EnumDevices(QX_CAMERALINK_DEVICE, &devices), QXSIM_OK);
    // The camera sits on /dev/ttyS3, outside the one permitted port, so enumeration succeeds with
    // an empty list.
    EXPECT_EQ(devices.deviceNum, 0u);
    // No QXSIM_Reset comes between the two enumerations, so it is the restart itself that lifts
    // the limit.
    ASSERT_EQ(QX_CC_Finalize(), QXSIM_OK);
    ASSERT_EQ(QX_CC_Initialize(), QXSIM_OK);
    ASSERT_EQ(QX_CC_EnumDevices(QX_CAMERALINK_DEVICE, &devices), QXSIM_OK);
    EXPECT_EQ(devices.deviceNum, 1u) << "every port probed again after a new start";
}

}  // namespace
