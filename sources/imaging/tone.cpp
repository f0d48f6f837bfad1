// Tone settings of a handle, kept by the SDK for the handle's later conversions: the Bayer gamma
// parameters (a record with a curve array), the gamma of a pixel format, the Bayer gamma value, the
// Bayer conversion quality and the Bayer filter switch. The library tests no range.
#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"

// Each setter rejects a null handle first, turns its Java arguments into the SDK's types and
// returns the SDK's status unchanged. Nothing is stored on this side, so the setters do not depend
// on one another here. Enum constants are passed as the number their Java object gives, and a
// failure to get it ends the call before the SDK is reached, leaving the earlier setting alone.
// Only the curve needs memory borrowed from Java, held until the SDK call has returned.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetBayerGammaParam(JNIEnv* env, jclass,
                                                                           jobject handleObject, jobject info) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    // Needed whatever the gamma type.
    LocalRef<jbyteArray> curve(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "GammaCurveBuf", "[B")));
    if (!curve) return STATUS_INVALID_PARAMETER;
    ByteArrayElements curveBytes(env, curve.get());
    if (curveBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending

    QX_GAMMA_INFO record;
    // Clearing must come before the assignments below, since it would wipe the curve pointer and
    // the values.
    QXW_SAFE_MEMSET(__func__, &record, sizeof record, 0, sizeof record);
    record.GammaCurveBuf = curveBytes.data();
    record.GammaValue = GetFloatFieldValue(env, info, "GammaValue", "F");
    // A stated length of 1024 with a 256-byte curve is passed as no more than 256, which keeps the
    // SDK inside the array.
    record.GammaCurveBufLen = LengthWithinArray(env, curve.get(), GetFieldValue(env, info, "GammaCurveBufLen", "I"));
    // On this early return the curve elements are given back by the destructor of curveBytes.
    if (!ReadEnumNumber(env, info, "GammaType", CLASS_GAMMA_TYPE, &record.GammaType)) return STATUS_INVALID_PARAMETER;

    const int32_t status = QX_CC_SetBayerGammaParam(sdkHandle, &record);
    // After this the pointer in record.GammaCurveBuf is no longer valid, so the record must not be
    // used again.
    curveBytes.release();
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetGammaValue(JNIEnv* env, jclass, jobject handleObject,
                                                                      jobject pixelType, jfloat gamma) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    LocalRef<jclass> pixelTypeClass(env, env->FindClass(CLASS_PIXEL_TYPE));
    // A failed FindClass leaves its exception pending, so Java sees that exception and not the
    // status.
    if (!pixelTypeClass) return STATUS_INVALID_PARAMETER;
    jmethodID getnValue = env->GetMethodID(pixelTypeClass.get(), "getnValue", "()I");
    // CallIntMethod must not be given a null object or a null method ID, so both are tested before
    // the call.
    if (getnValue == nullptr || pixelType == nullptr) return STATUS_INVALID_PARAMETER;
    const uint32_t pixelFormat = static_cast<uint32_t>(env->CallIntMethod(pixelType, getnValue));
    // If getnValue threw, the number it returned means nothing and must not be set as a pixel
    // format.
    if (env->ExceptionCheck()) return STATUS_INVALID_PARAMETER;
    return QX_CC_SetGammaValue(GetSdkHandle(env, handleObject), pixelFormat, gamma);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetBayerGammaValue(JNIEnv* env, jclass,
                                                                           jobject handleObject, jfloat gamma) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    return QX_CC_SetBayerGammaValue(GetSdkHandle(env, handleObject), gamma);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetBayerCvtQuality(JNIEnv* env, jclass,
                                                                           jobject handleObject, jint quality) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // A negative quality is not refused but wraps: -1 is passed as 4294967295.
    return QX_CC_SetBayerCvtQuality(GetSdkHandle(env, handleObject), static_cast<uint32_t>(quality));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetBayerFilterEnable(JNIEnv* env, jclass,
                                                                             jobject handleObject, jboolean enable) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // A jboolean is an 8-bit number, and the comparison turns every nonzero value into plain true.
    return QX_CC_SetBayerFilterEnable(GetSdkHandle(env, handleObject), enable != JNI_FALSE);
}
