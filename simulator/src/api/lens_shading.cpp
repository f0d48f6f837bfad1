// Lens-shading correction: QX_CC_LSCCalib and QX_CC_LSCCorrect (work in imaging/lens_shading.h).
//
// Checks, the first failing one decides: initialised and a valid device handle (it need not be
// open), then those of docs/simulator.md, "Lens shading". Call log: handle and record pointer,
// blob 0 the record as given; argument 1 (the record) can take scripted output bytes.
#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/handles.h"
#include "core/sdk_call.h"
#include "imaging/lens_shading.h"

namespace {

const sim::FunctionId kLSCCalib{"QX_CC_LSCCalib", {1}};
const sim::FunctionId kLSCCorrect{"QX_CC_LSCCorrect", {1}};

template <typename Record>
int32_t Run(void* handle, Record* record, int32_t (*work)(Record&)) {
    sim::HandleRef resolved;
    const int32_t status = sim::ResolveCameraHandle(handle, resolved);
    if (status != QXSIM_OK) return status;
    if (record == nullptr) return QXSIM_E_PARAMETER;
    return work(*record);
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_LSCCalib(void* handle, QX_LSC_CALIBRATION_INFO* calibration) {
    sim::SdkCall call(kLSCCalib, {sim::Arg(handle), sim::Arg(calibration)},
                      {sim::Blob::Bytes(calibration, sizeof *calibration)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Run(handle, calibration, sim::CalibrateLensShading),
                       {sim::Output(1, calibration, sizeof *calibration)});
}

QX_API int32_t QX_CC_LSCCorrect(void* handle, QX_LSC_CORRECTION_INFO* correction) {
    sim::SdkCall call(kLSCCorrect, {sim::Arg(handle), sim::Arg(correction)},
                      {sim::Blob::Bytes(correction, sizeof *correction)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Run(handle, correction, sim::CorrectLensShading),
                       {sim::Output(1, correction, sizeof *correction)});
}

QX_EXTERN_C_END
