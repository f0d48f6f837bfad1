// Acquisition: starting and stopping the stream, tuning the frame queue, and the frame fetches.
// The work is the acquisition engine's (acquisition/engine.h); this file is the SDK's face of it:
// each function records its call, honours scripted statuses and outputs, and names its outputs.
#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "acquisition/engine.h"
#include "core/backend.h"
#include "core/sdk_call.h"

namespace {

// One id per exported function, holding its exported name as text. The two have to be kept in step
// by hand.
const sim::FunctionId kStartGrabbing{"QX_CC_StartGrabbing"};
const sim::FunctionId kStopGrabbing{"QX_CC_StopGrabbing"};
const sim::FunctionId kClearImageBuffer{"QX_CC_ClearImageBuffer"};
const sim::FunctionId kSetImageNodeNum{"QX_CC_SetImageNodeNum"};
const sim::FunctionId kSetOutputQueueSize{"QX_CC_SetOutputQueueSize"};
const sim::FunctionId kSetGrabStrategy{"QX_CC_SetGrabStrategy"};
// The numbers in braces match the zero-based argument positions that the function later passes to
// sim::Output. In QX_CC_GetOneFrameTimeout the handle is 0, so the data is 1 and the frame info 3.
const sim::FunctionId kGetValidImageNum{"QX_CC_GetValidImageNum", {1}};
const sim::FunctionId kGetOneFrameTimeout{"QX_CC_GetOneFrameTimeout", {1, 3}};
const sim::FunctionId kGetImageBuffer{"QX_CC_GetImageBuffer", {1}};
const sim::FunctionId kFreeImageBuffer{"QX_CC_FreeImageBuffer"};
const sim::FunctionId kGetImageForRGB{"QX_CC_GetImageForRGB", {1, 3}};
const sim::FunctionId kGetImageForBGR{"QX_CC_GetImageForBGR", {1, 3}};

// Shared body of the three copying fetches. The id keeps each call under its own exported name,
// and `as` selects the conversion. The argument list has to stay in the order of the exported
// signature, or the output positions below would point at the wrong arguments.
int32_t Fetch(const sim::FunctionId& id, sim::FetchAs as, void* handle, uint8_t* data, uint32_t dataSize,
              QX_FRAME_OUT_INFO* frameInfo, uint32_t timeoutMs) {
    sim::SdkCall call(id, {sim::Arg(handle), sim::Arg(data), sim::Arg(dataSize), sim::Arg(frameInfo), sim::Arg(timeoutMs)});
    // A scripted call ends here, before a backend is looked up, so neither backend nor engine sees
    // it and no frame is taken from the queue.
    if (call.Scripted()) return call.ScriptedStatus();
    // A handle that has a backend is served by it, and the built-in engine takes the rest. The
    // local reference is held until the call has finished.
    const sim::BackendRef backend = sim::BackendOf(handle);
    const int32_t status = backend ? backend->Fetch(as, data, dataSize, frameInfo, timeoutMs)
                                   : sim::FetchFrame(handle, as, data, dataSize, frameInfo, timeoutMs);
    // The outputs are named whatever the status is. The data is described by the caller's
    // capacity, not by the size of the frame, and sizeof does not evaluate its operand, so a null
    // frameInfo is not dereferenced here.
    return call.Finish(status, {sim::Output(1, data, dataSize), sim::Output(3, frameInfo, sizeof *frameInfo)});
}

}  // namespace

// C linkage keeps the exported names unmangled, so that clients can find them by plain name.
QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_StartGrabbing(void* handle) {
    sim::SdkCall call(kStartGrabbing, {sim::Arg(handle)});
    if (call.Scripted()) return call.ScriptedStatus();
    // The reference lives only for this if statement; an empty one falls through to the engine.
    // Either way the status goes through Finish, so that the call is completed with the result the
    // client gets.
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->StartGrabbing());
    return call.Finish(sim::StartGrabbing(handle));
}

QX_API int32_t QX_CC_StopGrabbing(void* handle) {
    sim::SdkCall call(kStopGrabbing, {sim::Arg(handle)});
    if (call.Scripted()) return call.ScriptedStatus();
    // The backend is looked up anew on each call instead of being remembered from the start of
    // grabbing.
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->StopGrabbing());
    return call.Finish(sim::StopGrabbing(handle));
}

QX_API int32_t QX_CC_ClearImageBuffer(void* handle) {
    sim::SdkCall call(kClearImageBuffer, {sim::Arg(handle)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->ClearImageBuffer());
    return call.Finish(sim::ClearImageBuffer(handle));
}

QX_API int32_t QX_CC_SetImageNodeNum(void* handle, uint32_t nodeNum) {
    sim::SdkCall call(kSetImageNodeNum, {sim::Arg(handle), sim::Arg(nodeNum)});
    if (call.Scripted()) return call.ScriptedStatus();
    // The count is handed on as given. Range checks are left to the callee, whose status is
    // returned unchanged.
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->SetImageNodeNum(nodeNum));
    return call.Finish(sim::SetImageNodeNum(handle, nodeNum));
}

QX_API int32_t QX_CC_SetOutputQueueSize(void* handle, uint32_t queueSize) {
    sim::SdkCall call(kSetOutputQueueSize, {sim::Arg(handle), sim::Arg(queueSize)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->SetOutputQueueSize(queueSize));
    return call.Finish(sim::SetOutputQueueSize(handle, queueSize));
}

QX_API int32_t QX_CC_SetGrabStrategy(void* handle, uint32_t strategy) {
    sim::SdkCall call(kSetGrabStrategy, {sim::Arg(handle), sim::Arg(strategy)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->SetGrabStrategy(strategy));
    return call.Finish(sim::SetGrabStrategy(handle, strategy));
}

QX_API int32_t QX_CC_GetValidImageNum(void* handle, uint32_t* imageNum) {
    sim::SdkCall call(kGetValidImageNum, {sim::Arg(handle), sim::Arg(imageNum)});
    if (call.Scripted()) return call.ScriptedStatus();
    const sim::BackendRef backend = sim::BackendOf(handle);
    const int32_t status = backend ? backend->GetValidImageNum(imageNum) : sim::GetValidImageNum(handle, imageNum);
    // The count is reported through the pointer the client passed, so this has to come after the
    // backend or engine has run.
    return call.Finish(status, {sim::Output(1, imageNum, sizeof *imageNum)});
}

QX_API int32_t QX_CC_GetOneFrameTimeout(void* handle, uint8_t* data, uint32_t dataSize, QX_FRAME_OUT_INFO* frameInfo,
                                        uint32_t timeoutMs) {
    // Delivers the frame in the pixel format it was grabbed in; the two fetches below differ from
    // this one only in the id and the FetchAs value.
    return Fetch(kGetOneFrameTimeout, sim::FetchAs::kRaw, handle, data, dataSize, frameInfo, timeoutMs);
}

QX_API int32_t QX_CC_GetImageForRGB(void* handle, uint8_t* data, uint32_t dataSize, QX_FRAME_OUT_INFO* frameInfo,
                                    uint32_t timeoutMs) {
    return Fetch(kGetImageForRGB, sim::FetchAs::kRgb, handle, data, dataSize, frameInfo, timeoutMs);
}

QX_API int32_t QX_CC_GetImageForBGR(void* handle, uint8_t* data, uint32_t dataSize, QX_FRAME_OUT_INFO* frameInfo,
                                    uint32_t timeoutMs) {
    return Fetch(kGetImageForBGR, sim::FetchAs::kBgr, handle, data, dataSize, frameInfo, timeoutMs);
}

// Lends a frame instead of copying it into client memory; the client hands it back with
// QX_CC_FreeImageBuffer. The output covers the QX_FRAME_BUFFER structure only, not the pixels of
// the frame.
QX_API int32_t QX_CC_GetImageBuffer(void* handle, QX_FRAME_BUFFER* frameBuffer, uint32_t timeoutMs) {
    sim::SdkCall call(kGetImageBuffer, {sim::Arg(handle), sim::Arg(frameBuffer), sim::Arg(timeoutMs)});
    if (call.Scripted()) return call.ScriptedStatus();
    const sim::BackendRef backend = sim::BackendOf(handle);
    const int32_t status = backend ? backend->Lend(frameBuffer, timeoutMs) : sim::LendFrame(handle, frameBuffer, timeoutMs);
    return call.Finish(status, {sim::Output(1, frameBuffer, sizeof *frameBuffer)});
}

QX_API int32_t QX_CC_FreeImageBuffer(void* handle, QX_FRAME_BUFFER* frameBuffer) {
    // Here the structure is an input, so its bytes are attached to the call as a blob and no
    // output is named at the end. They are taken before the frame is returned.
    sim::SdkCall call(kFreeImageBuffer, {sim::Arg(handle), sim::Arg(frameBuffer)},
                      {sim::Blob::Bytes(frameBuffer, sizeof *frameBuffer)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->Return(frameBuffer));
    return call.Finish(sim::ReturnFrame(handle, frameBuffer));
}

QX_EXTERN_C_END
