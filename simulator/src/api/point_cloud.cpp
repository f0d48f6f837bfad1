// QX_CC_SavePointCloudData: depth or point data of a caller into a point-cloud file in the
// caller's buffer (imaging/point_cloud.h), calibrated by the handle's device.
//
// Checks, the first failing one decides: initialised and a valid device handle (it need not be
// open); a null record (QXSIM_E_PARAMETER); then those of SavePointCloud. Call log: handle and
// record pointer, blob 0 the 88-byte record as given; argument 1 (the record) can take scripted
// output bytes.
#include <mutex>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/handles.h"
#include "core/sdk_call.h"
#include "core/state.h"
#include "imaging/point_cloud.h"

namespace {

const sim::FunctionId kSavePointCloudData{"QX_CC_SavePointCloudData", {1}};

int32_t Save(void* handle, QX_POINT_CLOUD_INFO* info) {
    sim::HandleRef resolved;
    const int32_t status = sim::ResolveHandle(handle, resolved);
    if (status != QXSIM_OK) return status;
    if (info == nullptr) return QXSIM_E_PARAMETER;
    sim::DepthCalibration calibration;
    {
        sim::SimState& state = sim::State();
        std::lock_guard<std::mutex> lock(state.mutex);
        calibration = sim::CalibrationOf(resolved->Device()->settings);
    }
    return sim::SavePointCloud(*info, calibration);
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_SavePointCloudData(void* handle, QX_POINT_CLOUD_INFO* pointCloud) {
    sim::SdkCall call(kSavePointCloudData, {sim::Arg(handle), sim::Arg(pointCloud)},
                      {sim::Blob::Bytes(pointCloud, sizeof *pointCloud)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Save(handle, pointCloud), {sim::Output(1, pointCloud, sizeof *pointCloud)});
}

QX_EXTERN_C_END
