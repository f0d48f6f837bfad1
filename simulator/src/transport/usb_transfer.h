// USB3 Vision transfers of a device handle: the size of one bulk transfer, the number of transfers
// kept in flight, the timeout of synchronous (control) transfers and the number of event nodes, with
// the ranges and granularity of a USB3 Vision host. The stream model carries every frame in
// transfers of that size over the device's link (its payload rate and the host's turnaround time
// per transfer come from the device's settings); docs/simulator.md, "USB3 transfers", gives the
// rules and numbers.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "core/handles.h"

namespace sim {

// A SuperSpeed bulk endpoint moves packets of 1024 bytes: transfers are whole packets.
constexpr uint32_t kUsbTransferGranularity = 1024;
constexpr uint32_t kUsbTransferSizeMin = 1024;
constexpr uint32_t kUsbTransferSizeMax = 16u << 20;
constexpr uint32_t kUsbTransferSizeDefault = 1u << 20;
constexpr uint32_t kUsbTransferWaysMin = 1;
constexpr uint32_t kUsbTransferWaysMax = 64;
constexpr uint32_t kUsbTransferWaysDefault = 8;
constexpr uint32_t kUsbSyncTimeoutMin = 1;  // ms
constexpr uint32_t kUsbSyncTimeoutMax = 60000;
constexpr uint32_t kUsbSyncTimeoutDefault = 1000;
constexpr uint32_t kUsbEventNodesMin = 1;
constexpr uint32_t kUsbEventNodesMax = 256;
constexpr uint32_t kUsbEventNodesDefault = 16;

int32_t GetUsbTransferSize(void* token, uint32_t* size);
int32_t SetUsbTransferSize(void* token, uint32_t size);
int32_t GetUsbTransferWays(void* token, uint32_t* ways);
int32_t SetUsbTransferWays(void* token, uint32_t ways);
int32_t GetUsbSyncTimeout(void* token, uint32_t* timeoutMs);
int32_t SetUsbSyncTimeout(void* token, uint32_t timeoutMs);
int32_t SetUsbEventNodes(void* token, uint32_t count);

// What carrying one frame over the handle's link means for the acquisition: how long its transfers
// take before the frame is on the host, and how many frames the camera produced meanwhile that had
// nowhere to go (a paced stream faster than the link).
struct UsbCarriage {
    std::chrono::nanoseconds duration{0};
    uint32_t dropped = 0;
};
// The device's link: its payload rate (usb_link_mbps, 0: no limit) and the host's turnaround per
// transfer (usb_turnaround_us), as the acquisition read them with the frame's other settings.
struct UsbLinkRate {
    uint32_t mbps = 0;
    uint32_t turnaroundUs = 0;
};
// A USB3 handle's frame; `framePeriodS`: the camera's frame period when its frame clock paces the
// stream, else 0.
UsbCarriage CarryFrameOverUsb(Handle& handle, const UsbLinkRate& link, uint64_t frameBytes, double framePeriodS);

// One synchronous control transfer of a USB3 handle (a feature-node read or write): the device
// answers after its response time; an answer later than the handle's synchronous-transfer timeout
// gives QXSIM_E_TIMEOUT once the timeout has run. QXSIM_OK at once for other transports.
int32_t UsbControlTransfer(Handle& handle);

// Whether a device event can still be taken in while `waiting` events of the handle wait for
// delivery: a USB3 handle has as many event nodes as QX_USB_SetEventNodeNum set; any other handle
// takes every event.
bool UsbEventNodeFree(Handle& handle, size_t waiting);

}  // namespace sim
