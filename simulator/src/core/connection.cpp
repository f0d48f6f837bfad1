#include "core/connection.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "core/state.h"

namespace sim {

bool SetDeviceConnected(const std::shared_ptr<VirtualDevice>& device, bool connected) {
    if (!device) return false;
    SimState& state = State();
    std::vector<HandleRef> holders;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (device->connected.exchange(connected) == connected) return false;  // nobody to tell
        for (Handle* holder : device->holders) holders.push_back(holder->shared_from_this());
    }
    for (const HandleRef& handle : holders) {
        handle->ForEachExtension([&](HandleExtension& e) { e.OnConnectionChanged(*handle, connected); });
    }
    return true;
}

void UnplugItself(const std::shared_ptr<VirtualDevice>& device) {
    if (!device) return;
    uint32_t delayMs = 0;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        delayMs = device->settings.reconnectAfterMs;
    }
    if (!SetDeviceConnected(device, false) || delayMs == 0) return;
    // Only the device is kept: a device taken out of the registry in the meantime is plugged in
    // as a removed device, which nobody can reach any more.
    std::thread([device, delayMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        if (!device->connected.load()) SetDeviceConnected(device, true);
    }).detach();
}

}  // namespace sim
