// Callback registration and the notification switches of device events.
//
// Registrations belong to the handle (CallbackSet, callbacks/callback_set.h): they need no open
// device, survive a close and reopen, and end with the handle. Each kind has one registration (the
// named events one per name); a later registration replaces it, the Java variant and the plain one
// alike, and a null function deregisters whatever is registered for the kind or name. Image and
// event callbacks go on device handles (GenTL devices included), the exception callback on every
// kind of handle. Event names are SFNC names, copied up to their terminator.
//
// QX_CC_EventNotificationOn/Off switch a device event's notification (the device's event set,
// shared with the EventSelector/EventNotification nodes); they need the device open with write
// access. Checks in order: initialised, handle, open (CALL_ORDER), access kept (ACCESS_DENIED),
// plugged in (NOT_CONNECTED), name null or empty (PARAMETER), name not one of the device's events
// (NOT_SUPPORTED), monitor access (ACCESS_DENIED).
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <string>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "callbacks/callback_set.h"
#include "core/sdk_call.h"
#include "core/state.h"
#include "nodes/node_table.h"

namespace {

const sim::FunctionId kRegisterImageCallBackExJava{"QX_CC_RegisterImageCallBackExJava"};
const sim::FunctionId kRegisterEventCallBackExJava{"QX_CC_RegisterEventCallBackExJava"};
const sim::FunctionId kRegisterAllEventCallBackJava{"QX_CC_RegisterAllEventCallBackJava"};
const sim::FunctionId kRegisterImageCallBackEx{"QX_CC_RegisterImageCallBackEx"};
const sim::FunctionId kRegisterEventCallBackEx{"QX_CC_RegisterEventCallBackEx"};
const sim::FunctionId kRegisterAllEventCallBack{"QX_CC_RegisterAllEventCallBack"};
const sim::FunctionId kRegisterExceptionCallBack{"QX_CC_RegisterExceptionCallBack"};
const sim::FunctionId kEventNotificationOn{"QX_CC_EventNotificationOn"};
const sim::FunctionId kEventNotificationOff{"QX_CC_EventNotificationOff"};

// The handle if it is one of `kinds`, else the status ResolveHandle gives.
int32_t ResolveAnyOf(const void* token, sim::HandleRef& out, std::initializer_list<sim::HandleKind> kinds) {
    int32_t status = QXSIM_E_HANDLE;
    for (sim::HandleKind kind : kinds) {
        status = sim::ResolveHandle(token, out, kind);
        if (status != QXSIM_E_HANDLE) return status;
    }
    return status;
}

int32_t ResolveDeviceHandle(const void* token, sim::HandleRef& out) {
    return ResolveAnyOf(token, out, {sim::HandleKind::kDevice, sim::HandleKind::kGenTLDevice});
}

int32_t ResolveAnyHandle(const void* token, sim::HandleRef& out) {
    return ResolveAnyOf(token, out,
                        {sim::HandleKind::kDevice, sim::HandleKind::kGenTLDevice, sim::HandleKind::kInterface,
                         sim::HandleKind::kGenTLInterface});
}

int32_t RegisterImage(void* token, const sim::ImageRegistration& registration) {
    sim::HandleRef handle;
    const int32_t status = ResolveDeviceHandle(token, handle);
    if (status != QXSIM_OK) return status;
    handle->Extension<sim::CallbackSet>().RegisterImage(registration);
    return QXSIM_OK;
}

int32_t RegisterNamedEvent(void* token, const char* eventName, const sim::EventRegistration& registration) {
    sim::HandleRef handle;
    const int32_t status = ResolveDeviceHandle(token, handle);
    if (status != QXSIM_OK) return status;
    if (eventName == nullptr || eventName[0] == '\0') return QXSIM_E_PARAMETER;
    handle->Extension<sim::CallbackSet>().RegisterEvent(std::string(eventName), registration);
    return QXSIM_OK;
}

int32_t RegisterAllEvents(void* token, const sim::EventRegistration& registration) {
    sim::HandleRef handle;
    const int32_t status = ResolveDeviceHandle(token, handle);
    if (status != QXSIM_OK) return status;
    handle->Extension<sim::CallbackSet>().RegisterAllEvents(registration);
    return QXSIM_OK;
}

int32_t SwitchNotification(void* token, const char* eventName, bool on) {
    sim::HandleRef handle;
    const int32_t status = sim::ResolveOpenDevice(token, handle);
    if (status != QXSIM_OK) return status;
    if (eventName == nullptr || eventName[0] == '\0') return QXSIM_E_PARAMETER;
    if (sim::DeviceEventId(eventName) == 0) return QXSIM_E_NOT_SUPPORTED;
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (handle->access.mode == sim::kAccessMonitor) return QXSIM_E_ACCESS_DENIED;
    if (on) {
        handle->Device()->notifiedEvents.insert(eventName);
    } else {
        handle->Device()->notifiedEvents.erase(eventName);
    }
    return QXSIM_OK;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_RegisterImageCallBackExJava(void* handle, QX_IMAGE_CALLBACK_JAVA callback, void* user) {
    sim::SdkCall call(kRegisterImageCallBackExJava, {sim::Arg(handle), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(user)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(RegisterImage(handle, sim::ImageRegistration{nullptr, callback, user}));
}

QX_API int32_t QX_CC_RegisterImageCallBackEx(void* handle, QX_IMAGE_CALLBACK callback, void* user) {
    sim::SdkCall call(kRegisterImageCallBackEx, {sim::Arg(handle), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(user)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(RegisterImage(handle, sim::ImageRegistration{callback, nullptr, user}));
}

QX_API int32_t QX_CC_RegisterEventCallBackExJava(void* handle, const char* eventName, QX_EVENT_CALLBACK_JAVA callback,
                                                 void* user) {
    sim::SdkCall call(kRegisterEventCallBackExJava,
                      {sim::Arg(handle), sim::Arg(eventName), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(user)},
                      {sim::Blob::Text(eventName)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(RegisterNamedEvent(handle, eventName, sim::EventRegistration{nullptr, callback, user}));
}

QX_API int32_t QX_CC_RegisterEventCallBackEx(void* handle, const char* eventName, QX_EVENT_CALLBACK callback, void* user) {
    sim::SdkCall call(kRegisterEventCallBackEx,
                      {sim::Arg(handle), sim::Arg(eventName), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(user)},
                      {sim::Blob::Text(eventName)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(RegisterNamedEvent(handle, eventName, sim::EventRegistration{callback, nullptr, user}));
}

QX_API int32_t QX_CC_RegisterAllEventCallBackJava(void* handle, QX_EVENT_CALLBACK_JAVA callback, void* user) {
    sim::SdkCall call(kRegisterAllEventCallBackJava, {sim::Arg(handle), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(user)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(RegisterAllEvents(handle, sim::EventRegistration{nullptr, callback, user}));
}

QX_API int32_t QX_CC_RegisterAllEventCallBack(void* handle, QX_EVENT_CALLBACK callback, void* user) {
    sim::SdkCall call(kRegisterAllEventCallBack, {sim::Arg(handle), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(user)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(RegisterAllEvents(handle, sim::EventRegistration{callback, nullptr, user}));
}

QX_API int32_t QX_CC_RegisterExceptionCallBack(void* handle, QX_EXCEPTION_CALLBACK callback, void* user) {
    sim::SdkCall call(kRegisterExceptionCallBack, {sim::Arg(handle), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(user)});
    if (call.Scripted()) return call.ScriptedStatus();
    sim::HandleRef resolved;
    int32_t status = ResolveAnyHandle(handle, resolved);
    if (status == QXSIM_OK) resolved->Extension<sim::CallbackSet>().RegisterException({callback, user});
    return call.Finish(status);
}

QX_API int32_t QX_CC_EventNotificationOn(void* handle, const char* eventName) {
    sim::SdkCall call(kEventNotificationOn, {sim::Arg(handle), sim::Arg(eventName)}, {sim::Blob::Text(eventName)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SwitchNotification(handle, eventName, true));
}

QX_API int32_t QX_CC_EventNotificationOff(void* handle, const char* eventName) {
    sim::SdkCall call(kEventNotificationOff, {sim::Arg(handle), sim::Arg(eventName)}, {sim::Blob::Text(eventName)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SwitchNotification(handle, eventName, false));
}

QX_EXTERN_C_END
