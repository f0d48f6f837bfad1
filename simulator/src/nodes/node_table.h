// The feature nodes of a virtual device: SFNC names, types, ranges, access and how each one reads
// and writes the device's live settings (VirtualDevice::settings, its record and its event set).
//
// One table serves every device; a node may be present on some transports only (GevSCPSPacketSize
// on GigE devices). Ranges follow the settings they depend on: Width may grow up to
// WidthMax - OffsetX, OffsetX up to WidthMax - Width, and so on, so a write is checked against the
// range of the moment and never clamped. PayloadSize is computed from the geometry and the pixel
// format on every read, so it cannot go stale.
//
// Everything here expects the state mutex held (it guards the settings, the record and
// notifiedEvents), except ExecuteCommand, which runs without it. docs/simulator.md, "Feature
// nodes", lists the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/devices.h"

namespace sim {

enum class NodeType : uint8_t { kInteger, kFloat, kEnumeration, kBoolean, kString, kCommand };

const char* NodeTypeName(NodeType type);  // "Integer", "Float", ... (GenICam interface names)

struct EnumEntry {
    uint32_t value;
    const char* symbolic;
};

struct IntRange {
    int64_t min;
    int64_t max;
    int64_t inc;
};

struct FloatRange {
    double min;
    double max;
};

// Values of the enumeration nodes that other subsystems read from DeviceSettings.
enum AutoModeValue : uint32_t { kAutoOff = 0, kAutoOnce = 1, kAutoContinuous = 2 };
enum AcquisitionModeValue : uint32_t { kAcquisitionContinuous = 0, kAcquisitionSingleFrame = 1, kAcquisitionMultiFrame = 2 };
enum TriggerSourceValue : uint32_t {
    kTriggerSoftware = 0, kTriggerLine0 = 1, kTriggerLine1 = 2, kTriggerLine2 = 3,
    kTriggerAction1 = 4, kTriggerAction2 = 5,  // GigE action commands (transport/gige_action.h)
};
enum TestPatternValue : uint32_t {
    kTestPatternOff = 0,               // the device's own moving pattern
    kTestPatternBlack = 1,
    kTestPatternWhite = 2,
    kTestPatternGreyHorizontalRamp = 3,
    kTestPatternGreyVerticalRamp = 4,
    kTestPatternGreyDiagonalRampMoving = 5,
};
// ChunkSelector values; ChunkEnable of value v is bit v of DeviceSettings::chunkEnableMask.
enum ChunkValue : uint32_t {
    kChunkTimestamp = 0,
    kChunkFrameID = 1,
    kChunkExposureTime = 2,
    kChunkGain = 3,
    kChunkWidth = 4,
    kChunkHeight = 5,
    kChunkOffsetX = 6,
    kChunkOffsetY = 7,
    kChunkPixelFormat = 8,
};

// Device events: EventSelector entries, by SFNC name, with the event ID the device reports.
const std::vector<EnumEntry>& DeviceEvents();
// The event ID of a device event by name, 0 for a name that is not one of DeviceEvents().
uint16_t DeviceEventId(const char* name);

// The frame rate the device runs at: the configured rate, bounded by what the exposure time allows
// (1e6 / ExposureTime); when AcquisitionFrameRateEnable is off the device runs free and reports
// kFreeRunningFrameRateHz.
constexpr double kFreeRunningFrameRateHz = 100000.0;
double ResultingFrameRateHz(const DeviceSettings& settings);

// Bytes of one image of the device's current geometry and pixel format (PayloadSize).
int64_t PayloadBytes(const DeviceSettings& settings);

struct Node {
    const char* name;
    NodeType type;
    bool writable = false;             // RW, or a command; false: RO
    bool lockedWhileGrabbing = false;  // writes refused while the device acquires
    const char* category = "";
    const char* toolTip = "";
    const char* unit = "";             // floats

    // Present on this device (null: on every device).
    bool (*present)(const VirtualDevice&) = nullptr;
    // Writes refused at the moment for a reason of the device's own (an auto mode that owns the
    // value, a trigger source that is not Software); null: never.
    bool (*locked)(const VirtualDevice&) = nullptr;

    IntRange (*intRange)(const VirtualDevice&) = nullptr;
    int64_t (*getInt)(const VirtualDevice&) = nullptr;
    void (*setInt)(VirtualDevice&, int64_t) = nullptr;

    FloatRange (*floatRange)(const VirtualDevice&) = nullptr;
    double (*getFloat)(const VirtualDevice&) = nullptr;
    void (*setFloat)(VirtualDevice&, double) = nullptr;

    const std::vector<EnumEntry>* entries = nullptr;
    uint32_t (*getEnum)(const VirtualDevice&) = nullptr;
    // Returns QXSIM_OK or why the (listed) value is not accepted now.
    int32_t (*setEnum)(VirtualDevice&, uint32_t) = nullptr;

    bool (*getBool)(const VirtualDevice&) = nullptr;
    void (*setBool)(VirtualDevice&, bool) = nullptr;

    size_t (*maxLength)(const VirtualDevice&) = nullptr;  // bytes, without the terminator
    std::string (*getString)(const VirtualDevice&) = nullptr;
    void (*setString)(VirtualDevice&, const std::string&) = nullptr;

    void (*execute)(VirtualDevice&) = nullptr;  // commands; runs without the state mutex

    // Setting this node changes what a thread waiting for a trigger should do (TriggerMode,
    // TriggerSource): the writer wakes it once the state mutex is released.
    bool wakesTriggerWait = false;

    // Part of the device's persistable settings (SFNC "streamable"): feature files save and
    // restore it.
    bool streamable = false;
    // The enumeration node whose entry selects which value this node reads and writes (ChunkEnable:
    // ChunkSelector); null when one value serves the device.
    const char* selector = nullptr;

    // Start of the node's block in the device's register map (nodes/registers.h); every node has one.
    uint64_t registerAddress = 0;
};

// Every node of the table, in description order (present or not on a given device).
const std::vector<Node>& AllNodes();

bool IsPresent(const Node& node, const VirtualDevice& device);

// The node of that name present on the device, or null (names compare exactly, as SFNC spells them).
const Node* FindNode(const char* name, const VirtualDevice& device);

// Whether the node takes a write now: QXSIM_OK, or QXSIM_E_ACCESS_DENIED for a read-only node, a
// node locked while grabbing when the device grabs, or a node its device locks at the moment. The
// caller checks the handle's access mode.
int32_t CheckWritable(const Node& node, const VirtualDevice& device);

// Writes with the value checks of the node's type (the caller has checked the type and
// CheckWritable): QXSIM_E_OUT_OF_RANGE for a value outside the range, off the increment, not an
// entry, or a text longer than the maximum.
int32_t WriteInteger(const Node& node, VirtualDevice& device, int64_t value);
int32_t WriteFloat(const Node& node, VirtualDevice& device, float value);
int32_t WriteEnumeration(const Node& node, VirtualDevice& device, uint32_t value);
int32_t WriteEnumerationSymbolic(const Node& node, VirtualDevice& device, const char* symbolic);
int32_t WriteBoolean(const Node& node, VirtualDevice& device, bool value);
int32_t WriteString(const Node& node, VirtualDevice& device, const char* value);

// The entry of an enumeration node with that value, or null.
const EnumEntry* FindEntry(const Node& node, uint32_t value);

// Runs a command node (without the state mutex held).
void ExecuteCommand(const Node& node, VirtualDevice& device);

// Wakes a thread that waits for a trigger on the device (without the state mutex held).
void WakeTriggerWait(VirtualDevice& device);

// Adds a pending trigger and wakes the acquisition thread (TriggerSoftware, QXSIM_FireTrigger;
// without the state mutex held).
void AddPendingTrigger(VirtualDevice& device);

// The current value as text, for the SDK log and feature files ("2048", "Mono8", "true").
std::string ValueText(const Node& node, const VirtualDevice& device);

}  // namespace sim
