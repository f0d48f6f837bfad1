// The GigE settings of a virtual device that the configuration file and QXSIM_SetDeviceSetting
// set (docs/simulator.md, "GigE addressing", "GigE stream"): the packet-size range, discovery
// latency, and the injected loss of stream and control packets. The host port (address, mask,
// MTU) is the device's network interface (core/interfaces.h).
#pragma once

#include <string>

#include "core/devices.h"

namespace sim {

// Applies a numeric setting by name; false for a name that is not one of them or a value outside
// its range (`why` says which).
bool ApplyGigESetting(DeviceSettings& settings, const std::string& name, double value, std::string& why);

// Applies a configuration key (numbers and the list `lost_packets`); false when
// the key is not a GigE key (`known` false) or its value is bad (`known` true, `why` says why).
bool ApplyGigEConfigKey(DeviceSettings& settings, const std::string& key, const std::string& value, bool& known,
                        std::string& why);

}  // namespace sim
