// Feature nodes of the virtual devices through the SDK's C functions: types and ranges, the
// statuses of refused writes, how geometry and pixel format drive PayloadSize, and the nodes that
// act on the device (TriggerSoftware, EventNotification, DeviceUserID).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"
#include "QuorixSimStatus.h"
#include "open_device.h"

namespace {

// Reads and writes feature nodes by name and checks values, ranges, refusal statuses and side
// effects. The fixture resets the simulator and opens the GigE device, so each test starts from
// the built-in defaults that the tables spell out. Small static helpers read a node and report a
// failure under its name, while tables of cases run many nodes through the same checks. Where a
// node acts on the device itself, the simulator's control functions look at the result from
// outside the node interface, and further handles show which state belongs to the device rather
// than to one handle.
constexpr int kGigE = 0;  // built-in devices: 0 GigE 2048 x 1536 Mono8, 1 USB3, 2 Camera Link
constexpr int kUsb3 = 1;
constexpr int kCamL = 2;

class NodesTest : public ::testing::Test {
protected:
    // The reset comes first so that nothing a former test wrote survives into the defaults checked
    // here. A fatal assertion in SetUp keeps the test body from running with a null handle.
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_EQ(QX_CC_Initialize(), QXSIM_OK);
        gige_ = Open(kGigE, 1);
        ASSERT_NE(gige_, nullptr);
    }
    void TearDown() override { QXSIM_Reset(); }

    static void* Open(int device, uint32_t mode) { return OpenSimDevice(device, mode); }

    // Returns the whole record so that callers can check the range as well as the value. The check
    // is non-fatal because a fatal one cannot be used in a function that returns a value; after a
    // failed read the caller gets whatever the zeroed record then holds.
    static QXCC_INTVALUE_EX Int(void* handle, const char* name) {
        QXCC_INTVALUE_EX value{};
        EXPECT_EQ(QX_CC_GetIntValueEx(handle, name, &value), QXSIM_OK) << name;
        return value;
    }

    // The length is bounded by the array, so a text that fills the field without a terminator is
    // still copied without running past its end.
    static std::string Text(void* handle, const char* name) {
        QXCC_STRINGVALUE value{};
        EXPECT_EQ(QX_CC_GetStringValue(handle, name, &value), QXSIM_OK) << name;
        return std::string(value.curValue, strnlen(value.curValue, sizeof value.curValue));
    }

    // Gives the numeric code of the current entry, not its symbolic name.
    static uint32_t Enum(void* handle, const char* name) {
        QXCC_ENUMVALUE value{};
        EXPECT_EQ(QX_CC_GetEnumValue(handle, name, &value), QXSIM_OK) << name;
        return value.curValue;
    }

    void* gige_ = nullptr;
};

TEST_F(NodesTest, IntegerAndFloatNodesReportValueAndRange) {
    struct IntCase {
        const char* name;
        int64_t value, min, max, inc;
    };
    // Expected state of a freshly reset device. OffsetX and OffsetY have a maximum of 0 because
    // the image already fills the sensor: 2048 - 2048 and 1536 - 1536. PayloadSize is 2048 * 1536
    // = 3145728 at one byte per pixel, and like WidthMax and HeightMax it reports its value as
    // both minimum and maximum.
    const IntCase ints[] = {
        {"Width", 2048, 16, 2048, 4},
        {"Height", 1536, 8, 1536, 2},
        {"OffsetX", 0, 0, 0, 4},
        {"OffsetY", 0, 0, 0, 2},
        {"WidthMax", 2048, 2048, 2048, 1},
        {"HeightMax", 1536, 1536, 1536, 1},
        {"PayloadSize", 2048 * 1536, 2048 * 1536, 2048 * 1536, 1},
        {"AcquisitionFrameCount", 10, 1, 65535, 1},
        {"GevSCPSPacketSize", 1500, 576, 9000, 4},
    };
    for (const IntCase& c : ints) {
        const QXCC_INTVALUE_EX v = Int(gige_, c.name);
        EXPECT_EQ(v.curValue, c.value) << c.name;
        EXPECT_EQ(v.min, c.min) << c.name;
        EXPECT_EQ(v.max, c.max) << c.name;
        EXPECT_EQ(v.inc, c.inc) << c.name;
    }
    struct FloatCase {
        const char* name;
        float value, min, max;
    };
    // ResultingFrameRate is 30 because the configured rate is the tighter limit: an exposure of
    // 10000 microseconds alone would allow 1000000 / 10000 = 100 frames per second.
    const FloatCase floats[] = {
        {"ExposureTime", 10000.0f, 20.0f, 1000000.0f},
        {"Gain", 0.0f, 0.0f, 24.0f},
        {"AcquisitionFrameRate", 30.0f, 0.1f, 1000.0f},
        {"ResultingFrameRate", 30.0f, 0.0f, 100000.0f},
    };
    for (const FloatCase& c : floats) {
        QXCC_FLOATVALUE v{};
        ASSERT_EQ(QX_CC_GetFloatValue(gige_, c.name, &v), QXSIM_OK) << c.name;
        // Floats are compared exactly, which works because the expected values are float literals
        // too; a value computed with rounding would need a tolerance.
        EXPECT_EQ(v.curValue, c.value) << c.name;
        EXPECT_EQ(v.min, c.min) << c.name;
        EXPECT_EQ(v.max, c.max) << c.name;
    }
}

TEST_F(NodesTest, EnumerationNodesListEntriesWithSymbolicNames) {
    struct EnumCase {
        const char* name;
        const char* current;  // symbolic of the current value
        // Entries that must be present. The device may list more, and those do not fail the test.
        std::vector<const char*> someEntries;
    };
    const EnumCase cases[] = {
        {"PixelFormat", "Mono8", {"Mono8", "Mono10", "Mono12", "Mono16", "BayerRG8", "BayerGB8", "BayerGR8", "BayerBG8", "RGB8", "BGR8", "YUV422_8_UYVY"}},
        {"ExposureAuto", "Off", {"Off", "Once", "Continuous"}},
        {"GainAuto", "Off", {"Off", "Once", "Continuous"}},
        {"AcquisitionMode", "Continuous", {"Continuous", "SingleFrame", "MultiFrame"}},
        {"TriggerSelector", "FrameStart", {"FrameStart"}},
        {"TriggerMode", "Off", {"Off", "On"}},
        {"TriggerSource", "Software", {"Software", "Line0"}},
        {"TestPattern", "Off", {"Off", "GreyHorizontalRamp"}},
        {"ChunkSelector", "Timestamp", {"Timestamp", "FrameID", "ExposureTime"}},
        {"EventSelector", "AcquisitionStart", {"AcquisitionStart", "AcquisitionEnd", "FrameStart", "ExposureEnd", "FrameTriggerMissed"}},
        {"EventNotification", "Off", {"Off", "On"}},
    };
    for (const EnumCase& c : cases) {
        QXCC_ENUMVALUE v{};
        ASSERT_EQ(QX_CC_GetEnumValue(gige_, c.name, &v), QXSIM_OK) << c.name;
        ASSERT_GT(v.nSupportedNum, 0u) << c.name;
        // Fatal, since the loop below uses this count as the bound for indexing supportValue.
        ASSERT_LE(v.nSupportedNum, static_cast<uint32_t>(QX_MAX_ENUM_SUPPORT_NUM)) << c.name;
        std::vector<std::string> symbolics;
        bool currentListed = false;
        for (uint32_t i = 0; i < v.nSupportedNum; ++i) {
            // The record works both ways: the caller puts in the numeric value and the call fills
            // in the symbolic name.
            QXCC_ENUMENTRY entry{};
            entry.Value = v.supportValue[i];
            ASSERT_EQ(QX_CC_GetEnumEntrySymbolic(gige_, c.name, &entry), QXSIM_OK) << c.name;
            EXPECT_EQ(entry.Value, v.supportValue[i]);
            symbolics.emplace_back(entry.Symbolic, strnlen(entry.Symbolic, sizeof entry.Symbolic));
            // The name of the current value is checked only when its number turns up in the list,
            // so currentListed is needed to catch a current value that is not listed at all.
            if (v.supportValue[i] == v.curValue) {
                currentListed = true;
                EXPECT_EQ(symbolics.back(), c.current) << c.name;
            }
        }
        EXPECT_TRUE(currentListed) << c.name;
        for (const char* wanted : c.someEntries) {
            // The list holds std::string, so the search compares characters and not the addresses
            // of the literals.
            EXPECT_NE(std::find(symbolics.begin(), symbolics.end(), wanted), symbolics.end()) << c.name << " " << wanted;
        }
    }
    QXCC_ENUMENTRY unknown{};
    // No entry of PixelFormat has this number, so the lookup must fail instead of returning some
    // name.
    unknown.Value = 0xDEADBEEF;
    EXPECT_EQ(QX_CC_GetEnumEntrySymbolic(gige_, "PixelFormat", &unknown), QXSIM_E_OUT_OF_RANGE);
}

TEST_F(NodesTest, StringBooleanAndCommandNodes) {
    struct TextCase {
        const char* name;
        const char* value;
        // Longest text the node reports, without the terminator: 15 fits a 16-byte field.
        int64_t maxLength;
    };
    const TextCase texts[] = {
        {"DeviceVendorName", "Quorix", 31},
        {"DeviceModelName", "QX-G2050M", 31},
        {"DeviceSerialNumber", "QG2050M00001", 15},
        {"DeviceFirmwareVersion", "1.4.2.2311", 31},
        {"DeviceUserID", "Line-A", 15},
    };
    for (const TextCase& c : texts) {
        QXCC_STRINGVALUE v{};
        ASSERT_EQ(QX_CC_GetStringValue(gige_, c.name, &v), QXSIM_OK) << c.name;
        EXPECT_STREQ(v.curValue, c.value) << c.name;
        EXPECT_EQ(v.maxLength, c.maxLength) << c.name;
    }
    // One variable serves all the reads, and its old value differs from the expected one each
    // time: false before the read that gives true, true before the one that gives false, then
    // false again before the last. A call that wrote nothing would therefore be noticed.
    bool flag = false;
    ASSERT_EQ(QX_CC_GetBoolValue(gige_, "AcquisitionFrameRateEnable", &flag), QXSIM_OK);
    EXPECT_TRUE(flag);
    ASSERT_EQ(QX_CC_GetBoolValue(gige_, "ChunkModeActive", &flag), QXSIM_OK);
    EXPECT_FALSE(flag);
    ASSERT_EQ(QX_CC_SetBoolValue(gige_, "ChunkModeActive", true), QXSIM_OK);
    ASSERT_EQ(QX_CC_GetBoolValue(gige_, "ChunkModeActive", &flag), QXSIM_OK);
    EXPECT_TRUE(flag);
    EXPECT_EQ(QX_CC_InvalidateNodes(gige_), QXSIM_OK);
}

TEST_F(NodesTest, RefusedWritesLeaveTheDeviceUnchanged) {
    // A local copy, so that the lambdas capture the handle by value and not the fixture.
    void* h = gige_;
    // NaN compares false with both limits, so a range check that only asks whether a value is
    // below the minimum or above the maximum would let it through. The Gain row demands a refusal.
    const float nan = std::nanf("");
    struct WriteCase {
        const char* what;
        // A callable instead of plain arguments lets one table mix setters of different types with
        // a few getters.
        std::function<int32_t()> write;
        int32_t expected;
    };
    // Most rows break a single rule, so that the status can be traced to it. Width 2052 is on the
    // increment, (2052 - 16) / 4 = 509, and fails only on the maximum; Width 1022 is inside the
    // range but (1022 - 16) / 4 = 251.5. In the same way 1501 misses a step of 4 counted from 576.
    // The 16-character user ID is one longer than the limit of 15.
    const WriteCase cases[] = {
        {"Width above max", [h] { return QX_CC_SetIntValueEx(h, "Width", 2052); }, QXSIM_E_OUT_OF_RANGE},
        {"Width below min", [h] { return QX_CC_SetIntValueEx(h, "Width", 8); }, QXSIM_E_OUT_OF_RANGE},
        {"Width off increment", [h] { return QX_CC_SetIntValueEx(h, "Width", 1022); }, QXSIM_E_OUT_OF_RANGE},
        {"OffsetX beyond WidthMax - Width", [h] { return QX_CC_SetIntValueEx(h, "OffsetX", 4); }, QXSIM_E_OUT_OF_RANGE},
        {"GevSCPSPacketSize off increment", [h] { return QX_CC_SetIntValueEx(h, "GevSCPSPacketSize", 1501); }, QXSIM_E_OUT_OF_RANGE},
        {"WidthMax is read-only", [h] { return QX_CC_SetIntValueEx(h, "WidthMax", 1024); }, QXSIM_E_ACCESS_DENIED},
        {"PayloadSize is read-only", [h] { return QX_CC_SetIntValueEx(h, "PayloadSize", 64); }, QXSIM_E_ACCESS_DENIED},
        {"unknown node", [h] { return QX_CC_SetIntValueEx(h, "NoSuchNode", 1); }, QXSIM_E_NODE_NOT_FOUND},
        {"names compare exactly", [h] { return QX_CC_SetIntValueEx(h, "width", 1024); }, QXSIM_E_NODE_NOT_FOUND},
        {"float node as integer", [h] { return QX_CC_SetIntValueEx(h, "ExposureTime", 100); }, QXSIM_E_NODE_TYPE},
        {"ExposureTime below min", [h] { return QX_CC_SetFloatValue(h, "ExposureTime", 1.0f); }, QXSIM_E_OUT_OF_RANGE},
        {"Gain NaN", [h, nan] { return QX_CC_SetFloatValue(h, "Gain", nan); }, QXSIM_E_OUT_OF_RANGE},
        {"ResultingFrameRate is read-only", [h] { return QX_CC_SetFloatValue(h, "ResultingFrameRate", 10.0f); }, QXSIM_E_ACCESS_DENIED},
        {"PixelFormat not an entry", [h] { return QX_CC_SetEnumValue(h, "PixelFormat", 0x12345u); }, QXSIM_E_OUT_OF_RANGE},
        {"PixelFormat unknown symbolic", [h] { return QX_CC_SetEnumValueByString(h, "PixelFormat", "Mono9"); }, QXSIM_E_OUT_OF_RANGE},
        {"symbolics compare exactly", [h] { return QX_CC_SetEnumValueByString(h, "TriggerMode", "on"); }, QXSIM_E_OUT_OF_RANGE},
        {"enumeration as boolean", [h] { return QX_CC_SetBoolValue(h, "TriggerMode", true); }, QXSIM_E_NODE_TYPE},
        {"DeviceUserID longer than 15", [h] { return QX_CC_SetStringValue(h, "DeviceUserID", "0123456789abcdef"); }, QXSIM_E_OUT_OF_RANGE},
        {"DeviceSerialNumber is read-only", [h] { return QX_CC_SetStringValue(h, "DeviceSerialNumber", "X"); }, QXSIM_E_ACCESS_DENIED},
        {"integer node as command", [h] { return QX_CC_SetCommandValue(h, "Width"); }, QXSIM_E_NODE_TYPE},
        {"null name", [h] { return QX_CC_SetIntValueEx(h, nullptr, 1024); }, QXSIM_E_PARAMETER},
        {"null symbolic", [h] { return QX_CC_SetEnumValueByString(h, "PixelFormat", nullptr); }, QXSIM_E_PARAMETER},
        {"null text", [h] { return QX_CC_SetStringValue(h, "DeviceUserID", nullptr); }, QXSIM_E_PARAMETER},
        {"null record", [h] { return QX_CC_GetIntValueEx(h, "Width", nullptr); }, QXSIM_E_PARAMETER},
        {"string read as float", [h] { QXCC_FLOATVALUE v{}; return QX_CC_GetFloatValue(h, "DeviceUserID", &v); }, QXSIM_E_NODE_TYPE},
        {"null handle", [] { return QX_CC_SetIntValueEx(nullptr, "Width", 1024); }, QXSIM_E_HANDLE},
    };
    // All rows run on the same open device, and a wrong status does not stop the loop, so one run
    // shows every row that fails.
    for (const WriteCase& c : cases) EXPECT_EQ(c.write(), c.expected) << c.what;

    // Checked once after the whole table: these nodes were the targets of refused writes and must
    // still show their defaults.
    EXPECT_EQ(Int(h, "Width").curValue, 2048);
    EXPECT_EQ(Int(h, "OffsetX").curValue, 0);
    EXPECT_EQ(Int(h, "GevSCPSPacketSize").curValue, 1500);
    EXPECT_EQ(Enum(h, "PixelFormat"), QX_GVSP_PIX_MONO8);
    EXPECT_EQ(Text(h, "DeviceUserID"), "Line-A");

    // A refused read leaves the caller's record as it was.
    QXCC_INTVALUE_EX untouched{};
    // A marker value that the failed read must not overwrite.
    untouched.curValue = 77;
    EXPECT_EQ(QX_CC_GetIntValueEx(h, "NoSuchNode", &untouched), QXSIM_E_NODE_NOT_FOUND);
    EXPECT_EQ(untouched.curValue, 77);

    // A closed device answers before any node is looked at.
    ASSERT_EQ(QX_CC_CloseDevice(h), QXSIM_OK);
    // The same write would be accepted on the open device. A closed handle gives the call-order
    // status, whereas the null handle in the table gives the handle status.
    EXPECT_EQ(QX_CC_SetIntValueEx(h, "Width", 1024), QXSIM_E_CALL_ORDER);
}

TEST_F(NodesTest, GeometryRangesFollowEachOtherAndPayloadSizeFollowsGeometryAndFormat) {
    // Width has to shrink first: at the full width the maximum of OffsetX is 0 and the offset
    // write below would be refused.
    ASSERT_EQ(QX_CC_SetIntValueEx(gige_, "Width", 1024), QXSIM_OK);
    // The offset may use what the width leaves: 2048 - 1024 = 1024.
    EXPECT_EQ(Int(gige_, "OffsetX").max, 1024);
    ASSERT_EQ(QX_CC_SetIntValueEx(gige_, "OffsetX", 1000), QXSIM_OK);
    // The dependency also runs the other way: 2048 - 1000 = 1048.
    EXPECT_EQ(Int(gige_, "Width").max, 1048);
    // 1052 is on the increment, (1052 - 16) / 4 = 259, so it is refused only for passing the new
    // maximum of 1048.
    EXPECT_EQ(QX_CC_SetIntValueEx(gige_, "Width", 1052), QXSIM_E_OUT_OF_RANGE);  // refused, not clamped
    EXPECT_EQ(Int(gige_, "Width").curValue, 1024);
    ASSERT_EQ(QX_CC_SetIntValueEx(gige_, "Height", 100), QXSIM_OK);
    // The vertical pair follows the same rule: 1536 - 100 = 1436.
    EXPECT_EQ(Int(gige_, "OffsetY").max, 1436);

    struct FormatCase {
        const char* symbolic;
        uint32_t code;
        int64_t bytes;  // of 1024 x 100
    };
    // Bytes for 102400 pixels: one per pixel gives 102400, two give 204800, and three give 307200.
    // Mono12Packed stores two pixels in three bytes, which makes 153600.
    const FormatCase formats[] = {
        {"Mono8", QX_GVSP_PIX_MONO8, 1024 * 100},
        {"Mono12", QX_GVSP_PIX_MONO12, 2 * 1024 * 100},
        {"Mono12Packed", QX_GVSP_PIX_MONO12_PACKED, 3 * 1024 * 100 / 2},
        {"BayerBG8", QX_GVSP_PIX_BAYER_BG8, 1024 * 100},
        {"RGB8", QX_GVSP_PIX_RGB8_PACKED, 3 * 1024 * 100},
        {"YUV422_8_UYVY", QX_GVSP_PIX_YUV422_PACKED, 2 * 1024 * 100},
    };
    for (const FormatCase& f : formats) {
        // Written by symbolic name and read back as a number, so both ways of addressing an entry
        // must agree.
        ASSERT_EQ(QX_CC_SetEnumValueByString(gige_, "PixelFormat", f.symbolic), QXSIM_OK) << f.symbolic;
        EXPECT_EQ(Enum(gige_, "PixelFormat"), f.code) << f.symbolic;
        EXPECT_EQ(Int(gige_, "PayloadSize").curValue, f.bytes) << f.symbolic;
    }
    // The opposite route: written by number, with PayloadSize showing that the format took effect.
    ASSERT_EQ(QX_CC_SetEnumValue(gige_, "PixelFormat", QX_GVSP_PIX_MONO16), QXSIM_OK);
    EXPECT_EQ(Int(gige_, "PayloadSize").curValue, 2 * 1024 * 100);
}

TEST_F(NodesTest, FrameRateAutoModesAndTriggerSourceGateTheirNodes) {
    // ResultingFrameRate: the configured rate, bounded by the exposure; free-running is very fast.
    ASSERT_EQ(QX_CC_SetFloatValue(gige_, "ExposureTime", 50000.0f), QXSIM_OK);
    QXCC_FLOATVALUE rate{};
    ASSERT_EQ(QX_CC_GetFloatValue(gige_, "ResultingFrameRate", &rate), QXSIM_OK);
    EXPECT_FLOAT_EQ(rate.curValue, 20.0f);
    ASSERT_EQ(QX_CC_SetBoolValue(gige_, "AcquisitionFrameRateEnable", false), QXSIM_OK);
    ASSERT_EQ(QX_CC_GetFloatValue(gige_, "ResultingFrameRate", &rate), QXSIM_OK);
    // With the rate limit off, the 50 ms exposure no longer holds the reported rate down to 20
    // either.
    EXPECT_GE(rate.curValue, 1000.0f);

    // Continuous auto modes own their values; Once adjusts and returns to Off.
    ASSERT_EQ(QX_CC_SetEnumValueByString(gige_, "ExposureAuto", "Continuous"), QXSIM_OK);
    // 1000 is within the range of ExposureTime, so the refusal comes from the auto mode.
    EXPECT_EQ(QX_CC_SetFloatValue(gige_, "ExposureTime", 1000.0f), QXSIM_E_ACCESS_DENIED);
    ASSERT_EQ(QX_CC_SetEnumValueByString(gige_, "GainAuto", "Once"), QXSIM_OK);
    // Once cannot be read back: right after the write the node already shows 0, the value of Off.
    EXPECT_EQ(Enum(gige_, "GainAuto"), 0u);
    // Gain is writable again after Once, and the ExposureAuto mode that is still Continuous does
    // not lock it.
    EXPECT_EQ(QX_CC_SetFloatValue(gige_, "Gain", 6.5f), QXSIM_OK);

    // TriggerSoftware adds a pending trigger, only while the trigger source is Software.
    ASSERT_EQ(QX_CC_SetEnumValueByString(gige_, "TriggerMode", "On"), QXSIM_OK);
    // Switching the trigger mode on does not queue a trigger by itself.
    EXPECT_EQ(QXSIM_GetPendingTriggers(kGigE), 0);
    EXPECT_EQ(QX_CC_SetCommandValue(gige_, "TriggerSoftware"), QXSIM_OK);
    EXPECT_EQ(QX_CC_SetCommandValue(gige_, "TriggerSoftware"), QXSIM_OK);
    // No grab is running, so nothing consumes the triggers and they add up.
    EXPECT_EQ(QXSIM_GetPendingTriggers(kGigE), 2);
    ASSERT_EQ(QX_CC_SetEnumValueByString(gige_, "TriggerSource", "Line0"), QXSIM_OK);
    EXPECT_EQ(QX_CC_SetCommandValue(gige_, "TriggerSoftware"), QXSIM_E_ACCESS_DENIED);
    // Changing the source keeps the two triggers already pending, and the refused command adds
    // none.
    EXPECT_EQ(QXSIM_GetPendingTriggers(kGigE), 2);
}

TEST_F(NodesTest, EventNotificationFollowsTheSelectedEvent) {
    // EventSelector decides which event EventNotification reads and writes, so the selector has to
    // be set before each access. The setting is stored per event: choosing another event must not
    // lose the one made before.
    ASSERT_EQ(QX_CC_SetEnumValueByString(gige_, "EventSelector", "FrameStart"), QXSIM_OK);
    ASSERT_EQ(QX_CC_SetEnumValueByString(gige_, "EventNotification", "On"), QXSIM_OK);
    ASSERT_EQ(QX_CC_SetEnumValueByString(gige_, "EventSelector", "ExposureEnd"), QXSIM_OK);
    ASSERT_EQ(QX_CC_SetEnumValueByString(gige_, "EventNotification", "On"), QXSIM_OK);
    EXPECT_EQ(QXSIM_IsEventNotified(kGigE, "FrameStart"), 1);
    EXPECT_EQ(QXSIM_IsEventNotified(kGigE, "ExposureEnd"), 1);
    // An event that was never selected for a change stays off.
    EXPECT_EQ(QXSIM_IsEventNotified(kGigE, "AcquisitionStart"), 0);

    ASSERT_EQ(QX_CC_SetEnumValueByString(gige_, "EventSelector", "FrameStart"), QXSIM_OK);
    // Going back to FrameStart shows its own stored setting, 1 for On.
    EXPECT_EQ(Enum(gige_, "EventNotification"), 1u);
    ASSERT_EQ(QX_CC_SetEnumValueByString(gige_, "EventNotification", "Off"), QXSIM_OK);
    // Switching off FrameStart must leave ExposureEnd on, both in the device and, after selecting
    // it again, through the node.
    EXPECT_EQ(QXSIM_IsEventNotified(kGigE, "FrameStart"), 0);
    EXPECT_EQ(QXSIM_IsEventNotified(kGigE, "ExposureEnd"), 1);
    ASSERT_EQ(QX_CC_SetEnumValueByString(gige_, "EventSelector", "ExposureEnd"), QXSIM_OK);
    EXPECT_EQ(Enum(gige_, "EventNotification"), 1u);
}

TEST_F(NodesTest, DeviceUserIdRoundTripsAndReachesTheDeviceRecord) {
    ASSERT_EQ(QX_CC_SetStringValue(gige_, "DeviceUserID", "Station-15-cam"), QXSIM_OK);
    EXPECT_EQ(Text(gige_, "DeviceUserID"), "Station-15-cam");
    QX_CC_DEVICE_INFO info{};
    // Reads the record from the simulator instead of the node, which shows that the write reached
    // the device's own data.
    ASSERT_EQ(QXSIM_GetDevice(kGigE, &info), 0);
    EXPECT_STREQ(info.specialInfo.gigEInfo.userDefinedName, "Station-15-cam");
    // Fifteen characters and a terminator fill the 16-byte field; this is the longest accepted
    // name.
    ASSERT_EQ(QX_CC_SetStringValue(gige_, "DeviceUserID", "0123456789abcde"), QXSIM_OK);  // exactly 15
    EXPECT_EQ(Text(gige_, "DeviceUserID"), "0123456789abcde");

    // USB3 records have 64-byte names; the Camera Link record has none, the device keeps the name.
    void* usb = Open(kUsb3, 1);
    void* caml = Open(kCamL, 1);
    ASSERT_NE(usb, nullptr);
    ASSERT_NE(caml, nullptr);
    // The same limit for the larger field: 63 characters and a terminator make 64 bytes, and one
    // more character is refused.
    const std::string long63(63, 'u');
    EXPECT_EQ(QX_CC_SetStringValue(usb, "DeviceUserID", long63.c_str()), QXSIM_OK);
    EXPECT_EQ(QX_CC_SetStringValue(usb, "DeviceUserID", (long63 + "u").c_str()), QXSIM_E_OUT_OF_RANGE);
    // Read after the refused longer name, so it also shows that the earlier one was kept and not
    // cut or replaced.
    EXPECT_EQ(Text(usb, "DeviceUserID"), long63);
    EXPECT_EQ(Text(caml, "DeviceUserID"), "");
    EXPECT_EQ(QX_CC_SetStringValue(caml, "DeviceUserID", "Frame-grab"), QXSIM_OK);
    EXPECT_EQ(Text(caml, "DeviceUserID"), "Frame-grab");
}

TEST_F(NodesTest, UnterminatedRecordTextsStopAtTheirField) {
    QX_CC_DEVICE_INFO info{};
    info.transportLayerType = QX_GIGE_DEVICE;
    info.macAddrHigh = 0x0251;
    info.macAddrLow = 0x5820AAAA;
    // A reference into info: when the record is fetched again further down, the checks through
    // this name see the new contents.
    auto& gige = info.specialInfo.gigEInfo;
    std::memset(gige.modelName, 'M', sizeof gige.modelName);  // no terminator, followed by other fields
    std::memset(gige.deviceVersion, 'V', sizeof gige.deviceVersion);
    std::memset(gige.serialNumber, 'S', sizeof gige.serialNumber);
    std::memset(gige.userDefinedName, 'U', sizeof gige.userDefinedName);
    // Returns the index of the new device, which the open and the later record fetch use; a
    // negative result means that it was not added.
    const int index = QXSIM_AddDevice(&info);
    ASSERT_GE(index, 0);
    void* h = Open(index, 1);
    ASSERT_NE(h, nullptr);
    // Exactly 32 characters: reading on into the next field would add other letters, and stopping
    // early would drop some.
    EXPECT_EQ(Text(h, "DeviceModelName"), std::string(32, 'M'));
    EXPECT_EQ(Text(h, "DeviceSerialNumber"), std::string(16, 'S'));
    // A name from the record may fill all 16 bytes, one more than a write to the node allows.
    EXPECT_EQ(Text(h, "DeviceUserID"), std::string(16, 'U'));
    EXPECT_EQ(Text(h, "DeviceVendorName"), "");
    ASSERT_EQ(QX_CC_SetStringValue(h, "DeviceUserID", "short"), QXSIM_OK);
    ASSERT_EQ(QXSIM_GetDevice(index, &info), 0);
    // The new text takes 5 bytes and the other 11 must be zero, so none of the old letters remain
    // behind it.
    EXPECT_EQ(std::string(gige.userDefinedName, sizeof gige.userDefinedName), std::string("short") + std::string(11, '\0'));
    // The write may touch only its own field; the serial number keeps all 16 of its bytes.
    EXPECT_EQ(std::string(gige.serialNumber, sizeof gige.serialNumber), std::string(16, 'S'));
}

TEST_F(NodesTest, PacketSizeExistsOnGigEOnly) {
    void* usb = Open(kUsb3, 1);
    ASSERT_NE(usb, nullptr);
    QXCC_INTVALUE_EX v{};
    // The node is missing on USB3 altogether, so the status is not found and not access denied.
    EXPECT_EQ(QX_CC_GetIntValueEx(usb, "GevSCPSPacketSize", &v), QXSIM_E_NODE_NOT_FOUND);
    // The top of the range reported for this node, on its increment: (9000 - 576) / 4 = 2106.
    EXPECT_EQ(QX_CC_SetIntValueEx(gige_, "GevSCPSPacketSize", 9000), QXSIM_OK);
    EXPECT_EQ(Int(gige_, "GevSCPSPacketSize").curValue, 9000);
}

TEST_F(NodesTest, MonitorHandlesReadButNeverWrite) {
    // The fixture's handle was opened with mode 1. Closing it does not destroy it, so the same
    // handle can be opened again with a mode that admits monitors.
    ASSERT_EQ(QX_CC_CloseDevice(gige_), QXSIM_OK);
    ASSERT_EQ(QX_CC_OpenDevice(gige_, 3, 0), QXSIM_OK);  // control, monitors may join
    // A second handle on the same device, opened with mode 6 while the first one keeps control.
    void* monitor = Open(kGigE, 6);
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(Int(monitor, "Width").curValue, 2048);
    EXPECT_EQ(QX_CC_SetIntValueEx(monitor, "Width", 1024), QXSIM_E_ACCESS_DENIED);
    EXPECT_EQ(QX_CC_SetStringValue(monitor, "DeviceUserID", "x"), QXSIM_E_ACCESS_DENIED);
    // The trigger source is still the default Software, so the command is refused because of the
    // handle and not because of the source. The count below confirms that no trigger slipped in.
    EXPECT_EQ(QX_CC_SetCommandValue(monitor, "TriggerSoftware"), QXSIM_E_ACCESS_DENIED);
    EXPECT_EQ(QXSIM_GetPendingTriggers(kGigE), 0);
    EXPECT_EQ(QX_CC_SetIntValueEx(gige_, "Width", 1024), QXSIM_OK);
    // The monitor sees a width written through the other handle: node values belong to the device,
    // not to a handle.
    EXPECT_EQ(Int(monitor, "Width").curValue, 1024);
}

TEST_F(NodesTest, GeometryAndFormatAreLockedWhileGrabbing) {
    // The status is kept so that an engine without acquisition skips the test, while any other
    // failure still fails it.
    const int32_t started = QX_CC_StartGrabbing(gige_);
    if (started == QXSIM_E_NOT_SUPPORTED) GTEST_SKIP() << "needs QX_CC_StartGrabbing (acquisition engine)";
    ASSERT_EQ(started, QXSIM_OK);
    EXPECT_EQ(QX_CC_SetIntValueEx(gige_, "Width", 1024), QXSIM_E_ACCESS_DENIED);
    // OffsetY 0 and the format Mono8 are the values already set, so neither could break a range;
    // the refusal comes from the running grab alone.
    EXPECT_EQ(QX_CC_SetIntValueEx(gige_, "OffsetY", 0), QXSIM_E_ACCESS_DENIED);
    EXPECT_EQ(QX_CC_SetEnumValueByString(gige_, "PixelFormat", "Mono8"), QXSIM_E_ACCESS_DENIED);
    EXPECT_EQ(QX_CC_SetBoolValue(gige_, "ChunkModeActive", true), QXSIM_E_ACCESS_DENIED);
    // Exposure and gain do not change the size of a frame, and they stay writable during the grab.
    EXPECT_EQ(QX_CC_SetFloatValue(gige_, "ExposureTime", 5000.0f), QXSIM_OK);
    EXPECT_EQ(QX_CC_SetFloatValue(gige_, "Gain", 3.0f), QXSIM_OK);
    ASSERT_EQ(QX_CC_StopGrabbing(gige_), QXSIM_OK);
    // The very write refused above succeeds after the stop, so the lock ends with the grab.
    EXPECT_EQ(QX_CC_SetIntValueEx(gige_, "Width", 1024), QXSIM_OK);
}

}  // namespace
