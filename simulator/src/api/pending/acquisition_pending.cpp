// SDK functions of the acquisition family that are not implemented yet (see api/unimplemented.h). Each one
// moves out of this file when the family implements it.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;

// Each id pairs an exported name, as text, with the zero-based positions of the parameters that
// can take scripted output bytes; empty braces declare no such parameter. The compiler ties
// neither the text nor the positions to the function further down, so renaming a function or
// reordering its parameters means changing its id by hand.
const sim::FunctionId kQX_CC_StartGrabbing("QX_CC_StartGrabbing", {});
const sim::FunctionId kQX_CC_StopGrabbing("QX_CC_StopGrabbing", {});
const sim::FunctionId kQX_CC_ClearImageBuffer("QX_CC_ClearImageBuffer", {});
const sim::FunctionId kQX_CC_SetImageNodeNum("QX_CC_SetImageNodeNum", {});
const sim::FunctionId kQX_CC_SetOutputQueueSize("QX_CC_SetOutputQueueSize", {});
const sim::FunctionId kQX_CC_SetGrabStrategy("QX_CC_SetGrabStrategy", {});
// The handle takes position 0, so {1} is imageNum. The set has to agree with the pair {1,
// imageNum} that the function passes as its output.
const sim::FunctionId kQX_CC_GetValidImageNum("QX_CC_GetValidImageNum", {1});
// Counting the parameters gives handle 0, data 1, dataSize 2, frameInfo 3, timeoutMs 4. The two
// the call fills are therefore 1 and 3, and the size between them is a plain input.
const sim::FunctionId kQX_CC_GetOneFrameTimeout("QX_CC_GetOneFrameTimeout", {1, 3});
const sim::FunctionId kQX_CC_GetImageBuffer("QX_CC_GetImageBuffer", {1});
const sim::FunctionId kQX_CC_FreeImageBuffer("QX_CC_FreeImageBuffer", {1});
const sim::FunctionId kQX_CC_GetImageForRGB("QX_CC_GetImageForRGB", {1, 3});
const sim::FunctionId kQX_CC_GetImageForBGR("QX_CC_GetImageForBGR", {1, 3});

}  // namespace

extern "C" {

// The lists given to Unimplemented are, in order, the arguments as declared, the input content
// captured as blobs, and the outputs as pairs of position and pointer. The handle goes in as an
// address and is not checked here, so a null or stale one is passed on unchanged.
QX_API int32_t QX_CC_StartGrabbing(void*handle) {
    int32_t status = Unimplemented(kQX_CC_StartGrabbing, {sim::Arg(reinterpret_cast<const void*>(handle))}, {}, {});
    return status;
}

QX_API int32_t QX_CC_StopGrabbing(void*handle) {
    int32_t status = Unimplemented(kQX_CC_StopGrabbing, {sim::Arg(reinterpret_cast<const void*>(handle))}, {}, {});
    return status;
}

QX_API int32_t QX_CC_ClearImageBuffer(void*handle) {
    int32_t status = Unimplemented(kQX_CC_ClearImageBuffer, {sim::Arg(reinterpret_cast<const void*>(handle))}, {}, {});
    return status;
}

// nodeNum is passed by value without a range check, so 0 goes through like any other number. With
// no text, record or output involved, both trailing lists stay empty.
QX_API int32_t QX_CC_SetImageNodeNum(void*handle, uint32_t nodeNum) {
    int32_t status = Unimplemented(kQX_CC_SetImageNodeNum, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(nodeNum)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_SetOutputQueueSize(void*handle, uint32_t queueSize) {
    int32_t status = Unimplemented(kQX_CC_SetOutputQueueSize, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(queueSize)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_SetGrabStrategy(void*handle, uint32_t strategy) {
    int32_t status = Unimplemented(kQX_CC_SetGrabStrategy, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(strategy)}, {}, {});
    return status;
}

// imageNum is passed twice: as an address in the argument list and as the destination of output 1.
// It is not dereferenced in this function.
QX_API int32_t QX_CC_GetValidImageNum(void*handle, uint32_t*imageNum) {
    int32_t status = Unimplemented(kQX_CC_GetValidImageNum, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(imageNum))}, {}, {{1, imageNum}});
    return status;
}

// The pair {1, data} carries no length; the capacity of the caller's buffer is passed only as
// argument 2, dataSize.
QX_API int32_t QX_CC_GetOneFrameTimeout(void*handle, uint8_t*data, uint32_t dataSize, QX_FRAME_OUT_INFO*frameInfo, uint32_t timeoutMs) {
    int32_t status = Unimplemented(kQX_CC_GetOneFrameTimeout, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(data)), sim::Arg(dataSize), sim::Arg(reinterpret_cast<const void*>(frameInfo)), sim::Arg(timeoutMs)}, {}, {{1, data}, {3, frameInfo}});
    return status;
}

QX_API int32_t QX_CC_GetImageBuffer(void*handle, QX_FRAME_BUFFER*frameBuffer, uint32_t timeoutMs) {
    int32_t status = Unimplemented(kQX_CC_GetImageBuffer, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(frameBuffer)), sim::Arg(timeoutMs)}, {}, {{1, frameBuffer}});
    return status;
}

// frameBuffer is listed as an output although the caller hands in a record it already holds. What
// the record contains on entry is not captured as a blob.
QX_API int32_t QX_CC_FreeImageBuffer(void*handle, QX_FRAME_BUFFER*frameBuffer) {
    int32_t status = Unimplemented(kQX_CC_FreeImageBuffer, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(frameBuffer))}, {}, {{1, frameBuffer}});
    return status;
}

// The parameter order matches QX_CC_GetOneFrameTimeout and QX_CC_GetImageForBGR, which is why all
// three ids carry {1, 3}. Only the id tells their calls apart.
QX_API int32_t QX_CC_GetImageForRGB(void*handle, uint8_t*data, uint32_t dataSize, QX_FRAME_OUT_INFO*frameInfo, uint32_t timeoutMs) {
    int32_t status = Unimplemented(kQX_CC_GetImageForRGB, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(data)), sim::Arg(dataSize), sim::Arg(reinterpret_cast<const void*>(frameInfo)), sim::Arg(timeoutMs)}, {}, {{1, data}, {3, frameInfo}});
    return status;
}

QX_API int32_t QX_CC_GetImageForBGR(void*handle, uint8_t*data, uint32_t dataSize, QX_FRAME_OUT_INFO*frameInfo, uint32_t timeoutMs) {
    int32_t status = Unimplemented(kQX_CC_GetImageForBGR, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(data)), sim::Arg(dataSize), sim::Arg(reinterpret_cast<const void*>(frameInfo)), sim::Arg(timeoutMs)}, {}, {{1, data}, {3, frameInfo}});
    return status;
}

}  // extern "C"
