// Point clouds of the virtual SDK (QX_CC_SavePointCloudData): depth data (Coord3D_C16, turned into
// points by the handle's device calibration, core/devices.h) or points (Coord3D_ABC32f) written as
// PLY (ASCII or binary little-endian, by the device's PointCloudPlyFormat), CSV or OBJ into the
// caller's buffer. docs/simulator.md, "Point clouds", has the file layouts.
#pragma once

#include <cstdint>
#include <string>

#include "QuorixSDK.h"
#include "core/devices.h"

namespace sim {

constexpr uint32_t kPixCoord3DABC32f = 0x026000C0u;  // PFNC: X, Y, Z as 32-bit floats per pixel

// What turns depth values into points.
struct DepthCalibration {
    double scale = 1.0;
    double offset = 0.0;
    double focalLength = 0.0;  // 0: X = column, Y = line
    double principalU = 0.0;
    double principalV = 0.0;
    uint32_t invalidValue = 0;
    bool binaryPly = false;
};

DepthCalibration CalibrationOf(const DeviceSettings& settings);

// QX_CC_SavePointCloudData's work after the handle checks: QXSIM_E_PARAMETER for null buffers, no
// points per line or no lines, or less source data than they need; QXSIM_E_NOT_SUPPORTED for
// another pixel format or file format; QXSIM_E_BUFFER_TOO_SMALL (dstDataLen set to the bytes
// needed) when the file and its terminating NUL do not fit into DstBufLen. On success the buffer
// holds the file followed by one NUL byte and dstDataLen the file's length; a failure writes
// nothing into the buffer.
int32_t SavePointCloud(QX_POINT_CLOUD_INFO& info, const DepthCalibration& calibration);

}  // namespace sim
