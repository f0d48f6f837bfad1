#include "core/connection.h"

#include <mutex>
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

}  // namespace sim
