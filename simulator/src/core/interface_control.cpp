// The control functions of the virtual interfaces: change a network port's MTU, address or mask,
// and tell which interface a device sits behind.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "QuorixSimControl.h"
#include "core/interfaces.h"
#include "core/state.h"

QXSIM_API int QXSIM_SetInterfaceSetting(const char* interfaceId, const char* name, double value) {
    // NaN must be refused here: it compares false with both bounds of the range checks below and
    // would reach the integer casts.
    if (interfaceId == nullptr || name == nullptr || std::isnan(value)) return -1;
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    sim::CoverAllDevicesLocked(state);  // automatic interfaces can be set too
    const std::shared_ptr<sim::VirtualInterface> iface = sim::FindInterfaceLocked(state, interfaceId);
    if (!iface || iface->description.kind != sim::InterfaceKind::kNetwork) return -1;
    sim::InterfaceTemplate& d = iface->description;
    if (std::strcmp(name, "mtu") == 0) {
        if (value < sim::kMinMtu || value > sim::kMaxMtu) return -1;
        // The cast drops a fraction, so 1500.7 is stored as 1500, but the limits apply before it
        // and 9000.5 is refused.
        d.mtu = static_cast<uint32_t>(value);
        return 0;
    }
    if (value < 0 || value > 4294967295.0) return -1;
    if (std::strcmp(name, "host_ip") == 0) {
        // The address arrives as one number, 3232238082 for 192.168.10.2. The interface keeps its
        // identifier even if that was built from the old address.
        d.hostAddress = static_cast<uint32_t>(value);
    } else if (std::strcmp(name, "mask") == 0) {
        d.subnetMask = static_cast<uint32_t>(value);
    } else {
        return -1;
    }
    return 0;
}

// Returns the full length of the identifier without the terminator, so a result of at least
// `capacity` means the text was cut. For "USB3-HC-0" a capacity of 5 stores "USB3" and returns 9;
// a null buffer with capacity 0 just asks for the length.
QXSIM_API int QXSIM_GetDeviceInterface(int index, char* interfaceId, size_t capacity) {
    if (interfaceId == nullptr && capacity != 0) return -1;
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const std::shared_ptr<sim::VirtualDevice> device = state.DeviceAtLocked(index);
    if (!device) return -1;
    const std::shared_ptr<sim::VirtualInterface> iface = sim::InterfaceOfLocked(state, *device);
    if (!iface) return -1;
    const std::string& id = iface->description.id;
    if (capacity > 0) {
        const size_t length = std::min(id.size(), capacity - 1);
        std::memcpy(interfaceId, id.data(), length);
        interfaceId[length] = '\0';
    }
    return static_cast<int>(id.size());
}
