// SDK functions of the callbacks family that are not implemented yet (see api/unimplemented.h). Each one
// moves out of this file when the family implements it.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;

// Every id in this group has an empty output set, because callbacks, user pointers and event names
// are all things the caller hands in.
const sim::FunctionId kQX_CC_RegisterImageCallBackExJava("QX_CC_RegisterImageCallBackExJava", {});
const sim::FunctionId kQX_CC_RegisterEventCallBackExJava("QX_CC_RegisterEventCallBackExJava", {});
const sim::FunctionId kQX_CC_RegisterAllEventCallBackJava("QX_CC_RegisterAllEventCallBackJava", {});
// The variants with and without the Java suffix have separate ids. Their argument lists have the
// same shape, so passing the wrong id would compile and report the call under the other name.
const sim::FunctionId kQX_CC_RegisterImageCallBackEx("QX_CC_RegisterImageCallBackEx", {});
const sim::FunctionId kQX_CC_RegisterEventCallBackEx("QX_CC_RegisterEventCallBackEx", {});
const sim::FunctionId kQX_CC_RegisterAllEventCallBack("QX_CC_RegisterAllEventCallBack", {});
const sim::FunctionId kQX_CC_RegisterExceptionCallBack("QX_CC_RegisterExceptionCallBack", {});
const sim::FunctionId kQX_CC_EventNotificationOn("QX_CC_EventNotificationOn", {});
const sim::FunctionId kQX_CC_EventNotificationOff("QX_CC_EventNotificationOff", {});

}  // namespace

extern "C" {

// The callback is passed on as an address and is neither called nor stored in this function. If
// its type is a function pointer, the cast to const void* relies on the platform allowing that
// conversion, as Windows and POSIX systems do.
QX_API int32_t QX_CC_RegisterImageCallBackExJava(void*handle, QX_IMAGE_CALLBACK_JAVA callback, void*user) {
    int32_t status = Unimplemented(kQX_CC_RegisterImageCallBackExJava, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(reinterpret_cast<const void*>(user))}, {}, {});
    return status;
}

// eventName is passed in two forms: its address as argument 1 and its characters as blob 0. The
// address alone would not tell which event was meant. Text gets no length, so the name has to be
// null-terminated.
QX_API int32_t QX_CC_RegisterEventCallBackExJava(void*handle, const char*eventName, QX_EVENT_CALLBACK_JAVA callback, void*user) {
    int32_t status = Unimplemented(kQX_CC_RegisterEventCallBackExJava, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(eventName)), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(reinterpret_cast<const void*>(user))}, {sim::Blob::Text(eventName)}, {});
    return status;
}

// With no event name in the signature, the callback moves up to position 1 and user to position 2,
// against 2 and 3 in the call for a single event. There is no text to capture, so the blob list is
// empty.
QX_API int32_t QX_CC_RegisterAllEventCallBackJava(void*handle, QX_EVENT_CALLBACK_JAVA callback, void*user) {
    int32_t status = Unimplemented(kQX_CC_RegisterAllEventCallBackJava, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(reinterpret_cast<const void*>(user))}, {}, {});
    return status;
}

// user is opaque here: only its address is passed on, and what it points to is never read by this
// function.
QX_API int32_t QX_CC_RegisterImageCallBackEx(void*handle, QX_IMAGE_CALLBACK callback, void*user) {
    int32_t status = Unimplemented(kQX_CC_RegisterImageCallBackEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(reinterpret_cast<const void*>(user))}, {}, {});
    return status;
}

// The four arguments have to stay in declaration order: handle 0, eventName 1, callback 2, user 3.
// After the casts they all have the same type, so the compiler would accept two of them swapped.
QX_API int32_t QX_CC_RegisterEventCallBackEx(void*handle, const char*eventName, QX_EVENT_CALLBACK callback, void*user) {
    int32_t status = Unimplemented(kQX_CC_RegisterEventCallBackEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(eventName)), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(reinterpret_cast<const void*>(user))}, {sim::Blob::Text(eventName)}, {});
    return status;
}

QX_API int32_t QX_CC_RegisterAllEventCallBack(void*handle, QX_EVENT_CALLBACK callback, void*user) {
    int32_t status = Unimplemented(kQX_CC_RegisterAllEventCallBack, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(reinterpret_cast<const void*>(user))}, {}, {});
    return status;
}

QX_API int32_t QX_CC_RegisterExceptionCallBack(void*handle, QX_EXCEPTION_CALLBACK callback, void*user) {
    int32_t status = Unimplemented(kQX_CC_RegisterExceptionCallBack, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(callback)), sim::Arg(reinterpret_cast<const void*>(user))}, {}, {});
    return status;
}

// On and Off take the same arguments and the same blob, so the id is the only thing that separates
// them. The event name is blob 0 in both.
QX_API int32_t QX_CC_EventNotificationOn(void*handle, const char*eventName) {
    int32_t status = Unimplemented(kQX_CC_EventNotificationOn, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(eventName))}, {sim::Blob::Text(eventName)}, {});
    return status;
}

QX_API int32_t QX_CC_EventNotificationOff(void*handle, const char*eventName) {
    int32_t status = Unimplemented(kQX_CC_EventNotificationOff, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(eventName))}, {sim::Blob::Text(eventName)}, {});
    return status;
}

}  // extern "C"
