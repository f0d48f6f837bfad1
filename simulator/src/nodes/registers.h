// The register map of a virtual device: the memory behind its feature nodes, as a GenICam device
// has it and as the device description's registers (IntReg, MaskedIntReg, FloatReg, StringReg)
// point into it. Big-endian, 4-byte words.
//
// Every node has a block. A numeric block (Integer, Float, Enumeration, Boolean, Command) is 0x20
// bytes at kNumericRegisterBase + 0x20 * its place in the documented order:
//   +0x00 value   (integers and enumerations unsigned 32-bit, floats IEEE 754 single, booleans
//                  bit 0, commands: writing 1 executes, reads as 0)
//   +0x04 minimum (integers, floats), +0x08 maximum, +0x0C increment (integers)
//   +0x10 lock    1 while the node refuses writes (locked while grabbing, or by the device)
//   +0x14 .. +0x1F reserved, read as 0
// A string block is 0x40 bytes at kStringRegisterBase + 0x40 * its place: the text, NUL-padded.
// Blocks of nodes a device lacks are not in its map. docs/simulator.md, "Register memory", lists
// the addresses and the statuses.
//
// The functions expect the state mutex held.
#pragma once

#include <cstdint>
#include <vector>

#include "core/devices.h"
#include "nodes/node_table.h"

namespace sim {

constexpr uint64_t kNumericRegisterBase = 0x10000;
constexpr uint64_t kNumericBlockBytes = 0x20;
constexpr uint64_t kStringRegisterBase = 0x18000;
constexpr uint64_t kStringBlockBytes = 0x40;
constexpr uint64_t kRegisterWordBytes = 4;

enum RegisterOffset : uint64_t {
    kRegisterValue = 0x00,
    kRegisterMin = 0x04,
    kRegisterMax = 0x08,
    kRegisterInc = 0x0C,
    kRegisterLock = 0x10,
};

// Gives every node of the table its block address (called once, when the table is built).
void PlaceRegisters(std::vector<Node>& table);

// Whether the node can refuse writes for a while (its block's lock word can read 1), and whether
// it does now.
bool CanLock(const Node& node);
bool LockedNow(const Node& node, const VirtualDevice& device);

// Bytes of the string register of a String node on this device: its text field with the
// terminator.
uint64_t StringRegisterLength(const Node& node, const VirtualDevice& device);

// Reads `length` bytes at `address` into `out`. QXSIM_OK; QXSIM_E_ALIGNMENT for an address or
// length that is not a multiple of 4; QXSIM_E_ADDRESS when a byte of the range is outside the
// device's map (nothing is written to `out` then).
int32_t ReadRegisters(const VirtualDevice& device, uint64_t address, uint64_t length, uint8_t* out);

// What a successful register write leaves to do once the state mutex is released.
struct RegisterWriteEffects {
    std::vector<const Node*> commands;  // to execute, in the order written
    bool wakeTriggerWait = false;
};

// Writes `length` bytes at `address`, word by word through the nodes' own checks: QXSIM_E_ALIGNMENT,
// QXSIM_E_ADDRESS as for reading; QXSIM_E_ACCESS_DENIED for a word that is not a writable value
// or a node that refuses writes now; QXSIM_E_OUT_OF_RANGE for a value the node does not take. A
// failed write changes nothing.
int32_t WriteRegisters(VirtualDevice& device, uint64_t address, uint64_t length, const uint8_t* data,
                       RegisterWriteEffects& effects);

}  // namespace sim
