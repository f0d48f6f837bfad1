// Handles: what QX_CC_CreateHandle (and later the interface and GenTL creators) hand out.
//
// The value a caller holds is an opaque token, never the address of the object: the state keeps a
// registry from token to object, so an unknown or destroyed handle is recognised without touching
// memory, and a token is never reused within the process (a stale handle cannot reach a newer
// object that happens to live at the same address).
//
// Per-handle subsystems (acquisition, callbacks, feature nodes, ...) keep their state in handle
// extensions: a class derived from HandleExtension, created on first use by Handle::Extension<T>()
// and destroyed with the handle. Its hooks tell it when the device closes, when the handle is
// destroyed, and when the device is unplugged or the handle loses its access to a takeover.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/devices.h"

namespace sim {

class Handle;

class HandleExtension {
public:
    virtual ~HandleExtension() = default;

    // The hooks run on the thread of the SDK call that causes them, without the state mutex held,
    // possibly on an SDK thread of this very handle (a close from inside a callback): a hook must
    // not wait for its own thread.

    // The device was closed (also right before OnDestroy when a destroyed handle was open).
    virtual void OnClose(Handle& handle) {}
    // The handle was invalidated (QX_CC_DestroyHandle, QX_CC_Finalize, QXSIM_Reset). When this
    // returns, no callback of the handle may run any more.
    virtual void OnDestroy(Handle& handle) {}
    // The device of an open handle was unplugged (false) or plugged in again (true).
    virtual void OnConnectionChanged(Handle& handle, bool connected) {}
    // Another handle took the device over (switchover); the handle stays open without access.
    virtual void OnAccessLost(Handle& handle) {}
};

// A fresh slot number per extension type (see Handle::Extension).
int NewExtensionSlot();
template <class T>
int ExtensionSlotOf() {
    static const int slot = NewExtensionSlot();
    return slot;
}

enum class HandleKind : uint8_t { kDevice, kInterface, kGenTLInterface, kGenTLDevice };

// Access modes of QX_CC_OpenDevice and QX_CC_OpenDeviceForUpgrade; docs/simulator.md explains them.
enum AccessMode : uint32_t {
    kAccessExclusive = 1,                 // sole access, no monitors either
    kAccessExclusiveTakeover = 2,         // exclusive, may take over a holder that enabled switchover
    kAccessControl = 3,                   // read/write control; monitors may coexist
    kAccessControlTakeover = 4,           // control, may take over a holder that enabled switchover
    kAccessControlSwitchoverEnabled = 5,  // control, and lets a later opener with the key take over
    kAccessMonitor = 6,                   // read-only, coexists with control holders and monitors
};

inline bool IsKnownAccess(uint32_t mode) { return mode >= kAccessExclusive && mode <= kAccessMonitor; }
inline bool IsMonitorAccess(uint32_t mode) { return mode == kAccessMonitor; }
inline bool IsExclusiveAccess(uint32_t mode) { return mode == kAccessExclusive || mode == kAccessExclusiveTakeover; }
inline bool IsTakeoverAccess(uint32_t mode) { return mode == kAccessExclusiveTakeover || mode == kAccessControlTakeover; }

// How a handle has its device open; guarded by the state mutex.
struct DeviceAccess {
    bool open = false;
    uint32_t mode = 0;
    uint16_t switchoverKey = 0;
    bool forUpgrade = false;  // opened by QX_CC_OpenDeviceForUpgrade
    bool lost = false;        // taken over by another handle: still open, no access
};

class Handle : public std::enable_shared_from_this<Handle> {
public:
    Handle(HandleKind kind, std::shared_ptr<VirtualDevice> device);

    void* Token() const { return token_; }
    HandleKind Kind() const { return kind_; }
    // The device the handle was made for; null for handles without one (interfaces).
    const std::shared_ptr<VirtualDevice>& Device() const { return device_; }

    DeviceAccess access;  // guarded by the state mutex
    bool sdkLog = true;   // false for handles made by QX_CC_CreateHandleWithoutLog: no log lines

    // The extension of type T, created on first use (T must be default-constructible).
    template <class T>
    T& Extension() {
        const size_t slot = static_cast<size_t>(ExtensionSlotOf<T>());
        std::lock_guard<std::mutex> lock(extensionMutex_);
        if (extensions_.size() <= slot) extensions_.resize(slot + 1);
        if (!extensions_[slot]) extensions_[slot] = std::make_unique<T>();
        return static_cast<T&>(*extensions_[slot]);
    }

    // The extension of type T if it was created, else null.
    template <class T>
    T* FindExtension() {
        const size_t slot = static_cast<size_t>(ExtensionSlotOf<T>());
        std::lock_guard<std::mutex> lock(extensionMutex_);
        return slot < extensions_.size() ? static_cast<T*>(extensions_[slot].get()) : nullptr;
    }

    // Runs `hook` on every extension created so far (outside the extension mutex).
    template <class Hook>
    void ForEachExtension(Hook hook) {
        std::vector<HandleExtension*> present;
        {
            std::lock_guard<std::mutex> lock(extensionMutex_);
            for (auto& extension : extensions_) {
                if (extension) present.push_back(extension.get());
            }
        }
        for (HandleExtension* extension : present) hook(*extension);
    }

private:
    friend class HandleRegistry;

    void* token_ = nullptr;
    HandleKind kind_;
    std::shared_ptr<VirtualDevice> device_;
    std::mutex extensionMutex_;
    std::vector<std::unique_ptr<HandleExtension>> extensions_;
};

using HandleRef = std::shared_ptr<Handle>;

// Token to handle, guarded by the state mutex (every member expects the caller to hold it).
class HandleRegistry {
public:
    void* Add(const HandleRef& handle);
    HandleRef Find(const void* token) const;
    HandleRef Remove(const void* token);
    std::vector<HandleRef> RemoveAll();
    size_t Size() const { return handles_.size(); }

private:
    std::vector<HandleRef> handles_;  // few handles: a linear search beats hashing
    uint64_t issued_ = 0;             // tokens made so far in the process
};

// ---- Entry checks shared by the SDK functions ------------------------------------------------

// A device handle of an initialised SDK: QXSIM_E_NOT_INITIALIZED, QXSIM_E_HANDLE (null, unknown,
// destroyed or another kind), or QXSIM_OK with `out` set. Takes the state mutex itself.
int32_t ResolveHandle(const void* token, HandleRef& out, HandleKind kind = HandleKind::kDevice);
// As ResolveHandle, and the device must be open with access (QXSIM_E_CALL_ORDER when closed,
// QXSIM_E_ACCESS_DENIED after a takeover) and reachable (QXSIM_E_NOT_CONNECTED).
int32_t ResolveOpenDevice(const void* token, HandleRef& out);
// As ResolveHandle for the functions that work on a camera's images: a device handle of the virtual
// SDK or a camera handle made from a GenTL producer.
int32_t ResolveCameraHandle(const void* token, HandleRef& out);

// ---- Lifecycle helpers ------------------------------------------------------------------------

// Closes `handle` in the books: takes it out of its device's holders and clears its access. The
// caller holds the state mutex and runs the close hooks afterwards. Returns whether it was open.
bool ReleaseAccessLocked(Handle& handle);

// Whether `mode` can be granted on `device` now (QXSIM_OK) or not (QXSIM_E_BUSY), by the rules of
// docs/simulator.md, "Access modes": one privileged holder (exclusive or control), which monitors
// may join unless it is exclusive. A takeover mode may replace a holder that enabled switchover with
// the same key (any key when `key` is null); that holder is set in `displaced` (when not null).
// Another process's hold (DeviceSettings::foreignAccess) counts as a holder no takeover replaces.
// The caller holds the state mutex.
int32_t CheckAccessLocked(const VirtualDevice& device, uint32_t mode, const uint16_t* key, Handle** displaced);

// Runs the close (when `wasOpen`) and destroy hooks of handles that were invalidated.
void RunInvalidationHooks(const std::vector<std::pair<HandleRef, bool>>& invalidated);

}  // namespace sim
