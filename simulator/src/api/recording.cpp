// Recording: QX_CC_StartRecord, QX_CC_InputOneFrame and QX_CC_StopRecord over the handle's
// recorder (imaging/recorder.h).
//
// Checks, the first failing one decides: initialised and a valid device handle (it need not be
// open); a null record (QXSIM_E_PARAMETER); then those of docs/simulator.md, "Recording". Call log:
// handle and record pointer; StartRecord has blob 0 the 64-byte record and blob 1 the path's bytes,
// InputOneFrame blob 0 the 48-byte record.
#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/handles.h"
#include "core/sdk_call.h"
#include "imaging/recorder.h"

namespace {

const sim::FunctionId kStartRecord{"QX_CC_StartRecord", {}};
const sim::FunctionId kInputOneFrame{"QX_CC_InputOneFrame", {}};
const sim::FunctionId kStopRecord{"QX_CC_StopRecord", {}};

template <typename Work>
int32_t WithRecorder(void* handle, Work work) {
    sim::HandleRef resolved;
    const int32_t status = sim::ResolveCameraHandle(handle, resolved);
    if (status != QXSIM_OK) return status;
    return work(resolved->Extension<sim::RecorderExtension>());
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_StartRecord(void* handle, const QX_RECORDING_INFO* recording) {
    sim::SdkCall call(kStartRecord, {sim::Arg(handle), sim::Arg(recording)},
                      {sim::Blob::Bytes(recording, sizeof *recording),
                       sim::Blob::Text(recording != nullptr ? recording->strFilePath : nullptr)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(WithRecorder(handle, [&](sim::RecorderExtension& recorder) {
        return recording == nullptr ? QXSIM_E_PARAMETER : recorder.Start(*recording);
    }));
}

QX_API int32_t QX_CC_InputOneFrame(void* handle, const QX_RECORDING_FRAME* frame) {
    sim::SdkCall call(kInputOneFrame, {sim::Arg(handle), sim::Arg(frame)}, {sim::Blob::Bytes(frame, sizeof *frame)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(WithRecorder(handle, [&](sim::RecorderExtension& recorder) {
        return frame == nullptr ? QXSIM_E_PARAMETER : recorder.Input(*frame);
    }));
}

QX_API int32_t QX_CC_StopRecord(void* handle) {
    sim::SdkCall call(kStopRecord, {sim::Arg(handle)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(WithRecorder(handle, [](sim::RecorderExtension& recorder) { return recorder.Stop(); }));
}

QX_EXTERN_C_END
