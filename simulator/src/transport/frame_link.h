// The link between a device and the host as the acquisition engine sees it: one call per frame
// the device sends, which tells whether the frame reaches the host (whole or with packets
// missing) and how long its transfer keeps the host waiting. Each transport model decides for its
// own devices; a device without one delivers every frame whole and at once.
#pragma once

#include <cstdint>

#include "core/handles.h"

namespace sim {

struct FrameTransit {
    bool deliver = true;      // false: the frame is lost on the link (counted by the model)
    uint32_t lostPackets = 0;  // packets missing from a delivered frame (its lostPacket)
    uint32_t delayMs = 0;     // extra time before the frame is complete or given up
};

FrameTransit CarryFrame(Handle& handle, VirtualDevice& device, uint64_t frameBytes);

}  // namespace sim
