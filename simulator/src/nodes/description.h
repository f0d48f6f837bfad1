// The device description: a GenICam XML (GenApi schema 1.1) made from the node table, so that it
// always names exactly the nodes, types, ranges, entries and access modes the SDK functions serve.
// Each feature node reads and writes its block of the register map (nodes/registers.h) through
// IntReg, MaskedIntReg, FloatReg and StringReg nodes on the port "Device"; ranges and locks are
// registers too, so a description read once stays true while the device's state changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/devices.h"

namespace sim {

// A node of the description: its name, its interface type (QX_XML_InterfaceType) and its access
// mode now (QX_XML_AccessMode), as the reference GenApi works them out from the description.
struct DescribedNode {
    std::string name;
    uint32_t interfaceType;
    uint32_t accessMode;
};

struct Description {
    std::string xml;
    std::vector<DescribedNode> nodes;  // in the order of the description
};

// The description of `device` and its nodes; `hostMayWrite` false for a host that may only read
// (a monitor): writable nodes then read as RO (WO ones as NA); `withText` false leaves `xml` empty
// and makes only the node list, the same list. The caller holds the state mutex.
// Texts from the device record are escaped for XML, and bytes that are not UTF-8 become '?', so
// the result is well-formed whatever the record holds.
Description DescribeDevice(const VirtualDevice& device, bool hostMayWrite, bool withText = true);

// The node of that name, or null (names compare exactly; a null name finds nothing).
const DescribedNode* FindDescribedNode(const Description& description, const char* name);

}  // namespace sim
