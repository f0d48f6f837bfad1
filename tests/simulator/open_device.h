// Opening a virtual device of the registry through the SDK, as the simulator's C tests do it.
#pragma once

#include <cstdint>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"
#include "QuorixSimStatus.h"

// A new handle on device `index` (QXSIM_GetDevice numbering), opened in access mode `mode` with
// switchover key 0; null when any step fails.
inline void* OpenSimDevice(int index, uint32_t mode = 1) {
    QX_CC_DEVICE_INFO info{};
    void* handle = nullptr;
    if (QXSIM_GetDevice(index, &info) != 0 || QX_CC_CreateHandle(&handle, &info) != QXSIM_OK) return nullptr;
    return QX_CC_OpenDevice(handle, mode, 0) == QXSIM_OK ? handle : nullptr;
}
