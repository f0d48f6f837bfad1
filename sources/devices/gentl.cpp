// GenTL producers: the interfaces of a producer, the devices behind one of them, a handle for one
// such device, and dropping a producer again.
//
// The three object-returning natives build their Java objects step by step and check every JNI
// look-up: a failing step writes its trace line and sets a status, and one exception at the end
// reports it. A failed look-up leaves the JVM's own error pending; it is cleared at once so that
// the CameraControlException that reports the step can be thrown (JNI allows no further calls
// with an exception pending).
#include "QuorixWrapper_Quorix.h"
#include "devices/record_text.h"
#include "jni/jni_toolkit.h"

namespace {

#define CLASS_GENTL_IF_INFO "QuorixWrapper/QuorixDefines$QX_GENTL_IF_INFO"
#define CLASS_GENTL_DEV_INFO "QuorixWrapper/QuorixDefines$QX_GENTL_DEV_INFO"

constexpr int kGenTLTextSize = QX_INFO_TEXT_SIZE;

// True (and the JVM's exception cleared) when the last JNI call threw.
bool Threw(JNIEnv* env) {
    if (env->ExceptionCheck() != JNI_TRUE) return false;
    env->ExceptionClear();
    return true;
}

// True (and the JVM's exception cleared) when a look-up or allocation failed.
bool Failed(JNIEnv* env, const void* result) { return Threw(env) || result == nullptr; }

// The trace lines of one kind of list; the statuses of the steps are the same for both.
struct ListSteps {
    const char* newListFailed;
    const char* entryClass;
    const char* findEntryFailed;
    const char* entryInitFailed;
    const char* newEntryFailed;
    const char* addFailed;
};

const ListSteps kInterfaceSteps{"New interface ArrayList failed.",
                                CLASS_GENTL_IF_INFO,
                                "Find QX_GENTL_IF_INFO failed.",
                                "Get init method of QX_GENTL_IF_INFO failed",
                                "New QX_GENTL_IF_INFO failed.",
                                "Add QX_GENTL_IF_INFO to ArrayList failed."};
const ListSteps kDeviceSteps{"New device ArrayList failed.",
                             CLASS_GENTL_DEV_INFO,
                             "Find QX_GENTL_DEV_INFO failed.",
                             "Get init method of QX_GENTL_DEV_INFO failed",
                             "New QX_GENTL_DEV_INFO failed.",
                             "Add QX_GENTL_DEV_INFO to ArrayList failed."};

int32_t StepFailed(const char* line, int32_t status) {
    DebugTraceShort("%s", line);
    return status;
}

// Builds an ArrayList with one new entry object per record, each filled by `fill`, stopping at
// the first step that fails. Status 0 leaves the list in `list`; otherwise `list` holds whatever
// list object was made (the caller drops it). The class references obtained are deleted.
template <class Record, size_t Capacity, class Fill>
int32_t BuildList(JNIEnv* env, const ListSteps& steps, uint32_t count, Record* const (&records)[Capacity], Fill fill,
                  LocalRef<jobject>& list) {
    LocalRef<jclass> listClass(env, env->FindClass(CLASS_ARRAYLIST));
    if (Failed(env, listClass.get())) return StepFailed("FindClass ArrayList class failed.", STATUS_PRECONDITION_FAILED);
    jmethodID listInit = env->GetMethodID(listClass.get(), "<init>", "()V");
    if (Failed(env, listInit)) return StepFailed(steps.newListFailed, STATUS_RESOURCE_FAILURE);
    jmethodID add = env->GetMethodID(listClass.get(), "add", "(Ljava/lang/Object;)Z");
    if (Failed(env, add)) return StepFailed(steps.newListFailed, STATUS_RESOURCE_FAILURE);
    list.reset(env->NewObject(listClass.get(), listInit));
    if (Failed(env, list.get())) return StepFailed(steps.newListFailed, STATUS_RESOURCE_FAILURE);

    LocalRef<jclass> entryClass(env, env->FindClass(steps.entryClass));
    if (Failed(env, entryClass.get())) return StepFailed(steps.findEntryFailed, STATUS_PRECONDITION_FAILED);
    jmethodID entryInit = env->GetMethodID(entryClass.get(), "<init>", "()V");
    if (Failed(env, entryInit)) return StepFailed(steps.entryInitFailed, STATUS_PRECONDITION_FAILED);

    // The SDK's list holds at most its capacity of entries, whatever its count says.
    const uint32_t valid = count < Capacity ? count : static_cast<uint32_t>(Capacity);
    for (uint32_t i = 0; i < valid; ++i) {
        LocalRef<jobject> entry(env, env->NewObject(entryClass.get(), entryInit));
        if (Failed(env, entry.get())) return StepFailed(steps.newEntryFailed, STATUS_RESOURCE_FAILURE);
        if (records[i] != nullptr) fill(entry.get(), *records[i]);
        const jboolean added = env->CallBooleanMethod(list.get(), add, entry.get());
        if (Threw(env) || added != JNI_TRUE) return StepFailed(steps.addFailed, STATUS_PRECONDITION_FAILED);
    }
    return STATUS_OK;
}

void FillInterfaceObject(JNIEnv* env, jobject object, const QX_GENTL_IF_INFO& record) {
    SetTextField(env, object, "interfaceID", record.interfaceID);
    SetTextField(env, object, "displayName", record.displayName);
    SetTextField(env, object, "TLType", record.TLType);
    SetFieldValue(env, object, "ctiIndex", "I", record.ctiIndex);
}

void FillDeviceObject(JNIEnv* env, jobject object, const QX_GENTL_DEV_INFO& record) {
    DebugTrace("deviceID; %.*s, deviceVersion: %.*s, displayName: %.*s, serialNumber: %.*s", kGenTLTextSize,
               record.deviceID, kGenTLTextSize, record.deviceVersion, kGenTLTextSize, record.displayName,
               kGenTLTextSize, record.serialNumber);
    SetTextField(env, object, "interfaceID", record.interfaceID);
    SetTextField(env, object, "deviceID", record.deviceID);
    SetTextField(env, object, "vendorName", record.vendorName);
    SetTextField(env, object, "modelName", record.modelName);
    SetTextField(env, object, "TLType", record.TLType);
    SetTextField(env, object, "displayName", record.displayName);
    SetTextField(env, object, "userDefinedName", record.userDefinedName);
    SetTextField(env, object, "serialNumber", record.serialNumber);
    SetTextField(env, object, "deviceVersion", record.deviceVersion);
    SetFieldValue(env, object, "ctiIndex", "I", record.ctiIndex);
}

void GetInterfaceRecord(JNIEnv* env, jobject object, QX_GENTL_IF_INFO& record) {
    GetFieldStringValue(env, object, "interfaceID", record.interfaceID, kGenTLTextSize);
    GetFieldStringValue(env, object, "displayName", record.displayName, kGenTLTextSize);
    GetFieldStringValue(env, object, "TLType", record.TLType, kGenTLTextSize);
    record.ctiIndex = static_cast<uint32_t>(GetIntField(env, object, "ctiIndex"));
}

void GetDeviceRecord(JNIEnv* env, jobject object, QX_GENTL_DEV_INFO& record) {
    GetFieldStringValue(env, object, "interfaceID", record.interfaceID, kGenTLTextSize);
    GetFieldStringValue(env, object, "deviceID", record.deviceID, kGenTLTextSize);
    GetFieldStringValue(env, object, "vendorName", record.vendorName, kGenTLTextSize);
    GetFieldStringValue(env, object, "modelName", record.modelName, kGenTLTextSize);
    GetFieldStringValue(env, object, "TLType", record.TLType, kGenTLTextSize);
    GetFieldStringValue(env, object, "displayName", record.displayName, kGenTLTextSize);
    GetFieldStringValue(env, object, "userDefinedName", record.userDefinedName, kGenTLTextSize);
    GetFieldStringValue(env, object, "serialNumber", record.serialNumber, kGenTLTextSize);
    GetFieldStringValue(env, object, "deviceVersion", record.deviceVersion, kGenTLTextSize);
    record.ctiIndex = static_cast<uint32_t>(GetIntField(env, object, "ctiIndex"));
}

// A new Handle carrying `sdkHandle`, stopping at the first step that fails. Status 0 leaves the
// object in `handle`; otherwise `handle` holds whatever object was made.
int32_t BuildHandle(JNIEnv* env, void* sdkHandle, LocalRef<jobject>& handle) {
    LocalRef<jclass> handleClass(env, env->FindClass(CLASS_HANDLE));
    if (Failed(env, handleClass.get())) return StepFailed("Get Handle class failed", STATUS_PRECONDITION_FAILED);
    jmethodID init = env->GetMethodID(handleClass.get(), "<init>", "()V");
    if (Failed(env, init)) return StepFailed("Get Init method failed", STATUS_PRECONDITION_FAILED);
    handle.reset(env->NewObject(handleClass.get(), init));
    if (Failed(env, handle.get())) return StepFailed("New handle object failed", STATUS_RESOURCE_FAILURE);
    jfieldID field = env->GetFieldID(handleClass.get(), "handle", "J");
    if (Failed(env, field)) return StepFailed("Get handle field handle failed", STATUS_PRECONDITION_FAILED);
    env->SetLongField(handle.get(), field, static_cast<jlong>(reinterpret_cast<uintptr_t>(sdkHandle)));
    return STATUS_OK;
}

}  // namespace

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EnumInterfacesByGenTL(JNIEnv* env, jclass,
                                                                                 jstring producer) {
    if (producer == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_PARAMETER, "NULL parameter");
        return nullptr;
    }
    UtfChars producerText(env, producer);
    QX_GENTL_IF_LIST interfaces = {};
    int32_t status = QX_CC_EnumInterfacesByGenTL(&interfaces, producerText.get());
    if (status != 0) {
        producerText.release();
        ThrowCameraControlException(env, status, "EnumInterfacesByGenTL error");
        return nullptr;
    }
    LocalRef<jobject> list(env, nullptr);
    status = BuildList(env, kInterfaceSteps, interfaces.interfaceNum, interfaces.ifInfo,
                       [env](jobject entry, const QX_GENTL_IF_INFO& record) { FillInterfaceObject(env, entry, record); },
                       list);
    producerText.release();
    if (status == STATUS_OK) return list.release();
    list.reset();
    DebugTrace("Add QX_GENTL_IF_INFO to list failed");
    ThrowCameraControlException(env, status, "Add QX_GENTL_IF_INFO to list failed");
    return nullptr;
}

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EnumDevicesByGenTL(JNIEnv* env, jclass,
                                                                              jobject interfaceInfo) {
    QX_GENTL_IF_INFO record = {};
    QX_GENTL_DEV_LIST devices = {};
    if (interfaceInfo == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_PARAMETER, "NULL parameter");
        return nullptr;
    }
    GetInterfaceRecord(env, interfaceInfo, record);
    int32_t status = QX_CC_EnumDevicesByGenTL(&record, &devices);
    DebugTrace("%d devices on this interface: ", static_cast<int>(devices.deviceNum));
    if (status != 0) {
        ThrowCameraControlException(env, status, "EnumDevicesByGenTL failed");
        return nullptr;
    }
    LocalRef<jobject> list(env, nullptr);
    status = BuildList(env, kDeviceSteps, devices.deviceNum, devices.deviceInfo,
                       [env](jobject entry, const QX_GENTL_DEV_INFO& device) { FillDeviceObject(env, entry, device); },
                       list);
    if (status == STATUS_OK) return list.release();
    list.reset();
    ThrowCameraControlException(env, status, "Add QX_GENTL_DEV_INFO to list failed");
    return nullptr;
}

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1CreateHandleByGenTL(JNIEnv* env, jclass,
                                                                               jobject deviceInfo) {
    QX_GENTL_DEV_INFO record = {};
    void* sdkHandle = nullptr;
    if (deviceInfo == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_PARAMETER, "NULL parameter");
        return nullptr;
    }
    GetDeviceRecord(env, deviceInfo, record);
    DebugTrace("interfaceID: %s\t, DeviceID: %s\t, vendorName: %s\t, modelName: %s\nTLType: %s\t, displayName: %s\t, "
               "userDefinedName: %s\t, serialNumber: %s\t, deviceVersion: %s\n",
               record.interfaceID, record.deviceID, record.vendorName, record.modelName, record.TLType,
               record.displayName, record.userDefinedName, record.serialNumber, record.deviceVersion);
    LocalRef<jobject> handle(env, nullptr);
    int32_t status = QX_CC_CreateHandleByGenTL(&sdkHandle, &record);
    if (status != 0) {
        DebugTraceShort("CreateHandle fail");
    } else {
        status = BuildHandle(env, sdkHandle, handle);
        if (status == STATUS_OK) return handle.release();
    }
    // A Handle that cannot be built takes its SDK handle down with it.
    if (sdkHandle != nullptr) QX_CC_DestroyHandle(sdkHandle);
    handle.reset();
    ThrowCameraControlException(env, status, "Create handle failed");
    return nullptr;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1UnloadGenTLLibrary(JNIEnv* env, jclass, jstring producer) {
    if (producer == nullptr) return STATUS_INVALID_PARAMETER;
    UtfChars producerText(env, producer);
    const int32_t status = QX_CC_UnloadGenTLLibrary(producerText.get());
    producerText.release();
    return status;
}
