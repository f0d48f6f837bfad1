// Device handles: creation from a device record, opening with an access mode, closing, the
// connection query and destruction.
//
// Creating a handle looks the record up in the device registry (any device, plugged in or not):
// the transport-layer type must be equal, and then
//   - GigE types (1, 16, 64): the MAC address (header words) when the record has one, else the
//     serial number;
//   - USB3, Camera Link, CML, CXP, XOF: the serial number (not empty);
//   - any other type: the header (versions, MAC, type, device type) byte for byte.
// The first device that matches is used; none gives QXSIM_E_PARAMETER.
//
// Access modes (docs/simulator.md, "Access modes"): one privileged holder per device (exclusive or
// control), which monitors may join unless it is exclusive. An opener with a takeover mode may
// replace a holder that enabled switchover when it presents the same key; the former holder stays
// open without access.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/backend.h"
#include "core/device_record.h"
#include "core/sdk_call.h"
#include "core/sdk_log.h"
#include "core/state.h"
#include "transport/gige_network.h"

namespace {

const sim::FunctionId kCreateHandle{"QX_CC_CreateHandle", {0}};
const sim::FunctionId kCreateHandleWithoutLog{"QX_CC_CreateHandleWithoutLog", {0}};
const sim::FunctionId kDestroyHandle{"QX_CC_DestroyHandle"};
const sim::FunctionId kOpenDevice{"QX_CC_OpenDevice"};
const sim::FunctionId kOpenDeviceForUpgrade{"QX_CC_OpenDeviceForUpgrade"};
const sim::FunctionId kCloseDevice{"QX_CC_CloseDevice"};
const sim::FunctionId kIsDeviceConnected{"QX_CC_IsDeviceConnected"};
const sim::FunctionId kOpenParamsGui{"QX_CC_OpenParamsGUI"};

const char* AccessModeName(uint32_t mode) {
    switch (mode) {
        case sim::kAccessExclusive: return "exclusive";
        case sim::kAccessExclusiveTakeover: return "exclusive with takeover";
        case sim::kAccessControl: return "control";
        case sim::kAccessControlTakeover: return "control with takeover";
        case sim::kAccessControlSwitchoverEnabled: return "control with switchover enabled";
        case sim::kAccessMonitor: return "monitor";
        default: return "unknown";
    }
}

int32_t CreateHandle(void** handleOut, const QX_CC_DEVICE_INFO* deviceInfo, bool withLog, const char* function) {
    sim::SimState& state = sim::State();
    void* token = nullptr;
    std::string description;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
        if (handleOut == nullptr || deviceInfo == nullptr) return QXSIM_E_PARAMETER;
        std::shared_ptr<sim::VirtualDevice> device;
        for (const auto& candidate : state.devices) {
            if (sim::NamesDevice(*deviceInfo, candidate->record)) {
                device = candidate;
                break;
            }
        }
        if (!device) return QXSIM_E_PARAMETER;
        auto handle = std::make_shared<sim::Handle>(sim::HandleKind::kDevice, device);
        handle->sdkLog = withLog;
        token = state.handles.Add(handle);
        description = sim::Describe(device->record);
    }
    *handleOut = token;
    if (withLog) sim::SdkLogLine("%s: handle %p for %s", function, token, description.c_str());
    return QXSIM_OK;
}

// Books `handle` as a holder of its device in `mode`, or says why not. Handles that lose their
// access to a takeover are added to `displaced`. The caller holds the state mutex.
int32_t GrantAccessLocked(sim::Handle& handle, uint32_t mode, uint16_t key, std::vector<sim::HandleRef>& displaced) {
    sim::VirtualDevice& device = *handle.Device();
    sim::Handle* former = nullptr;
    const int32_t status = sim::CheckAccessLocked(device, mode, &key, &former);
    if (status != QXSIM_OK) return status;
    if (former != nullptr) {
        displaced.push_back(former->shared_from_this());
        sim::ReleaseAccessLocked(*former);
        former->access.open = true;  // still open for the caller's books, without access
        former->access.lost = true;
    }
    device.holders.push_back(&handle);
    return QXSIM_OK;
}

int32_t Open(void* token, uint32_t mode, uint16_t key, bool forUpgrade, const char* function) {
    sim::SimState& state = sim::State();
    sim::HandleRef handle;
    std::vector<sim::HandleRef> displaced;
    int32_t status = QXSIM_OK;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
        handle = state.handles.Find(token);
        if (!handle || handle->Kind() != sim::HandleKind::kDevice) return QXSIM_E_HANDLE;
        if (!sim::IsKnownAccess(mode)) {
            status = QXSIM_E_PARAMETER;
        } else if (handle->access.open) {
            status = QXSIM_E_CALL_ORDER;
        } else if (forUpgrade && sim::IsMonitorAccess(mode)) {
            status = QXSIM_E_ACCESS_DENIED;  // an upgrade writes to the device
        } else if (!handle->Device()->Reachable() || !sim::AddressReachableLocked(*handle->Device())) {
            status = QXSIM_E_NOT_CONNECTED;  // unplugged, or a GigE address off the host's subnet
        } else {
            status = GrantAccessLocked(*handle, mode, key, displaced);
            if (status == QXSIM_OK) {
                handle->access.open = true;
                handle->access.mode = mode;
                handle->access.switchoverKey = key;
                handle->access.forUpgrade = forUpgrade;
            }
        }
    }
    for (const sim::HandleRef& former : displaced) {
        former->ForEachExtension([&former](sim::HandleExtension& e) { e.OnAccessLost(*former); });
        if (former->sdkLog) sim::SdkLogLine("%s: handle %p lost its access to handle %p", function, former->Token(), token);
    }
    if (handle->sdkLog) {
        if (status == QXSIM_OK) {
            sim::SdkLogLine("%s: handle %p opened %s, access mode %u (%s), key 0x%04x", function, token,
                            sim::Describe(handle->Device()->record).c_str(), mode, AccessModeName(mode), key);
        } else {
            sim::SdkLogLine("%s: handle %p, access mode %u: failed with 0x%08x", function, token, mode,
                            static_cast<uint32_t>(status));
        }
    }
    return status;
}

// The extensions' close hooks of a backend's handle (overlays cleared, a recording finished), as a
// close of a virtual device runs them.
void RunCloseHooks(void* token) {
    sim::HandleRef handle;
    if (sim::ResolveHandle(token, handle, sim::HandleKind::kGenTLDevice) != QXSIM_OK) return;
    handle->ForEachExtension([&handle](sim::HandleExtension& e) { e.OnClose(*handle); });
}

int32_t Close(void* token) {
    sim::SimState& state = sim::State();
    sim::HandleRef handle;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
        handle = state.handles.Find(token);
        if (!handle || handle->Kind() != sim::HandleKind::kDevice) return QXSIM_E_HANDLE;
        if (!sim::ReleaseAccessLocked(*handle)) return QXSIM_E_CALL_ORDER;
    }
    handle->ForEachExtension([&handle](sim::HandleExtension& e) { e.OnClose(*handle); });
    if (handle->sdkLog) sim::SdkLogLine("QX_CC_CloseDevice: handle %p closed", token);
    return QXSIM_OK;
}

int32_t Destroy(void* token) {
    sim::SimState& state = sim::State();
    sim::HandleRef handle;
    bool wasOpen = false;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
        handle = state.handles.Find(token);
        // A handle served by a backend goes the same way: its destroy hook closes the backend.
        if (!handle || (handle->Kind() != sim::HandleKind::kDevice && handle->Kind() != sim::HandleKind::kGenTLDevice)) {
            return QXSIM_E_HANDLE;
        }
        state.handles.Remove(token);
        wasOpen = sim::ReleaseAccessLocked(*handle);
    }
    sim::RunInvalidationHooks({{handle, wasOpen}});
    if (handle->sdkLog) sim::SdkLogLine("QX_CC_DestroyHandle: handle %p destroyed%s", token, wasOpen ? " (was open)" : "");
    return QXSIM_OK;
}

bool Connected(void* token) {
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialized) return false;
    const sim::HandleRef handle = state.handles.Find(token);
    if (!handle || handle->Kind() != sim::HandleKind::kDevice) return false;
    return handle->access.open && !handle->access.lost && handle->Device()->Reachable();
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_CreateHandle(void** handle, const QX_CC_DEVICE_INFO* deviceInfo) {
    sim::SdkCall call(kCreateHandle, {sim::Arg(handle), sim::Arg(deviceInfo)},
                      {sim::Blob::Bytes(deviceInfo, sizeof *deviceInfo)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = CreateHandle(handle, deviceInfo, true, "QX_CC_CreateHandle");
    return call.Finish(status, {sim::Output(0, handle, sizeof *handle)});
}

QX_API int32_t QX_CC_CreateHandleWithoutLog(void** handle, const QX_CC_DEVICE_INFO* deviceInfo) {
    sim::SdkCall call(kCreateHandleWithoutLog, {sim::Arg(handle), sim::Arg(deviceInfo)},
                      {sim::Blob::Bytes(deviceInfo, sizeof *deviceInfo)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = CreateHandle(handle, deviceInfo, false, "QX_CC_CreateHandleWithoutLog");
    return call.Finish(status, {sim::Output(0, handle, sizeof *handle)});
}

QX_API int32_t QX_CC_DestroyHandle(void* handle) {
    sim::SdkCall call(kDestroyHandle, {sim::Arg(handle)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Destroy(handle));
}

QX_API int32_t QX_CC_OpenDevice(void* handle, uint32_t accessMode, uint16_t switchoverKey) {
    sim::SdkCall call(kOpenDevice, {sim::Arg(handle), sim::Arg(accessMode), sim::Arg(switchoverKey)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->Open(accessMode));
    return call.Finish(Open(handle, accessMode, switchoverKey, false, "QX_CC_OpenDevice"));
}

QX_API int32_t QX_CC_OpenDeviceForUpgrade(void* handle, uint32_t accessMode, uint16_t switchoverKey) {
    sim::SdkCall call(kOpenDeviceForUpgrade, {sim::Arg(handle), sim::Arg(accessMode), sim::Arg(switchoverKey)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Open(handle, accessMode, switchoverKey, true, "QX_CC_OpenDeviceForUpgrade"));
}

QX_API int32_t QX_CC_CloseDevice(void* handle) {
    sim::SdkCall call(kCloseDevice, {sim::Arg(handle)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) {
        const int32_t status = backend->Close();
        if (status == QXSIM_OK) RunCloseHooks(handle);
        return call.Finish(status);
    }
    return call.Finish(Close(handle));
}

QX_API bool QX_CC_IsDeviceConnected(void* handle) {
    sim::SdkCall call(kIsDeviceConnected, {sim::Arg(handle)});
    if (call.Scripted()) return false;  // a scripted failure answers "not connected"
    if (const sim::BackendRef backend = sim::BackendOf(handle)) {
        const bool connected = backend->Connected();
        call.Finish(QXSIM_OK);
        return connected;
    }
    const bool connected = Connected(handle);
    call.Finish(QXSIM_OK);
    return connected;
}

QX_API int32_t QX_CC_OpenParamsGUI(void* handle) {
    sim::SdkCall call(kOpenParamsGui, {sim::Arg(handle)});
    if (call.Scripted()) return call.ScriptedStatus();
    sim::HandleRef resolved;
    int32_t status = sim::ResolveHandle(handle, resolved);
    if (status == QXSIM_OK) status = QXSIM_E_NOT_SUPPORTED;  // no windows in the virtual SDK
    return call.Finish(status);
}

QX_EXTERN_C_END
