// Device queries: the record of a handle's device, whether a device can be opened, and the
// stream statistics of a handle.
//
//   QX_CC_GetDeviceInfo       the live record of the device a device handle was made for (open or
//                             not); QXSIM_E_HANDLE for an interface or unknown handle.
//   QX_CC_IsDeviceAccessible  true when QX_CC_OpenDevice with that access mode would succeed now:
//                             the record names a device (as QX_CC_CreateHandle finds it) that is
//                             plugged in, the mode is known, and no holder in this process or
//                             another (DeviceSettings::foreignAccess) stands in the way. A takeover
//                             mode counts as accessible over a holder that enabled switchover.
//   QX_CC_GetAllMatchInfo     the counters of acquisition/stream_statistics.h, as network (type 1,
//                             GigE devices) or USB (type 2, USB3 devices) statistics.
// docs/simulator.md, "Device queries", lists the statuses.
#include <cstring>
#include <mutex>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "acquisition/stream_statistics.h"
#include "core/device_record.h"
#include "core/sdk_call.h"
#include "core/state.h"

namespace {

const sim::FunctionId kGetDeviceInfo{"QX_CC_GetDeviceInfo", {1}};
const sim::FunctionId kIsDeviceAccessible{"QX_CC_IsDeviceAccessible"};
const sim::FunctionId kGetAllMatchInfo{"QX_CC_GetAllMatchInfo", {1}};

int32_t GetDeviceInfo(void* token, QX_CC_DEVICE_INFO* out) {
    sim::HandleRef handle;
    const int32_t status = sim::ResolveHandle(token, handle);
    if (status != QXSIM_OK) return status;
    if (out == nullptr) return QXSIM_E_PARAMETER;
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    *out = handle->Device()->record;
    return QXSIM_OK;
}

bool IsAccessible(const QX_CC_DEVICE_INFO* record, uint32_t mode) {
    if (record == nullptr || !sim::IsKnownAccess(mode)) return false;
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialized) return false;
    for (const auto& device : state.devices) {
        if (!sim::NamesDevice(*record, device->record)) continue;
        return device->Reachable() && sim::CheckAccessLocked(*device, mode, nullptr, nullptr) == QXSIM_OK;
    }
    return false;
}

// Counter values as the records keep them: 64-bit fields whole, 32-bit ones wrap.
int64_t Wide(const std::atomic<uint64_t>& counter) { return static_cast<int64_t>(counter.load()); }
uint32_t Narrow(const std::atomic<uint64_t>& counter) { return static_cast<uint32_t>(counter.load()); }

int32_t GetAllMatchInfo(void* token, QX_MATCH_INFO_QUERY* query) {
    sim::HandleRef handle;
    const int32_t status = sim::ResolveHandle(token, handle);
    if (status != QXSIM_OK) return status;
    if (query == nullptr || query->info == nullptr) return QXSIM_E_PARAMETER;
    sim::RecordLayout layout;
    {
        sim::SimState& state = sim::State();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!handle->access.open) return QXSIM_E_CALL_ORDER;
        layout = sim::LayoutOf(handle->Device()->record.transportLayerType);
    }
    const sim::StreamStatistics& stats = sim::StatisticsOf(*handle);
    switch (query->type) {
        case QX_MATCH_TYPE_NET_DETECT: {
            if (query->infoSize < sizeof(QX_MATCH_INFO_NET_DETECT)) return QXSIM_E_PARAMETER;
            if (layout != sim::RecordLayout::kGigE) return QXSIM_E_NOT_SUPPORTED;
            QX_MATCH_INFO_NET_DETECT net{};
            net.receiveDataSize = Wide(stats.bytesReceived);
            net.lostPacketCount = Wide(stats.packetsLost);
            net.lostFrameCount = Narrow(stats.framesLost);
            net.netRecvFrameCount = Narrow(stats.framesReceived);
            net.requestResendPacketCount = Wide(stats.resendRequested);
            net.resendPacketCount = Wide(stats.packetsResent);
            std::memcpy(query->info, &net, sizeof net);
            return QXSIM_OK;
        }
        case QX_MATCH_TYPE_USB_DETECT: {
            if (query->infoSize < sizeof(QX_MATCH_INFO_USB_DETECT)) return QXSIM_E_PARAMETER;
            if (layout != sim::RecordLayout::kUsb3) return QXSIM_E_NOT_SUPPORTED;
            QX_MATCH_INFO_USB_DETECT usb{};
            usb.receiveDataSize = Wide(stats.bytesReceived);
            usb.receivedFrameCount = Narrow(stats.framesReceived);
            usb.errorFrameCount = Narrow(stats.errorFrames);
            std::memcpy(query->info, &usb, sizeof usb);
            return QXSIM_OK;
        }
        default:
            return QXSIM_E_PARAMETER;
    }
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_GetDeviceInfo(void* handle, QX_CC_DEVICE_INFO* deviceInfo) {
    sim::SdkCall call(kGetDeviceInfo, {sim::Arg(handle), sim::Arg(deviceInfo)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = GetDeviceInfo(handle, deviceInfo);
    return call.Finish(status, {sim::Output(1, deviceInfo, deviceInfo != nullptr ? sizeof *deviceInfo : 0)});
}

QX_API bool QX_CC_IsDeviceAccessible(const QX_CC_DEVICE_INFO* deviceInfo, uint32_t accessMode) {
    sim::SdkCall call(kIsDeviceAccessible, {sim::Arg(deviceInfo), sim::Arg(accessMode)},
                      {sim::Blob::Bytes(deviceInfo, sizeof *deviceInfo)});
    if (call.Scripted()) return false;  // a scripted failure answers "not accessible"
    const bool accessible = IsAccessible(deviceInfo, accessMode);
    call.Finish(QXSIM_OK);
    return accessible;
}

QX_API int32_t QX_CC_GetAllMatchInfo(void* handle, QX_MATCH_INFO_QUERY* query) {
    // The request is logged as given; the statistics record it points at is the output.
    sim::SdkCall call(kGetAllMatchInfo, {sim::Arg(handle), sim::Arg(query)},
                      {sim::Blob::Bytes(query, sizeof *query)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = GetAllMatchInfo(handle, query);
    void* record = query != nullptr ? query->info : nullptr;
    const size_t capacity = query != nullptr ? query->infoSize : 0;
    return call.Finish(status, {sim::Output(1, record, capacity)});
}

QX_EXTERN_C_END
