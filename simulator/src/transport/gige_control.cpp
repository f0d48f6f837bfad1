// Control functions of the GigE link model: scripted stream-packet loss.
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "QuorixSimControl.h"
#include "core/state.h"

// Replaces a device's list of lost stream packets with a sorted copy free of duplicates and
// restarts its packet count, so that number 1 is the next packet sent. A negative count, a null
// array with a positive count, a packet number 0 or an index without a device gives -1 and changes
// nothing.
QXSIM_API int QXSIM_SetLostPackets(int index, const uint64_t* packets, int count) {
    if (count < 0 || (packets == nullptr && count > 0)) return -1;
    std::vector<uint64_t> numbers(packets, packets + (packets != nullptr ? count : 0));
    if (std::find(numbers.begin(), numbers.end(), 0u) != numbers.end()) return -1;
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const std::shared_ptr<sim::VirtualDevice> device = state.DeviceAtLocked(index);
    if (!device) return -1;
    device->settings.lostPackets = std::move(numbers);
    device->settings.packetsSent = 0;
    return 0;
}
