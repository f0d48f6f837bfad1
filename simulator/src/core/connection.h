// Plugging a virtual device in and out: the one path that QXSIM_SetDeviceConnected and a device
// that unplugs itself (DeviceSettings::disconnectAfterFrames) share.
#pragma once

#include <memory>

#include "core/devices.h"

namespace sim {

// Marks `device` plugged in (true) or unplugged (false). When that changes anything, the handles
// that have the device open are told through their OnConnectionChanged hooks, on the calling
// thread, after the state mutex is released. The caller must not hold the state mutex. Returns
// whether the state changed.
bool SetDeviceConnected(const std::shared_ptr<VirtualDevice>& device, bool connected);

// The device unplugs itself (DeviceSettings::disconnectAfterFrames reached). With a
// DeviceSettings::reconnectAfterMs, a thread of its own plugs it in again after that delay, unless
// something else plugged it in or out meanwhile. Same calling rules as SetDeviceConnected.
void UnplugItself(const std::shared_ptr<VirtualDevice>& device);

}  // namespace sim
