// Device enumeration: the reachable cameras as a java/util/ArrayList of QX_CC_DEVICE_INFO.
#include "QuorixWrapper_Quorix.h"
#include "devices/device_info.h"
#include "jni/jni_toolkit.h"

// Not overloaded in Java, yet exported under the long form; the JVM binds either.
extern "C" {
// Offers three enumeration calls that differ in the filters they pass to the SDK and share one
// ending, ListOrThrow, which yields either a Java list or an exception. These declarations come
// first because the definitions below take their C linkage from them; without it the JVM could not
// find the mangled names. Parameter lists must therefore match exactly. The suffix after the
// double underscore encodes the Java parameters, so changing a Java signature means renaming the
// function too.
JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EnumDevices__I(JNIEnv*, jclass, jint);
JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EnumDevicesEx__ILjava_lang_String_2(JNIEnv*, jclass,
                                                                                               jint, jstring);
JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EnumDevicesEx2__ILjava_lang_String_2I(JNIEnv*, jclass,
                                                                                                jint, jstring, jint);
}

namespace {
constexpr const char* ENUM_FAILED = "EnumDevices Failed!";

jobject ListOrThrow(JNIEnv* env, int status, const QX_CC_DEVICE_LIST& list) {
    if (status != 0) {
        ThrowCameraControlException(env, status, ENUM_FAILED);
        // With the exception pending, Java never sees this null.
        return nullptr;
    }
    // The list is the caller's local, so it is converted here, before that function returns.
    return DeviceInfoListToJava(env, &list);
}
}  // namespace

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EnumDevices__I(JNIEnv* env, jclass, jint types) {
    InstallSafeCopyHandlerOnce();
    QX_CC_DEVICE_LIST list = {};
    // The cast keeps all 32 bits, so a negative Java int arrives as a large unsigned value.
    int status = QX_CC_EnumDevices(static_cast<uint32_t>(types), &list);
    return ListOrThrow(env, status, list);
}

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EnumDevicesEx__ILjava_lang_String_2(JNIEnv* env, jclass,
                                                                                               jint types,
                                                                                               jstring text) {
    InstallSafeCopyHandlerOnce();
    // Tested before UtfChars, since JNI cannot read characters from a null string.
    if (text == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_PARAMETER, ENUM_FAILED);
        return nullptr;
    }
    QX_CC_DEVICE_LIST list = {};
    UtfChars chars(env, text);
    int status = QX_CC_EnumDevicesEx(static_cast<uint32_t>(types), &list, chars.get());
    // The SDK call was the last use of the text, so it is given back before the list is built or
    // an exception thrown.
    chars.release();
    return ListOrThrow(env, status, list);
}

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EnumDevicesEx2__ILjava_lang_String_2I(JNIEnv* env, jclass,
                                                                                                jint types,
                                                                                                jstring text,
                                                                                                jint value) {
    InstallSafeCopyHandlerOnce();
    if (text == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_PARAMETER, ENUM_FAILED);
        return nullptr;
    }
    QX_CC_DEVICE_LIST list = {};
    UtfChars chars(env, text);
    // Unlike the types, the extra value is passed on as a signed int.
    int status = QX_CC_EnumDevicesEx2(static_cast<uint32_t>(types), &list, chars.get(), value);
    chars.release();
    return ListOrThrow(env, status, list);
}
