// GigE stream tuning: the host-side settings of a GigE handle's control channel (GVCP timeout and
// retries), stream channel (GVSP timeout) and packet resend. They are the handle's own
// (transport/gige_stream.h), need no open device, and take effect with the next control command
// or frame. docs/simulator.md, "GigE stream".
#include <atomic>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/sdk_call.h"
#include "transport/gige_network.h"
#include "transport/gige_stream.h"

namespace {

// The braces give the zero-based index of the argument a function writes through, matching the
// index passed to sim::Output: 1 for the getters, none for the setters.
const sim::FunctionId kGetGvcpTimeout("QX_GIGE_GetGvcpTimeout", {1});
const sim::FunctionId kSetGvcpTimeout("QX_GIGE_SetGvcpTimeout", {});
const sim::FunctionId kGetRetryGvcpTimes("QX_GIGE_GetRetryGvcpTimes", {1});
const sim::FunctionId kSetRetryGvcpTimes("QX_GIGE_SetRetryGvcpTimes", {});
const sim::FunctionId kGetGvspTimeout("QX_GIGE_GetGvspTimeout", {1});
const sim::FunctionId kSetGvspTimeout("QX_GIGE_SetGvspTimeout", {});
const sim::FunctionId kGetResendMaxRetryTimes("QX_GIGE_GetResendMaxRetryTimes", {1});
const sim::FunctionId kSetResendMaxRetryTimes("QX_GIGE_SetResendMaxRetryTimes", {});
const sim::FunctionId kGetResendTimeInterval("QX_GIGE_GetResendTimeInterval", {1});
const sim::FunctionId kSetResendTimeInterval("QX_GIGE_SetResendTimeInterval", {});
const sim::FunctionId kSetResend("QX_GIGE_SetResend", {});

using Setting = std::atomic<uint32_t> sim::GigELinkSettings::*;

// Both ends are inclusive: Set rejects a value only when it lies below min or above max.
struct Range {
    uint32_t min, max;
};

// Shared body of the getters; the pointer to member picks which atomic field of the handle's
// GigELinkSettings is read. The value is written only on QXSIM_OK, so after a failed check the
// caller's variable keeps its old content.
int32_t Get(const sim::FunctionId& id, void* handle, uint32_t* value, Setting setting) {
    sim::SdkCall call(id, {sim::Arg(handle), sim::Arg(value)});
    // A scripted call ends here, before the handle is looked up or a setting is touched.
    if (call.Scripted()) return call.ScriptedStatus();
    sim::HandleRef target;
    int32_t status = sim::ResolveGigEHandle(handle, target, sim::GigEAccess::kHandle);
    // Tested after the handle, so a bad handle together with a null pointer reports the handle's
    // error.
    if (status == QXSIM_OK && value == nullptr) status = QXSIM_E_PARAMETER;
    if (status == QXSIM_OK) *value = (target->Extension<sim::GigELinkSettings>().*setting).load();
    return call.Finish(status, {sim::Output(1, value, sizeof *value)});
}

// Shared body of the single-value setters. A value outside the range is refused, not clamped, and
// the earlier setting stays in force.
int32_t Set(const sim::FunctionId& id, void* handle, uint32_t value, Setting setting, Range range) {
    sim::SdkCall call(id, {sim::Arg(handle), sim::Arg(value)});
    if (call.Scripted()) return call.ScriptedStatus();
    sim::HandleRef target;
    int32_t status = sim::ResolveGigEHandle(handle, target, sim::GigEAccess::kHandle);
    if (status == QXSIM_OK && (value < range.min || value > range.max)) status = QXSIM_E_PARAMETER;
    // Assigning to the atomic is a single store, so a thread reading this field sees either the
    // old or the new value, and no lock is taken here.
    if (status == QXSIM_OK) target->Extension<sim::GigELinkSettings>().*setting = value;
    return call.Finish(status);
}

constexpr Range kGvcpTimeout{sim::kGvcpTimeoutMinMs, sim::kGvcpTimeoutMaxMs};
// A minimum of 0 makes zero retries a valid setting; sim::kGvcpRetriesMax itself is accepted and
// one more gives QXSIM_E_PARAMETER.
constexpr Range kGvcpRetries{0, sim::kGvcpRetriesMax};
constexpr Range kGvspTimeout{sim::kGvspTimeoutMinMs, sim::kGvspTimeoutMaxMs};
// This range and kResendInterval also bound the arguments of QX_GIGE_SetResend, so changing a
// maximum here affects both ways of setting the value.
constexpr Range kResendRetries{0, sim::kResendRetriesMax};
constexpr Range kResendInterval{0, sim::kResendIntervalMaxMs};

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_GIGE_GetGvcpTimeout(void* handle, uint32_t* timeoutMs) {
    return Get(kGetGvcpTimeout, handle, timeoutMs, &sim::GigELinkSettings::gvcpTimeoutMs);
}

QX_API int32_t QX_GIGE_SetGvcpTimeout(void* handle, uint32_t timeoutMs) {
    // The field must be the one the matching getter names, and the range must belong to it: the
    // fields share one type, so the compiler accepts a mix-up.
    return Set(kSetGvcpTimeout, handle, timeoutMs, &sim::GigELinkSettings::gvcpTimeoutMs, kGvcpTimeout);
}

QX_API int32_t QX_GIGE_GetRetryGvcpTimes(void* handle, uint32_t* retryTimes) {
    return Get(kGetRetryGvcpTimes, handle, retryTimes, &sim::GigELinkSettings::gvcpRetries);
}

QX_API int32_t QX_GIGE_SetRetryGvcpTimes(void* handle, uint32_t retryTimes) {
    return Set(kSetRetryGvcpTimes, handle, retryTimes, &sim::GigELinkSettings::gvcpRetries, kGvcpRetries);
}

QX_API int32_t QX_GIGE_GetGvspTimeout(void* handle, uint32_t* timeoutMs) {
    return Get(kGetGvspTimeout, handle, timeoutMs, &sim::GigELinkSettings::gvspTimeoutMs);
}

QX_API int32_t QX_GIGE_SetGvspTimeout(void* handle, uint32_t timeoutMs) {
    return Set(kSetGvspTimeout, handle, timeoutMs, &sim::GigELinkSettings::gvspTimeoutMs, kGvspTimeout);
}

QX_API int32_t QX_GIGE_GetResendMaxRetryTimes(void* handle, uint32_t* retryTimes) {
    return Get(kGetResendMaxRetryTimes, handle, retryTimes, &sim::GigELinkSettings::resendMaxRetries);
}

QX_API int32_t QX_GIGE_SetResendMaxRetryTimes(void* handle, uint32_t retryTimes) {
    return Set(kSetResendMaxRetryTimes, handle, retryTimes, &sim::GigELinkSettings::resendMaxRetries,
               kResendRetries);
}

QX_API int32_t QX_GIGE_GetResendTimeInterval(void* handle, uint32_t* intervalMs) {
    return Get(kGetResendTimeInterval, handle, intervalMs, &sim::GigELinkSettings::resendIntervalMs);
}

QX_API int32_t QX_GIGE_SetResendTimeInterval(void* handle, uint32_t intervalMs) {
    return Set(kSetResendTimeInterval, handle, intervalMs, &sim::GigELinkSettings::resendIntervalMs,
               kResendInterval);
}

// Resend on (1) or off (0), with the retry count and the interval between requests in ms.
QX_API int32_t QX_GIGE_SetResend(void* handle, uint32_t resendMode, uint32_t resendValue2, uint32_t resendValue3) {
    sim::SdkCall call(kSetResend, {sim::Arg(handle), sim::Arg(resendMode), sim::Arg(resendValue2),
                                           sim::Arg(resendValue3)});
    if (call.Scripted()) return call.ScriptedStatus();
    sim::HandleRef target;
    int32_t status = sim::ResolveGigEHandle(handle, target, sim::GigEAccess::kHandle);
    // All three arguments are checked before the first store, so a refused call changes none of
    // them: mode 2 with a valid count and interval leaves the old settings. Only the maxima are
    // compared because both ranges start at 0 and the arguments are unsigned; a higher minimum
    // would need its own test here.
    if (status == QXSIM_OK && (resendMode > 1 || resendValue2 > kResendRetries.max || resendValue3 > kResendInterval.max)) {
        status = QXSIM_E_PARAMETER;
    }
    if (status == QXSIM_OK) {
        sim::GigELinkSettings& link = target->Extension<sim::GigELinkSettings>();
        link.resendOn = resendMode;
        // The count and interval are stored for mode 0 too, replacing what
        // QX_GIGE_SetResendMaxRetryTimes and QX_GIGE_SetResendTimeInterval set before.
        link.resendMaxRetries = resendValue2;
        link.resendIntervalMs = resendValue3;
    }
    return call.Finish(status);
}

QX_EXTERN_C_END
