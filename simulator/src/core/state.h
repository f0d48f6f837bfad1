// The simulator's process-wide state, guarded by one mutex.
//
// SDK functions take the mutex for their bookkeeping only and never call out (callbacks, hooks,
// the Java VM) while they hold it, so an SDK thread that calls back into the SDK cannot deadlock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/devices.h"
#include "core/handles.h"

namespace sim {

constexpr uint32_t kDefaultSdkVersion = 0x03020105;  // 3.2.1.5
// The transport layers the SDK serves: GigE, USB3, Camera Link, virtual GigE and USB3, GenTL
// GigE, CML, CXP and XOF.
constexpr int32_t kDefaultEnumerateTls =
    static_cast<int32_t>(QX_GIGE_DEVICE | QX_USB_DEVICE | QX_CAMERALINK_DEVICE | QX_VIR_GIGE_DEVICE |
                         QX_VIR_USB_DEVICE | QX_GENTL_GIGE_DEVICE | QX_GENTL_CAMERALINK_DEVICE |
                         QX_GENTL_CXP_DEVICE | QX_GENTL_XOF_DEVICE);

struct SimState {
    std::mutex mutex;

    // Everything below is guarded by `mutex`.
    bool initialized = false;
    uint32_t sdkVersion = kDefaultSdkVersion;
    int32_t enumerateTls = kDefaultEnumerateTls;
    Configuration configuration;  // as loaded, rebuilt from by QXSIM_Reset
    std::vector<std::shared_ptr<VirtualDevice>> devices;
    std::vector<std::shared_ptr<VirtualInterface>> interfaces;  // core/interfaces.h
    HandleRegistry handles;

    // Devices, interfaces, version and TLS value as the configuration gives them.
    void RebuildFromConfigurationLocked();

    // Device `index` of the registry (as the control interface numbers them), or null.
    std::shared_ptr<VirtualDevice> DeviceAtLocked(int index) const;

    // Takes every handle out of the registry and closes it in the books (QX_CC_Finalize,
    // QXSIM_Reset). Returns each handle with whether it was open, for RunInvalidationHooks once
    // the mutex is released.
    std::vector<std::pair<HandleRef, bool>> InvalidateAllHandlesLocked();
};

// The state, set up on first use: the configuration file (or the built-in devices) is read and the
// statuses of QUORIX_SIM_SCRIPT are queued. Every SDK and control function goes through here (the
// call helper does it for SDK functions), so the set-up happens before the first call does anything.
SimState& State();

// One field of the state, read under the mutex.
template <class T>
T Locked(T SimState::*field) {
    SimState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.*field;
}

// Subsystems with SDK-wide state of their own (interfaces, GenTL producers, ...) define one of these
// at namespace scope: `onFinalize` runs after QX_CC_Finalize has invalidated the handles, `onReset`
// when QXSIM_Reset has; both without the state mutex held. Either may be null.
class GlobalHooks {
public:
    GlobalHooks(void (*onFinalize)(), void (*onReset)());
};

void RunFinalizeHooks();
void RunResetHooks();

}  // namespace sim
