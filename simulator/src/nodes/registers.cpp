/*
 * Presents a device's feature nodes as big-endian register memory and takes writes back through
 * them. PlaceRegisters must have given the nodes their addresses before a read or write can find a
 * block. ReadRegisters and WriteRegisters first check the whole range, then walk it block by block
 * with BlockAt, treating strings as bytes and numeric blocks as words. Writes go through the node
 * table's own checks, and a refusal restores the device from copies taken beforehand. Commands and
 * trigger wake-ups are only noted in RegisterWriteEffects, because they must run after the caller
 * releases the state mutex.
 */
#include "nodes/registers.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "QuorixSimStatus.h"

namespace sim {

namespace {

// The documented order of the blocks (docs/simulator.md, "Register memory"); a node missing here
// is placed after these, in table order.
const char* const kNumericOrder[] = {
    "WidthMax", "HeightMax", "Width", "Height", "OffsetX", "OffsetY", "PixelFormat", "TestPattern",
    "AcquisitionMode", "AcquisitionFrameCount", "AcquisitionFrameRate", "AcquisitionFrameRateEnable",
    "ResultingFrameRate", "TriggerSelector", "TriggerMode", "TriggerSource", "TriggerSoftware", "ExposureTime",
    "ExposureAuto", "Gain", "GainAuto", "ChunkModeActive", "ChunkSelector", "ChunkEnable", "EventSelector",
    "EventNotification", "PayloadSize", "GevSCPSPacketSize",
};
const char* const kStringOrder[] = {
    "DeviceVendorName", "DeviceModelName", "DeviceSerialNumber", "DeviceFirmwareVersion", "DeviceUserID",
};

// Gives the index in the list, or -1 for an unlisted name. The index fixes the block's address, so
// inserting or reordering entries moves the blocks behind them.
template <size_t N>
int PlaceOf(const char* const (&order)[N], const char* name) {
    for (size_t i = 0; i < N; ++i) {
        if (std::strcmp(order[i], name) == 0) return static_cast<int>(i);
    }
    return -1;
}

bool IsString(const Node& node) { return node.type == NodeType::kString; }

uint64_t BlockBytes(const Node& node) { return IsString(node) ? kStringBlockBytes : kNumericBlockBytes; }

// The node present on the device whose block holds `address`, or null.
const Node* BlockAt(const VirtualDevice& device, uint64_t address) {
    for (const Node& node : AllNodes()) {
        // A node the device lacks keeps its address but matches nothing here, which leaves a hole
        // in that device's map.
        if (address >= node.registerAddress && address - node.registerAddress < BlockBytes(node) &&
            IsPresent(node, device)) {
            return &node;
        }
    }
    return nullptr;
}

void PutBigEndian(uint8_t* out, uint32_t word) {
    out[0] = static_cast<uint8_t>(word >> 24);
    out[1] = static_cast<uint8_t>(word >> 16);
    out[2] = static_cast<uint8_t>(word >> 8);
    out[3] = static_cast<uint8_t>(word);
}

uint32_t GetBigEndian(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) << 24 | static_cast<uint32_t>(in[1]) << 16 |
           static_cast<uint32_t>(in[2]) << 8 | in[3];
}

uint32_t FloatWord(double value) {
    // Narrowed first because the register holds 32 bits; memcpy then copies the bit pattern
    // without converting the number, so 1.0 becomes 0x3F800000.
    const float single = static_cast<float>(value);
    uint32_t bits;
    std::memcpy(&bits, &single, sizeof bits);
    return bits;
}

float WordFloat(uint32_t word) {
    float single;
    std::memcpy(&single, &word, sizeof single);
    return single;
}

// The word at `offset` of a numeric block.
uint32_t NumericWord(const Node& node, const VirtualDevice& device, uint64_t offset) {
    // Tested before the type, so command blocks have a lock word too, although their other words
    // read 0.
    if (offset == kRegisterLock) return LockedNow(node, device) ? 1 : 0;
    switch (node.type) {
        case NodeType::kInteger: {
            const IntRange range = node.intRange(device);
            switch (offset) {
                case kRegisterValue: return static_cast<uint32_t>(node.getInt(device));
                case kRegisterMin: return static_cast<uint32_t>(range.min);
                case kRegisterMax: return static_cast<uint32_t>(range.max);
                case kRegisterInc: return static_cast<uint32_t>(range.inc);
                default: return 0;
            }
        }
        case NodeType::kFloat: {
            switch (offset) {
                case kRegisterValue: return FloatWord(node.getFloat(device));
                case kRegisterMin: return FloatWord(node.floatRange(device).min);
                case kRegisterMax: return FloatWord(node.floatRange(device).max);
                default: return 0;
            }
        }
        case NodeType::kEnumeration: return offset == kRegisterValue ? node.getEnum(device) : 0;
        case NodeType::kBoolean: return offset == kRegisterValue && node.getBool(device) ? 1 : 0;
        case NodeType::kCommand:
        case NodeType::kString: return 0;
    }
    return 0;
}

// The string block as the device holds it: the text, NUL-padded to the block.
std::string StringBlock(const Node& node, const VirtualDevice& device) {
    std::string block = node.getString(device);
    // Also cuts a longer text to 64 bytes, so callers can copy any part of the block.
    block.resize(kStringBlockBytes, '\0');
    return block;
}

// Whether every byte of [address, address + length) is in the device's map.
bool Mapped(const VirtualDevice& device, uint64_t address, uint64_t length) {
    // Jumps from block to block instead of testing each byte: a block found at one address covers
    // the range up to its end.
    for (uint64_t at = address; at < address + length;) {
        const Node* node = BlockAt(device, at);
        if (node == nullptr) return false;
        at = node->registerAddress + BlockBytes(*node);
    }
    return true;
}

int32_t CheckRange(const VirtualDevice& device, uint64_t address, uint64_t length) {
    if (address % kRegisterWordBytes != 0 || length % kRegisterWordBytes != 0) return QXSIM_E_ALIGNMENT;
    // The sum is tested for wrap-around first. With address 0xFFFFFFFFFFFFFFFC and length 8 it
    // would be 4, and Mapped would end its loop at once and accept the range. A zero length passes
    // at any aligned address, as no byte needs a block.
    if (address + length < address || !Mapped(device, address, length)) return QXSIM_E_ADDRESS;
    return QXSIM_OK;
}

// One value word written to a numeric block.
int32_t WriteValueWord(const Node& node, VirtualDevice& device, uint32_t word, RegisterWriteEffects& effects) {
    int32_t status = CheckWritable(node, device);
    if (status != QXSIM_OK) return status;
    switch (node.type) {
        // The word is widened without a sign: 0xFFFFFFFF reaches the range check as 4294967295,
        // not -1.
        case NodeType::kInteger: status = WriteInteger(node, device, word); break;
        case NodeType::kFloat: status = WriteFloat(node, device, WordFloat(word)); break;
        case NodeType::kEnumeration: status = WriteEnumeration(node, device, word); break;
        case NodeType::kBoolean:
            status = word > 1 ? QXSIM_E_OUT_OF_RANGE : WriteBoolean(node, device, word != 0);
            break;
        case NodeType::kCommand:
            if (word > 1) return QXSIM_E_OUT_OF_RANGE;
            // Queued, not run: ExecuteCommand must not be called with the state mutex held.
            // Writing 0 is accepted and does nothing.
            if (word == 1) effects.commands.push_back(&node);
            break;
        case NodeType::kString: return QXSIM_E_ACCESS_DENIED;
    }
    if (status == QXSIM_OK && node.wakesTriggerWait) effects.wakeTriggerWait = true;
    return status;
}

// The bytes [from, to) of a string block replaced by `data`; the text up to the block's first NUL.
int32_t WriteStringBytes(const Node& node, VirtualDevice& device, uint64_t from, uint64_t to, const uint8_t* data) {
    const int32_t status = CheckWritable(node, device);
    if (status != QXSIM_OK) return status;
    std::string block = StringBlock(node, device);
    // Bytes outside the written span keep their old content, so writing "ABCD" at the start of
    // "camera" gives "ABCDra", while "AB" followed by two NULs gives "AB".
    std::memcpy(&block[from - node.registerAddress], data, to - from);
    const std::string text(block.c_str());  // up to the first NUL, at most the block
    // The register length counts the terminator, hence >=. With a maximum of 15 the length is 16,
    // so 15 characters pass and 16 are refused; a block without a NUL gives 64 and is refused too.
    if (text.size() >= StringRegisterLength(node, device)) return QXSIM_E_OUT_OF_RANGE;
    return WriteString(node, device, text.c_str());
}

int32_t WriteBlocks(VirtualDevice& device, uint64_t address, uint64_t length, const uint8_t* data,
                    RegisterWriteEffects& effects) {
    for (uint64_t at = address; at < address + length;) {
        // Dereferenced without a null test, which relies on CheckRange having found a block for
        // every byte of the range.
        const Node& node = *BlockAt(device, at);
        const uint64_t end = std::min(address + length, node.registerAddress + BlockBytes(node));
        if (IsString(node)) {
            const int32_t status = WriteStringBytes(node, device, at, end, data + (at - address));
            if (status != QXSIM_OK) return status;
            at = end;
            continue;
        }
        for (; at < end; at += kRegisterWordBytes) {
            // Only the value word can be written, so a write running on into a numeric block's
            // minimum is refused, even if the value before it was accepted.
            if (at - node.registerAddress != kRegisterValue) return QXSIM_E_ACCESS_DENIED;
            const int32_t status = WriteValueWord(node, device, GetBigEndian(data + (at - address)), effects);
            if (status != QXSIM_OK) return status;
        }
    }
    return QXSIM_OK;
}

}  // namespace

void PlaceRegisters(std::vector<Node>& table) {
    // Unlisted nodes are numbered after the documented ones. With 28 numeric names the first such
    // block is at 0x10000 + 0x20 * 28 = 0x10380; with 5 string names it is at 0x18000 + 0x40 * 5 =
    // 0x18140.
    int numericTail = static_cast<int>(sizeof kNumericOrder / sizeof kNumericOrder[0]);
    int stringTail = static_cast<int>(sizeof kStringOrder / sizeof kStringOrder[0]);
    for (Node& node : table) {
        if (IsString(node)) {
            const int place = PlaceOf(kStringOrder, node.name);
            node.registerAddress = kStringRegisterBase + kStringBlockBytes * (place >= 0 ? place : stringTail++);
        } else {
            const int place = PlaceOf(kNumericOrder, node.name);
            node.registerAddress = kNumericRegisterBase + kNumericBlockBytes * (place >= 0 ? place : numericTail++);
        }
    }
}

bool CanLock(const Node& node) { return node.writable && (node.lockedWhileGrabbing || node.locked != nullptr); }

bool LockedNow(const Node& node, const VirtualDevice& device) {
    // CheckWritable also refuses read-only nodes; CanLock filters them out, so their lock word
    // stays 0.
    return CanLock(node) && CheckWritable(node, device) != QXSIM_OK;
}

uint64_t StringRegisterLength(const Node& node, const VirtualDevice& device) {
    // One byte is added for the terminator, and the block size caps the result: a maximum of 15
    // gives 16, and 63 or more gives 64.
    return std::min<uint64_t>(node.maxLength(device) + 1, kStringBlockBytes);
}

int32_t ReadRegisters(const VirtualDevice& device, uint64_t address, uint64_t length, uint8_t* out) {
    const int32_t status = CheckRange(device, address, length);
    if (status != QXSIM_OK) return status;
    for (uint64_t at = address; at < address + length;) {
        const Node& node = *BlockAt(device, at);
        const uint64_t end = std::min(address + length, node.registerAddress + BlockBytes(node));
        if (IsString(node)) {
            const std::string block = StringBlock(node, device);
            std::memcpy(out + (at - address), block.data() + (at - node.registerAddress), end - at);
            at = end;
            continue;
        }
        for (; at < end; at += kRegisterWordBytes) {
            // The output position counts from the start of the request, the register offset from
            // the start of the block, so a read may begin in mid-block.
            PutBigEndian(out + (at - address), NumericWord(node, device, at - node.registerAddress));
        }
    }
    return QXSIM_OK;
}

int32_t WriteRegisters(VirtualDevice& device, uint64_t address, uint64_t length, const uint8_t* data,
                       RegisterWriteEffects& effects) {
    const int32_t status = CheckRange(device, address, length);
    if (status != QXSIM_OK) return status;
    // All or nothing: what the device holds is put back when a word is refused.
    const DeviceSettings settings = device.settings;
    const QX_CC_DEVICE_INFO record = device.record;
    // Together these copies must cover whatever node setters change; state kept elsewhere would
    // survive a refused write.
    const std::set<std::string> notifiedEvents = device.notifiedEvents;
    const int32_t written = WriteBlocks(device, address, length, data, effects);
    if (written != QXSIM_OK) {
        device.settings = settings;
        device.record = record;
        device.notifiedEvents = notifiedEvents;
        // Drops commands and wake-ups noted before the refusal, so the caller does not act on
        // values that were put back.
        effects = RegisterWriteEffects{};
    }
    return written;
}

}  // namespace sim
