// GigE network configuration: re-addressing a device and its IP configuration method, the network
// transfer mode and statistics, the SDK-wide discovery settings, the recommended packet size, the
// stream's transmission type and the multicast status of a device named by its record. The rules
// are the addressing model's (transport/gige_network.h); docs/simulator.md, "GigE addressing".
#include <mutex>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "acquisition/stream_statistics.h"
#include "core/device_record.h"
#include "core/sdk_call.h"
#include "core/sdk_log.h"
#include "core/state.h"
#include "transport/gige_network.h"
#include "transport/gige_stream.h"

namespace {

// Each exported function records its call in an SdkCall, returns early if the call is scripted,
// and otherwise passes the result of a helper through Finish. Most helpers first resolve the token
// to a GigE device handle at the access level they need, then check their arguments, and only then
// touch anything. Device state is reached through the functions ending in Locked, called with the
// State mutex held, while the transfer mode and the statistics belong to the handle. The discovery
// settings have no handle, and the multicast query finds its device by comparing records, so these
// check initialization themselves.
const sim::FunctionId kForceIpEx("QX_GIGE_ForceIpEx", {});
const sim::FunctionId kSetIpConfig("QX_GIGE_SetIpConfig", {});
const sim::FunctionId kSetNetTransMode("QX_GIGE_SetNetTransMode", {});
const sim::FunctionId kGetNetTransInfo("QX_GIGE_GetNetTransInfo", {1});
const sim::FunctionId kSetDiscoveryMode("QX_GIGE_SetDiscoveryMode", {});
const sim::FunctionId kSetEnumDevTimeout("QX_GIGE_SetEnumDevTimeout", {});
const sim::FunctionId kGetOptimalPacketSize("QX_CC_GetOptimalPacketSize", {});
const sim::FunctionId kSetTransmissionType("QX_GIGE_SetTransmissionType", {});
const sim::FunctionId kGetMulticastStatus("QX_GIGE_GetMulticastStatus", {1});

bool Initialized() { return sim::Locked(&sim::SimState::initialized); }

int32_t ForceIp(void* token, uint32_t ip, uint32_t mask, uint32_t gateway) {
    sim::HandleRef handle;
    // Asks for kHandle, where SetIpConfig asks for kControl, so the two ways of changing the
    // addressing do not share one access requirement.
    int32_t status = sim::ResolveGigEHandle(token, handle, sim::GigEAccess::kHandle);
    if (status != QXSIM_OK) return status;
    // The three values are checked together before the lock is taken, so a refused combination
    // leaves the device's addressing untouched.
    status = sim::CheckIpConfig(ip, mask, gateway);
    if (status != QXSIM_OK) return status;
    {
        // The inner block ends the lock before the log line is written, so logging does not hold
        // up other users of the State mutex.
        std::lock_guard<std::mutex> lock(sim::State().mutex);
        sim::ForceIpLocked(*handle->Device(), ip, mask, gateway);
    }
    if (handle->sdkLog) {
        sim::SdkLogLine("QX_GIGE_ForceIpEx: handle %p forced %s/%s gateway %s", token, sim::DottedIp(ip).c_str(),
                        sim::DottedIp(mask).c_str(), sim::DottedIp(gateway).c_str());
    }
    return QXSIM_OK;
}

int32_t SetIpConfig(void* token, uint32_t methods) {
    sim::HandleRef handle;
    const int32_t status = sim::ResolveGigEHandle(token, handle, sim::GigEAccess::kControl);
    if (status != QXSIM_OK) return status;
    // Held until the function returns, so the call below both judges and applies the methods under
    // the lock.
    std::lock_guard<std::mutex> lock(sim::State().mutex);
    return sim::SetIpConfigLocked(*handle->Device(), methods);
}

int32_t SetNetTransMode(void* token, uint32_t mode) {
    sim::HandleRef handle;
    const int32_t status = sim::ResolveGigEHandle(token, handle, sim::GigEAccess::kHandle);
    if (status != QXSIM_OK) return status;
    // Only 0 and 1 pass; 2 gives QXSIM_E_PARAMETER. A bad handle is reported first, whatever the
    // mode.
    if (mode > 1) return QXSIM_E_PARAMETER;
    // Kept with the handle, not the device, so the setting does not reach another handle to the
    // same device.
    handle->Extension<sim::GigELinkSettings>().netTransMode = mode;
    return QXSIM_OK;
}

int32_t GetNetTransInfo(void* token, QX_NETTRANS_INFO* info) {
    sim::HandleRef handle;
    const int32_t status = sim::ResolveGigEHandle(token, handle, sim::GigEAccess::kHandle);
    if (status != QXSIM_OK) return status;
    if (info == nullptr) return QXSIM_E_PARAMETER;
    // These are this handle's own counters. Each is loaded separately, so while a stream runs the
    // figures can come from slightly different moments and need not add up exactly.
    const sim::StreamStatistics& stats = sim::StatisticsOf(*handle);
    *info = QX_NETTRANS_INFO{};
    info->receiveDataSize = static_cast<int64_t>(stats.bytesReceived.load());
    info->throwFrameCount = static_cast<int32_t>(stats.framesLost.load());
    info->netRecvFrameCount = static_cast<uint32_t>(stats.framesReceived.load());
    info->requestResendPacketCount = static_cast<int64_t>(stats.resendRequested.load());
    info->resendPacketCount = static_cast<int64_t>(stats.packetsResent.load());
    return QXSIM_OK;
}

int32_t OptimalPacketSize(void* token) {
    sim::HandleRef handle;
    const int32_t status = sim::ResolveGigEHandle(token, handle, sim::GigEAccess::kOpen);
    if (status != QXSIM_OK) return status;
    std::lock_guard<std::mutex> lock(sim::State().mutex);
    // The packet size is itself the return value, in the place where the other helpers return a
    // status, so Finish receives a size here on success and the caller must tell it from an error
    // code.
    return sim::OptimalPacketSizeLocked(*handle->Device());
}

int32_t SetTransmissionType(void* token, const QX_TRANSMISSION_TYPE* type) {
    sim::HandleRef handle;
    const int32_t status = sim::ResolveGigEHandle(token, handle, sim::GigEAccess::kControl);
    if (status != QXSIM_OK) return status;
    if (type == nullptr) return QXSIM_E_PARAMETER;
    sim::VirtualDevice& device = *handle->Device();
    if (device.grabbing) return QXSIM_E_CALL_ORDER;  // the stream's destination is fixed while it runs
    // Called for its effect, the result being unused. It must come before the change below, so
    // that the hook is in place by the time a multicast stream can exist.
    handle->Extension<sim::GigELinkSettings>();  // so that its close hook hands a multicast stream back
    std::lock_guard<std::mutex> lock(sim::State().mutex);
    return sim::SetTransmissionLocked(device, token, *type);
}

int32_t GetMulticastStatus(const QX_CC_DEVICE_INFO* record, bool* multicast) {
    sim::SimState& state = sim::State();
    // Held for the whole search, so the device list and the device found stay stable against other
    // holders of this mutex. With the lock already taken, the initialized flag is read directly
    // instead of through Initialized().
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
    if (record == nullptr || multicast == nullptr) return QXSIM_E_PARAMETER;
    // The record's layer type decides this before any device is compared, so a record of another
    // layout gives QXSIM_E_NOT_SUPPORTED even if no device matches it.
    if (sim::LayoutOf(record->transportLayerType) != sim::RecordLayout::kGigE) return QXSIM_E_NOT_SUPPORTED;
    for (const auto& device : state.devices) {
        // The first match settles the answer: if that device is unreachable the result is
        // QXSIM_E_NOT_CONNECTED, and later devices are not tried. In that case the caller's flag
        // is not written.
        if (!sim::NamesDevice(*record, device->record)) continue;
        if (!device->Reachable()) return QXSIM_E_NOT_CONNECTED;
        *multicast = sim::MulticastLocked(*device);
        return QXSIM_OK;
    }
    return QXSIM_E_PARAMETER;  // no such device
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_GIGE_ForceIpEx(void* handle, uint32_t ip, uint32_t subNetMask, uint32_t defaultGateWay) {
    sim::SdkCall call(kForceIpEx, {sim::Arg(handle), sim::Arg(ip), sim::Arg(subNetMask), sim::Arg(defaultGateWay)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(ForceIp(handle, ip, subNetMask, defaultGateWay));
}

QX_API int32_t QX_GIGE_SetIpConfig(void* handle, uint32_t ipConfigType) {
    sim::SdkCall call(kSetIpConfig, {sim::Arg(handle), sim::Arg(ipConfigType)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SetIpConfig(handle, ipConfigType));
}

QX_API int32_t QX_GIGE_SetNetTransMode(void* handle, uint32_t mode) {
    sim::SdkCall call(kSetNetTransMode, {sim::Arg(handle), sim::Arg(mode)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SetNetTransMode(handle, mode));
}

QX_API int32_t QX_GIGE_GetNetTransInfo(void* handle, QX_NETTRANS_INFO* info) {
    sim::SdkCall call(kGetNetTransInfo, {sim::Arg(handle), sim::Arg(info)});
    if (call.Scripted()) return call.ScriptedStatus();
    // The record goes to Finish on failure too; GetNetTransInfo writes it only once its checks
    // have passed, so after an error it still holds what the caller put there.
    return call.Finish(GetNetTransInfo(handle, info), {sim::Output(1, info, sizeof *info)});
}

QX_API int32_t QX_GIGE_SetDiscoveryMode(uint32_t mode) {
    sim::SdkCall call(kSetDiscoveryMode, {sim::Arg(mode)});
    if (call.Scripted()) return call.ScriptedStatus();
    // With no handle to resolve, initialization is the one check made here. Before it the mode is
    // not passed on at all; after it, the range is for sim::SetDiscoveryMode to judge.
    return call.Finish(Initialized() ? sim::SetDiscoveryMode(mode) : QXSIM_E_NOT_INITIALIZED);
}

QX_API int32_t QX_GIGE_SetEnumDevTimeout(uint32_t timeoutMs) {
    sim::SdkCall call(kSetEnumDevTimeout, {sim::Arg(timeoutMs)});
    if (call.Scripted()) return call.ScriptedStatus();
    // As with the discovery mode, a timeout given before initialization is dropped, not kept for
    // later.
    return call.Finish(Initialized() ? sim::SetEnumTimeout(timeoutMs) : QXSIM_E_NOT_INITIALIZED);
}

QX_API int32_t QX_CC_GetOptimalPacketSize(void* handle) {
    sim::SdkCall call(kGetOptimalPacketSize, {sim::Arg(handle)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(OptimalPacketSize(handle));
}

QX_API int32_t QX_GIGE_SetTransmissionType(void* handle, const QX_TRANSMISSION_TYPE* transmission) {
    // The record's bytes are captured when the call opens, before SetTransmissionType can refuse
    // it, so a scripted or refused call has its input recorded as well.
    sim::SdkCall call(kSetTransmissionType, {sim::Arg(handle), sim::Arg(transmission)},
                      {sim::Blob::Bytes(transmission, sizeof(*transmission))});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SetTransmissionType(handle, transmission));
}

QX_API int32_t QX_GIGE_GetMulticastStatus(const QX_CC_DEVICE_INFO* deviceInfo, bool* multicast) {
    sim::SdkCall call(kGetMulticastStatus, {sim::Arg(deviceInfo), sim::Arg(multicast)},
                      {sim::Blob::Bytes(deviceInfo, sizeof(*deviceInfo))});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(GetMulticastStatus(deviceInfo, multicast), {sim::Output(1, multicast, sizeof *multicast)});
}

QX_EXTERN_C_END
