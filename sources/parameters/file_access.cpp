// Device file access: copying a file kept on the device to or from a host file, or to or from a
// Java byte array, and polling the progress of a transfer. All return the SDK's status; the
// array read and the progress write their outputs whatever it is.
#include <cstring>

#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"

namespace {

// A String field of the record and its characters, released explicitly where the order counts.
struct FieldText {
    // Declared before chars on purpose: members are initialised in declaration order, and chars is
    // built from this reference.
    LocalRef<jstring> string;
    UtfChars chars;

    // The constructor reports nothing itself. Callers test string first, for a field that is null,
    // and then chars.get(), for characters the VM could not supply; the two cases return different
    // statuses.
    FieldText(JNIEnv* env, jobject record, const char* name)
        : string(env, static_cast<jstring>(GetObjectFieldValue(env, record, name, SIG_STRING))),
          chars(env, string.get()) {}

    // The characters belong to the string, so they are given back while its reference still
    // exists.
    void release() {
        chars.release();
        string.reset();
    }
};

// Host file and device file, both named by the record: QX_CC_FileAccessRead and Write.
jint TransferWithHostFile(JNIEnv* env, jobject handleObject, jobject access,
                          int32_t (*sdkCall)(void*, const QX_CC_FILE_ACCESS*)) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (access == nullptr) return STATUS_INVALID_PARAMETER;
    FieldText host(env, access, "userFileName");
    // Checked before the device name is even fetched, so a missing host name is reported as a bad
    // parameter with no further work done.
    if (!host.string) return STATUS_INVALID_PARAMETER;
    FieldText device(env, access, "devFileName");
    if (!device.string) return STATUS_INVALID_PARAMETER;
    // Both strings are known to exist by now, so a null here can only mean that the characters
    // could not be obtained, not that a name was missing.
    if (host.chars.get() == nullptr || device.chars.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OOM pending
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_CC_FILE_ACCESS record;
    std::memset(&record, 0, sizeof record);
    // The record only borrows these pointers; host and device must stay unreleased until sdkCall
    // has returned.
    record.userFileName = host.chars.get();
    record.devFileName = device.chars.get();
    const int32_t status = sdkCall(sdkHandle, &record);
    // Left to scope exit, device would go before host, because locals are destroyed in reverse
    // order. The explicit calls put host first.
    host.release();
    device.release();
    return status;
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1FileAccessRead(JNIEnv* env, jclass, jobject handleObject,
                                                                       jobject access) {
    return TransferWithHostFile(env, handleObject, access, QX_CC_FileAccessRead);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1FileAccessWrite(JNIEnv* env, jclass, jobject handleObject,
                                                                        jobject access) {
    return TransferWithHostFile(env, handleObject, access, QX_CC_FileAccessWrite);
}

// Reads a device file into the caller's array. The array, the device name and the size are all
// validated before the elements are taken, so a rejected request leaves the array and pFileBufLen
// untouched.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1FileAccessReadEx(JNIEnv* env, jclass, jobject handleObject,
                                                                         jobject access) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (access == nullptr) return STATUS_INVALID_PARAMETER;
    LocalRef<jbyteArray> data(env, static_cast<jbyteArray>(GetObjectFieldValue(env, access, "userFileData", "[B")));
    if (!data) return STATUS_INVALID_PARAMETER;
    FieldText device(env, access, "devFileName");
    if (!device.string) return STATUS_INVALID_PARAMETER;
    if (device.chars.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    const int32_t size = GetIntField(env, access, "pFileBufSize");
    // Must come before the cast to uint32_t below, which would turn -1 into 4294967295.
    if (size < 0) return STATUS_INVALID_PARAMETER;
    // The array may be larger than the stated size but not smaller: 4096 against an array of 1000
    // bytes is refused, while 1000 against 4096 passes and the SDK is told 1000.
    if (size > env->GetArrayLength(data.get())) return STATUS_BUFFER_TOO_SMALL;
    ByteArrayElements bytes(env, data.get());
    if (bytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_CC_FILE_ACCESS_EX record;
    // pFileBufLen goes in as zero; the value held by the Java object is not passed to the SDK on a
    // read.
    std::memset(&record, 0, sizeof record);
    record.userFileData = bytes.data();
    record.pFileBufSize = static_cast<uint32_t>(size);
    record.devFileName = device.chars.get();
    const int32_t status = QX_CC_FileAccessReadEx(sdkHandle, &record);
    // Written without looking at status, so a failed call that filled in nothing leaves 0 here.
    SetFieldValue(env, access, "pFileBufLen", "I", record.pFileBufLen);
    // The data read lands in the Java array.
    bytes.release();
    device.release();
    return status;
}

// Writes the caller's bytes to a device file. Unlike the read, it accepts a null userFileData; the
// device name is still required.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1FileAccessWriteEx(JNIEnv* env, jclass,
                                                                          jobject handleObject, jobject access) {
    DebugTraceShort("Enter QX_1CC_1FileAccessWriteEx.");
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (access == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_CC_FILE_ACCESS_EX record;
    std::memset(&record, 0, sizeof record);
    // Without an array the SDK gets a null data address.
    LocalRef<jbyteArray> data(env, static_cast<jbyteArray>(GetObjectFieldValue(env, access, "userFileData", "[B")));
    ByteArrayElements bytes(env, data.get());
    // The test on data keeps the two null cases apart: no array is allowed, whereas an array whose
    // elements could not be obtained is a failure.
    if (data && bytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    FieldText device(env, access, "devFileName");
    if (!device.string) return STATUS_INVALID_PARAMETER;
    if (device.chars.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    const int32_t size = GetIntField(env, access, "pFileBufSize");
    const int32_t length = GetIntField(env, access, "pFileBufLen");
    // The numbers can be measured only against an existing array. With 100 bytes, a size of 100
    // and a length of 40 pass, and a length of 101 is refused.
    if (data) {
        if (size < 0 || length < 0) return STATUS_INVALID_PARAMETER;
        const jsize arrayLength = env->GetArrayLength(data.get());
        if (size > arrayLength || length > arrayLength) return STATUS_BUFFER_TOO_SMALL;
    }
    record.userFileData = bytes.data();
    record.pFileBufSize = static_cast<uint32_t>(size);
    record.pFileBufLen = static_cast<uint32_t>(length);
    record.devFileName = device.chars.get();
    const int32_t status = QX_CC_FileAccessWriteEx(sdkHandle, &record);
    bytes.release();
    device.release();
    return status;
}

// Polls once and returns at once with both counters. After a failed call that filled in nothing
// both are 0, so the caller needs the status to tell that from a transfer that has not moved yet.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetFileAccessProgress(JNIEnv* env, jclass,
                                                                              jobject handleObject, jobject progress) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (progress == nullptr) return STATUS_INVALID_PARAMETER;
    QX_CC_FILE_ACCESS_PROGRESS record;
    std::memset(&record, 0, sizeof record);
    const int32_t status = QX_CC_GetFileAccessProgress(GetSdkHandle(env, handleObject), &record);
    const ObjectFields fields(env, progress);
    // J is the JNI signature of a Java long, so the counter travels as a full 64-bit pattern.
    fields.Set("completed", "J", static_cast<uint64_t>(record.completed));
    fields.Set("total", "J", static_cast<uint64_t>(record.total));
    return status;
}
