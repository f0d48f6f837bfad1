// GigE action commands (QX_GIGE_IssueActionCommand): which virtual devices a command reaches,
// which of their actions its keys and mask select, the triggers it fires at once or at the
// scheduled GevTimestamp, and the acknowledgements. docs/simulator.md, "Action commands".
#pragma once

#include <cstdint>
#include <vector>

#include "QuorixSDK.h"
#include "core/devices.h"

namespace sim {

constexpr uint32_t kActionCount = 2;  // ActionSelector 1 .. 2, TriggerSource Action1 and Action2
constexpr uint64_t kTimestampTickHz = 1000000000;  // GevTimestamp counts nanoseconds
// Acknowledgement status of a scheduled action whose time had passed (GigE Vision ACTION_LATE):
// the device acted at once.
constexpr int32_t kActionLate = 0x8016;

// The device's GevTimestamp: its clock since the last GevTimestampControlReset (state mutex held).
uint64_t DeviceTimestampLocked(const DeviceSettings& settings);

// Sends the command; `acks` receives the acknowledgements (none when nTimeOut is 0). QXSIM_OK, or
// QXSIM_E_PARAMETER for a broadcast address that is no dotted IPv4 address or a timeout over 10 s.
int32_t IssueActionCommand(const QX_ACTION_CMD_INFO& command, std::vector<QX_ACTION_CMD_RESULT>& acks);

}  // namespace sim
