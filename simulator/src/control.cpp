// The control interface (QuorixSimControl.h): what tests use to script the SDK, shape its devices
// and read back what it was handed. Every function is safe to call from any thread.
#include "QuorixSimControl.h"

#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "QuorixSimStatus.h"
#include "core/call_log.h"
#include "core/connection.h"
#include "core/function_registry.h"
#include "core/scripts.h"
#include "core/sdk_log.h"
#include "core/state.h"

namespace {

// A function name of the call log's queries: null means every function (index -1), a name no
// family registered means none (-2).
int QueryFunction(const char* function) {
    if (function == nullptr) return -1;
    const int index = sim::FindFunction(function);
    return index < 0 ? -2 : index;
}

// The open handles of `device`, for their connection hooks; the caller holds the state mutex.
void CollectHolders(const sim::VirtualDevice& device, std::vector<sim::HandleRef>& out) {
    // The list of holders has raw pointers; the references taken here keep the handles alive once
    // the mutex is released, when their hooks run.
    for (sim::Handle* holder : device.holders) out.push_back(holder->shared_from_this());
}

// Runs the hook of each extension on each handle. Call it after the state mutex is released, with
// references taken while it was held, so that a hook may lock the mutex itself.
void NotifyConnection(const std::vector<sim::HandleRef>& handles, bool connected) {
    for (const sim::HandleRef& handle : handles) {
        handle->ForEachExtension([&](sim::HandleExtension& e) { e.OnConnectionChanged(*handle, connected); });
    }
}

}  // namespace

// Puts the SDK back to its configured start: the state changes in one locked step, the hooks of
// the old handles follow without the lock, and the scripts and the call log are emptied last, so
// that calls logged while the hooks ran go as well.
QXSIM_API void QXSIM_Reset(void) {
    sim::SimState& state = sim::State();
    std::vector<std::pair<sim::HandleRef, bool>> invalidated;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        invalidated = state.InvalidateAllHandlesLocked();
        state.initialized = false;
        state.RebuildFromConfigurationLocked();
    }
    sim::RunInvalidationHooks(invalidated);
    sim::RunResetHooks();
    sim::CloseSdkLog();
    sim::ScriptQueue().Clear();
    sim::Calls().Clear();
    // A reset turns recording on even when QXSIM_SetRecording had turned it off.
    sim::Calls().SetRecording(true);
}

QXSIM_API int QXSIM_ScriptStatus(const char* function, int32_t status, int count) {
    sim::State();
    return sim::ScriptQueue().QueueStatus(sim::FindFunction(function), status, count) ? 0 : -1;
}

QXSIM_API int QXSIM_ScriptOutput(const char* function, int argIndex, const void* bytes, size_t length) {
    sim::State();
    return sim::ScriptQueue().QueueOutput(sim::FindFunction(function), argIndex, bytes, length) ? 0 : -1;
}

QXSIM_API void QXSIM_ClearScripts(void) {
    sim::State();
    sim::ScriptQueue().Clear();
}

QXSIM_API void QXSIM_SetSDKVersion(uint32_t version) {
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.sdkVersion = version;
}

QXSIM_API void QXSIM_SetEnumerateTls(int32_t value) {
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.enumerateTls = value;
}

QXSIM_API void QXSIM_ClearDevices(void) {
    sim::SimState& state = sim::State();
    std::vector<sim::HandleRef> unplugged;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        for (const auto& device : state.devices) {
            // A device already out of reach is left out, so its handles are not told of a
            // disconnect here.
            if (device->Reachable()) CollectHolders(*device, unplugged);
            // A shared device can outlive its place in the list; the flag tells whoever still
            // holds it that it is gone.
            device->removed = true;
        }
        state.devices.clear();
    }
    NotifyConnection(unplugged, false);
}

QXSIM_API int QXSIM_AddDevice(const QX_CC_DEVICE_INFO* info) {
    if (info == nullptr) return -1;
    sim::DeviceTemplate tmpl;
    std::memcpy(&tmpl.record, info, sizeof tmpl.record);
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.devices.push_back(std::make_shared<sim::VirtualDevice>(tmpl));
    // The index is the place in the list: after a clear the first device added gets 0, the second
    // 1.
    return static_cast<int>(state.devices.size()) - 1;
}

QXSIM_API int QXSIM_GetDeviceCount(void) {
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return static_cast<int>(state.devices.size());
}

QXSIM_API int QXSIM_GetDevice(int index, QX_CC_DEVICE_INFO* info) {
    if (info == nullptr) return -1;
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const std::shared_ptr<sim::VirtualDevice> device = state.DeviceAtLocked(index);
    if (!device) return -1;
    // Copied under the mutex, so that a thread changing the record under the same mutex cannot be
    // seen half done.
    std::memcpy(info, &device->record, sizeof *info);
    return 0;
}

QXSIM_API int QXSIM_SetDeviceConnected(int index, int connected) {
    sim::SimState& state = sim::State();
    std::shared_ptr<sim::VirtualDevice> device;
    {
        // The lock covers just the look-up; the shared pointer keeps the device alive while
        // SetDeviceConnected runs without this lock.
        std::lock_guard<std::mutex> lock(state.mutex);
        device = state.DeviceAtLocked(index);
    }
    if (!device) return -1;
    sim::SetDeviceConnected(device, connected != 0);
    return 0;
}

QXSIM_API void QXSIM_SetRecording(int on) { sim::Calls().SetRecording(on != 0); }

QXSIM_API void QXSIM_ClearCalls(void) { sim::Calls().Clear(); }

QXSIM_API int QXSIM_GetCallCount(const char* function) {
    const int index = QueryFunction(function);
    // The -2 has to be caught here: Count takes a negative index as all functions, so an unknown
    // name would otherwise return the size of the whole log.
    return index == -2 ? 0 : sim::Calls().Count(index);
}

QXSIM_API const char* QXSIM_GetCallName(int sequence) { return sim::Calls().Name(sequence); }

QXSIM_API int QXSIM_GetCallArgs(const char* function, int index, int64_t* args, int capacity) {
    const int fn = QueryFunction(function);
    if (fn == -2) return -1;
    return sim::Calls().Args(fn, index, args, capacity);
}

QXSIM_API int64_t QXSIM_GetCallBlob(const char* function, int index, int blobIndex, void* out, size_t capacity) {
    const int fn = QueryFunction(function);
    if (fn == -2) return -1;
    // A null out or a capacity of 0 returns the length alone, so a caller can size its buffer
    // first.
    return sim::Calls().BlobOf(fn, index, blobIndex, out, capacity);
}
