// Control functions that show tests what the feature nodes changed inside a device: pending
// software triggers and the device events whose notification is on.
#include <memory>
#include <mutex>

#include "QuorixSimControl.h"
#include "core/state.h"

QXSIM_API int QXSIM_GetPendingTriggers(int index) {
    sim::SimState& state = sim::State();
    std::shared_ptr<sim::VirtualDevice> device;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        device = state.DeviceAtLocked(index);
    }
    if (!device) return -1;
    // The trigger mutex is never taken while the state mutex is held.
    std::lock_guard<std::mutex> lock(device->triggerMutex);
    return static_cast<int>(device->pendingTriggers);
}

QXSIM_API int QXSIM_IsEventNotified(int index, const char* eventName) {
    if (eventName == nullptr) return -1;
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const std::shared_ptr<sim::VirtualDevice> device = state.DeviceAtLocked(index);
    if (!device) return -1;
    return device->notifiedEvents.count(eventName) != 0 ? 1 : 0;
}
