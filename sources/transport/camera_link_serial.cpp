// Camera Link serial settings: the host's serial ports, the ports on which enumeration looks for
// devices, and the baud rate, supported baud rates and GenCP timeout of an open device's serial
// link. The port list is throwing style; everything else returns a status.
#include "QuorixWrapper_Quorix.h"
#include "devices/record_list.h"
#include "devices/record_text.h"
#include "jni/jni_toolkit.h"
#include "transport/transport_settings.h"

// JNI spelling of a nested class: slashes between package and class, and a dollar sign before the
// nested name.
#define CLASS_SERIAL_PORT "QuorixWrapper/QuorixDefines$QX_CAML_SERIAL_PORT"

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CAML_1GetSerialPortList(JNIEnv* env, jclass) {
    QX_CAML_SERIAL_PORT_LIST ports = {};
    const int32_t status = QX_CAML_GetSerialPortList(&ports);
    if (status != 0) {
        // Throwing from native code merely marks the exception as pending; the return has to
        // follow at once so that no list is built with it pending. Java sees the exception and not
        // the null.
        ThrowCameraControlException(env, status, "GetSerialPort Failed!");
        return nullptr;
    }
    // The reported number is limited to the entries the record has room for, so the callback's
    // index stays inside the array.
    const uint32_t count = ports.portNum < QX_MAX_SERIAL_PORT_NUM ? ports.portNum : QX_MAX_SERIAL_PORT_NUM;
    // The lambda refers to the local record by reference, so it may be used during this call but
    // not kept after it.
    return IndexedToJavaList(env, count, CLASS_SERIAL_PORT, [&](JNIEnv* e, uint32_t i, jobject port) {
        SetTextField(e, port, "serialPort", ports.serialPort[i].serialPort);
    });
}

// Collects the non-empty names into a list without gaps. An array of COM1, null, an empty name and
// COM3 fills entries 0 and 1 and sends a count of 2.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CAML_1SetEnumSerialPorts(JNIEnv* env, jclass,
                                                                             jobjectArray portArray) {
    if (portArray == nullptr) return STATUS_INVALID_PARAMETER;
    QX_CAML_SERIAL_PORT_LIST ports = {};
    // Index of the next free entry, kept apart from i because skipped elements use up no entry.
    uint32_t taken = 0;
    const jsize length = env->GetArrayLength(portArray);
    for (jsize i = 0; i < length; ++i) {
        LocalRef<jobject> port(env, env->GetObjectArrayElement(portArray, i));
        if (!port) continue;
        LocalRef<jstring> name(env,
                               static_cast<jstring>(GetObjectFieldValue(env, port.get(), "serialPort", SIG_STRING)));
        if (!name || env->GetStringLength(name.get()) == 0) continue;
        // Tested before the copy so that taken is a valid index there. Names beyond the maximum
        // are dropped without an error, and the first ones are still sent.
        if (taken == QX_MAX_SERIAL_PORT_NUM) break;
        UtfChars chars(env, name.get());
        // OutOfMemoryError pending: the SDK gets no list cut short at this name.
        if (chars.get() == nullptr) return STATUS_RESOURCE_FAILURE;
        // A name of 64 bytes or more goes to the safe-copy hook (under the native's exported name)
        // and leaves its entry empty.
        QXW_SAFE_STRCPY("Java_QuorixWrapper_Quorix_QX_1CAML_1SetEnumSerialPorts", ports.serialPort[taken].serialPort,
                        sizeof ports.serialPort[taken].serialPort, chars.get());
        ++taken;
    }
    // An empty array, or one with no usable name, still reaches the SDK, with a count of 0.
    ports.portNum = taken;
    return QX_CAML_SetEnumSerialPorts(&ports);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CAML_1GetDeviceBaudrate(JNIEnv* env, jclass,
                                                                            jobject handleObject, jobject holder) {
    // The plain and Ex forms share one SDK getter and differ in the HolderWrite mode alone.
    return ReadTransportSetting(env, handleObject, holder, QX_CAML_GetDeviceBaudrate,
                                HolderWrite::kOnSuccessThroughInteger);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CAML_1GetDeviceBaudrateEx(JNIEnv* env, jclass,
                                                                              jobject handleObject, jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_CAML_GetDeviceBaudrate,
                                HolderWrite::kAlwaysThroughOwnClass);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CAML_1SetDeviceBaudrate(JNIEnv* env, jclass,
                                                                            jobject handleObject, jint rate) {
    // The ValueCheck argument singles out a rate of 0; no table of valid rates is kept here.
    return WriteTransportSetting(env, handleObject, rate, ValueCheck::kNotZero, QX_CAML_SetDeviceBaudrate);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CAML_1GetSupportBaudrates(JNIEnv* env, jclass,
                                                                              jobject handleObject, jobject holder) {
    // The supported rates come as a single number, not a list, so the helper that reads one
    // setting serves here too.
    return ReadTransportSetting(env, handleObject, holder, QX_CAML_GetSupportBaudrates,
                                HolderWrite::kOnSuccessThroughInteger);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CAML_1GetSupportBaudratesEx(JNIEnv* env, jclass,
                                                                                jobject handleObject,
                                                                                jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_CAML_GetSupportBaudrates,
                                HolderWrite::kAlwaysThroughOwnClass);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CAML_1SetGenCPTimeOut(JNIEnv* env, jclass,
                                                                          jobject handleObject, jint timeout) {
    // Takes the same path as the baud rate setter, with the same check for 0.
    return WriteTransportSetting(env, handleObject, timeout, ValueCheck::kNotZero, QX_CAML_SetGenCPTimeOut);
}
