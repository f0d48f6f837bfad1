// The GigE functions through the SDK's C API: what a C client can pass that the Java natives never
// do (null outputs, unterminated texts), the action command's result entries, and the packet
// arithmetic of the stream model.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"
#include "QuorixSimStatus.h"
#include "open_device.h"

namespace {

// Exercises the GigE-only calls against the simulator: argument checks, action commands matched by
// key and group mask, and frames cut into packets. The fixture only resets the simulator and
// initializes the SDK; each test opens its own devices, which lets the packet test shape the image
// before it opens one. Simulator controls set up the conditions, such as lost packets or the
// interface's MTU, and the SDK calls then show what a client would see of them.
constexpr int kGigE = 0;  // built-in devices: 0 GigE at 192.168.10.21, 1 USB3
constexpr int kUsb3 = 1;

class GigETest : public ::testing::Test {
protected:
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_EQ(QX_CC_Initialize(), QXSIM_OK);
    }
    void TearDown() override { QXSIM_Reset(); }
};

TEST_F(GigETest, NullOutputsAndRecordsAreRefused) {
    void* gige = OpenSimDevice(kGigE);
    ASSERT_NE(gige, nullptr);
    EXPECT_EQ(QX_GIGE_GetGvcpTimeout(gige, nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_GIGE_GetNetTransInfo(gige, nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_GIGE_SetTransmissionType(gige, nullptr), QXSIM_E_PARAMETER);
    // Starts as true, so the false expected below must come from the successful call.
    bool multicast = true;
    EXPECT_EQ(QX_GIGE_GetMulticastStatus(nullptr, &multicast), QXSIM_E_PARAMETER);
    QX_CC_DEVICE_INFO record{};
    ASSERT_EQ(QXSIM_GetDevice(kGigE, &record), 0);
    EXPECT_EQ(QX_GIGE_GetMulticastStatus(&record, nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_GIGE_GetMulticastStatus(&record, &multicast), QXSIM_OK);
    EXPECT_FALSE(multicast);
    QX_ACTION_CMD_INFO command{};
    // With a valid address in the command, the first two refusals can only come from the null
    // pointer passed; the address itself is made null afterwards.
    command.pBroadcastAddress = "255.255.255.255";
    QX_ACTION_CMD_RESULT_LIST results{};
    EXPECT_EQ(QX_GIGE_IssueActionCommand(nullptr, &results), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_GIGE_IssueActionCommand(&command, nullptr), QXSIM_E_PARAMETER);
    command.pBroadcastAddress = nullptr;
    EXPECT_EQ(QX_GIGE_IssueActionCommand(&command, &results), QXSIM_E_PARAMETER);
    void* usb = OpenSimDevice(kUsb3);
    ASSERT_NE(usb, nullptr);
    // The handle is open and valid, so this status speaks of the kind of device, not of the
    // handle.
    EXPECT_EQ(QX_GIGE_ForceIpEx(usb, 0xC0A80A30, 0xFFFFFF00, 0), QXSIM_E_NOT_SUPPORTED);
    EXPECT_EQ(QX_CC_GetOptimalPacketSize(usb), QXSIM_E_NOT_SUPPORTED);
}

TEST_F(GigETest, ActionResultsBelongToTheCallingThreadUntilItsNextCommand) {
    void* gige = OpenSimDevice(kGigE);
    ASSERT_NE(gige, nullptr);
    ASSERT_EQ(QX_CC_SetIntValueEx(gige, "ActionDeviceKey", 9), QXSIM_OK);
    ASSERT_EQ(QX_CC_SetIntValueEx(gige, "ActionGroupKey", 3), QXSIM_OK);
    ASSERT_EQ(QX_CC_SetIntValueEx(gige, "ActionGroupMask", 0x4), QXSIM_OK);
    QX_ACTION_CMD_INFO command{};
    command.nDeviceKey = 9;
    command.nGroupKey = 3;
    // The masks need one common bit: 0x6 & 0x4 = 0x4, so the device answers. The other thread's
    // 0x1 & 0x4 = 0 reaches nobody.
    command.nGroupMask = 0x6;
    command.pBroadcastAddress = "192.168.10.255";
    command.nTimeOut = 1;
    // The caller supplies only the list; the entries behind pResults are the SDK's, so the pointer
    // has to be read before this thread issues another command.
    QX_ACTION_CMD_RESULT_LIST mine{};
    ASSERT_EQ(QX_GIGE_IssueActionCommand(&command, &mine), QXSIM_OK);
    ASSERT_EQ(mine.nNumResults, 1u);
    ASSERT_NE(mine.pResults, nullptr);
    EXPECT_STREQ(mine.pResults[0].strDeviceAddress, "192.168.10.21");
    EXPECT_EQ(mine.pResults[0].nStatus, 0);
    // Another thread's command (to nobody) leaves this thread's entries alone.
    std::thread([&] {
        QX_ACTION_CMD_INFO other = command;
        other.nGroupMask = 0x1;
        QX_ACTION_CMD_RESULT_LIST theirs{};
        // A command that nobody answers still succeeds, with a count of zero and a null pointer.
        EXPECT_EQ(QX_GIGE_IssueActionCommand(&other, &theirs), QXSIM_OK);
        EXPECT_EQ(theirs.nNumResults, 0u);
        EXPECT_EQ(theirs.pResults, nullptr);
    }).join();
    // Read after the join, when the other thread has issued its command and ended, so neither
    // event may disturb these entries.
    EXPECT_STREQ(mine.pResults[0].strDeviceAddress, "192.168.10.21");
}

TEST_F(GigETest, PacketsOfAFrameFollowThePacketSize) {
    // 2928 bytes of Mono8: two packets of 1500 bytes (1464 of image each).
    ASSERT_EQ(QXSIM_SetDeviceSetting(kGigE, "width", 366), 0);
    ASSERT_EQ(QXSIM_SetDeviceSetting(kGigE, "height", 8), 0);
    ASSERT_EQ(QXSIM_SetDeviceSetting(kGigE, "exposure_time", 1000), 0);
    void* gige = OpenSimDevice(kGigE);
    ASSERT_NE(gige, nullptr);
    // Resend is switched off so that the packets dropped below stay missing and show up in
    // lostPacket.
    ASSERT_EQ(QX_GIGE_SetResend(gige, 0, 0, 0), QXSIM_OK);
    ASSERT_EQ(QX_GIGE_SetNetTransMode(gige, 1), QXSIM_OK);
    // Packet numbers start at 1 and run on across frames: frame 1 has packets 1 and 2, frame 2 has
    // 3 and 4.
    const uint64_t lost[] = {2, 3};  // frame 1's second packet, frame 2's first
    ASSERT_EQ(QXSIM_SetLostPackets(kGigE, lost, 2), 0);
    ASSERT_EQ(QX_CC_StartGrabbing(gige), QXSIM_OK);
    uint8_t data[2928];
    QX_FRAME_OUT_INFO info{};
    uint8_t expected[sizeof data];
    for (uint32_t missing : {1u, 1u, 0u}) {
        // A frame with a missing packet is still delivered with a success status; only lostPacket
        // tells that it is incomplete.
        ASSERT_EQ(QX_CC_GetOneFrameTimeout(gige, data, sizeof data, &info, 2000), QXSIM_OK);
        EXPECT_EQ(info.lostPacket, missing) << "frame " << info.frameNum;
        // The missing packet's bytes are zero, the others the pattern's.
        ASSERT_EQ(QXSIM_FillExpectedFrame(0, QX_GVSP_PIX_MONO8, 366, 8, info.frameNum, expected, sizeof expected), 2928);
        // The second packet covers bytes 1464 to 2927, the first one bytes 0 to 1463.
        if (info.frameNum == 1) std::memset(expected + 1464, 0, 1464);
        if (info.frameNum == 2) std::memset(expected, 0, 1464);
        EXPECT_EQ(std::memcmp(data, expected, sizeof data), 0) << "frame " << info.frameNum;
    }
    ASSERT_EQ(QX_CC_StopGrabbing(gige), QXSIM_OK);
    QX_NETTRANS_INFO stats{};
    ASSERT_EQ(QX_GIGE_GetNetTransInfo(gige, &stats), QXSIM_OK);
    // Incomplete frames that were delivered do not count as thrown.
    EXPECT_EQ(stats.throwFrameCount, 0);

    // Packets of 3000 bytes: larger than the port's MTU none arrives; with jumbo frames one
    // packet carries the frame (packet 2 of the script is the second frame's only one).
    ASSERT_EQ(QX_CC_SetIntValueEx(gige, "GevSCPSPacketSize", 3000), QXSIM_OK);
    // Only the first number, 2, is passed. This run reads a single one-packet frame, so the loss
    // seen there comes from the MTU and not from the script.
    ASSERT_EQ(QXSIM_SetLostPackets(kGigE, lost, 1), 0);
    ASSERT_EQ(QX_CC_StartGrabbing(gige), QXSIM_OK);
    ASSERT_EQ(QX_CC_GetOneFrameTimeout(gige, data, sizeof data, &info, 2000), QXSIM_OK);
    EXPECT_EQ(info.lostPacket, 1u) << "over the MTU";
    ASSERT_EQ(QX_CC_StopGrabbing(gige), QXSIM_OK);
    ASSERT_EQ(QXSIM_SetInterfaceSetting("NIC-192.168.10.2", "mtu", 9000), 0);
    // The script is set again before the new run, whose packets count from 1: frames 1, 2 and 3
    // carry one packet each, which gives 0, 1, 0.
    ASSERT_EQ(QXSIM_SetLostPackets(kGigE, lost, 1), 0);
    ASSERT_EQ(QX_CC_StartGrabbing(gige), QXSIM_OK);
    // This loop variable hides the byte buffer of the same name above.
    for (uint32_t expected : {0u, 1u, 0u}) {
        ASSERT_EQ(QX_CC_GetOneFrameTimeout(gige, data, sizeof data, &info, 2000), QXSIM_OK);
        EXPECT_EQ(info.lostPacket, expected) << "frame " << info.frameNum;
    }
    // Despite its name the array holds a valid packet number, so the refusals come from the
    // negative count and from the unknown device 99. Packet 0 is refused because numbering starts
    // at 1.
    const uint64_t none[] = {1};
    EXPECT_EQ(QXSIM_SetLostPackets(kGigE, none, -1), -1);
    const uint64_t zero[] = {0};
    EXPECT_EQ(QXSIM_SetLostPackets(kGigE, zero, 1), -1);
    EXPECT_EQ(QXSIM_SetLostPackets(99, none, 1), -1);
}

}  // namespace
