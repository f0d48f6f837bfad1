// The stream counters of a handle, read by QX_CC_GetAllMatchInfo. The acquisition engine counts
// frames and bytes; the transport models (GigE packets and resends, USB transfers) count what
// happens on their link. Counters run from the handle's first StartGrabbing and are never reset
// while the handle lives, as a real SDK's statistics are.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/handles.h"

namespace sim {

struct StreamStatistics : HandleExtension {
    std::atomic<uint64_t> framesReceived{0};  // frames delivered whole into the pool or a callback
    std::atomic<uint64_t> framesLost{0};      // frames dropped: pool full, injected loss, incomplete
    std::atomic<uint64_t> bytesReceived{0};   // payload bytes of the received frames
    std::atomic<uint64_t> errorFrames{0};     // frames delivered incomplete or with a transfer error
    // GigE stream.
    std::atomic<uint64_t> packetsLost{0};       // packets that never arrived, after every resend
    std::atomic<uint64_t> resendRequested{0};   // packets asked for again
    std::atomic<uint64_t> packetsResent{0};     // packets that arrived on a resend
};

// The counters of a handle (created on first use).
inline StreamStatistics& StatisticsOf(Handle& handle) { return handle.Extension<StreamStatistics>(); }

}  // namespace sim
