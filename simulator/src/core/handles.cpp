/*
 * Maps the opaque tokens callers hold to shared handle objects and decides who may have a device
 * open. A token enters through a Resolve function, which looks it up under the state mutex and
 * returns a shared reference, so the object survives a removal by another thread while the call
 * still uses it. Access is recorded twice, in the handle's access and in its device's list of raw
 * holder pointers, and ReleaseAccessLocked clears both. The registry and the Locked functions rely
 * on the caller's lock, while the invalidation hooks run without it.
 */
#include "core/handles.h"

#include <algorithm>
#include <atomic>

#include "QuorixSimStatus.h"
#include "core/state.h"

namespace sim {

// The number indexes the extension vector of a handle, so it counts up from 0 without gaps. It is
// atomic because two extension types may be first used on different threads.
int NewExtensionSlot() {
    static std::atomic<int> next{0};
    return next.fetch_add(1);
}

Handle::Handle(HandleKind kind, std::shared_ptr<VirtualDevice> device) : kind_(kind), device_(std::move(device)) {}

namespace {

// Tokens look like the heap pointers a real SDK hands out, 16-byte aligned and never reused.
constexpr uintptr_t kTokenBase = 0x0000515800000000ull;
constexpr uintptr_t kTokenStep = 0x10;

}  // namespace

void* HandleRegistry::Add(const HandleRef& handle) {
    // Counting first makes the first token 0x515800000010. RemoveAll leaves the count alone, so
    // tokens stay unique across a reset.
    ++issued_;
    handle->token_ = reinterpret_cast<void*>(kTokenBase + issued_ * kTokenStep);
    handles_.push_back(handle);
    return handle->token_;
}

HandleRef HandleRegistry::Find(const void* token) const {
    if (token == nullptr) return nullptr;
    for (const HandleRef& handle : handles_) {
        if (handle->token_ == token) return handle;
    }
    return nullptr;
}

HandleRef HandleRegistry::Remove(const void* token) {
    auto it = std::find_if(handles_.begin(), handles_.end(), [token](const HandleRef& h) { return h->token_ == token; });
    if (it == handles_.end()) return nullptr;
    // Copied before the erase, so the caller receives a live handle whose hooks it can still run.
    HandleRef handle = *it;
    handles_.erase(it);
    return handle;
}

std::vector<HandleRef> HandleRegistry::RemoveAll() {
    std::vector<HandleRef> all;
    all.swap(handles_);
    return all;
}

int32_t ResolveHandle(const void* token, HandleRef& out, HandleKind kind) {
    SimState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
    HandleRef handle = state.handles.Find(token);
    if (!handle || handle->Kind() != kind) return QXSIM_E_HANDLE;
    out = std::move(handle);
    return QXSIM_OK;
}

int32_t ResolveCameraHandle(const void* token, HandleRef& out) {
    const int32_t status = ResolveHandle(token, out, HandleKind::kDevice);
    // The first call has released the mutex by now, so the second can lock it again. Errors other
    // than a wrong handle are final.
    return status == QXSIM_E_HANDLE ? ResolveHandle(token, out, HandleKind::kGenTLDevice) : status;
}

int32_t ResolveOpenDevice(const void* token, HandleRef& out) {
    SimState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
    HandleRef handle = state.handles.Find(token);
    if (!handle || handle->Kind() != HandleKind::kDevice) return QXSIM_E_HANDLE;
    // A handle that lost its access is still open, so the open check cannot stand in for the lost
    // check. The loss is reported even if the device is also unplugged.
    if (!handle->access.open) return QXSIM_E_CALL_ORDER;
    if (handle->access.lost) return QXSIM_E_ACCESS_DENIED;
    if (!handle->Device() || !handle->Device()->Reachable()) return QXSIM_E_NOT_CONNECTED;
    out = std::move(handle);
    return QXSIM_OK;
}

bool ReleaseAccessLocked(Handle& handle) {
    const bool wasOpen = handle.access.open;
    if (handle.Device()) {
        auto& holders = handle.Device()->holders;
        // Holders are raw pointers that CheckAccessLocked dereferences; one left here would dangle
        // once the handle is freed.
        holders.erase(std::remove(holders.begin(), holders.end(), &handle), holders.end());
    }
    handle.access = DeviceAccess{};
    return wasOpen;
}

// Only decides: the caller must release the displaced holder itself. With a mode 5 holder whose
// key is 7, a mode 4 request with key 7 succeeds and reports that holder, while key 8, or mode 3
// with any key, gets QXSIM_E_BUSY.
int32_t CheckAccessLocked(const VirtualDevice& device, uint32_t mode, const uint16_t* key, Handle** displaced) {
    if (displaced != nullptr) *displaced = nullptr;
    Handle* privileged = nullptr;  // at most one exclusive or control holder
    bool privilegedElsewhere = false;
    bool exclusiveElsewhere = false;
    bool monitors = false;
    for (Handle* holder : device.holders) {
        if (IsMonitorAccess(holder->access.mode)) {
            monitors = true;
        } else {
            privileged = holder;
        }
    }
    const uint32_t foreign = device.settings.foreignAccess;
    if (IsMonitorAccess(foreign)) {
        monitors = true;
    } else if (foreign != 0) {
        privilegedElsewhere = true;
        exclusiveElsewhere = IsExclusiveAccess(foreign);
    }
    if (IsMonitorAccess(mode)) {
        if (exclusiveElsewhere || (privileged != nullptr && IsExclusiveAccess(privileged->access.mode))) {
            return QXSIM_E_BUSY;
        }
        return QXSIM_OK;
    }
    if (privilegedElsewhere) return QXSIM_E_BUSY;
    // Tested before any takeover, so mode 2 fails while a monitor is present, even with the right
    // key.
    if (IsExclusiveAccess(mode) && monitors) return QXSIM_E_BUSY;
    if (privileged == nullptr) return QXSIM_OK;
    const bool mayTakeOver = IsTakeoverAccess(mode) &&
                             privileged->access.mode == kAccessControlSwitchoverEnabled &&
                             (key == nullptr || privileged->access.switchoverKey == *key);
    if (!mayTakeOver) return QXSIM_E_BUSY;
    if (displaced != nullptr) *displaced = privileged;
    return QXSIM_OK;
}

void RunInvalidationHooks(const std::vector<std::pair<HandleRef, bool>>& invalidated) {
    for (const auto& entry : invalidated) {
        Handle& handle = *entry.first;
        // Every extension sees the close before the first one sees the destroy. The reference in
        // the entry keeps the handle alive throughout.
        if (entry.second) handle.ForEachExtension([&handle](HandleExtension& e) { e.OnClose(handle); });
        handle.ForEachExtension([&handle](HandleExtension& e) { e.OnDestroy(handle); });
    }
}

}  // namespace sim
