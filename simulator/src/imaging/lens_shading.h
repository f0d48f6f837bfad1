// Lens-shading correction of the virtual SDK: per-section gains computed from a reference flat
// field (QX_CC_LSCCalib) into a versioned calibration blob, applied to images by bilinear
// interpolation between the section centres (QX_CC_LSCCorrect). docs/simulator.md, "Lens shading",
// has the blob's layout and the rules.
#pragma once

#include <cstdint>

#include "QuorixSDK.h"

namespace sim {

// The blob: "QXLS", version, geometry, the gains as 32-bit floats, a CRC-32 of everything before it.
constexpr uint32_t kLscBlobVersion = 1;
constexpr uint32_t kLscHeaderBytes = 32;
constexpr uint32_t kLscMaxSections = 256;  // per direction

// Both return a QXSIM_ status and write the record's output length (also the length needed when
// the capacity is too small); nothing else is written on a failure.
int32_t CalibrateLensShading(QX_LSC_CALIBRATION_INFO& calibration);
int32_t CorrectLensShading(QX_LSC_CORRECTION_INFO& correction);

}  // namespace sim
