// Natives of quorix.sim.SimControl: the control interface of the virtual camera SDK for Java tests.
// Each native forwards to its QXSIM_ function; null strings and arrays from Java are answered like
// the C interface answers null pointers (a function name of null means "all functions" where the C
// function allows it, otherwise -1 or null), never by a crash.
#include <jni.h>

#include <cstdint>
#include <vector>

#include "QuorixSimControl.h"
#include "quorix_sim_SimControl.h"

namespace {

// The modified UTF-8 of a Java string for the duration of a native; null for a null string (or when
// the VM could not provide the characters, with its exception pending).
class Utf {
public:
    // A null string skips the VM call and leaves chars_ null. The environment and the string are
    // kept because the release needs both again.
    Utf(JNIEnv* env, jstring text) : env_(env), text_(text) {
        if (text_ != nullptr) chars_ = env_->GetStringUTFChars(text_, nullptr);
    }
    // Runs on every return path of a native, early ones included, and releases only characters
    // that were really obtained.
    ~Utf() {
        if (chars_ != nullptr) env_->ReleaseStringUTFChars(text_, chars_);
    }
    // A copy would hold the same pointer, and its destructor would release the characters a second
    // time.
    Utf(const Utf&) = delete;
    Utf& operator=(const Utf&) = delete;

    // Null both for a null string and for a failed conversion; failed() tells the two apart. The
    // pointer is valid only while this object lives.
    const char* get() const { return chars_; }
    // A non-null string whose characters could not be had.
    bool failed() const { return text_ != nullptr && chars_ == nullptr; }

private:
    JNIEnv* env_;
    jstring text_;
    const char* chars_ = nullptr;
};

// Copies a Java array into memory of its own, so nothing has to be released afterwards. A null
// array and an empty one both give an empty vector; a native that treats them differently has to
// test the array itself.
std::vector<uint8_t> BytesOf(JNIEnv* env, jbyteArray array) {
    std::vector<uint8_t> bytes;
    if (array == nullptr) return bytes;
    const jsize length = env->GetArrayLength(array);
    bytes.resize(static_cast<size_t>(length));
    if (length > 0) env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

// The reverse of BytesOf. A Java array length is a signed 32-bit number, so the length must not
// exceed INT32_MAX; natives that get a 64-bit size check it before they come here.
jbyteArray NewBytes(JNIEnv* env, const void* data, size_t length) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(length));
    if (array == nullptr) return nullptr;  // OutOfMemoryError pending
    // An empty vector may have a null data pointer, so a zero length copies nothing and returns
    // the empty array.
    if (length > 0) env->SetByteArrayRegion(array, 0, static_cast<jsize>(length), static_cast<const jbyte*>(data));
    return array;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_quorix_sim_SimControl_reset(JNIEnv*, jclass) { QXSIM_Reset(); }

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_scriptStatus(JNIEnv* env, jclass, jstring fn, jint status,
                                                               jint count) {
    Utf name(env, fn);
    // Covers a null name and a failed conversion alike. In the second case the pending exception
    // is thrown in Java and the -1 is never seen.
    if (name.get() == nullptr) return -1;
    return QXSIM_ScriptStatus(name.get(), status, count);
}

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_scriptOutput(JNIEnv* env, jclass, jstring fn, jint argIndex,
                                                               jbyteArray bytes) {
    Utf name(env, fn);
    // Only a null array is refused; an empty one goes on as an output of length 0.
    if (name.get() == nullptr || bytes == nullptr) return -1;
    const std::vector<uint8_t> data = BytesOf(env, bytes);
    return QXSIM_ScriptOutput(name.get(), argIndex, data.data(), data.size());
}

JNIEXPORT void JNICALL Java_quorix_sim_SimControl_clearScripts(JNIEnv*, jclass) { QXSIM_ClearScripts(); }

JNIEXPORT void JNICALL Java_quorix_sim_SimControl_setSdkVersion(JNIEnv*, jclass, jint version) {
    // Java has no unsigned int, so the cast keeps the bit pattern: -1 arrives as 0xFFFFFFFF.
    QXSIM_SetSDKVersion(static_cast<uint32_t>(version));
}

JNIEXPORT void JNICALL Java_quorix_sim_SimControl_setEnumerateTls(JNIEnv*, jclass, jint value) {
    QXSIM_SetEnumerateTls(value);
}

JNIEXPORT void JNICALL Java_quorix_sim_SimControl_clearDevices(JNIEnv*, jclass) { QXSIM_ClearDevices(); }

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_addDevice(JNIEnv* env, jclass, jbyteArray record) {
    // The length must match the native structure exactly. With a shorter array the copy below
    // would raise an exception and leave the record unfilled.
    if (record == nullptr || env->GetArrayLength(record) != static_cast<jsize>(sizeof(QX_CC_DEVICE_INFO))) return -1;
    QX_CC_DEVICE_INFO info;
    // The bytes are taken as the memory image of the structure, so the Java side has to lay out
    // fields, padding and byte order as the native compiler does.
    env->GetByteArrayRegion(record, 0, static_cast<jsize>(sizeof info), reinterpret_cast<jbyte*>(&info));
    return QXSIM_AddDevice(&info);
}

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_deviceCount(JNIEnv*, jclass) { return QXSIM_GetDeviceCount(); }

JNIEXPORT jbyteArray JNICALL Java_quorix_sim_SimControl_device(JNIEnv* env, jclass, jint index) {
    QX_CC_DEVICE_INFO info;
    if (QXSIM_GetDevice(index, &info) != 0) return nullptr;
    // Hands out the same memory image that addDevice takes, so a record read here can be passed
    // back there.
    return NewBytes(env, &info, sizeof info);
}

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_setDeviceConnected(JNIEnv*, jclass, jint index,
                                                                     jboolean connected) {
    return QXSIM_SetDeviceConnected(index, connected != JNI_FALSE ? 1 : 0);
}

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_setDeviceSetting(JNIEnv* env, jclass, jint index, jstring name,
                                                                   jdouble value) {
    Utf text(env, name);
    if (text.get() == nullptr) return -1;
    return QXSIM_SetDeviceSetting(index, text.get(), value);
}

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_setInterfaceSetting(JNIEnv* env, jclass, jstring interfaceId,
                                                                      jstring name, jdouble value) {
    Utf id(env, interfaceId);
    Utf text(env, name);
    // Either string missing refuses the call; the characters of the other are still released as
    // both objects go out of scope.
    if (id.get() == nullptr || text.get() == nullptr) return -1;
    return QXSIM_SetInterfaceSetting(id.get(), text.get(), value);
}

JNIEXPORT jstring JNICALL Java_quorix_sim_SimControl_deviceInterface(JNIEnv* env, jclass, jint index) {
    char id[128];
    if (QXSIM_GetDeviceInterface(index, id, sizeof id) < 0) return nullptr;
    return env->NewStringUTF(id);
}

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_fireTrigger(JNIEnv*, jclass, jint index) {
    return QXSIM_FireTrigger(index);
}

JNIEXPORT jbyteArray JNICALL Java_quorix_sim_SimControl_expectedFrame(JNIEnv* env, jclass, jint pattern,
                                                                      jint pixelFormat, jint width, jint height,
                                                                      jint frameNumber) {
    const auto format = static_cast<uint32_t>(pixelFormat);
    const auto w = static_cast<uint32_t>(width);
    const auto h = static_cast<uint32_t>(height);
    // The first call passes no buffer and a capacity of 0, which renders nothing and only returns
    // the frame's size, or -1 for a format or size that cannot be rendered.
    const int64_t size = QXSIM_FillExpectedFrame(static_cast<uint32_t>(pattern), format, w, h,
                                                 static_cast<uint32_t>(frameNumber), nullptr, 0);
    // A Java array cannot be longer than INT32_MAX, and the casts in NewBytes would cut a larger
    // size.
    if (size < 0 || size > INT32_MAX) return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // The capacity is exactly the size just returned. A smaller one would render nothing and leave
    // the vector's zeros as the expected frame.
    QXSIM_FillExpectedFrame(static_cast<uint32_t>(pattern), format, w, h, static_cast<uint32_t>(frameNumber),
                            bytes.data(), bytes.size());
    return NewBytes(env, bytes.data(), bytes.size());
}

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_pendingTriggers(JNIEnv*, jclass, jint index) {
    return QXSIM_GetPendingTriggers(index);
}

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_eventNotified(JNIEnv* env, jclass, jint index, jstring name) {
    Utf eventName(env, name);
    if (eventName.get() == nullptr) return -1;
    return QXSIM_IsEventNotified(index, eventName.get());
}

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_raiseDeviceEvent(JNIEnv* env, jclass, jint index, jstring name,
                                                                   jint eventId, jint streamChannel, jlong blockId,
                                                                   jlong timestamp, jbyteArray data) {
    Utf eventName(env, name);
    if (eventName.get() == nullptr) return -1;
    const std::vector<uint8_t> bytes = BytesOf(env, data);
    // The event id and stream channel keep their low 16 bits, so 65537 arrives as 1. Null data
    // goes on as a null pointer with length 0; the array is tested because BytesOf no longer shows
    // the difference.
    return QXSIM_RaiseDeviceEvent(index, eventName.get(), static_cast<uint16_t>(eventId),
                                  static_cast<uint16_t>(streamChannel), static_cast<uint64_t>(blockId),
                                  static_cast<uint64_t>(timestamp), data == nullptr ? nullptr : bytes.data(),
                                  static_cast<uint32_t>(bytes.size()));
}

// Takes the name as bytes instead of a Java string, so it reaches the device event unchanged, even
// where it is no valid modified UTF-8.
JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_raiseDeviceEventRaw(JNIEnv* env, jclass, jint index, jbyteArray name,
                                                                      jint eventId, jint streamChannel, jlong blockId,
                                                                      jlong timestamp, jbyteArray data) {
    if (name == nullptr) return -1;
    std::vector<uint8_t> nameBytes = BytesOf(env, name);
    // The C interface reads up to a terminating zero, which the Java array lacks: {65, 66} becomes
    // "AB". A zero inside the array ends the name there. The pointer is taken after this line,
    // since growing the vector may move its bytes.
    nameBytes.push_back(0);
    const std::vector<uint8_t> bytes = BytesOf(env, data);
    return QXSIM_RaiseDeviceEvent(index, reinterpret_cast<const char*>(nameBytes.data()), static_cast<uint16_t>(eventId),
                                  static_cast<uint16_t>(streamChannel), static_cast<uint64_t>(blockId),
                                  static_cast<uint64_t>(timestamp), data == nullptr ? nullptr : bytes.data(),
                                  static_cast<uint32_t>(bytes.size()));
}

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_raiseException(JNIEnv*, jclass, jint index, jint messageType) {
    return QXSIM_RaiseException(index, static_cast<uint32_t>(messageType));
}

JNIEXPORT void JNICALL Java_quorix_sim_SimControl_setRecording(JNIEnv*, jclass, jboolean on) {
    QXSIM_SetRecording(on != JNI_FALSE ? 1 : 0);
}

JNIEXPORT void JNICALL Java_quorix_sim_SimControl_clearCalls(JNIEnv*, jclass) { QXSIM_ClearCalls(); }

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_callCount(JNIEnv* env, jclass, jstring fn) {
    Utf name(env, fn);
    // Tests failed() and not get(), because a null name is a valid request here. Without the test,
    // a name that could not be converted would look like null and count the calls of all
    // functions.
    if (name.failed()) return 0;
    return QXSIM_GetCallCount(name.get());
}

JNIEXPORT jstring JNICALL Java_quorix_sim_SimControl_callName(JNIEnv* env, jclass, jint sequence) {
    // The name is copied into a new Java string; a null result is passed on as null.
    const char* name = QXSIM_GetCallName(sequence);
    return name == nullptr ? nullptr : env->NewStringUTF(name);
}

JNIEXPORT jlongArray JNICALL Java_quorix_sim_SimControl_callArgs(JNIEnv* env, jclass, jstring fn, jint index) {
    Utf name(env, fn);
    if (name.failed()) return nullptr;
    // Most entries have a handful of arguments: one read usually does.
    std::vector<int64_t> args(16);
    // The result is the full number of arguments, even when it exceeds the capacity. A call with
    // 20 arguments returns 20 against 16 places, so the vector grows to 20 and is read again.
    int count = QXSIM_GetCallArgs(name.get(), index, args.data(), static_cast<int>(args.size()));
    if (count < 0) return nullptr;
    if (static_cast<size_t>(count) > args.size()) {
        args.resize(static_cast<size_t>(count));
        count = QXSIM_GetCallArgs(name.get(), index, args.data(), count);
        // The recorded calls may have changed between the two reads. A count above the vector's
        // size would make the copy below read past its end, so the answer is null.
        if (count < 0 || static_cast<size_t>(count) > args.size()) return nullptr;
    }
    jlongArray array = env->NewLongArray(count);
    if (array == nullptr) return nullptr;
    if (count > 0) env->SetLongArrayRegion(array, 0, count, reinterpret_cast<const jlong*>(args.data()));
    return array;
}

JNIEXPORT jbyteArray JNICALL Java_quorix_sim_SimControl_callBlob(JNIEnv* env, jclass, jstring fn, jint index,
                                                                 jint blob) {
    Utf name(env, fn);
    if (name.failed()) return nullptr;
    // Asks for the length alone; a negative result means there is no such blob to return.
    const int64_t length = QXSIM_GetCallBlob(name.get(), index, blob, nullptr, 0);
    if (length < 0 || length > INT32_MAX) return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    // A length that differs from the first answer means the record changed in between, so no
    // half-matching bytes are returned. An empty blob skips the read and comes back as an empty
    // array, not null.
    if (length > 0 && QXSIM_GetCallBlob(name.get(), index, blob, bytes.data(), bytes.size()) != length) return nullptr;
    return NewBytes(env, bytes.data(), bytes.size());
}

}  // extern "C"

JNIEXPORT jint JNICALL Java_quorix_sim_SimControl_setLostPackets(JNIEnv* env, jclass, jint index, jlongArray packets) {
    // A null array is passed on as a null list with count 0 and is not refused.
    if (packets == nullptr) return QXSIM_SetLostPackets(index, nullptr, 0);
    const jsize count = env->GetArrayLength(packets);
    std::vector<uint64_t> numbers(static_cast<size_t>(count));
    // The signed Java values are copied bit for bit into unsigned numbers, so a negative one
    // becomes a very large packet number.
    if (count > 0) env->GetLongArrayRegion(packets, 0, count, reinterpret_cast<jlong*>(numbers.data()));
    return QXSIM_SetLostPackets(index, numbers.data(), count);
}
