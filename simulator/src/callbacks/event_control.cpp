// The control functions that make a device raise an event or an exception (QuorixSimControl.h).
// They run on the caller's thread (a test, a Java thread), so what they raise goes to the event
// thread of each handle that has the device open.
#include <memory>
#include <mutex>
#include <vector>

#include "QuorixSimControl.h"
#include "callbacks/delivery.h"
#include "core/state.h"

namespace {

// The handles that have device `index` open and reach it, or false for an unknown index.
bool OpenHandlesOf(int index, std::vector<sim::HandleRef>& out) {
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const std::shared_ptr<sim::VirtualDevice> device = state.DeviceAtLocked(index);
    if (!device) return false;
    if (!device->Reachable()) return true;  // an unplugged device raises nothing
    for (sim::Handle* holder : device->holders) out.push_back(holder->shared_from_this());
    return true;
}

}  // namespace

QXSIM_API int QXSIM_RaiseDeviceEvent(int deviceIndex, const char* eventName, uint16_t eventId, uint16_t streamChannel,
                                     uint64_t blockId, uint64_t timestamp, const void* data, uint32_t dataSize) {
    if (eventName == nullptr) return -1;
    std::vector<sim::HandleRef> handles;
    if (!OpenHandlesOf(deviceIndex, handles)) return -1;
    int queued = 0;
    for (const sim::HandleRef& handle : handles) {
        if (sim::PostDeviceEvent(*handle, eventName, eventId, streamChannel, blockId, timestamp, data, dataSize)) ++queued;
    }
    return queued;
}

QXSIM_API int QXSIM_RaiseException(int deviceIndex, uint32_t messageType) {
    std::vector<sim::HandleRef> handles;
    if (!OpenHandlesOf(deviceIndex, handles)) return -1;
    int queued = 0;
    for (const sim::HandleRef& handle : handles) {
        if (sim::PostException(*handle, messageType)) ++queued;
    }
    return queued;
}
