// The device description: a GenICam XML (GenApi schema 1.1) made from the node table, so that it
// always names exactly the nodes, types, ranges, entries and access modes the SDK functions serve.
#pragma once

#include <string>

#include "core/devices.h"

namespace sim {

// The description of `device` with its current values and ranges; the caller holds the state
// mutex. Texts from the device record are escaped for XML, and bytes that are not UTF-8 become '?',
// so the result is well-formed whatever the record holds.
std::string DeviceDescriptionXml(const VirtualDevice& device);

}  // namespace sim
