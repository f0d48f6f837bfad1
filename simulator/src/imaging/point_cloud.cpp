/*
 * Builds a point cloud file in memory from depth pixels or ready-made points and copies it into
 * the caller's buffer. SavePointCloud checks the request, PointsOf turns the data into a list of
 * valid points, and Format writes that list as PLY, CSV or OBJ. The buffer's size is compared only
 * once the whole file exists, because its length depends on how many points survive and how many
 * digits they take. CalibrationOf supplies the depth conversion from the device's settings.
 */
#include "imaging/point_cloud.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "QuorixSimStatus.h"
#include "imaging/convert.h"

namespace sim {

namespace {

// The layout matters: 12-byte source records are copied straight into it, and binary PLY copies
// the array straight out. Another field or a different order would break both.
struct Point {
    float x, y, z;
};

// The points of the data, in pixel order; invalid depths and non-finite points are left out.
std::vector<Point> PointsOf(const QX_POINT_CLOUD_INFO& info, const DepthCalibration& c) {
    std::vector<Point> points;
    const uint64_t count = static_cast<uint64_t>(info.LinePntNum) * info.LineNum;
    points.reserve(static_cast<size_t>(count));
    for (uint32_t v = 0; v < info.LineNum; ++v) {
        for (uint32_t u = 0; u < info.LinePntNum; ++u) {
            const uint64_t i = static_cast<uint64_t>(v) * info.LinePntNum + u;
            Point p{};
            if (info.pixelType == kPixCoord3DC16) {
                // Two bytes, low byte first, whatever the host's byte order.
                const uint32_t depth = info.data[2 * i] | info.data[2 * i + 1] << 8;
                // The raw value is compared, before scale and offset change it.
                if (depth == c.invalidValue) continue;
                const double z = depth * c.scale + c.offset;
                const bool pinhole = c.focalLength > 0;
                // Pinhole model: with scale 0.5 and offset 10, raw depth 200 gives z = 110; column
                // 340 with principalU 320 and focal length 550 then gives x = 20 * 110 / 550 = 4.
                p.x = static_cast<float>(pinhole ? (u - c.principalU) * z / c.focalLength : u);
                p.y = static_cast<float>(pinhole ? (v - c.principalV) * z / c.focalLength : v);
                p.z = static_cast<float>(z);
            } else {
                // Copied bytewise because the caller's buffer need not be aligned for floats. The
                // calibration is not applied to such points.
                std::memcpy(&p, info.data + 12 * i, sizeof p);
            }
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
            points.push_back(p);
        }
    }
    return points;
}

void AppendText(std::string& out, const char* format, double a, double b, double c) {
    char line[128];
    const int n = std::snprintf(line, sizeof line, format, a, b, c);
    // snprintf returns the length the full line would have had, so the append is capped at the 127
    // characters the buffer can hold.
    if (n > 0) out.append(line, static_cast<size_t>(n < static_cast<int>(sizeof line) ? n : sizeof line - 1));
}

std::string Format(const std::vector<Point>& points, uint32_t fileType, bool binaryPly) {
    std::string out;
    // Counts the points kept, not the pixels, so the header agrees with the body.
    const std::string count = std::to_string(points.size());
    switch (fileType) {
        case QX_POINT_CLOUD_FILE_PLY:
            out = std::string("ply\nformat ") + (binaryPly ? "binary_little_endian" : "ascii") +
                  " 1.0\ncomment Quorix virtual SDK point cloud, millimetres\nelement vertex " + count +
                  "\nproperty float x\nproperty float y\nproperty float z\nend_header\n";
            if (binaryPly) {
                const size_t header = out.size();
                out.resize(header + points.size() * sizeof(Point));
                // The floats go out in the host's byte order, which matches the header on a
                // little-endian machine. The check avoids handing memcpy the possibly null data
                // pointer of an empty vector.
                if (!points.empty()) std::memcpy(&out[header], points.data(), points.size() * sizeof(Point));
            } else {
                for (const Point& p : points) AppendText(out, "%.3f %.3f %.3f\n", p.x, p.y, p.z);
            }
            break;
        case QX_POINT_CLOUD_FILE_CSV:
            out = "x,y,z\n";
            for (const Point& p : points) AppendText(out, "%.3f,%.3f,%.3f\n", p.x, p.y, p.z);
            break;
        default:  // OBJ
            out = "# Quorix virtual SDK point cloud, millimetres\n# " + count + " points\n";
            for (const Point& p : points) AppendText(out, "v %.3f %.3f %.3f\n", p.x, p.y, p.z);
            break;
    }
    return out;
}

}  // namespace

DepthCalibration CalibrationOf(const DeviceSettings& s) {
    DepthCalibration c;
    // Set before the early return, so the PLY choice also holds for devices without 3D scanning.
    c.binaryPly = s.pointCloudPlyFormat == 1;
    if (!s.scan3d) return c;  // plain depth values: X = column, Y = line, Z = the value
    c.scale = s.scan3dCoordinateScale;
    c.offset = s.scan3dCoordinateOffset;
    c.focalLength = s.scan3dFocalLength;
    c.principalU = s.scan3dPrincipalPointU;
    c.principalV = s.scan3dPrincipalPointV;
    c.invalidValue = s.scan3dInvalidDataValue;
    return c;
}

int32_t SavePointCloud(QX_POINT_CLOUD_INFO& info, const DepthCalibration& calibration) {
    if (info.data == nullptr || info.pDstBuf == nullptr) return QXSIM_E_PARAMETER;
    if (info.LinePntNum == 0 || info.LineNum == 0) return QXSIM_E_PARAMETER;
    uint32_t bytesPerPoint = 0;
    if (info.pixelType == kPixCoord3DC16) bytesPerPoint = 2;
    if (info.pixelType == kPixCoord3DABC32f) bytesPerPoint = 12;
    if (bytesPerPoint == 0) return QXSIM_E_NOT_SUPPORTED;
    // Relies on the file type constants being consecutive from PLY to OBJ; Format then treats
    // whatever is neither PLY nor CSV as OBJ.
    if (info.PointCloudFileType < QX_POINT_CLOUD_FILE_PLY || info.PointCloudFileType > QX_POINT_CLOUD_FILE_OBJ) {
        return QXSIM_E_NOT_SUPPORTED;
    }
    const uint64_t needed = static_cast<uint64_t>(info.LinePntNum) * info.LineNum * bytesPerPoint;
    if (info.SrcDataLen < needed) return QXSIM_E_PARAMETER;
    const std::string file = Format(PointsOf(info, calibration), info.PointCloudFileType, calibration.binaryPly);
    // The extra byte is the closing NUL: a 100-byte file needs a DstBufLen of 101 and reports 101
    // when it does not fit, but 100 on success.
    if (file.size() + 1 > info.DstBufLen) {
        info.dstDataLen = static_cast<uint32_t>(std::min<uint64_t>(file.size() + 1, 0xFFFFFFFFu));
        return QXSIM_E_BUFFER_TOO_SMALL;
    }
    std::memcpy(info.pDstBuf, file.data(), file.size());
    info.pDstBuf[file.size()] = 0;
    info.dstDataLen = static_cast<uint32_t>(file.size());
    return QXSIM_OK;
}

}  // namespace sim
