// Shapes drawn for a handle: a rectangle, an ellipse given by its centre and two radii, a line.
// Geometry, colour and line width go to the SDK as Java holds them, unchecked and unconverted; the
// SDK decides what they mean. Nothing is written back.
#include <cstring>

#include "QuorixWrapper_Quorix.h"
#include "imaging/imaging_fields.h"
#include "jni/jni_toolkit.h"

namespace {

// Each native copies a Java shape object field by field into a zeroed record on its stack, passes
// the record's address to the matching SDK draw call and returns that call's status unchanged. The
// null checks on handle and shape come before any field is read. Points and colours are nested
// Java objects, read by shared helpers whose false result ends the native before the SDK is
// called, so a shape lacking one of them draws nothing. No state is kept between calls.
constexpr const char* SIG_POINTF = "LQuorixWrapper/QuorixDefines$QXCC_POINTF;";
// A JNI descriptor for a nested class: slashes in the package path, a dollar sign before the inner
// name. It must match the declared type of stColor exactly, or the field is not found.
constexpr const char* SIG_COLORF = "LQuorixWrapper/QuorixDefines$QXCC_COLORF;";

// The F descriptor takes part in the lookup, so the Java field must be declared float; a double of
// the same name does not match.
float ReadFloat(JNIEnv* env, jobject object, const char* name) { return GetFloatFieldValue(env, object, name, "F"); }

// A point member into its record; false for a null point.
bool ReadPoint(JNIEnv* env, jobject shape, const char* name, QXCC_POINTF& point) {
    LocalRef<jobject> object(env, GetObjectFieldValue(env, shape, name, SIG_POINTF));
    // Tested before the reads below, which need an object; the caller's point keeps its zeroes.
    if (!object) return false;
    point.fX = ReadFloat(env, object.get(), "fX");
    point.fY = ReadFloat(env, object.get(), "fY");
    return true;
}

// stColor into its record, components in the order blue, alpha, green, red; false for a null colour.
bool ReadColor(JNIEnv* env, jobject shape, QXCC_COLORF& color) {
    LocalRef<jobject> object(env, GetObjectFieldValue(env, shape, "stColor", SIG_COLORF));
    if (!object) return false;
    // Fields are paired by name on both sides, so the order of these reads does not decide which
    // component lands where.
    color.fB = ReadFloat(env, object.get(), "fB");
    color.fAlpha = ReadFloat(env, object.get(), "fAlpha");
    color.fG = ReadFloat(env, object.get(), "fG");
    color.fR = ReadFloat(env, object.get(), "fR");
    return true;
}

// The Java int is reinterpreted as unsigned, not clamped: -1 reaches the SDK as 4294967295.
uint32_t ReadLineWidth(JNIEnv* env, jobject shape) { return static_cast<uint32_t>(GetIntField(env, shape, "nLineWidth")); }

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1DrawRect(JNIEnv* env, jclass, jobject handleObject,
                                                                 jobject info) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_RECTANGLE_INFO record;
    ZeroRecord(record, "Java_QuorixWrapper_Quorix_QX_1CC_1DrawRect");
    record.fTop = ReadFloat(env, info, "fTop");
    record.fBottom = ReadFloat(env, info, "fBottom");
    record.fLeft = ReadFloat(env, info, "fLeft");
    record.fRight = ReadFloat(env, info, "fRight");
    record.nLineWidth = ReadLineWidth(env, info);
    // The four edges are plain floats, so the colour is the only nested object a rectangle can
    // lack.
    if (!ReadColor(env, info, record.stColor)) return STATUS_INVALID_PARAMETER;
    return QX_CC_DrawRect(sdkHandle, &record);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1DrawCircle(JNIEnv* env, jclass, jobject handleObject,
                                                                   jobject info) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_CIRCLE_INFO record;
    std::memset(&record, 0, sizeof record);
    record.fR1 = ReadFloat(env, info, "fR1");
    record.fR2 = ReadFloat(env, info, "fR2");
    record.nLineWidth = ReadLineWidth(env, info);
    // A null centre and a null colour give the same status, so Java cannot tell them apart by the
    // result.
    if (!ReadPoint(env, info, "stCenterPoint", record.stCenterPoint)) return STATUS_INVALID_PARAMETER;
    if (!ReadColor(env, info, record.stColor)) return STATUS_INVALID_PARAMETER;
    return QX_CC_DrawCircle(sdkHandle, &record);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1DrawLines(JNIEnv* env, jclass, jobject handleObject,
                                                                  jobject info) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_LINE_INFO record;
    std::memset(&record, 0, sizeof record);
    record.nLineWidth = ReadLineWidth(env, info);
    // Both ends are required, and a null in either returns before the SDK sees a half-filled line.
    if (!ReadPoint(env, info, "stStartPoint", record.stStartPoint)) return STATUS_INVALID_PARAMETER;
    if (!ReadPoint(env, info, "stEndPoint", record.stEndPoint)) return STATUS_INVALID_PARAMETER;
    if (!ReadColor(env, info, record.stColor)) return STATUS_INVALID_PARAMETER;
    return QX_CC_DrawLines(sdkHandle, &record);
}
