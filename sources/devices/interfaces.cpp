// Transport-layer interfaces: listing them, interface handles (carried in a Handle like a device
// handle), opening and closing, the cameras behind one, and destruction with the callback contexts.
#include "QuorixWrapper_Quorix.h"
#include "devices/device_info.h"
#include "devices/record_list.h"
#include "devices/record_text.h"
#include "handles/callback_contexts.h"
#include "handles/handle_object.h"
#include "jni/jni_toolkit.h"

namespace {

constexpr const char* CREATE_FAILED = "CreateInterface fail";

// The seven texts of the interface record, in record order.
struct InterfaceText {
    const char* field;
    char (QX_INTERFACE_INFO::*member)[QX_INFO_TEXT_SIZE];
};
constexpr InterfaceText kInterfaceTexts[] = {
    {"InterfaceID", &QX_INTERFACE_INFO::InterfaceID},   {"displayName", &QX_INTERFACE_INFO::displayName},
    {"serialNumber", &QX_INTERFACE_INFO::serialNumber}, {"modelName", &QX_INTERFACE_INFO::modelName},
    {"manufacturer", &QX_INTERFACE_INFO::manufacturer}, {"deviceVersion", &QX_INTERFACE_INFO::deviceVersion},
    {"userDefinedName", &QX_INTERFACE_INFO::userDefinedName},
};

void FillInterfaceInfoObject(JNIEnv* env, const QX_INTERFACE_INFO* record, jobject info) {
    if (record == nullptr) return;
    SetFieldValue(env, info, "TLayerType", "I", record->TLayerType);
    SetFieldValue(env, info, "PCIEInfo", "I", record->PCIEInfo);
    for (const InterfaceText& text : kInterfaceTexts) SetTextField(env, info, text.field, record->*text.member);
}

int GetInterfaceInfo(JNIEnv* env, jobject info, QX_INTERFACE_INFO* record) {
    if (record == nullptr) return STATUS_INVALID_PARAMETER;
    record->TLayerType = static_cast<uint32_t>(GetFieldValue(env, info, "TLayerType", "I"));
    record->PCIEInfo = static_cast<uint32_t>(GetFieldValue(env, info, "PCIEInfo", "I"));
    for (const InterfaceText& text : kInterfaceTexts) GetTextField(env, info, text.field, record->*text.member);
    return STATUS_OK;
}

// The Handle of a new interface, or null after throwing: an SDK failure, or no Java object (the
// SDK interface is given back then).
jobject InterfaceHandleOrThrow(JNIEnv* env, int status, void* sdkHandle) {
    if (status != 0) {
        ThrowCameraControlException(env, status, CREATE_FAILED);
        return nullptr;
    }
    jobject handleObject = NewHandleObject(env, sdkHandle);
    if (handleObject == nullptr) QX_CC_DestroyInterface(sdkHandle);
    return handleObject;
}

}  // namespace

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EnumInterfaces(JNIEnv* env, jclass, jint interfaceTypes) {
    QX_INTERFACE_LIST list = {};
    int status = QX_CC_EnumInterfaces(static_cast<uint32_t>(interfaceTypes), &list);
    if (status != 0) {
        ThrowCameraControlException(env, status, "EnumInterfaces Failed!");
        return nullptr;
    }
    return RecordsToJavaList(env, list.interfaceInfo, list.interfaceNum, QX_MAX_INTERFACE_NUM, CLASS_INTERFACE_INFO,
                             FillInterfaceInfoObject);
}

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1CreateInterface(JNIEnv* env, jclass, jobject info) {
    if (info == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_PARAMETER, "Interface info is null");
        return nullptr;
    }
    QX_INTERFACE_INFO record = {};
    GetInterfaceInfo(env, info, &record);
    void* sdkHandle = nullptr;
    int status = QX_CC_CreateInterface(&sdkHandle, &record);
    return InterfaceHandleOrThrow(env, status, sdkHandle);
}

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1CreateInterfaceByID(JNIEnv* env, jclass,
                                                                               jstring interfaceId) {
    // No identifier: the SDK is not asked to read through a null text.
    if (interfaceId == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_PARAMETER, CREATE_FAILED);
        return nullptr;
    }
    UtfChars id(env, interfaceId);
    void* sdkHandle = nullptr;
    int status = QX_CC_CreateInterfaceByID(&sdkHandle, id.get());
    id.release();
    return InterfaceHandleOrThrow(env, status, sdkHandle);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1OpenInterface(JNIEnv* env, jclass, jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    return QX_CC_OpenInterface(GetSdkHandle(env, handleObject), nullptr);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1CloseInterface(JNIEnv* env, jclass, jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    return QX_CC_CloseInterface(GetSdkHandle(env, handleObject));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1DestroyInterface(JNIEnv* env, jclass, jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    // As for a device handle: the SDK calls no callback of the interface once its destroy has
    // returned, so the contexts are released only after it. A destroy that fails leaves the SDK
    // handle alive (a camera's Handle passed by mistake keeps streaming into its image context),
    // so its contexts stay with the Handle until a destroy succeeds.
    int status = QX_CC_DestroyInterface(sdkHandle);
    if (status != 0) return status;
    ReleaseExceptionContext(env, handleObject);
    ReleaseEventContext(env, handleObject);
    ReleaseImageContext(env, handleObject);
    return status;
}

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EnumDevicesByInterface(JNIEnv* env, jclass,
                                                                                  jobject handleObject) {
    if (handleObject == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_HANDLE, "Handle is null!");
        return nullptr;
    }
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_CC_DEVICE_LIST list = {};
    int status = QX_CC_EnumDevicesByInterface(sdkHandle, &list);
    if (status != 0) {
        ThrowCameraControlException(env, status, "EnumDevicesByInterface failed!");
        return nullptr;
    }
    return DeviceInfoListToJava(env, &list);
}
