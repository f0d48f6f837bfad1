// Feature files: the device's persistable feature values (the node table's "streamable" nodes) as
// text, and restoring them from it. docs/simulator.md, "Feature files", gives the format:
//
//   # comment lines and blank lines anywhere
//   QuorixFeatureFile 1
//   Model QX-G2050M
//   Width 1280
//   PixelFormat Mono8
//   ChunkEnable[ChunkSelector=Timestamp] false
//   End 3
//
// One "name value" line per value, a selected node once per entry of its selector; values as the
// node functions show them (decimal integers, floats that read back exactly, enumeration entries by
// symbolic, true/false). The closing "End n" line counts the values, so a truncated file is known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/devices.h"

namespace sim {

// Files beyond this size are refused unread (QXSIM_E_TOO_LARGE).
constexpr size_t kFeatureFileMax = 1024 * 1024;

// The text of the device's persistable values in node-table order: all of them but those the
// device owns at the moment (ExposureTime under ExposureAuto Continuous), or, with `names`, exactly
// the nodes named. QXSIM_E_NODE_NOT_FOUND for a name that is no node of the device (an empty one
// included), QXSIM_E_ACCESS_DENIED for a node that is not persistable. The caller holds the state
// mutex.
int32_t FeatureFileText(VirtualDevice& device, const std::vector<std::string>* names, std::string& text);

struct FeatureValue {
    std::string key;            // as written: "Width", "ChunkEnable[ChunkSelector=Width]"
    std::string node;
    std::string selector;       // empty for a node without one
    std::string selectorEntry;
    std::string value;
};

// Reads a whole file; QXSIM_E_FORMAT, with nothing in `values`, for anything but a well-formed,
// complete feature file (binary bytes, no header, a line that is not "name value", no End line or a
// count that does not match).
int32_t ParseFeatureFile(const std::vector<uint8_t>& bytes, std::vector<FeatureValue>& values);

struct UnsetValue {
    std::string key;
    int32_t status;  // why: QXSIM_E_NODE_NOT_FOUND, QXSIM_E_ACCESS_DENIED, QXSIM_E_OUT_OF_RANGE, ...
};

// Sets the values in dependency order (PixelFormat, Width, Height, OffsetX, OffsetY, the other
// nodes, the selected nodes, the selectors), retrying those refused while another pass still
// succeeds, so a value that a later one makes valid is set. Returns those that could not be set.
// `wakeTrigger` tells whether a node that a trigger waiter must know of changed. The caller holds the
// state mutex.
std::vector<UnsetValue> ApplyFeatureValues(VirtualDevice& device, const std::vector<FeatureValue>& values,
                                           bool& wakeTrigger);

}  // namespace sim
