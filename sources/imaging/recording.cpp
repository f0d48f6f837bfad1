// The SDK's recorder for a handle: QX_CC_StartRecord opens a recording into a file,
// QX_CC_InputOneFrame hands it one frame, QX_CC_StopRecord ends it. The recorder's state lives in
// the SDK; nothing is written back into Java.
#include "QuorixWrapper_Quorix.h"
#include "imaging/imaging_fields.h"
#include "jni/jni_toolkit.h"

// Each native makes one SDK call on the handle and returns its status unchanged. A recording needs
// the start call first, then one call per frame, then the stop call, all with the same handle;
// that order is not checked here, so a call out of turn goes to the SDK as it is. The Java objects
// are only read, and the string characters and array elements are borrowed for the length of a
// single call.
#define CLASS_RECORD_FORMAT_TYPE "QuorixWrapper/QuorixDefines$QX_RECORD_FORMAT_TYPE"

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1StartRecord(JNIEnv* env, jclass, jobject handleObject,
                                                                    jobject info) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_RECORDING_INFO record;
    ZeroRecord(record, "Java_QuorixWrapper_Quorix_QX_1CC_1StartRecord");
    if (!ReadEnumNumber(env, info, "enPixelType", CLASS_PIXEL_TYPE, &record.enPixelType)) {
        return STATUS_INVALID_PARAMETER;
    }
    // The Java field is a signed short, and the cast keeps its 16 bits as unsigned: a width of
    // 40000, held in Java as -25536, becomes 40000 again.
    record.nWidth = static_cast<uint16_t>(GetFieldValue(env, info, "nWidth", "S"));
    record.nHeight = static_cast<uint16_t>(GetFieldValue(env, info, "nHeight", "S"));
    record.fFrameRate = GetFloatFieldValue(env, info, "fFrameRate", "F");
    record.nBitRate = static_cast<uint32_t>(GetIntField(env, info, "nBitRate"));
    // Both enum fields are converted before the path characters are taken, so a failure here
    // leaves none to release.
    if (!ReadEnumNumber(env, info, "enRecordFmtType", CLASS_RECORD_FORMAT_TYPE, &record.enRecordFmtType)) {
        return STATUS_INVALID_PARAMETER;
    }
    LocalRef<jstring> path(env, static_cast<jstring>(GetObjectFieldValue(env, info, "strFilePath", SIG_STRING)));
    if (!path) return STATUS_INVALID_PARAMETER;
    // Declared after path and therefore destroyed before it, while the string reference is still
    // held.
    UtfChars pathChars(env, path.get());
    if (pathChars.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    record.strFilePath = pathChars.get();
    return QX_CC_StartRecord(sdkHandle, &record);  // the characters are released after the call
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1InputOneFrame(JNIEnv* env, jclass, jobject handleObject,
                                                                      jobject info) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_RECORDING_FRAME record;
    ZeroRecord(record, "Java_QuorixWrapper_Quorix_QX_1CC_1InputOneFrame");
    const jint length = GetIntField(env, info, "nDataLen");
    LocalRef<jbyteArray> data(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "pData", "[B")));
    if (!data) return STATUS_INVALID_PARAMETER;
    // JNI may pin the array or hand out a copy; either way the pointer is valid only until bytes
    // goes out of scope.
    ByteArrayElements bytes(env, data.get());
    if (bytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    record.pData = bytes.data();
    // The length is limited only now because the array is needed for it: 5000 given with a
    // 4096-byte array is passed as no more than 4096.
    record.nDataLen = LengthWithinArray(env, data.get(), length);
    return QX_CC_InputOneFrame(sdkHandle, &record);  // the elements go back with copy-back after the call
}

// There is no parameter object, so the handle is the only argument to test.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1StopRecord(JNIEnv* env, jclass, jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    return QX_CC_StopRecord(GetSdkHandle(env, handleObject));
}
