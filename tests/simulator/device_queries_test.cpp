// Device queries and interfaces of the virtual SDK as a C client sees them: statistics that count
// what the engine did, accessibility from the devices' real state, and the interfaces that own the
// devices.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"
#include "QuorixSimStatus.h"
#include "open_device.h"

namespace {

using namespace std::chrono_literals;

// The statistics tests drive a device through the fixture: settings go in before the device is
// opened, grabbing starts with a pool of two buffers, and triggers then produce an exact number of
// frames, so each counter can be worked out by hand. The accessibility and interface tests need no
// stream for their main checks; they compare the SDK's answers with the records and holds the
// simulator was given. SetUp resets the simulator, so settings changed by one test do not reach
// the next.
constexpr int kGigE = 0, kUsb3 = 1, kCxp = 4;  // built-in devices

class DeviceQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_EQ(QX_CC_Initialize(), QXSIM_OK);
    }
    void TearDown() override { QXSIM_Reset(); }

    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
    // setting unapplied.
    static void Set(int device, const char* name, double value) {
        ASSERT_EQ(QXSIM_SetDeviceSetting(device, name, value), 0) << name;
    }

    // Fires `count` triggers at `device` and waits until the engine has handled each.
    static void Trigger(int device, int count) {
        // All triggers are queued first, then the pending count is polled until it reaches zero.
        // Reading statistics without this wait would race with the engine. The 5 s deadline turns
        // a stuck engine into a failure instead of a hang.
        for (int i = 0; i < count; ++i) ASSERT_EQ(QXSIM_FireTrigger(device), 0);
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (QXSIM_GetPendingTriggers(device) != 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), end);
            std::this_thread::sleep_for(1ms);
        }
    }

    // A triggered acquisition of 32 x 4 Mono8 frames into a pool of two buffers.
    static void* StartTriggered(int device) {
        // One frame is 32 * 4 * 1 = 128 bytes, the figure behind the byte counts and the 128-byte
        // buffer in the tests.
        Set(device, "pixel_format", QX_GVSP_PIX_MONO8);
        Set(device, "width", 32);
        Set(device, "height", 4);
        Set(device, "trigger_mode", 1);
        void* handle = OpenSimDevice(device);
        // EXPECT is used because gtest's ASSERT macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_NE(handle, nullptr);
        // With two buffers and nobody fetching, the third frame already finds the pool full.
        EXPECT_EQ(QX_CC_SetImageNodeNum(handle, 2), QXSIM_OK);
        EXPECT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
        return handle;
    }

    // The output is cleared first, so no count from an earlier query can survive into the next
    // check. The query carries the address and size of the caller's record, which must stay alive
    // during the call.
    static int32_t Net(void* handle, QX_MATCH_INFO_NET_DETECT& out) {
        out = QX_MATCH_INFO_NET_DETECT{};
        QX_MATCH_INFO_QUERY query{QX_MATCH_TYPE_NET_DETECT, 0, &out, sizeof out, 0};
        return QX_CC_GetAllMatchInfo(handle, &query);
    }
    static int32_t Usb(void* handle, QX_MATCH_INFO_USB_DETECT& out) {
        out = QX_MATCH_INFO_USB_DETECT{};
        QX_MATCH_INFO_QUERY query{QX_MATCH_TYPE_USB_DETECT, 0, &out, sizeof out, 0};
        return QX_CC_GetAllMatchInfo(handle, &query);
    }

    // Reads the record by device index, without creating a handle, so it can serve as the expected
    // value or as input for the accessibility queries.
    static QX_CC_DEVICE_INFO Record(int device) {
        QX_CC_DEVICE_INFO info{};
        EXPECT_EQ(QXSIM_GetDevice(device, &info), 0);
        return info;
    }
};

TEST_F(DeviceQueriesTest, NetworkStatisticsCountReceivedPoolFullAndInjectedLosses) {
    void* handle = StartTriggered(kGigE);
    Trigger(kGigE, 5);  // two fill the pool, three find no buffer
    Set(kGigE, "lose_frames", 2);
    Trigger(kGigE, 2);
    // Seven triggers so far: 2 received, 3 lost to the full pool and 2 lost by injection, so 2
    // received and 3 + 2 = 5 lost. Only the received frames add bytes, 2 * 128 = 256, and lost
    // frames do not count as lost packets.
    QX_MATCH_INFO_NET_DETECT net;
    ASSERT_EQ(Net(handle, net), QXSIM_OK);
    EXPECT_EQ(net.netRecvFrameCount, 2u);
    EXPECT_EQ(net.lostFrameCount, 5u);
    EXPECT_EQ(net.receiveDataSize, 2 * 32 * 4);
    EXPECT_EQ(net.lostPacketCount, 0);

    std::vector<uint8_t> data(128);
    QX_FRAME_OUT_INFO info{};
    // Fetching one frame returns its buffer to the pool, so the next trigger raises the received
    // count to 3 and leaves the losses at 5.
    ASSERT_EQ(QX_CC_GetOneFrameTimeout(handle, data.data(), 128, &info, 1000), QXSIM_OK);
    Trigger(kGigE, 1);  // a buffer is free again
    ASSERT_EQ(Net(handle, net), QXSIM_OK);
    EXPECT_EQ(net.netRecvFrameCount, 3u);
    EXPECT_EQ(net.lostFrameCount, 5u);

    QX_MATCH_INFO_USB_DETECT usb;
    EXPECT_EQ(Usb(handle, usb), QXSIM_E_NOT_SUPPORTED);  // a GigE device has no USB statistics
}

TEST_F(DeviceQueriesTest, UsbStatisticsCountLinkLossesAsErrorFrames) {
    void* handle = StartTriggered(kUsb3);
    Trigger(kUsb3, 1);
    Set(kUsb3, "lose_frames", 3);
    Trigger(kUsb3, 4);  // three lost on the link, one fills the second buffer
    Trigger(kUsb3, 1);  // the pool is full: lost, but no error frame
    // Six triggers give 1 + 1 received and 3 error frames. The sixth, lost to the full pool, shows
    // in neither count, whereas the network statistics do include such losses.
    QX_MATCH_INFO_USB_DETECT usb;
    ASSERT_EQ(Usb(handle, usb), QXSIM_OK);
    EXPECT_EQ(usb.receivedFrameCount, 2u);
    EXPECT_EQ(usb.errorFrameCount, 3u);
    EXPECT_EQ(usb.receiveDataSize, 2 * 32 * 4);
    QX_MATCH_INFO_NET_DETECT net;
    EXPECT_EQ(Net(handle, net), QXSIM_E_NOT_SUPPORTED);
}

TEST_F(DeviceQueriesTest, StatisticsRequestsAreChecked) {
    void* handle = OpenSimDevice(kGigE);
    ASSERT_NE(handle, nullptr);
    QX_MATCH_INFO_NET_DETECT net{};
    QX_MATCH_INFO_QUERY query{3, 0, &net, sizeof net, 0};
    EXPECT_EQ(QX_CC_GetAllMatchInfo(handle, &query), QXSIM_E_PARAMETER);  // no such type
    // The type is valid again here, so the refusal can only come from the size, 24 bytes being
    // less than the record needs.
    query = QX_MATCH_INFO_QUERY{QX_MATCH_TYPE_NET_DETECT, 0, &net, 24, 0};
    EXPECT_EQ(QX_CC_GetAllMatchInfo(handle, &query), QXSIM_E_PARAMETER);  // record too small
    query.infoSize = sizeof net;
    query.info = nullptr;
    EXPECT_EQ(QX_CC_GetAllMatchInfo(handle, &query), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_GetAllMatchInfo(handle, nullptr), QXSIM_E_PARAMETER);
    // Closing keeps the handle itself valid: the query then fails for call order, not as an
    // unknown handle.
    EXPECT_EQ(QX_CC_CloseDevice(handle), QXSIM_OK);
    EXPECT_EQ(Net(handle, net), QXSIM_E_CALL_ORDER);
    QX_MATCH_INFO_USB_DETECT usb;
    // A CoaXPress device has neither kind of statistics, even when open.
    void* cxp = OpenSimDevice(kCxp);
    EXPECT_EQ(Net(cxp, net), QXSIM_E_NOT_SUPPORTED);
    EXPECT_EQ(Usb(cxp, usb), QXSIM_E_NOT_SUPPORTED);
}

TEST_F(DeviceQueriesTest, GetDeviceInfoGivesTheLiveRecordOfADeviceHandleOnly) {
    const QX_CC_DEVICE_INFO expected = Record(kCxp);
    void* handle = nullptr;
    ASSERT_EQ(QX_CC_CreateHandle(&handle, &expected), QXSIM_OK);
    QX_CC_DEVICE_INFO got{};
    ASSERT_EQ(QX_CC_GetDeviceInfo(handle, &got), QXSIM_OK);  // not open yet
    // The whole record is compared byte for byte, so every field and any padding must match what
    // the simulator reports.
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0);
    EXPECT_EQ(QX_CC_GetDeviceInfo(handle, nullptr), QXSIM_E_PARAMETER);
    // Device and interface handles are both plain void pointers, so the compiler cannot catch a
    // mix-up; the SDK has to tell them apart at run time.
    void* iface = nullptr;
    ASSERT_EQ(QX_CC_CreateInterfaceByID(&iface, "QXF-CXP4-0"), QXSIM_OK);
    EXPECT_EQ(QX_CC_GetDeviceInfo(iface, &got), QXSIM_E_HANDLE);
    EXPECT_EQ(QX_CC_OpenInterface(handle, nullptr), QXSIM_E_HANDLE);  // and the other way round
}

TEST_F(DeviceQueriesTest, AccessibilityFollowsHoldersForeignHoldsAndThePlug) {
    const QX_CC_DEVICE_INFO record = Record(kGigE);
    struct Case {
        const char* what;
        uint32_t heldAs;   // 0: no handle holds it
        uint32_t foreign;  // held by another process
        bool expected[6];  // modes 1..6
    };
    // Column n answers for access mode n + 1. With a control holder (3), only the last column is
    // true: others may join as monitor (6) but not take control. The rows with foreign holds give
    // the same answers as the matching local holders.
    const Case cases[] = {
        {"free", 0, 0, {true, true, true, true, true, true}},
        {"exclusive holder", 1, 0, {false, false, false, false, false, false}},
        {"control holder", 3, 0, {false, false, false, false, false, true}},
        {"switchover holder", 5, 0, {false, true, false, true, false, true}},
        {"monitor holder", 6, 0, {false, false, true, true, true, true}},
        {"exclusive elsewhere", 0, 1, {false, false, false, false, false, false}},
        {"control elsewhere", 0, 3, {false, false, false, false, false, true}},
        {"monitor elsewhere", 0, 6, {false, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        // The holder is opened before this row's foreign hold is set, while the previous row's
        // value still applies. Rows with a local holder therefore have to stay ahead of the rows
        // with a foreign one, or the open could be refused.
        void* holder = c.heldAs != 0 ? OpenSimDevice(kGigE, c.heldAs) : nullptr;
        Set(kGigE, "foreign_access", c.foreign);
        for (uint32_t mode = 1; mode <= 6; ++mode) {
            EXPECT_EQ(QX_CC_IsDeviceAccessible(&record, mode), c.expected[mode - 1]) << c.what << ", mode " << mode;
        }
        // Releases the hold before the next row; otherwise it would still count there.
        if (holder != nullptr) EXPECT_EQ(QX_CC_DestroyHandle(holder), QXSIM_OK);
        // Open agrees with the answer.
        if (c.foreign == 1) EXPECT_EQ(OpenSimDevice(kGigE, 6), nullptr);
    }
    // The last row left a foreign monitor, which already blocks mode 1. Clearing it makes the
    // refusals below depend on the mode, the null record or the unplugged device alone.
    Set(kGigE, "foreign_access", 0);
    EXPECT_FALSE(QX_CC_IsDeviceAccessible(&record, 0));
    EXPECT_FALSE(QX_CC_IsDeviceAccessible(&record, 7));
    EXPECT_FALSE(QX_CC_IsDeviceAccessible(nullptr, 1));
    ASSERT_EQ(QXSIM_SetDeviceConnected(kGigE, 0), 0);
    EXPECT_FALSE(QX_CC_IsDeviceAccessible(&record, 1));
    // A valid transport type with everything else zero: the record is well formed but matches no
    // known device.
    QX_CC_DEVICE_INFO unknown{};
    unknown.transportLayerType = QX_USB_DEVICE;
    EXPECT_FALSE(QX_CC_IsDeviceAccessible(&unknown, 1));
}

// Copies each record out of the list, so callers keep values and not pointers into memory they do
// not own.
std::vector<QX_INTERFACE_INFO> Interfaces(uint32_t types) {
    QX_INTERFACE_LIST list{};
    EXPECT_EQ(QX_CC_EnumInterfaces(types, &list), QXSIM_OK);
    std::vector<QX_INTERFACE_INFO> out;
    for (uint32_t i = 0; i < list.interfaceNum; ++i) out.push_back(*list.interfaceInfo[i]);
    return out;
}

TEST_F(DeviceQueriesTest, EachBuiltInDeviceSitsBehindExactlyOneInterface) {
    const std::vector<QX_INTERFACE_INFO> all = Interfaces(0xFFFFFFFFu);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_STREQ(all[0].InterfaceID, "NIC-192.168.10.2");
    EXPECT_EQ(all[0].TLayerType, QX_GIGE_DEVICE);
    EXPECT_STREQ(all[0].displayName, "Ethernet 192.168.10.2/24 MTU 1500");
    EXPECT_STREQ(all[4].InterfaceID, "QXF-CXP4-0");
    // The value is 0x05000803: the bus in the top byte, the lane count in bits 8 and up, the
    // generation in the low byte.
    EXPECT_EQ(all[4].PCIEInfo, 0x05000000u | 8u << 8 | 3u);  // bus 5, slot 0, x8, Gen3
    EXPECT_STREQ(all[4].displayName, "CoaXPress 5158:c400 05:00.0 x8");
    ASSERT_EQ(Interfaces(QX_GENTL_CXP_DEVICE | QX_USB_DEVICE).size(), 2u);

    QX_CC_DEVICE_LIST everything{};
    ASSERT_EQ(QX_CC_EnumDevices(0xFFFFFFFFu, &everything), QXSIM_OK);
    std::set<std::string> seen;
    // Sums the devices found behind all interfaces. One NIC with 2 devices and five other
    // interfaces with 1 each give 7, which must equal the full enumeration; a device listed twice
    // with none missing would push the sum above it.
    size_t behind = 0;
    for (const QX_INTERFACE_INFO& info : all) {
        void* iface = nullptr;
        ASSERT_EQ(QX_CC_CreateInterface(&iface, &info), QXSIM_OK);
        QX_CC_DEVICE_LIST list{};
        EXPECT_EQ(QX_CC_EnumDevicesByInterface(iface, &list), QXSIM_E_CALL_ORDER);  // not open
        ASSERT_EQ(QX_CC_OpenInterface(iface, nullptr), QXSIM_OK);
        EXPECT_EQ(QX_CC_OpenInterface(iface, nullptr), QXSIM_E_CALL_ORDER);
        ASSERT_EQ(QX_CC_EnumDevicesByInterface(iface, &list), QXSIM_OK);
        // The NIC serves both GigE cameras (the 2D and the 3D one), every other interface one device.
        ASSERT_EQ(list.deviceNum, info.TLayerType == QX_GIGE_DEVICE ? 2u : 1u) << info.InterfaceID;
        behind += list.deviceNum;
        // The same bytes as the device enumeration gives.
        for (uint32_t k = 0; k < list.deviceNum; ++k) {
            bool found = false;
            for (uint32_t i = 0; i < everything.deviceNum; ++i) {
                found = found || std::memcmp(everything.deviceInfo[i], list.deviceInfo[k], sizeof(QX_CC_DEVICE_INFO)) == 0;
            }
            EXPECT_TRUE(found) << info.InterfaceID;
        }
        // The rest of the life cycle: a second close is a call-order error because the handle
        // still exists, while a second destroy is a handle error because it no longer does.
        EXPECT_EQ(QX_CC_CloseInterface(iface), QXSIM_OK);
        EXPECT_EQ(QX_CC_CloseInterface(iface), QXSIM_E_CALL_ORDER);
        EXPECT_EQ(QX_CC_DestroyInterface(iface), QXSIM_OK);
        EXPECT_EQ(QX_CC_DestroyInterface(iface), QXSIM_E_HANDLE);
        seen.insert(info.InterfaceID);
    }
    EXPECT_EQ(behind, everything.deviceNum);
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(DeviceQueriesTest, InterfaceIdentifiersAreCheckedAndDevicesSurviveTheirInterface) {
    void* iface = nullptr;
    EXPECT_EQ(QX_CC_CreateInterfaceByID(&iface, "no-such-interface"), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_CreateInterfaceByID(&iface, ""), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_CreateInterfaceByID(&iface, nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_CreateInterfaceByID(&iface, std::string(64, 'N').c_str()), QXSIM_E_PARAMETER);
    QX_INTERFACE_INFO unterminated{};
    // Fills the whole field so that it has no terminating zero. The identifier must be refused
    // without reading on into the next field.
    std::memset(unterminated.InterfaceID, 'N', sizeof unterminated.InterfaceID);
    EXPECT_EQ(QX_CC_CreateInterface(&iface, &unterminated), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_CreateInterface(&iface, nullptr), QXSIM_E_PARAMETER);
    // None of the refused calls may have stored a handle.
    EXPECT_EQ(iface, nullptr);

    ASSERT_EQ(QX_CC_CreateInterfaceByID(&iface, "NIC-192.168.10.2"), QXSIM_OK);
    ASSERT_EQ(QX_CC_OpenInterface(iface, "unused"), QXSIM_OK);
    void* camera = OpenSimDevice(kGigE);
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(QX_CC_StartGrabbing(camera), QXSIM_OK);
    // No close comes first: destroying an open interface is allowed and must not stop the camera,
    // which still delivers a frame below.
    EXPECT_EQ(QX_CC_DestroyInterface(iface), QXSIM_OK);  // open, with a streaming device behind it
    std::vector<uint8_t> data(2048 * 1536);
    QX_FRAME_OUT_INFO info{};
    EXPECT_EQ(QX_CC_GetOneFrameTimeout(camera, data.data(), static_cast<uint32_t>(data.size()), &info, 2000), QXSIM_OK);
    QX_CC_DEVICE_LIST list{};
    // The variable still holds the destroyed handle's old value. That stale handle and a live
    // camera handle are refused with the same status.
    EXPECT_EQ(QX_CC_EnumDevicesByInterface(iface, &list), QXSIM_E_HANDLE);
    EXPECT_EQ(QX_CC_EnumDevicesByInterface(camera, &list), QXSIM_E_HANDLE);
}

TEST_F(DeviceQueriesTest, GigEDevicesFindTheirHostPortAndANewSubnetGetsOne) {
    char id[64];
    ASSERT_GT(QXSIM_GetDeviceInterface(kGigE, id, sizeof id), 0);
    EXPECT_STREQ(id, "NIC-192.168.10.2");
    EXPECT_EQ(QXSIM_SetInterfaceSetting("NIC-192.168.10.2", "mtu", 9000), 0);
    // The accepted MTU ends at 9000, and a frame grabber has no such setting at all. The refused
    // value must not replace the 9000 seen in the display name below.
    EXPECT_EQ(QXSIM_SetInterfaceSetting("NIC-192.168.10.2", "mtu", 9001), -1);
    EXPECT_EQ(QXSIM_SetInterfaceSetting("QXF-CXP4-0", "mtu", 9000), -1);
    EXPECT_STREQ(Interfaces(QX_GIGE_DEVICE)[0].displayName, "Ethernet 192.168.10.2/24 MTU 9000");

    // Starts from an existing record and changes the MAC address, IP, mask and host port, which
    // makes it a separate camera on a new subnet.
    QX_CC_DEVICE_INFO other = Record(kGigE);
    other.macAddrLow = 0x58205099;
    other.specialInfo.gigEInfo.currentIp = 0x0A000005;          // 10.0.0.5
    other.specialInfo.gigEInfo.currentSubNetMask = 0xFFFF0000;  // /16
    other.specialInfo.gigEInfo.netExport = 0x0A000001;          // seen on 10.0.0.1
    const int index = QXSIM_AddDevice(&other);
    ASSERT_GT(QXSIM_GetDeviceInterface(index, id, sizeof id), 0);
    // The new interface takes its name from the host port address, not the camera's own. Its /16
    // comes from the mask 0xFFFF0000, and its MTU is 1500, untouched by the 9000 set on the first
    // NIC.
    EXPECT_STREQ(id, "NIC-10.0.0.1");
    const std::vector<QX_INTERFACE_INFO> nics = Interfaces(QX_GIGE_DEVICE);
    ASSERT_EQ(nics.size(), 2u);
    EXPECT_STREQ(nics[1].displayName, "Ethernet 10.0.0.1/16 MTU 1500");
}

}  // namespace
