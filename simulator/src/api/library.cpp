// The SDK as a whole: start-up and shut-down, version, supported transport layers, the SDK log and
// the Java VM's attach and detach functions. Only QX_CC_Initialize opens the SDK for the other
// families; the version, log path, attach registration and QX_CC_EnumerateTls work before it.
#include <mutex>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/java_threads.h"
#include "core/sdk_call.h"
#include "core/sdk_log.h"
#include "core/state.h"

namespace {

// None of these ids lists an output position, so what a script can supply for them is the return
// value alone.
const sim::FunctionId kInitialize{"QX_CC_Initialize"};
const sim::FunctionId kFinalize{"QX_CC_Finalize"};
const sim::FunctionId kEnumerateTls{"QX_CC_EnumerateTls"};
const sim::FunctionId kGetSdkVersion{"QX_CC_GetSDKVersion"};
const sim::FunctionId kSetSdkLogPath{"QX_CC_SetSDKLogPath"};
const sim::FunctionId kRegisterJavaAttachDetach{"QX_CC_RegisterJavaAttachDetach"};

// Splits the packed version one byte per part, highest first: 0x04030201 is logged as 4.3.2.1. The
// top byte needs no mask, because the shift fills with zeros.
void LogVersion(const char* event, uint32_t version) {
    sim::SdkLogLine("%s: SDK %u.%u.%u.%u", event, version >> 24, (version >> 16) & 255, (version >> 8) & 255,
                    version & 255);
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_Initialize(void) {
    sim::SdkCall call(kInitialize, {});
    if (call.Scripted()) return call.ScriptedStatus();
    sim::SimState& state = sim::State();
    bool already = false;
    uint32_t version = 0;
    size_t devices = 0;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        // The old flag is read and the new one set under one lock, so of two threads initialising
        // at once just one sees false and writes the log lines.
        already = state.initialized;
        state.initialized = true;
        version = state.sdkVersion;
        devices = state.devices.size();
    }
    // A second initialisation is harmless and changes nothing.
    if (!already) {
        LogVersion("QX_CC_Initialize", version);
        sim::SdkLogLine("QX_CC_Initialize: %zu virtual devices", devices);
    }
    return call.Finish(QXSIM_OK);
}

QX_API int32_t QX_CC_Finalize(void) {
    sim::SdkCall call(kFinalize, {});
    if (call.Scripted()) return call.ScriptedStatus();
    sim::SimState& state = sim::State();
    std::vector<std::pair<sim::HandleRef, bool>> invalidated;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        // A second finalise, or one without an initialise, ends here before any hook runs.
        if (!state.initialized) return call.Finish(QXSIM_E_NOT_INITIALIZED);
        // Handles go and the flag drops under the same lock, so no thread holding the mutex sees
        // live handles in a closed SDK.
        invalidated = state.InvalidateAllHandlesLocked();
        state.initialized = false;
    }
    // The hooks run after the mutex is released: std::mutex is not recursive, so a hook that
    // locked the state would otherwise deadlock.
    sim::RunInvalidationHooks(invalidated);
    sim::RunFinalizeHooks();
    sim::SdkLogLine("QX_CC_Finalize: %zu handles closed and destroyed", invalidated.size());
    return call.Finish(QXSIM_OK);
}

QX_API int32_t QX_CC_EnumerateTls(void) {
    sim::SdkCall call(kEnumerateTls, {});
    if (call.Scripted()) return call.ScriptedStatus();  // the scripted value is the result
    return call.Finish(sim::Locked(&sim::SimState::enumerateTls));
}

QX_API uint32_t QX_CC_GetSDKVersion(void) {
    sim::SdkCall call(kGetSdkVersion, {});
    if (call.Scripted()) return static_cast<uint32_t>(call.ScriptedStatus());  // the scripted value is the version
    const uint32_t version = sim::Locked(&sim::SimState::sdkVersion);
    // Finish takes a signed status, so a version of 0x80000000 or more passes through as a
    // negative number and returns with the same bits.
    return static_cast<uint32_t>(call.Finish(static_cast<int32_t>(version)));
}

QX_API int32_t QX_CC_SetSDKLogPath(const char* logPath) {
    sim::SdkCall call(kSetSdkLogPath, {sim::Arg(logPath)}, {sim::Blob::Text(logPath)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = sim::SetSdkLogPath(logPath);
    // A null or empty path starts no log, so it gets no version line; the null test must come
    // before the dereference.
    if (status == QXSIM_OK && logPath != nullptr && *logPath != '\0') {
        LogVersion("QX_CC_SetSDKLogPath: log started", sim::Locked(&sim::SimState::sdkVersion));
    }
    return call.Finish(status);
}

QX_API int32_t QX_CC_RegisterJavaAttachDetach(QX_JAVA_ATTACH_FUNC attach, QX_JAVA_DETACH_FUNC detach, JavaVM* vm) {
    sim::SdkCall call(kRegisterJavaAttachDetach,
                      {sim::Arg(reinterpret_cast<const void*>(attach)), sim::Arg(reinterpret_cast<const void*>(detach)),
                       sim::Arg(static_cast<const void*>(vm))});
    if (call.Scripted()) return call.ScriptedStatus();
    const bool none = attach == nullptr && detach == nullptr && vm == nullptr;
    const bool all = attach != nullptr && detach != nullptr && vm != nullptr;
    // A mixed set, such as both functions with a null vm, makes both flags false and leaves the
    // earlier registration as it was.
    if (!none && !all) return call.Finish(QXSIM_E_PARAMETER);  // all three, or none to clear
    sim::SetJavaAttachDetach(attach, detach, vm);
    return call.Finish(QXSIM_OK);
}

QX_EXTERN_C_END
