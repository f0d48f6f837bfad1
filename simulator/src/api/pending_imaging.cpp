// SDK functions of saving, transforms and tone, lens shading, decode, overlays, recording, point clouds that the virtual SDK does not implement yet (see
// api/unimplemented.h). Implementing one removes it from this file; an emptied file is deleted.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;
using sim::FloatArg;

// The split between {1} and {} in this group follows constness: a record passed through a
// non-const pointer is an output at position 1, while a const record is an input and leaves the
// set empty.
const sim::FunctionId kQX_CC_LSCCalib("QX_CC_LSCCalib", {1});
const sim::FunctionId kQX_CC_LSCCorrect("QX_CC_LSCCorrect", {1});
const sim::FunctionId kQX_CC_KD_Decode("QX_CC_KD_Decode", {1});
const sim::FunctionId kQX_CC_DrawRect("QX_CC_DrawRect", {});
const sim::FunctionId kQX_CC_DrawCircle("QX_CC_DrawCircle", {});
const sim::FunctionId kQX_CC_DrawLines("QX_CC_DrawLines", {});
const sim::FunctionId kQX_CC_StartRecord("QX_CC_StartRecord", {});
const sim::FunctionId kQX_CC_InputOneFrame("QX_CC_InputOneFrame", {});
const sim::FunctionId kQX_CC_StopRecord("QX_CC_StopRecord", {});
const sim::FunctionId kQX_CC_SavePointCloudData("QX_CC_SavePointCloudData", {1});

}  // namespace

extern "C" {

// The calibration record is passed as an address and as output 1. Its content on entry is not
// captured, because the blob list is empty.
QX_API int32_t QX_CC_LSCCalib(void*handle, QX_LSC_CALIBRATION_INFO*calibration) {
    int32_t status = Unimplemented(kQX_CC_LSCCalib, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(calibration))}, {}, {{1, calibration}});
    return status;
}

// The call matches QX_CC_LSCCalib in shape but takes a different record type, so the two pointers
// cannot be mixed up without a compile error.
QX_API int32_t QX_CC_LSCCorrect(void*handle, QX_LSC_CORRECTION_INFO*correction) {
    int32_t status = Unimplemented(kQX_CC_LSCCorrect, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(correction))}, {}, {{1, correction}});
    return status;
}

// Everything about the decoding travels in the one record, so there is no separate buffer or size
// argument, and the output pair names the record as a whole.
QX_API int32_t QX_CC_KD_Decode(void*handle, QX_DECODE_INFO*decode) {
    int32_t status = Unimplemented(kQX_CC_KD_Decode, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(decode))}, {}, {{1, decode}});
    return status;
}

// A const record is captured by content: Bytes gets the pointer and the size of one record. sizeof
// does not evaluate its operand, so the size expression itself does not dereference a null
// rectangle. The copy is of the record's own bytes; a pointer stored inside it would count as an
// address, not as the data behind it.
QX_API int32_t QX_CC_DrawRect(void*handle, const QX_RECTANGLE_INFO*rectangle) {
    int32_t status = Unimplemented(kQX_CC_DrawRect, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(rectangle))}, {sim::Blob::Bytes(rectangle, sizeof(*rectangle))}, {});
    return status;
}

// The size is taken from the parameter and not from a written type name, so it follows if the
// parameter's record type is changed.
QX_API int32_t QX_CC_DrawCircle(void*handle, const QX_CIRCLE_INFO*circle) {
    int32_t status = Unimplemented(kQX_CC_DrawCircle, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(circle))}, {sim::Blob::Bytes(circle, sizeof(*circle))}, {});
    return status;
}

// Despite the plural in the function name, the size covers exactly one QX_LINE_INFO. A caller's
// array would be captured only up to its first element.
QX_API int32_t QX_CC_DrawLines(void*handle, const QX_LINE_INFO*line) {
    int32_t status = Unimplemented(kQX_CC_DrawLines, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(line))}, {sim::Blob::Bytes(line, sizeof(*line))}, {});
    return status;
}

QX_API int32_t QX_CC_StartRecord(void*handle, const QX_RECORDING_INFO*recording) {
    int32_t status = Unimplemented(kQX_CC_StartRecord, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(recording))}, {sim::Blob::Bytes(recording, sizeof(*recording))}, {});
    return status;
}

QX_API int32_t QX_CC_InputOneFrame(void*handle, const QX_RECORDING_FRAME*frame) {
    int32_t status = Unimplemented(kQX_CC_InputOneFrame, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(frame))}, {sim::Blob::Bytes(frame, sizeof(*frame))}, {});
    return status;
}

QX_API int32_t QX_CC_StopRecord(void*handle) {
    int32_t status = Unimplemented(kQX_CC_StopRecord, {sim::Arg(reinterpret_cast<const void*>(handle))}, {}, {});
    return status;
}

QX_API int32_t QX_CC_SavePointCloudData(void*handle, QX_POINT_CLOUD_INFO*pointCloud) {
    int32_t status = Unimplemented(kQX_CC_SavePointCloudData, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(pointCloud))}, {}, {{1, pointCloud}});
    return status;
}

}  // extern "C"
