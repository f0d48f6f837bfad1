// QX_CC_KD_Decode: a frame in the virtual SDK's KD format (imaging/kd_format.h, docs/kd-format.md)
// back to the image it carries.
//
// Checks, the first failing one decides: initialised and a valid device handle (it need not be
// open); a null record, source or destination (QXSIM_E_PARAMETER); then those of DecodeKdFrame.
// Call log: handle and record pointer, blob 0 the 200-byte record as given; argument 1 (the
// record) can take scripted output bytes.
#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/handles.h"
#include "core/sdk_call.h"
#include "imaging/kd_format.h"

namespace {

const sim::FunctionId kKdDecode{"QX_CC_KD_Decode", {1}};

int32_t Decode(void* handle, QX_DECODE_INFO* decode) {
    sim::HandleRef resolved;
    const int32_t status = sim::ResolveCameraHandle(handle, resolved);
    if (status != QXSIM_OK) return status;
    if (decode == nullptr) return QXSIM_E_PARAMETER;
    return sim::DecodeKdFrame(*decode);
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_KD_Decode(void* handle, QX_DECODE_INFO* decode) {
    sim::SdkCall call(kKdDecode, {sim::Arg(handle), sim::Arg(decode)}, {sim::Blob::Bytes(decode, sizeof *decode)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Decode(handle, decode), {sim::Output(1, decode, sizeof *decode)});
}

QX_EXTERN_C_END
