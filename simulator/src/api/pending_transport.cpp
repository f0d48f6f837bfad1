// SDK functions of GigE transport control that the virtual SDK does not implement yet (see
// api/unimplemented.h). Implementing one removes it from this file; an emptied file is deleted.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;

const sim::FunctionId kQX_GIGE_ForceIpEx("QX_GIGE_ForceIpEx", {});
const sim::FunctionId kQX_GIGE_SetIpConfig("QX_GIGE_SetIpConfig", {});
const sim::FunctionId kQX_GIGE_SetNetTransMode("QX_GIGE_SetNetTransMode", {});
const sim::FunctionId kQX_GIGE_GetNetTransInfo("QX_GIGE_GetNetTransInfo", {1});
const sim::FunctionId kQX_GIGE_SetDiscoveryMode("QX_GIGE_SetDiscoveryMode", {});
const sim::FunctionId kQX_GIGE_SetEnumDevTimeout("QX_GIGE_SetEnumDevTimeout", {});
const sim::FunctionId kQX_CC_GetOptimalPacketSize("QX_CC_GetOptimalPacketSize", {});
const sim::FunctionId kQX_GIGE_SetTransmissionType("QX_GIGE_SetTransmissionType", {});
const sim::FunctionId kQX_GIGE_GetMulticastStatus("QX_GIGE_GetMulticastStatus", {1});
const sim::FunctionId kQX_GIGE_GetGvcpTimeout("QX_GIGE_GetGvcpTimeout", {1});
const sim::FunctionId kQX_GIGE_SetGvcpTimeout("QX_GIGE_SetGvcpTimeout", {});
const sim::FunctionId kQX_GIGE_GetRetryGvcpTimes("QX_GIGE_GetRetryGvcpTimes", {1});
const sim::FunctionId kQX_GIGE_SetRetryGvcpTimes("QX_GIGE_SetRetryGvcpTimes", {});
const sim::FunctionId kQX_GIGE_GetGvspTimeout("QX_GIGE_GetGvspTimeout", {1});
const sim::FunctionId kQX_GIGE_SetGvspTimeout("QX_GIGE_SetGvspTimeout", {});
const sim::FunctionId kQX_GIGE_GetResendMaxRetryTimes("QX_GIGE_GetResendMaxRetryTimes", {1});
const sim::FunctionId kQX_GIGE_SetResendMaxRetryTimes("QX_GIGE_SetResendMaxRetryTimes", {});
const sim::FunctionId kQX_GIGE_GetResendTimeInterval("QX_GIGE_GetResendTimeInterval", {1});
const sim::FunctionId kQX_GIGE_SetResendTimeInterval("QX_GIGE_SetResendTimeInterval", {});
const sim::FunctionId kQX_GIGE_SetResend("QX_GIGE_SetResend", {});
const sim::FunctionId kQX_GIGE_IssueActionCommand("QX_GIGE_IssueActionCommand", {1});

}  // namespace

extern "C" {

QX_API int32_t QX_GIGE_ForceIpEx(void*handle, uint32_t ip, uint32_t subNetMask, uint32_t defaultGateWay) {
    int32_t status = Unimplemented(kQX_GIGE_ForceIpEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(ip), sim::Arg(subNetMask), sim::Arg(defaultGateWay)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_SetIpConfig(void*handle, uint32_t ipConfigType) {
    int32_t status = Unimplemented(kQX_GIGE_SetIpConfig, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(ipConfigType)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_SetNetTransMode(void*handle, uint32_t mode) {
    int32_t status = Unimplemented(kQX_GIGE_SetNetTransMode, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(mode)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_GetNetTransInfo(void*handle, QX_NETTRANS_INFO*info) {
    int32_t status = Unimplemented(kQX_GIGE_GetNetTransInfo, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(info))}, {}, {{1, info}});
    return status;
}

QX_API int32_t QX_GIGE_SetDiscoveryMode(uint32_t mode) {
    int32_t status = Unimplemented(kQX_GIGE_SetDiscoveryMode, {sim::Arg(mode)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_SetEnumDevTimeout(uint32_t timeoutMs) {
    int32_t status = Unimplemented(kQX_GIGE_SetEnumDevTimeout, {sim::Arg(timeoutMs)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_GetOptimalPacketSize(void*handle) {
    int32_t status = Unimplemented(kQX_CC_GetOptimalPacketSize, {sim::Arg(reinterpret_cast<const void*>(handle))}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_SetTransmissionType(void*handle, const QX_TRANSMISSION_TYPE*transmission) {
    int32_t status = Unimplemented(kQX_GIGE_SetTransmissionType, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(transmission))}, {sim::Blob::Bytes(transmission, sizeof(*transmission))}, {});
    return status;
}

QX_API int32_t QX_GIGE_GetMulticastStatus(const QX_CC_DEVICE_INFO*deviceInfo, bool*multicast) {
    int32_t status = Unimplemented(kQX_GIGE_GetMulticastStatus, {sim::Arg(reinterpret_cast<const void*>(deviceInfo)), sim::Arg(reinterpret_cast<const void*>(multicast))}, {sim::Blob::Bytes(deviceInfo, sizeof(*deviceInfo))}, {{1, multicast}});
    return status;
}

QX_API int32_t QX_GIGE_GetGvcpTimeout(void*handle, uint32_t*timeoutMs) {
    int32_t status = Unimplemented(kQX_GIGE_GetGvcpTimeout, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(timeoutMs))}, {}, {{1, timeoutMs}});
    return status;
}

QX_API int32_t QX_GIGE_SetGvcpTimeout(void*handle, uint32_t timeoutMs) {
    int32_t status = Unimplemented(kQX_GIGE_SetGvcpTimeout, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(timeoutMs)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_GetRetryGvcpTimes(void*handle, uint32_t*retryTimes) {
    int32_t status = Unimplemented(kQX_GIGE_GetRetryGvcpTimes, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(retryTimes))}, {}, {{1, retryTimes}});
    return status;
}

QX_API int32_t QX_GIGE_SetRetryGvcpTimes(void*handle, uint32_t retryTimes) {
    int32_t status = Unimplemented(kQX_GIGE_SetRetryGvcpTimes, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(retryTimes)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_GetGvspTimeout(void*handle, uint32_t*timeoutMs) {
    int32_t status = Unimplemented(kQX_GIGE_GetGvspTimeout, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(timeoutMs))}, {}, {{1, timeoutMs}});
    return status;
}

QX_API int32_t QX_GIGE_SetGvspTimeout(void*handle, uint32_t timeoutMs) {
    int32_t status = Unimplemented(kQX_GIGE_SetGvspTimeout, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(timeoutMs)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_GetResendMaxRetryTimes(void*handle, uint32_t*retryTimes) {
    int32_t status = Unimplemented(kQX_GIGE_GetResendMaxRetryTimes, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(retryTimes))}, {}, {{1, retryTimes}});
    return status;
}

QX_API int32_t QX_GIGE_SetResendMaxRetryTimes(void*handle, uint32_t retryTimes) {
    int32_t status = Unimplemented(kQX_GIGE_SetResendMaxRetryTimes, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(retryTimes)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_GetResendTimeInterval(void*handle, uint32_t*intervalMs) {
    int32_t status = Unimplemented(kQX_GIGE_GetResendTimeInterval, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(intervalMs))}, {}, {{1, intervalMs}});
    return status;
}

QX_API int32_t QX_GIGE_SetResendTimeInterval(void*handle, uint32_t intervalMs) {
    int32_t status = Unimplemented(kQX_GIGE_SetResendTimeInterval, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(intervalMs)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_SetResend(void*handle, uint32_t resendMode, uint32_t resendValue2, uint32_t resendValue3) {
    int32_t status = Unimplemented(kQX_GIGE_SetResend, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(resendMode), sim::Arg(resendValue2), sim::Arg(resendValue3)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_IssueActionCommand(const QX_ACTION_CMD_INFO*command, QX_ACTION_CMD_RESULT_LIST*results) {
    int32_t status = Unimplemented(kQX_GIGE_IssueActionCommand, {sim::Arg(reinterpret_cast<const void*>(command)), sim::Arg(reinterpret_cast<const void*>(results))}, {sim::Blob::Bytes(command, sizeof(*command))}, {{1, results}});
    return status;
}

}  // extern "C"
