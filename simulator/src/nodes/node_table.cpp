/*
 * Defines the feature nodes of the virtual camera as one table of records whose function pointers
 * read, limit and write a device's settings. AllNodes builds it on first use: BuildTable adds the
 * nodes, MarkPersistence flags the saved and selected ones, and PlaceRegisters runs over the
 * finished list. A write is meant to go through FindNode, CheckWritable and then the Write
 * function of the node's type, which checks the value but not access. Ranges are computed from the
 * present settings, so one write can change what another accepts. Commands lock the mutexes they
 * need themselves and must be started without the state mutex.
 */
#include "nodes/node_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>

#include "QuorixSimStatus.h"
#include "core/device_record.h"
#include "acquisition/engine.h"
#include "core/state.h"
#include "imaging/convert.h"
#include "imaging/kd_format.h"
#include "nodes/registers.h"
#include "transport/gige_action.h"

namespace sim {

namespace {

// ---- Ranges of the numeric nodes ----------------------------------------------------------------

constexpr int64_t kWidthMin = 16;
constexpr int64_t kWidthInc = 4;  // also suits the pixel groups of YUV422 (2) and YUV411 (4)
constexpr int64_t kHeightMin = 8;
constexpr int64_t kHeightInc = 2;
constexpr int64_t kPacketSizeMin = 576;
constexpr int64_t kPacketSizeMax = 9000;  // jumbo frames
constexpr int64_t kPacketSizeInc = 4;
constexpr int64_t kFrameCountMax = 65535;
constexpr FloatRange kExposureRangeUs{20.0, 1000000.0};
constexpr FloatRange kGainRangeDb{0.0, 24.0};
constexpr FloatRange kFrameRateRangeHz{0.1, 1000.0};

// From `min` up to `limit`, the maximum on the increment's grid. A limit below the minimum (a
// configured image smaller than the usual minimum) gives the single value `min`.
IntRange GridRange(int64_t min, int64_t limit, int64_t inc) {
    // Also covers a negative limit, as when an offset's range is asked for while the image is
    // larger than the sensor.
    if (limit < min) return {min, min, inc};
    // Integer division drops the remainder: from 16 up to 1290 in steps of 4, 1274 / 4 * 4 is
    // 1272, so the maximum is 1288.
    return {min, min + (limit - min) / inc * inc, inc};
}

// The range of a node that reports one value and cannot be set.
IntRange Fixed(int64_t value) { return {value, value, 1}; }

const DeviceSettings& S(const VirtualDevice& device) { return device.settings; }

// ---- Texts of the device record -----------------------------------------------------------------

enum class RecordText { kVendor, kModel, kSerial, kVersion, kUserName };

// A view into a device record, not a copy: it is valid as long as the record is. `width` is the
// size of the array with room for the terminator, and null with 0 means the layout lacks the text.
struct TextField {
    char* data;
    size_t width;
};

// For the Camera Link record this overload wins over the template below, which would not compile
// there because it names userDefinedName.
TextField UserNameField(QX_CamL_DEV_INFO&) { return {nullptr, 0}; }  // the Camera Link record has none
template <class Info>
TextField UserNameField(Info& info) {
    return {info.userDefinedName, sizeof info.userDefinedName};
}

// The texts of one record layout; `vendor` is its manufacturer's or vendor's name field.
template <class Info, size_t N>
TextField FieldIn(Info& info, char (&vendor)[N], RecordText text) {
    // The vendor field comes in as a parameter because its member name differs between layouts.
    // Passing it as an array reference keeps its real size in N, which a plain pointer would lose.
    switch (text) {
        case RecordText::kVendor: return {vendor, N};
        case RecordText::kModel: return {info.modelName, sizeof info.modelName};
        case RecordText::kSerial: return {info.serialNumber, sizeof info.serialNumber};
        case RecordText::kVersion: return {info.deviceVersion, sizeof info.deviceVersion};
        case RecordText::kUserName: return UserNameField(info);
    }
    // Reached only for a value outside the enumeration.
    return {nullptr, 0};
}

// The record's field that holds `text`, {nullptr, 0} when its layout has none.
TextField FieldOf(QX_CC_DEVICE_INFO& record, RecordText text) {
    auto& info = record.specialInfo;
    // The transport type decides which member of specialInfo is read, so the other members are not
    // touched.
    switch (LayoutOf(record.transportLayerType)) {
        case RecordLayout::kGigE: return FieldIn(info.gigEInfo, info.gigEInfo.manufacturerName, text);
        case RecordLayout::kUsb3: return FieldIn(info.usb3VInfo, info.usb3VInfo.vendorName, text);
        case RecordLayout::kCamL: return FieldIn(info.camLinfo, info.camLinfo.manufacturerName, text);
        case RecordLayout::kFrameGrabber: return FieldIn(info.cmlInfo, info.cmlInfo.vendorName, text);
        case RecordLayout::kNone: break;
    }
    return {nullptr, 0};
}

// Reading only: the field functions take the record mutable because the writer shares them.
TextField FieldOf(const VirtualDevice& device, RecordText text) {
    return FieldOf(const_cast<QX_CC_DEVICE_INFO&>(device.record), text);
}

// A read-only text of the record; empty where the layout has no such field.
template <RecordText Text>
std::string RecordString(const VirtualDevice& device) {
    // The text is a template argument, not a parameter, so that each instance is a plain function
    // whose address fits the node's getString pointer.
    const TextField field = FieldOf(device, Text);
    return field.data == nullptr ? std::string() : FieldText(field.data, field.width);
}

// One byte is kept for the terminator, so a 16-byte field takes 15 characters. Width 0 is handled
// apart because subtracting 1 from an unsigned 0 would wrap to a huge length.
template <RecordText Text>
size_t RecordMaxLength(const VirtualDevice& device) {
    const TextField field = FieldOf(device, Text);
    return field.width == 0 ? 0 : field.width - 1;
}

// DeviceUserID: the record's user-defined name where the layout has one (enumeration shows what
// was written), otherwise a setting of the device.
constexpr size_t kUserIdMaxWithoutField = QX_INFO_TEXT_SIZE - 1;

// Must choose its source by the same test as UserIdMaxLength, or the length limit would belong to
// a different text.
std::string UserId(const VirtualDevice& device) {
    const TextField field = FieldOf(device, RecordText::kUserName);
    return field.data == nullptr ? S(device).deviceUserId : FieldText(field.data, field.width);
}

// The limit follows the storage: the record's field less its terminator, or the fixed limit when
// the setting holds the name.
size_t UserIdMaxLength(const VirtualDevice& device) {
    const TextField field = FieldOf(device, RecordText::kUserName);
    return field.data == nullptr ? kUserIdMaxWithoutField : field.width - 1;
}

// The setting is stored in either case, and the record as well when it has a field. WriteString
// has already held the text to UserIdMaxLength, so it fits that field.
void SetUserId(VirtualDevice& device, const std::string& text) {
    device.settings.deviceUserId = text;
    const TextField field = FieldOf(device.record, RecordText::kUserName);
    if (field.data != nullptr) SetFieldText(field.data, field.width, text);
}

// ---- Enumeration entries ------------------------------------------------------------------------
// The tables are never destroyed: SDK threads may still read them while the process exits.

const std::vector<EnumEntry>& kPixelFormats = *new std::vector<EnumEntry>{
    {QX_GVSP_PIX_MONO8, "Mono8"},
    {QX_GVSP_PIX_MONO10, "Mono10"},
    {QX_GVSP_PIX_MONO10_PACKED, "Mono10Packed"},
    {kPixMono10p, "Mono10p"},
    {QX_GVSP_PIX_MONO12, "Mono12"},
    {QX_GVSP_PIX_MONO12_PACKED, "Mono12Packed"},
    {kPixMono12p, "Mono12p"},
    {QX_GVSP_PIX_MONO14, "Mono14"},
    {QX_GVSP_PIX_MONO16, "Mono16"},
    {QX_GVSP_PIX_BAYER_GR8, "BayerGR8"},
    {QX_GVSP_PIX_BAYER_RG8, "BayerRG8"},
    {QX_GVSP_PIX_BAYER_GB8, "BayerGB8"},
    {QX_GVSP_PIX_BAYER_BG8, "BayerBG8"},
    {QX_GVSP_PIX_BAYER_GR10, "BayerGR10"},
    {QX_GVSP_PIX_BAYER_RG10, "BayerRG10"},
    {QX_GVSP_PIX_BAYER_GB10, "BayerGB10"},
    {QX_GVSP_PIX_BAYER_BG10, "BayerBG10"},
    {QX_GVSP_PIX_BAYER_GR12, "BayerGR12"},
    {QX_GVSP_PIX_BAYER_RG12, "BayerRG12"},
    {QX_GVSP_PIX_BAYER_GB12, "BayerGB12"},
    {QX_GVSP_PIX_BAYER_BG12, "BayerBG12"},
    {QX_GVSP_PIX_RGB8_PACKED, "RGB8"},
    {QX_GVSP_PIX_BGR8_PACKED, "BGR8"},
    {QX_GVSP_PIX_RGBA8_PACKED, "RGBa8"},
    {QX_GVSP_PIX_BGRA8_PACKED, "BGRa8"},
    {QX_GVSP_PIX_YUV411_PACKED, "YUV411_8_UYYVYY"},
    {QX_GVSP_PIX_YUV422_PACKED, "YUV422_8_UYVY"},
    {QX_GVSP_PIX_YUV422_YUYV_PACKED, "YUV422_8"},
    {QX_GVSP_PIX_YUV444_PACKED, "YUV8_UYV"},
    // Depth maps (3D cameras) and the SDK's KD format, which carries another format's image
    // compressed with its frame information (imaging/kd_format.h).
    {kPixCoord3DC16, "Coord3D_C16"},
    {kKdFormatFlag | QX_GVSP_PIX_MONO8, "KDMono8"},
    {kKdFormatFlag | QX_GVSP_PIX_MONO16, "KDMono16"},
    {kKdFormatFlag | QX_GVSP_PIX_BAYER_RG8, "KDBayerRG8"},
    {kKdFormatFlag | QX_GVSP_PIX_RGB8_PACKED, "KDRGB8"},
};
// PointCloudPlyFormat offers these two encodings.
const std::vector<EnumEntry>& kPlyFormats = *new std::vector<EnumEntry>{{0, "Ascii"}, {1, "BinaryLittleEndian"}};
// Shared by ExposureAuto and GainAuto. Once can be written but is not read back, since SetAutoMode
// stores Off for it.
const std::vector<EnumEntry>& kAutoModes = *new std::vector<EnumEntry>{{kAutoOff, "Off"}, {kAutoOnce, "Once"}, {kAutoContinuous, "Continuous"}};
const std::vector<EnumEntry>& kAcquisitionModes = *new std::vector<EnumEntry>{
    {kAcquisitionContinuous, "Continuous"}, {kAcquisitionSingleFrame, "SingleFrame"}, {kAcquisitionMultiFrame, "MultiFrame"}};
// Shared by TriggerMode and EventNotification, whose getters return exactly 0 or 1.
const std::vector<EnumEntry>& kOffOn = *new std::vector<EnumEntry>{{0, "Off"}, {1, "On"}};
const std::vector<EnumEntry>& kTriggerSelectors = *new std::vector<EnumEntry>{{0, "FrameStart"}};
const std::vector<EnumEntry>& kTriggerSources = *new std::vector<EnumEntry>{
    {kTriggerSoftware, "Software"}, {kTriggerLine0, "Line0"}, {kTriggerLine1, "Line1"}, {kTriggerLine2, "Line2"},
    {kTriggerAction1, "Action1"},   {kTriggerAction2, "Action2"}};
const std::vector<EnumEntry>& kTestPatterns = *new std::vector<EnumEntry>{
    {kTestPatternOff, "Off"},
    {kTestPatternBlack, "Black"},
    {kTestPatternWhite, "White"},
    {kTestPatternGreyHorizontalRamp, "GreyHorizontalRamp"},
    {kTestPatternGreyVerticalRamp, "GreyVerticalRamp"},
    {kTestPatternGreyDiagonalRampMoving, "GreyDiagonalRampMoving"},
};
// The values double as bit positions in chunkEnableMask, so an added chunk needs a value below 32
// that no other chunk uses.
const std::vector<EnumEntry>& kChunks = *new std::vector<EnumEntry>{
    {kChunkTimestamp, "Timestamp"}, {kChunkFrameID, "FrameID"},   {kChunkExposureTime, "ExposureTime"},
    {kChunkGain, "Gain"},           {kChunkWidth, "Width"},       {kChunkHeight, "Height"},
    {kChunkOffsetX, "OffsetX"},     {kChunkOffsetY, "OffsetY"},   {kChunkPixelFormat, "PixelFormat"},
};
// Device-specific event IDs start at 0x9000 in GigE Vision.
const std::vector<EnumEntry>& kEvents = *new std::vector<EnumEntry>{
    {0x9000, "AcquisitionStart"}, {0x9001, "AcquisitionEnd"}, {0x9002, "FrameStart"},
    {0x9003, "FrameEnd"},         {0x9004, "ExposureStart"},  {0x9005, "ExposureEnd"},
    {0x9006, "FrameTriggerMissed"},
};

// Returns a pointer into the table, or null for a value without an entry. The first match wins, so
// values within a table should differ.
const EnumEntry* EntryOf(const std::vector<EnumEntry>& entries, uint32_t value) {
    for (const EnumEntry& entry : entries) {
        if (entry.value == value) return &entry;
    }
    return nullptr;
}

// The name of the event EventSelector points at (null if the selector holds no entry).
const char* SelectedEventName(const VirtualDevice& device) {
    // The events are tracked by name, not by ID, so the selector's number is translated here
    // before the set of notified events is used.
    const EnumEntry* entry = EntryOf(kEvents, S(device).eventSelector);
    return entry == nullptr ? nullptr : entry->symbolic;
}

// ---- Accessors of plain settings ----------------------------------------------------------------

// Nodes that read and write one field of DeviceSettings as it is (ranges and entries are checked
// before a setter runs).
template <uint32_t DeviceSettings::*Field>
int64_t GetInteger(const VirtualDevice& device) {
    // The field is a template argument, so each instance is an ordinary function whose address can
    // be stored in a node. The unsigned value widens to int64_t without loss.
    return device.settings.*Field;
}
template <uint32_t DeviceSettings::*Field>
void SetInteger(VirtualDevice& device, int64_t value) {
    // The cast would cut off larger values without notice. It relies on WriteInteger having
    // checked the range, so a node using this setter needs a range within 0 to 0xFFFFFFFF.
    device.settings.*Field = static_cast<uint32_t>(value);
}
template <double DeviceSettings::*Field>
double GetFloat(const VirtualDevice& device) {
    return device.settings.*Field;
}
template <double DeviceSettings::*Field>
void SetFloat(VirtualDevice& device, double value) {
    // Stores what it is given; WriteFloat has already refused values out of range and those that
    // are not finite.
    device.settings.*Field = value;
}
template <uint32_t DeviceSettings::*Field>
uint32_t GetEnum(const VirtualDevice& device) {
    return device.settings.*Field;
}
template <uint32_t DeviceSettings::*Field>
int32_t SetEnum(VirtualDevice& device, uint32_t value) {
    // Does not fail. The status exists because other enumeration setters, such as that of
    // PixelFormat, can refuse a listed value.
    device.settings.*Field = value;
    return QXSIM_OK;
}
template <bool DeviceSettings::*Field>
bool GetBool(const VirtualDevice& device) {
    return device.settings.*Field;
}
template <bool DeviceSettings::*Field>
void SetBool(VirtualDevice& device, bool value) {
    device.settings.*Field = value;
}

// Auto modes: a single adjustment (Once) is done at once, as the virtual scene is always well lit.
template <uint32_t DeviceSettings::*Field>
int32_t SetAutoMode(VirtualDevice& device, uint32_t value) {
    // Storing Off for Once means a later read shows Off, and the node that the mode controls stays
    // writable, since its lock tests for Continuous alone.
    device.settings.*Field = value == kAutoOnce ? kAutoOff : value;
    return QXSIM_OK;
}

// ---- Builders -----------------------------------------------------------------------------------

Node Base(const char* name, NodeType type, bool writable, const char* category, const char* toolTip) {
    // Starts from an empty Node, so pointers that a builder leaves out stay null. Null has a
    // meaning later: no `present` means on every device, and no `locked` means no lock of its own.
    Node node{};
    node.name = name;
    node.type = type;
    node.writable = writable;
    node.category = category;
    node.toolTip = toolTip;
    return node;
}

Node Integer(const char* name, const char* category, const char* toolTip, IntRange (*range)(const VirtualDevice&),
             int64_t (*get)(const VirtualDevice&), void (*set)(VirtualDevice&, int64_t)) {
    // Whether the node is writable follows from the setter: null makes it read-only. WriteInteger
    // calls the setter without a null test, so CheckWritable has to come first.
    Node node = Base(name, NodeType::kInteger, set != nullptr, category, toolTip);
    node.intRange = range;
    node.getInt = get;
    node.setInt = set;
    return node;
}

Node Float(const char* name, const char* category, const char* toolTip, const char* unit,
           FloatRange (*range)(const VirtualDevice&), double (*get)(const VirtualDevice&),
           void (*set)(VirtualDevice&, double)) {
    Node node = Base(name, NodeType::kFloat, set != nullptr, category, toolTip);
    // Must be a string, empty for a value without a unit, because the description reads its first
    // character.
    node.unit = unit;
    node.floatRange = range;
    node.getFloat = get;
    node.setFloat = set;
    return node;
}

Node Enumeration(const char* name, const char* category, const char* toolTip, const std::vector<EnumEntry>& entries,
                 uint32_t (*get)(const VirtualDevice&), int32_t (*set)(VirtualDevice&, uint32_t)) {
    Node node = Base(name, NodeType::kEnumeration, set != nullptr, category, toolTip);
    // Keeps the address of the table, so `entries` must outlive the node; a temporary list would
    // leave a dangling pointer.
    node.entries = &entries;
    node.getEnum = get;
    node.setEnum = set;
    return node;
}

Node Boolean(const char* name, const char* category, const char* toolTip, bool (*get)(const VirtualDevice&),
             void (*set)(VirtualDevice&, bool)) {
    Node node = Base(name, NodeType::kBoolean, set != nullptr, category, toolTip);
    // No range or entries are needed, as both values of a bool are valid.
    node.getBool = get;
    node.setBool = set;
    return node;
}

Node String(const char* name, const char* category, const char* toolTip, size_t (*maxLength)(const VirtualDevice&),
            std::string (*get)(const VirtualDevice&), void (*set)(VirtualDevice&, const std::string&)) {
    Node node = Base(name, NodeType::kString, set != nullptr, category, toolTip);
    // The limit is a function, not a number, because it can depend on the layout of the device's
    // record.
    node.maxLength = maxLength;
    node.getString = get;
    node.setString = set;
    return node;
}

Node Command(const char* name, const char* category, const char* toolTip, void (*execute)(VirtualDevice&)) {
    // Marked writable although it holds no value: executing counts as a write, so CheckWritable
    // also decides whether a command may run.
    Node node = Base(name, NodeType::kCommand, true, category, toolTip);
    node.execute = execute;
    return node;
}

Node LockedWhileGrabbing(Node node) {
    // Takes and returns the node by value, like the wrappers below, so that they can be nested
    // around a builder call.
    node.lockedWhileGrabbing = true;
    return node;
}

Node LockedWhen(Node node, bool (*locked)(const VirtualDevice&)) {
    // The condition is evaluated at each check, so the lock follows the device's settings without
    // anyone updating it.
    node.locked = locked;
    return node;
}

Node OnlyOn(Node node, bool (*present)(const VirtualDevice&)) {
    // A node has room for one condition; a second OnlyOn around the same node would replace the
    // first.
    node.present = present;
    return node;
}

Node WakesTriggerWait(Node node) {
    // Only sets the flag. The wake itself is done by WakeTriggerWait, once the new value is in
    // place.
    node.wakesTriggerWait = true;
    return node;
}

// GigE action commands and the GevTimestamp clock they are scheduled on (SFNC names; GigE devices
// only). ActionGroupKey and ActionGroupMask are those of the action ActionSelector selects.
bool OnGigE(const VirtualDevice& d) { return LayoutOf(d.record.transportLayerType) == RecordLayout::kGigE; }

// These nodes are added for all devices, as the table is shared, and OnGigE hides them on the
// other transports.
void AddGigENodes(std::vector<Node>& table) {
    const char* kAction = "ActionControl";
    const char* kTransport = "TransportLayerControl";
    // The full range of a 32-bit field, so SetInteger's cast loses nothing. The lambda captures
    // nothing and therefore converts to the plain function pointer that Integer takes.
    const auto word = [](const VirtualDevice&) { return IntRange{0, 0xFFFFFFFFll, 1}; };
    table.push_back(OnlyOn(Integer("ActionDeviceKey", kAction, "Key a command must carry to reach the device.", word,
                                   &GetInteger<&DeviceSettings::actionDeviceKey>,
                                   &SetInteger<&DeviceSettings::actionDeviceKey>),
                           &OnGigE));
    // Actions are numbered from 1, while the arrays of keys and masks start at 0.
    table.push_back(OnlyOn(Integer("ActionSelector", kAction, "The action the group key and mask configure.",
                                   [](const VirtualDevice&) { return IntRange{1, kActionCount, 1}; },
                                   &GetInteger<&DeviceSettings::actionSelector>,
                                   &SetInteger<&DeviceSettings::actionSelector>),
                           &OnGigE));
    // Reads and writes the array element of the selected action, so the selector has to be set
    // first. Selector 1 gives index 0. The remainder keeps the index inside the array even for a
    // selector of 0, where the unsigned subtraction wraps.
    table.push_back(OnlyOn(Integer("ActionGroupKey", kAction, "Group key of the selected action.", word,
                                   [](const VirtualDevice& d) -> int64_t {
                                       return S(d).actionGroupKey[(S(d).actionSelector - 1) % kActionCount];
                                   },
                                   [](VirtualDevice& d, int64_t v) {
                                       d.settings.actionGroupKey[(d.settings.actionSelector - 1) % kActionCount] =
                                           static_cast<uint32_t>(v);
                                   }),
                           &OnGigE));
    // Uses the same index as ActionGroupKey, so key and mask of one action stay together.
    table.push_back(OnlyOn(Integer("ActionGroupMask", kAction, "Group mask of the selected action.", word,
                                   [](const VirtualDevice& d) -> int64_t {
                                       return S(d).actionGroupMask[(S(d).actionSelector - 1) % kActionCount];
                                   },
                                   [](VirtualDevice& d, int64_t v) {
                                       d.settings.actionGroupMask[(d.settings.actionSelector - 1) % kActionCount] =
                                           static_cast<uint32_t>(v);
                                   }),
                           &OnGigE));
    // The null setter makes it read-only, and the range holds just the one value.
    table.push_back(OnlyOn(Integer("GevTimestampTickFrequency", kTransport, "Ticks of GevTimestamp per second.",
                                   [](const VirtualDevice&) { return Fixed(static_cast<int64_t>(kTimestampTickHz)); },
                                   [](const VirtualDevice&) { return static_cast<int64_t>(kTimestampTickHz); }, nullptr),
                           &OnGigE));
    table.push_back(OnlyOn(Command("GevTimestampControlLatch", kTransport, "Latches the clock into GevTimestampValue.",
                                   [](VirtualDevice& d) {
                                       // The command takes the state mutex itself. A caller
                                       // already holding it would deadlock, because std::mutex is
                                       // not recursive.
                                       std::lock_guard<std::mutex> lock(State().mutex);
                                       d.settings.timestampLatchNs = DeviceTimestampLocked(d.settings);
                                   }),
                           &OnGigE));
    table.push_back(OnlyOn(Command("GevTimestampControlReset", kTransport, "Sets the clock to 0.",
                                   [](VirtualDevice& d) {
                                       // Moves the clock's origin to the present moment. Both
                                       // fields change under one lock, so no reader holding the
                                       // mutex sees a new origin beside an old latch.
                                       std::lock_guard<std::mutex> lock(State().mutex);
                                       d.settings.timestampOriginNs = DeviceClockNs();
                                       d.settings.timestampLatchNs = 0;
                                   }),
                           &OnGigE));
    // Reads the stored latch and not the running clock, so the value stays the same until the next
    // latch or reset.
    table.push_back(OnlyOn(Integer("GevTimestampValue", kTransport, "The clock as the last latch took it.",
                                   [](const VirtualDevice&) { return IntRange{0, INT64_MAX, 1}; },
                                   [](const VirtualDevice& d) { return static_cast<int64_t>(S(d).timestampLatchNs); },
                                   nullptr),
                           &OnGigE));
}

// The device's persistable settings (SFNC "streamable"), which feature files save and restore: the
// writable configuration, not the identity, the commands or the values the device computes.
const char* const kStreamableNodes[] = {
    "Width", "Height", "OffsetX", "OffsetY", "PixelFormat", "TestPattern", "AcquisitionMode",
    "AcquisitionFrameCount", "AcquisitionFrameRate", "AcquisitionFrameRateEnable", "TriggerSelector",
    "TriggerMode", "TriggerSource", "ExposureTime", "ExposureAuto", "Gain", "GainAuto", "ChunkModeActive",
    "ChunkSelector", "ChunkEnable", "EventSelector", "EventNotification", "GevSCPSPacketSize",
};

// Selected nodes and their selectors.
const struct {
    // Both are node names. MarkPersistence copies the selector's name into the selected node, and
    // the description turns that into pSelected.
    const char* node;
    const char* selector;
} kSelectedNodes[] = {{"ChunkEnable", "ChunkSelector"}, {"EventNotification", "EventSelector"}};

// Works by name after the table is built. A name in either list that matches no node is passed
// over without notice, so renaming a node means changing these lists too.
void MarkPersistence(std::vector<Node>& table) {
    for (Node& node : table) {
        for (const char* name : kStreamableNodes) {
            if (std::strcmp(node.name, name) == 0) node.streamable = true;
        }
        for (const auto& selected : kSelectedNodes) {
            // Stores the pointer, not a copy; string literals live as long as the program.
            if (std::strcmp(node.name, selected.node) == 0) node.selector = selected.selector;
        }
    }
}

// The order of the nodes matters: the description lists categories by their first node, and
// registers are placed over the finished list. New nodes belong at the end, where they do not move
// the ones before them.
std::vector<Node> BuildTable() {
    const char* kDevice = "DeviceControl";
    const char* kImage = "ImageFormatControl";
    const char* kAcquisition = "AcquisitionControl";
    const char* kAnalog = "AnalogControl";
    const char* kChunk = "ChunkDataControl";
    const char* kEvent = "EventControl";
    const char* kTransport = "TransportLayerControl";
    std::vector<Node> table;

    // Device identity: the record's texts.
    table.push_back(String(
        "DeviceVendorName", kDevice, "Name of the device's manufacturer.",
        &RecordMaxLength<RecordText::kVendor>, &RecordString<RecordText::kVendor>, nullptr));
    // The null setter makes the identity texts read-only. Their lengths and contents come from the
    // field that the record's layout provides.
    table.push_back(String(
        "DeviceModelName", kDevice, "Model name of the device.",
        &RecordMaxLength<RecordText::kModel>, &RecordString<RecordText::kModel>, nullptr));
    table.push_back(String(
        "DeviceSerialNumber", kDevice, "Serial number of the device.",
        &RecordMaxLength<RecordText::kSerial>, &RecordString<RecordText::kSerial>, nullptr));
    // The firmware version is the record's deviceVersion field. The description also uses this
    // text for its version GUID.
    table.push_back(String(
        "DeviceFirmwareVersion", kDevice, "Version of the device's firmware.",
        &RecordMaxLength<RecordText::kVersion>, &RecordString<RecordText::kVersion>, nullptr));
    // The one text here that can be written. Its length limit and its storage both depend on
    // whether the record has a field for it.
    table.push_back(String("DeviceUserID", kDevice, "User-programmable name of the device.", &UserIdMaxLength,
                           &UserId, &SetUserId));

    // Image format.
    table.push_back(Integer(
        "WidthMax", kImage, "Largest image width the sensor gives.",
        [](const VirtualDevice& d) { return Fixed(S(d).widthMax); },
        &GetInteger<&DeviceSettings::widthMax>, nullptr));
    // The range is the value itself, so minimum and maximum agree with what is read.
    table.push_back(Integer(
        "HeightMax", kImage, "Largest image height the sensor gives.",
        [](const VirtualDevice& d) { return Fixed(S(d).heightMax); },
        &GetInteger<&DeviceSettings::heightMax>, nullptr));
    table.push_back(LockedWhileGrabbing(Integer(
        "Width", kImage, "Width of the image in pixels.",
        [](const VirtualDevice& d) {
            // The minimum drops to the sensor's width when that is below 16: a sensor 10 wide
            // gives the single value 10. Using int64_t also keeps the subtraction of the offset
            // from wrapping.
            const int64_t max = S(d).widthMax;
            // The offset takes its share of the sensor: with a width of 1280 and an offset of 100
            // the limit is 1180, and (1180 - 16) / 4 * 4 + 16 is again 1180.
            return GridRange(std::min(kWidthMin, max), max - S(d).offsetX, kWidthInc);
        },
        &GetInteger<&DeviceSettings::width>, &SetInteger<&DeviceSettings::width>)));
    table.push_back(LockedWhileGrabbing(Integer(
        "Height", kImage, "Height of the image in pixels.",
        [](const VirtualDevice& d) {
            // Works as for Width, with a minimum of 8 and steps of 2. A sensor 1024 high with
            // offset 0 gives 8 to 1024.
            const int64_t max = S(d).heightMax;
            return GridRange(std::min(kHeightMin, max), max - S(d).offsetY, kHeightInc);
        },
        &GetInteger<&DeviceSettings::height>, &SetInteger<&DeviceSettings::height>)));
    table.push_back(LockedWhileGrabbing(Integer(
        "OffsetX", kImage, "Horizontal offset of the image from the sensor's origin.",
        [](const VirtualDevice& d) {
            // The cast comes before the subtraction, which would otherwise wrap for a width above
            // the sensor's. At full width the only offset is 0, so the width has to shrink first:
            // with 1180 of 1280 columns in use, offsets from 0 to 100 are open.
            return GridRange(0, static_cast<int64_t>(S(d).widthMax) - S(d).width, kWidthInc);
        },
        &GetInteger<&DeviceSettings::offsetX>, &SetInteger<&DeviceSettings::offsetX>)));
    table.push_back(LockedWhileGrabbing(Integer(
        "OffsetY", kImage, "Vertical offset of the image from the sensor's origin.",
        [](const VirtualDevice& d) {
            // The same dependence as for OffsetX: the height must be reduced before the image can
            // be moved down.
            return GridRange(0, static_cast<int64_t>(S(d).heightMax) - S(d).height, kHeightInc);
        },
        &GetInteger<&DeviceSettings::offsetY>, &SetInteger<&DeviceSettings::offsetY>)));
    table.push_back(LockedWhileGrabbing(Enumeration(
        "PixelFormat", kImage, "Format of the pixels the device delivers.", kPixelFormats,
        &GetEnum<&DeviceSettings::pixelFormat>, [](VirtualDevice& d, uint32_t v) -> int32_t {
            // A width that does not suit the format's pixel groups (a configured odd width).
            if (!WidthFits(v, d.settings.width)) return QXSIM_E_OUT_OF_RANGE;
            // Reached only after the width check, so a refused format leaves the old one in place.
            // WriteEnumeration hands the refusal on to its caller.
            d.settings.pixelFormat = v;
            return QXSIM_OK;
        })));
    table.push_back(Enumeration("TestPattern", kImage, "Test pattern the device streams.", kTestPatterns,
                                &GetEnum<&DeviceSettings::testPattern>, &SetEnum<&DeviceSettings::testPattern>));

    // Acquisition and trigger.
    table.push_back(LockedWhileGrabbing(Enumeration(
        "AcquisitionMode", kAcquisition, "How many frames one acquisition delivers.", kAcquisitionModes,
        &GetEnum<&DeviceSettings::acquisitionMode>, &SetEnum<&DeviceSettings::acquisitionMode>)));
    // The count can be set in any acquisition mode, and its range does not depend on other
    // settings.
    table.push_back(LockedWhileGrabbing(Integer(
        "AcquisitionFrameCount", kAcquisition, "Frames of a MultiFrame acquisition.",
        [](const VirtualDevice&) { return IntRange{1, kFrameCountMax, 1}; },
        &GetInteger<&DeviceSettings::acquisitionFrameCount>, &SetInteger<&DeviceSettings::acquisitionFrameCount>)));
    // Not locked while grabbing, so the rate can change during an acquisition. The value is a
    // request: a long exposure can hold the actual rate below it, which ResultingFrameRate shows.
    table.push_back(Float(
        "AcquisitionFrameRate", kAcquisition, "Frame rate while AcquisitionFrameRateEnable is on.", "Hz",
        [](const VirtualDevice&) { return kFrameRateRangeHz; }, &GetFloat<&DeviceSettings::frameRateHz>,
        &SetFloat<&DeviceSettings::frameRateHz>));
    table.push_back(Boolean(
        "AcquisitionFrameRateEnable", kAcquisition, "On: frames at AcquisitionFrameRate; off: free-running.",
        &GetBool<&DeviceSettings::frameRateEnable>, &SetBool<&DeviceSettings::frameRateEnable>));
    table.push_back(Float(
        "ResultingFrameRate", kAcquisition, "Frame rate the device runs at with the current settings.", "Hz",
        [](const VirtualDevice&) { return FloatRange{0.0, kFreeRunningFrameRateHz}; },
        [](const VirtualDevice& d) { return ResultingFrameRateHz(S(d)); }, nullptr));
    // With a single entry there is nothing to store. The getter returns that entry's value, and
    // the setter can accept what reaches it because other values have failed the entry check.
    table.push_back(Enumeration(
        "TriggerSelector", kAcquisition, "The trigger that the trigger nodes configure.", kTriggerSelectors,
        [](const VirtualDevice&) -> uint32_t { return 0; },
        [](VirtualDevice&, uint32_t) -> int32_t { return QXSIM_OK; }));
    // Marked to wake the trigger wait, since a thread waiting for a trigger has to look again when
    // the mode changes under it.
    table.push_back(WakesTriggerWait(Enumeration(
        "TriggerMode", kAcquisition, "On: one frame per trigger.", kOffOn,
        [](const VirtualDevice& d) -> uint32_t { return S(d).triggerMode ? 1 : 0; },
        [](VirtualDevice& d, uint32_t v) -> int32_t {
            // The setting is a bool, so the entry value 0 or 1 is converted here and back in the
            // getter.
            d.settings.triggerMode = v != 0;
            return QXSIM_OK;
        })));
    // Needs the wake for the same reason as TriggerMode. It also decides whether TriggerSoftware
    // is locked.
    table.push_back(WakesTriggerWait(Enumeration(
        "TriggerSource", kAcquisition, "Where triggers come from.", kTriggerSources,
        &GetEnum<&DeviceSettings::triggerSource>, &SetEnum<&DeviceSettings::triggerSource>)));
    // Locked while another source is chosen, so CheckWritable denies the command.
    // AddPendingTrigger itself does not look at the source and would count the trigger.
    table.push_back(LockedWhen(
        Command("TriggerSoftware", kAcquisition, "Sends a software trigger (TriggerSource Software).",
                &AddPendingTrigger),
        [](const VirtualDevice& d) { return S(d).triggerSource != kTriggerSoftware; }));
    // Only Continuous locks the exposure time, as the device then sets it. In Off it can be
    // written, also after a Once that has already gone back to Off.
    table.push_back(LockedWhen(
        Float("ExposureTime", kAcquisition, "Exposure time of a frame.", "us",
              [](const VirtualDevice&) { return kExposureRangeUs; },
              &GetFloat<&DeviceSettings::exposureTimeUs>, &SetFloat<&DeviceSettings::exposureTimeUs>),
        [](const VirtualDevice& d) { return S(d).exposureAuto == kAutoContinuous; }));
    table.push_back(Enumeration(
        "ExposureAuto", kAcquisition, "Automatic exposure: Once adjusts and returns to Off.", kAutoModes,
        &GetEnum<&DeviceSettings::exposureAuto>, &SetAutoMode<&DeviceSettings::exposureAuto>));

    // Analog.
    table.push_back(LockedWhen(
        Float("Gain", kAnalog, "Gain applied to the image.", "dB", [](const VirtualDevice&) { return kGainRangeDb; },
              &GetFloat<&DeviceSettings::gainDb>, &SetFloat<&DeviceSettings::gainDb>),
        [](const VirtualDevice& d) { return S(d).gainAuto == kAutoContinuous; }));
    // Affects Gain just as ExposureAuto affects ExposureTime.
    table.push_back(Enumeration(
        "GainAuto", kAnalog, "Automatic gain: Once adjusts and returns to Off.", kAutoModes,
        &GetEnum<&DeviceSettings::gainAuto>, &SetAutoMode<&DeviceSettings::gainAuto>));

    // Chunks.
    table.push_back(LockedWhileGrabbing(Boolean(
        "ChunkModeActive", kChunk, "On: frames carry the enabled chunks.",
        &GetBool<&DeviceSettings::chunkModeActive>, &SetBool<&DeviceSettings::chunkModeActive>)));
    // Not locked while grabbing although ChunkEnable is: moving the selector changes which chunk
    // is shown, not what the frames carry.
    table.push_back(Enumeration(
        "ChunkSelector", kChunk, "The chunk that ChunkEnable addresses.", kChunks,
        &GetEnum<&DeviceSettings::chunkSelector>, &SetEnum<&DeviceSettings::chunkSelector>));
    // A single node stands for one bit per chunk, so reading or writing it means the chunk last
    // selected. The shift binds tighter than the bitwise and, so the getter tests the lowest bit
    // of the shifted mask.
    table.push_back(LockedWhileGrabbing(Boolean(
        "ChunkEnable", kChunk, "Whether frames carry the selected chunk.",
        [](const VirtualDevice& d) { return (S(d).chunkEnableMask >> S(d).chunkSelector & 1u) != 0; },
        [](VirtualDevice& d, bool v) {
            // Changes the selected bit and keeps the rest: with selector 3 and mask 1, switching
            // on gives 9, and switching off again gives 1.
            const uint32_t bit = 1u << d.settings.chunkSelector;
            d.settings.chunkEnableMask = v ? d.settings.chunkEnableMask | bit : d.settings.chunkEnableMask & ~bit;
        })));

    // Events.
    table.push_back(Enumeration(
        "EventSelector", kEvent, "The event that EventNotification addresses.", kEvents,
        &GetEnum<&DeviceSettings::eventSelector>, &SetEnum<&DeviceSettings::eventSelector>));
    // Stores names in the device's set of notified events, the same set that QXSIM_IsEventNotified
    // looks in. Being a set, it takes a repeated On or Off without further effect.
    table.push_back(Enumeration(
        "EventNotification", kEvent, "On: the device reports the selected event.", kOffOn,
        [](const VirtualDevice& d) -> uint32_t {
            const char* name = SelectedEventName(d);
            return name != nullptr && d.notifiedEvents.count(name) != 0 ? 1 : 0;
        },
        [](VirtualDevice& d, uint32_t v) -> int32_t {
            const char* name = SelectedEventName(d);
            // Without a selected event there is no name to store, so the write is refused, while
            // the getter reports Off in the same state.
            if (name == nullptr) return QXSIM_E_OUT_OF_RANGE;
            if (v != 0) {
                d.notifiedEvents.insert(name);
            } else {
                d.notifiedEvents.erase(name);
            }
            return QXSIM_OK;
        }));

    // Transport.
    table.push_back(Integer(
        "PayloadSize", kTransport, "Bytes of one image with the current geometry and pixel format.",
        [](const VirtualDevice& d) { return Fixed(PayloadBytes(S(d))); },
        [](const VirtualDevice& d) { return PayloadBytes(S(d)); }, nullptr));
    // Present on GigE devices alone, and locked while grabbing so that the size cannot change
    // within a stream.
    table.push_back(OnlyOn(
        LockedWhileGrabbing(Integer(
            "GevSCPSPacketSize", kTransport, "Size of the stream's packets in bytes.",
            [](const VirtualDevice& d) {
                // The device's own limit is held between 576 and 9000 and then brought onto the
                // grid of 4: a limit of 1503 gives 576 + 927 / 4 * 4, which is 1500. A limit below
                // 576 leaves 576 as the single choice.
                const int64_t max = std::max<int64_t>(kPacketSizeMin, std::min<int64_t>(kPacketSizeMax, S(d).packetSizeMax));
                return IntRange{kPacketSizeMin, kPacketSizeMin + (max - kPacketSizeMin) / kPacketSizeInc * kPacketSizeInc,
                                kPacketSizeInc};
            },
            &GetInteger<&DeviceSettings::packetSize>, &SetInteger<&DeviceSettings::packetSize>)),
        [](const VirtualDevice& d) { return LayoutOf(d.record.transportLayerType) == RecordLayout::kGigE; }));

    // Called at this point to keep the GigE nodes after the common ones and before the depth
    // nodes.
    AddGigENodes(table);
    // 3D: the calibration that turns depth values into points (QX_CC_SavePointCloudData) and the
    // point-cloud file encoding, on the devices that stream depth only (after every other node, so
    // that the register map of the other devices stays as it is).
    const char* kScan3d = "Scan3dControl";
    // Used as the presence condition of the nodes below, so a device without depth does not show
    // them.
    auto scan3d = [](const VirtualDevice& d) { return S(d).scan3d; };
    // Wide enough for any practical calibration, while WriteFloat still refuses infinities and
    // values that are not numbers.
    auto anyReal = [](const VirtualDevice&) { return FloatRange{-1e9, 1e9}; };
    table.push_back(OnlyOn(Float("Scan3dCoordinateScale", kScan3d, "Millimetres per depth unit.", "mm", anyReal,
                                 &GetFloat<&DeviceSettings::scan3dCoordinateScale>,
                                 &SetFloat<&DeviceSettings::scan3dCoordinateScale>), scan3d));
    table.push_back(OnlyOn(Float("Scan3dCoordinateOffset", kScan3d, "Depth of the value 0.", "mm", anyReal,
                                 &GetFloat<&DeviceSettings::scan3dCoordinateOffset>,
                                 &SetFloat<&DeviceSettings::scan3dCoordinateOffset>), scan3d));
    // The lower bound is 0, unlike the other calibration values, which may be negative.
    table.push_back(OnlyOn(Float("Scan3dFocalLength", kScan3d, "Focal length of the lens model.", "pixel",
                                 [](const VirtualDevice&) { return FloatRange{0.0, 1e6}; },
                                 &GetFloat<&DeviceSettings::scan3dFocalLength>,
                                 &SetFloat<&DeviceSettings::scan3dFocalLength>), scan3d));
    table.push_back(OnlyOn(Float("Scan3dPrincipalPointU", kScan3d, "Column of the optical axis.", "pixel", anyReal,
                                 &GetFloat<&DeviceSettings::scan3dPrincipalPointU>,
                                 &SetFloat<&DeviceSettings::scan3dPrincipalPointU>), scan3d));
    table.push_back(OnlyOn(Float("Scan3dPrincipalPointV", kScan3d, "Line of the optical axis.", "pixel", anyReal,
                                 &GetFloat<&DeviceSettings::scan3dPrincipalPointV>,
                                 &SetFloat<&DeviceSettings::scan3dPrincipalPointV>), scan3d));
    // The range is that of a 16-bit value, so any depth value can be chosen as the mark.
    table.push_back(OnlyOn(Integer("Scan3dInvalidDataValue", kScan3d, "Depth value that marks a pixel without a point.",
                                   [](const VirtualDevice&) { return IntRange{0, 65535, 1}; },
                                   &GetInteger<&DeviceSettings::scan3dInvalidDataValue>,
                                   &SetInteger<&DeviceSettings::scan3dInvalidDataValue>), scan3d));
    table.push_back(OnlyOn(Enumeration("PointCloudPlyFormat", kScan3d, "Encoding of PLY point clouds the SDK writes.",
                                       kPlyFormats, &GetEnum<&DeviceSettings::pointCloudPlyFormat>,
                                       &SetEnum<&DeviceSettings::pointCloudPlyFormat>), scan3d));
    return table;
}

}  // namespace

// The description uses these words as XML element names, so they must stay as GenApi spells them.
// String nodes are the exception: they are written as StringReg. "Node" is returned only for a
// value outside the enumeration.
const char* NodeTypeName(NodeType type) {
    switch (type) {
        case NodeType::kInteger: return "Integer";
        case NodeType::kFloat: return "Float";
        case NodeType::kEnumeration: return "Enumeration";
        case NodeType::kBoolean: return "Boolean";
        case NodeType::kString: return "String";
        case NodeType::kCommand: return "Command";
    }
    return "Node";
}

// The reference stays valid for the life of the process, as the table is not destroyed.
const std::vector<EnumEntry>& DeviceEvents() { return kEvents; }

// Gives 0 for a null or unknown name, which cannot be mistaken for an event because the IDs start
// at 0x9000. "FrameEnd" gives 0x9003. The values must stay within 16 bits for the cast.
uint16_t DeviceEventId(const char* name) {
    if (name == nullptr) return 0;
    for (const EnumEntry& entry : kEvents) {
        if (std::strcmp(entry.symbolic, name) == 0) return static_cast<uint16_t>(entry.value);
    }
    return 0;
}

// With rate control off, the exposure time is not considered. With it on, the slower of the two
// limits wins: an exposure of 10000 us allows 100 frames per second, so a setting of 250 results
// in 100. The test for a positive exposure avoids a division by zero.
double ResultingFrameRateHz(const DeviceSettings& settings) {
    if (!settings.frameRateEnable) return kFreeRunningFrameRateHz;
    const double exposureLimit = settings.exposureTimeUs > 0 ? 1e6 / settings.exposureTimeUs : kFreeRunningFrameRateHz;
    return std::min(settings.frameRateHz, exposureLimit);
}

int64_t PayloadBytes(const DeviceSettings& settings) {
    // A KD frame is as long as its encoding turns out: the most it can take.
    const uint64_t bytes = IsKdFormat(settings.pixelFormat)
                               ? KdMaxFrameBytes(KdCarriedFormat(settings.pixelFormat), settings.width, settings.height)
                               : ImageBytes(settings.pixelFormat, settings.width, settings.height);
    // The unsigned size is capped before the cast, as a larger one could turn into a negative
    // payload size.
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    return static_cast<int64_t>(bytes < limit ? bytes : limit);
}

// The local static is initialised once, even when several threads make the first call together.
// Node pointers taken from it stay valid, since the vector is not changed afterwards.
const std::vector<Node>& AllNodes() {
    static const std::vector<Node>& table = *new std::vector<Node>([] {  // never destroyed, as above
        std::vector<Node> nodes = BuildTable();
        MarkPersistence(nodes);
        // Runs last, when the list is complete, and before other code can see the table.
        PlaceRegisters(nodes);
        return nodes;
    }());
    return table;
}

bool IsPresent(const Node& node, const VirtualDevice& device) {
    return node.present == nullptr || node.present(device);
}

// Gives null both for an unknown name and for a node this device lacks, so callers cannot tell the
// two apart. The name must match exactly, including case.
const Node* FindNode(const char* name, const VirtualDevice& device) {
    if (name == nullptr) return nullptr;
    for (const Node& node : AllNodes()) {
        if (std::strcmp(node.name, name) == 0) return IsPresent(node, device) ? &node : nullptr;
    }
    return nullptr;
}

// Each refusal returns the same status. The result describes this moment only: grabbing or another
// setting can change right after, so check and write belong under the same lock.
int32_t CheckWritable(const Node& node, const VirtualDevice& device) {
    if (!node.writable) return QXSIM_E_ACCESS_DENIED;
    if (node.lockedWhileGrabbing && device.grabbing.load()) return QXSIM_E_ACCESS_DENIED;
    if (node.locked != nullptr && node.locked(device)) return QXSIM_E_ACCESS_DENIED;
    return QXSIM_OK;
}

// Expects an integer node that has passed CheckWritable, since a read-only node has no setter to
// call.
int32_t WriteInteger(const Node& node, VirtualDevice& device, int64_t value) {
    const IntRange range = node.intRange(device);
    if (value < range.min || value > range.max) return QXSIM_E_OUT_OF_RANGE;
    // Steps count from the minimum, not from zero. For 16 to 1288 in steps of 4, 1000 passes
    // because 984 is a multiple of 4, and 1001 is refused. The first test also avoids a remainder
    // by 0.
    if (range.inc > 1 && (value - range.min) % range.inc != 0) return QXSIM_E_OUT_OF_RANGE;
    node.setInt(device, value);
    return QXSIM_OK;
}

int32_t WriteFloat(const Node& node, VirtualDevice& device, float value) {
    // Compared as the floats the caller sees as minimum and maximum.
    const FloatRange range = node.floatRange(device);
    // The test for finite values is needed for NaN, which compares false with both bounds and
    // would otherwise be stored.
    if (!std::isfinite(value) || value < static_cast<float>(range.min) || value > static_cast<float>(range.max)) {
        return QXSIM_E_OUT_OF_RANGE;
    }
    // The float is widened exactly, so the setting holds the float's value: writing 0.1 stores
    // about 0.1000000015.
    node.setFloat(device, value);
    return QXSIM_OK;
}

// Nodes of other types have no entries, and for them the result is null as for an unknown value.
const EnumEntry* FindEntry(const Node& node, uint32_t value) {
    return node.entries == nullptr ? nullptr : EntryOf(*node.entries, value);
}

// A listed value can still be refused by the setter, so its status is passed on instead of a plain
// OK.
int32_t WriteEnumeration(const Node& node, VirtualDevice& device, uint32_t value) {
    if (FindEntry(node, value) == nullptr) return QXSIM_E_OUT_OF_RANGE;
    return node.setEnum(device, value);
}

// Finds the entry by its exact name and then takes the same path as a numeric write. Both the
// node's entries and `symbolic` must be non-null, as neither is tested.
int32_t WriteEnumerationSymbolic(const Node& node, VirtualDevice& device, const char* symbolic) {
    for (const EnumEntry& entry : *node.entries) {
        if (std::strcmp(entry.symbolic, symbolic) == 0) return node.setEnum(device, entry.value);
    }
    return QXSIM_E_OUT_OF_RANGE;
}

// Returns a status to match the other Write functions; there is no value it could refuse.
int32_t WriteBoolean(const Node& node, VirtualDevice& device, bool value) {
    node.setBool(device, value);
    return QXSIM_OK;
}

int32_t WriteString(const Node& node, VirtualDevice& device, const char* value) {
    // Never reads further into the caller's text than one byte past the maximum.
    const size_t max = node.maxLength(device);
    // A result of max + 1 means too long, whatever follows. With a limit of 15, a text of 15
    // characters passes, and for a longer one the count stops at 16 and the write is refused.
    const size_t length = strnlen(value, max + 1);
    if (length > max) return QXSIM_E_OUT_OF_RANGE;
    node.setString(device, std::string(value, length));
    return QXSIM_OK;
}

// A command without a function does nothing. The caller must not hold the state mutex or the
// trigger mutex, because the commands in the table lock one or the other.
void ExecuteCommand(const Node& node, VirtualDevice& device) {
    if (node.execute != nullptr) node.execute(device);
}

void WakeTriggerWait(VirtualDevice& device) {
    // Taking the trigger mutex orders the wake after a waiter's check of its condition.
    { std::lock_guard<std::mutex> lock(device.triggerMutex); }
    // Call this after the new setting is stored, so that the woken thread finds it when it checks
    // again.
    device.triggerSignal.notify_all();
}

// Triggers are counted, not just flagged, so several sent before a frame is taken are kept.
void AddPendingTrigger(VirtualDevice& device) {
    {
        std::lock_guard<std::mutex> lock(device.triggerMutex);
        ++device.pendingTriggers;
    }
    // Notified after the mutex is released, so that a woken thread does not at once block on it.
    // The count was raised under the lock, so a waiter that checks it under the same mutex cannot
    // miss it.
    device.triggerSignal.notify_all();
}

std::string ValueText(const Node& node, const VirtualDevice& device) {
    switch (node.type) {
        case NodeType::kInteger: return std::to_string(node.getInt(device));
        case NodeType::kFloat: {
            char text[64];
            // Goes through float because that is the precision WriteFloat accepts. Nine
            // significant digits are enough to read the same float back: a stored 0.1 is printed
            // as 0.100000001.
            std::snprintf(text, sizeof text, "%.9g", static_cast<double>(static_cast<float>(node.getFloat(device))));
            return text;
        }
        case NodeType::kEnumeration: {
            const uint32_t value = node.getEnum(device);
            const EnumEntry* entry = FindEntry(node, value);
            // A setting that matches no entry is shown as its number, so the text is not empty.
            return entry != nullptr ? entry->symbolic : std::to_string(value);
        }
        case NodeType::kBoolean: return node.getBool(device) ? "true" : "false";
        case NodeType::kString: return node.getString(device);
        // Commands have no value to show.
        case NodeType::kCommand: return std::string();
    }
    return std::string();
}

}  // namespace sim
