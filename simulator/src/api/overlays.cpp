// Overlays: QX_CC_DrawRect, QX_CC_DrawCircle and QX_CC_DrawLines add a shape to the handle's
// overlays (imaging/overlays.h), which its converted frames carry from then on.
//
// Checks, the first failing one decides: initialised and a valid device handle (it need not be
// open); a null record (QXSIM_E_PARAMETER); QXSIM_E_RESOURCE when the handle already holds 1024
// shapes. Geometry and colour are taken as they come (see the drawing rules). Call log: handle and
// record pointer, blob 0 the record as given.
#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/handles.h"
#include "core/sdk_call.h"
#include "imaging/overlays.h"

namespace {

const sim::FunctionId kDrawRect{"QX_CC_DrawRect", {}};
const sim::FunctionId kDrawCircle{"QX_CC_DrawCircle", {}};
const sim::FunctionId kDrawLines{"QX_CC_DrawLines", {}};

template <typename Record>
int32_t Draw(void* handle, const Record* record) {
    sim::HandleRef resolved;
    const int32_t status = sim::ResolveCameraHandle(handle, resolved);
    if (status != QXSIM_OK) return status;
    if (record == nullptr) return QXSIM_E_PARAMETER;
    return resolved->Extension<sim::OverlayExtension>().Add(sim::ShapeOf(*record));
}

template <typename Record>
int32_t DrawCall(const sim::FunctionId& function, void* handle, const Record* record) {
    sim::SdkCall call(function, {sim::Arg(handle), sim::Arg(record)}, {sim::Blob::Bytes(record, sizeof *record)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Draw(handle, record));
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_DrawRect(void* handle, const QX_RECTANGLE_INFO* rectangle) {
    return DrawCall(kDrawRect, handle, rectangle);
}

QX_API int32_t QX_CC_DrawCircle(void* handle, const QX_CIRCLE_INFO* circle) {
    return DrawCall(kDrawCircle, handle, circle);
}

QX_API int32_t QX_CC_DrawLines(void* handle, const QX_LINE_INFO* line) {
    return DrawCall(kDrawLines, handle, line);
}

QX_EXTERN_C_END
