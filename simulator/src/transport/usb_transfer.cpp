#include "transport/usb_transfer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "QuorixSimStatus.h"
#include "core/device_record.h"
#include "core/sdk_log.h"
#include "core/state.h"

namespace sim {

namespace {

struct UsbTransferExtension : HandleExtension {
    std::atomic<uint32_t> transferSize{kUsbTransferSizeDefault};
    std::atomic<uint32_t> transferWays{kUsbTransferWaysDefault};
    std::atomic<uint32_t> syncTimeoutMs{kUsbSyncTimeoutDefault};
    std::atomic<uint32_t> eventNodes{kUsbEventNodesDefault};
    // Frame periods that passed while frames were on the link and are not yet counted as dropped
    // frames; touched by the handle's acquisition thread only.
    double owedPeriods = 0;
};

bool IsUsb(const Handle& handle) {
    return handle.Device() && LayoutOf(handle.Device()->record.transportLayerType) == RecordLayout::kUsb3;
}

// An open USB3 device handle (QXSIM_E_NOT_SUPPORTED for a device of another transport).
int32_t ResolveUsbDevice(void* token, HandleRef& out) {
    const int32_t status = ResolveOpenDevice(token, out);
    if (status != QXSIM_OK) return status;
    return IsUsb(*out) ? QXSIM_OK : QXSIM_E_NOT_SUPPORTED;
}

int32_t Get(void* token, uint32_t* out, std::atomic<uint32_t> UsbTransferExtension::*field) {
    HandleRef handle;
    const int32_t status = ResolveUsbDevice(token, handle);
    if (status != QXSIM_OK) return status;
    if (out == nullptr) return QXSIM_E_PARAMETER;
    *out = (handle->Extension<UsbTransferExtension>().*field).load();
    return QXSIM_OK;
}

// A value's place in its range.
struct Range {
    uint32_t min, max, step;
};

// Sets a value within its range; `streamBuffers`: the value shapes the stream's transfers, which
// are fixed while the device grabs.
int32_t Set(void* token, uint32_t value, std::atomic<uint32_t> UsbTransferExtension::*field, Range range,
            bool streamBuffers, const char* function) {
    HandleRef handle;
    const int32_t status = ResolveUsbDevice(token, handle);
    if (status != QXSIM_OK) return status;
    if (value < range.min || value > range.max || value % range.step != 0) return QXSIM_E_OUT_OF_RANGE;
    if (streamBuffers && handle->Device()->grabbing) return QXSIM_E_CALL_ORDER;
    handle->Extension<UsbTransferExtension>().*field = value;
    if (handle->sdkLog) SdkLogLine("%s: handle %p set to %u", function, token, value);
    return QXSIM_OK;
}

// The device's answer time to a control transfer (usb_response_ms).
uint32_t ResponseMsOf(const Handle& handle) {
    std::lock_guard<std::mutex> lock(State().mutex);
    return handle.Device()->settings.usbResponseMs;
}

}  // namespace

int32_t GetUsbTransferSize(void* token, uint32_t* size) { return Get(token, size, &UsbTransferExtension::transferSize); }

int32_t SetUsbTransferSize(void* token, uint32_t size) {
    return Set(token, size, &UsbTransferExtension::transferSize,
               {kUsbTransferSizeMin, kUsbTransferSizeMax, kUsbTransferGranularity}, true, "QX_USB_SetTransferSize");
}

int32_t GetUsbTransferWays(void* token, uint32_t* ways) { return Get(token, ways, &UsbTransferExtension::transferWays); }

int32_t SetUsbTransferWays(void* token, uint32_t ways) {
    return Set(token, ways, &UsbTransferExtension::transferWays, {kUsbTransferWaysMin, kUsbTransferWaysMax, 1}, true,
               "QX_USB_SetTransferWays");
}

int32_t GetUsbSyncTimeout(void* token, uint32_t* timeoutMs) {
    return Get(token, timeoutMs, &UsbTransferExtension::syncTimeoutMs);
}

int32_t SetUsbSyncTimeout(void* token, uint32_t timeoutMs) {
    return Set(token, timeoutMs, &UsbTransferExtension::syncTimeoutMs, {kUsbSyncTimeoutMin, kUsbSyncTimeoutMax, 1},
               false, "QX_USB_SetSyncTimeOut");
}

int32_t SetUsbEventNodes(void* token, uint32_t count) {
    return Set(token, count, &UsbTransferExtension::eventNodes, {kUsbEventNodesMin, kUsbEventNodesMax, 1}, false,
               "QX_USB_SetEventNodeNum");
}

UsbCarriage CarryFrameOverUsb(Handle& handle, const UsbLinkRate& link, uint64_t frameBytes, double framePeriodS) {
    UsbCarriage carriage;
    if (frameBytes == 0 || (link.mbps == 0 && link.turnaroundUs == 0)) return carriage;  // no limit at all
    UsbTransferExtension& ext = handle.Extension<UsbTransferExtension>();
    const uint64_t size = ext.transferSize.load();
    const uint64_t transfers = (frameBytes + size - 1) / size;
    // One transfer moves up to `size` bytes (the frame's end closes it early); while it is on the
    // wire and while the host turns a finished one around, the other transfers in flight keep the
    // link busy, up to the link's payload rate.
    const double bytesPerTransfer = static_cast<double>(std::min<uint64_t>(size, frameBytes));
    const double linkBytesPerS = link.mbps > 0 ? link.mbps * 1e6 / 8 : 0;
    const double wireS = linkBytesPerS > 0 ? bytesPerTransfer / linkBytesPerS : 0;
    const double cycleS = wireS + link.turnaroundUs * 1e-6;
    const double inFlight = static_cast<double>(std::min<uint64_t>(ext.transferWays.load(), transfers));
    double rate = cycleS > 0 ? inFlight * bytesPerTransfer / cycleS : 0;  // 0: no limit at all
    if (linkBytesPerS > 0 && (rate == 0 || rate > linkBytesPerS)) rate = linkBytesPerS;
    if (rate == 0) return carriage;
    const double seconds = static_cast<double>(frameBytes) / rate;
    carriage.duration = std::chrono::nanoseconds(static_cast<int64_t>(seconds * 1e9));
    if (framePeriodS > 0 && seconds > framePeriodS) {
        // The camera's frame clock ran on: the frames it made while this one was on the link found
        // the link busy and were dropped.
        ext.owedPeriods += seconds / framePeriodS - 1;
        const double whole = std::floor(ext.owedPeriods);
        ext.owedPeriods -= whole;
        carriage.dropped = static_cast<uint32_t>(std::min(whole, 4294967295.0));
    }
    return carriage;
}

int32_t UsbControlTransfer(Handle& handle) {
    if (!IsUsb(handle)) return QXSIM_OK;
    const uint32_t responseMs = ResponseMsOf(handle);
    if (responseMs == 0) return QXSIM_OK;
    const uint32_t timeoutMs = handle.Extension<UsbTransferExtension>().syncTimeoutMs;
    if (responseMs > timeoutMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return QXSIM_E_TIMEOUT;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(responseMs));
    return QXSIM_OK;
}

bool UsbEventNodeFree(Handle& handle, size_t waiting) {
    if (!IsUsb(handle)) return true;
    return waiting < handle.Extension<UsbTransferExtension>().eventNodes.load();
}

}  // namespace sim
