/*
 * Passes frames of GigE devices to CarryGigEFrame; other devices' frames arrive whole and without
 * delay.
 */
#include "transport/frame_link.h"

#include "transport/gige_network.h"
#include "transport/gige_stream.h"

namespace sim {

FrameTransit CarryFrame(Handle& handle, VirtualDevice& device, uint64_t frameBytes) {
    if (IsGigEDevice(device)) return CarryGigEFrame(handle, device, frameBytes);
    return FrameTransit{};
}

}  // namespace sim
