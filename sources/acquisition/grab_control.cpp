// Grab control: starting and stopping acquisition, tuning the SDK's frame queue, counting the
// frames that wait, and fetching one frame by polling into a caller's byte array.
#include "QuorixWrapper_Quorix.h"
#include "acquisition/frame_info.h"
#include "acquisition/staged_array.h"
#include "jni/jni_toolkit.h"

// Forwards each grab call from Java to an SDK function and hands the SDK's status back as the
// result. Every native first refuses a null handle object with STATUS_INVALID_HANDLE, so
// GetSdkHandle is reached only with an object. Other arguments refused here come back as
// STATUS_INVALID_PARAMETER before the SDK is called. Anything beyond the status goes into objects
// the caller passes in: the counting natives fill a holder, the polled fetch a byte array and a
// frame-information object. Nothing is kept here from one call to the next.
#define CLASS_GRAB_STRATEGY "QuorixWrapper/QuorixDefines$QX_GRAB_STRATEGY"

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1StartGrabbing(JNIEnv* env, jclass, jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    return QX_CC_StartGrabbing(GetSdkHandle(env, handleObject));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1StopGrabbing(JNIEnv* env, jclass, jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    return QX_CC_StopGrabbing(GetSdkHandle(env, handleObject));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1ClearImageBuffer(JNIEnv* env, jclass, jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    return QX_CC_ClearImageBuffer(GetSdkHandle(env, handleObject));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetImageNodeNum(JNIEnv* env, jclass, jobject handleObject,
                                                                        jint count) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // The count is passed on as its 32 bits with no range check here, so the SDK's status is the
    // only verdict on it.
    return QX_CC_SetImageNodeNum(GetSdkHandle(env, handleObject), static_cast<uint32_t>(count));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetOutputQueueSize(JNIEnv* env, jclass,
                                                                           jobject handleObject, jint size) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    return QX_CC_SetOutputQueueSize(GetSdkHandle(env, handleObject), static_cast<uint32_t>(size));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetGrabStrategy(JNIEnv* env, jclass, jobject handleObject,
                                                                        jobject strategy) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    jclass strategyClass = env->FindClass(CLASS_GRAB_STRATEGY);
    if (strategyClass == nullptr) return STATUS_INVALID_PARAMETER;
    jmethodID getnValue = env->GetMethodID(strategyClass, "getnValue", "()I");
    // The method ID does not depend on this reference, only on the class staying loaded, so the
    // reference can go before the ID is used.
    env->DeleteLocalRef(strategyClass);
    // There is no strategy to ask for its number.
    if (strategy == nullptr) return STATUS_INVALID_PARAMETER;
    jint number = env->CallIntMethod(strategy, getnValue);
    // After a Java exception the returned number means nothing and must not reach the SDK. The
    // exception is left pending, so Java sees it thrown once this native returns.
    if (env->ExceptionCheck()) return STATUS_INVALID_PARAMETER;
    return QX_CC_SetGrabStrategy(GetSdkHandle(env, handleObject), static_cast<uint32_t>(number));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetValidImageNum(JNIEnv* env, jclass, jobject handleObject,
                                                                         jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (holder == nullptr) return STATUS_INVALID_PARAMETER;
    // Starts at 0 because the holder is written even after a failure: a call that leaves the count
    // alone then reports 0 instead of a stray value.
    uint32_t count = 0;
    int32_t status = QX_CC_GetValidImageNum(GetSdkHandle(env, handleObject), &count);
    // The count is written whatever the status, through the field of java.lang.Integer.
    SetHolderValue(env, holder, "java/lang/Integer", "I", count);
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetValidImageNumEx(JNIEnv* env, jclass,
                                                                           jobject handleObject, jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (holder == nullptr) return STATUS_INVALID_PARAMETER;
    uint32_t count = 0;
    int32_t status = QX_CC_GetValidImageNum(GetSdkHandle(env, handleObject), &count);
    // Whatever the status, through the holder's own class.
    SetFieldValue(env, holder, "value", "I", count);
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetOneFrameTimeout(JNIEnv* env, jclass,
                                                                           jobject handleObject, jbyteArray data,
                                                                           jobject info, jint timeoutMs) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // A negative timeout has to stop here: the cast in the SDK call would turn -1 into 4294967295.
    if (data == nullptr || info == nullptr || timeoutMs < 0) return STATUS_INVALID_PARAMETER;

    QX_FRAME_OUT_INFO record = {};
    void* sdkHandle = GetSdkHandle(env, handleObject);
    StagedByteArray frame(env, data);
    if (!frame.ok()) return STATUS_RESOURCE_FAILURE;
    int32_t status = QX_CC_GetOneFrameTimeout(sdkHandle, frame.data(), frame.length(), &record,
                                              static_cast<uint32_t>(timeoutMs));
    frame.Release();  // whatever the status: the array holds what the SDK left in the buffer
    // After a failed fetch info keeps its old values, chunk list included; only the byte array has
    // been written.
    if (status != 0) return status;

    WriteFrameInfo(env, info, record, nullptr, FRAME_INFO_CHUNK_COUNT);
    // A frame without chunks leaves chuckInfos as it was, entries of an earlier fetch included.
    // The UnparsedChunkNum of 0 written just above is what tells Java that the list does not
    // belong to this frame.
    if (record.UnparsedChunkNum == 0) return STATUS_OK;
    return FillChunkList(env, info, record, PresetChunkData::Refused,
                         "Java_QuorixWrapper_Quorix_QX_1CC_1GetOneFrameTimeout");
}
