// The GigE link of a handle: the host-side settings of its control channel (GVCP timeout and
// retries) and stream channel (GVSP timeout, resend, incomplete frames), the control exchange that
// injected control-packet loss makes retry, and the packet model a frame crosses on its way to the
// host. docs/simulator.md, "GigE stream".
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/handles.h"

namespace sim {

struct GigELinkSettings : HandleExtension {
    std::atomic<uint32_t> gvcpTimeoutMs{200};
    std::atomic<uint32_t> gvcpRetries{3};
    std::atomic<uint32_t> gvspTimeoutMs{1000};
    std::atomic<uint32_t> resendOn{1};
    std::atomic<uint32_t> resendMaxRetries{10};
    std::atomic<uint32_t> resendIntervalMs{50};
    std::atomic<uint32_t> netTransMode{0};  // 0: incomplete frames are dropped; 1: delivered

    // A multicast stream that this handle set becomes unicast again when it closes.
    void OnClose(Handle& handle) override;
};

// Ranges the SDK accepts (QXSIM_E_PARAMETER outside them).
constexpr uint32_t kGvcpTimeoutMinMs = 10, kGvcpTimeoutMaxMs = 10000;
constexpr uint32_t kGvcpRetriesMax = 10;
constexpr uint32_t kGvspTimeoutMinMs = 10, kGvspTimeoutMaxMs = 10000;
constexpr uint32_t kResendRetriesMax = 100;
constexpr uint32_t kResendIntervalMaxMs = 1000;

// One control command of a handle to its GigE device (a node read or write): each packet the
// device's injected control loss takes costs the GVCP timeout, then the command is sent again, up
// to the retry count. QXSIM_OK, or QXSIM_E_TIMEOUT when every try was lost. Other devices: QXSIM_OK.
int32_t ExchangeControl(Handle& handle);

// What the link does to one frame of `frameBytes` that a GigE device sends (the acquisition
// engine asks once per frame): delivered whole, delivered with packets missing, or lost (counted
// here in the handle's statistics), and how long the host waits for it beyond its last first-sent
// packet. Devices of other transports deliver every frame whole and at once.
// The packets a delivered frame lacks: their bytes of the frame are zero, as the host never got them.
struct PacketGaps {
    std::vector<uint32_t> packets;  // indices within the frame, from 0
    uint32_t payload = 0;           // image bytes per packet

    // Zeroes the missing packets' bytes of a rendered frame of `frameBytes`.
    void Blank(uint8_t* pixels, size_t frameBytes) const;
};

struct GigETransit {
    bool deliver = true;
    uint32_t lostPackets = 0;  // the delivered frame's lostPacket
    uint32_t delayMs = 0;
    PacketGaps gaps;           // of a frame delivered incomplete
};
GigETransit CarryGigEFrame(Handle& handle, VirtualDevice& device, uint64_t frameBytes);

}  // namespace sim
