/*
 * Carries one unsigned setting between Java and the SDK through a getter or setter passed as a
 * function pointer; both routines check their arguments first and only then unwrap the Handle and
 * call the SDK.
 */
#include "transport/transport_settings.h"

#include "jni/jni_toolkit.h"

jint ReadTransportSetting(JNIEnv* env, jobject handleObject, jobject holder, SettingGetter get, HolderWrite write) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (holder == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    // Zero is what the always-writing modes hand over if the getter fails without storing
    // anything.
    uint32_t value = 0;
    const int32_t status = get(sdkHandle, &value);
    switch (write) {
        case HolderWrite::kOnSuccessThroughInteger:
            if (status != 0) return status;
            SetHolderValue(env, holder, "java/lang/Integer", "I", value);
            break;
        case HolderWrite::kAlwaysThroughInteger:
            SetHolderValue(env, holder, "java/lang/Integer", "I", value);
            break;
        case HolderWrite::kAlwaysThroughOwnClass:
            SetFieldValue(env, holder, "value", "I", value);
            break;
    }
    return status;
}

jint WriteTransportSetting(JNIEnv* env, jobject handleObject, jint value, ValueCheck check, SettingSetter set) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // With kNotNegative 0 passes; with kNotZero -1 passes and goes on as 4294967295.
    if ((check == ValueCheck::kNotZero && value == 0) || (check == ValueCheck::kNotNegative && value < 0)) {
        return STATUS_INVALID_PARAMETER;
    }
    return set(GetSdkHandle(env, handleObject), static_cast<uint32_t>(value));
}
