// Feature files: saving the device's feature values to a host file (all of them, or as told by a
// list of node names) and loading them back. FeatureLoadEx throws; the others return the SDK's
// status.
#include <cstring>

#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"
#include "parameters/path_call.h"

namespace {

const char kFeatureLoadExFailed[] = "FeatureLoadEx Failed!";
// A native reports a failed bounded copy under its exported symbol.
const char kFeatureSaveExSymbol[] = "Java_QuorixWrapper_Quorix_QX_1CC_1FeatureSaveEx";

// Fills the zeroed list from the array: null elements and null or empty names are skipped, the
// names taken go to entries 0, 1, ... and at most QX_MAX_NODE_NAME_NUM are taken. A name too long
// for its entry leaves the entry empty (the bounded copy reports it) and still counts. False when
// the VM has no memory for a name's characters (its OutOfMemoryError is then pending).
bool FillNodeNameList(JNIEnv* env, jobjectArray nodes, QXCC_NODE_NAME_LIST* list) {
    const jsize length = env->GetArrayLength(nodes);
    uint32_t taken = 0;
    for (jsize i = 0; i < length; i++) {
        LocalRef<jobject> element(env, env->GetObjectArrayElement(nodes, i));
        if (!element) continue;
        LocalRef<jstring> name(env, static_cast<jstring>(GetObjectFieldValue(env, element.get(), "Name", SIG_STRING)));
        if (!name || env->GetStringLength(name.get()) == 0) continue;
        if (taken == QX_MAX_NODE_NAME_NUM) break;
        UtfChars chars(env, name.get());
        if (chars.get() == nullptr) return false;
        QXW_SAFE_STRCPY(kFeatureSaveExSymbol, list->nodeName[taken].Name, sizeof list->nodeName[taken].Name,
                        chars.get());
        taken++;
    }
    list->nodeNum = taken;
    return true;
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1FeatureSave(JNIEnv* env, jclass, jobject handleObject,
                                                                    jstring file) {
    return CallSdkWithPath(env, handleObject, file, QX_CC_FeatureSave);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1FeatureSaveEx(JNIEnv* env, jclass, jobject handleObject,
                                                                      jstring file, jobjectArray nodes) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (file == nullptr || nodes == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars path(env, file);
    if (path.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    QXCC_NODE_NAME_LIST list;
    std::memset(&list, 0, sizeof list);
    if (!FillNodeNameList(env, nodes, &list)) return STATUS_RESOURCE_FAILURE;
    return QX_CC_FeatureSaveEx(sdkHandle, path.get(), &list);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1FeatureLoad(JNIEnv* env, jclass, jobject handleObject,
                                                                    jstring file) {
    return CallSdkWithPath(env, handleObject, file, QX_CC_FeatureLoad);
}

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1FeatureLoadEx(JNIEnv* env, jclass, jobject handleObject,
                                                                         jstring file) {
    if (handleObject == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_HANDLE, kFeatureLoadExFailed);
        return nullptr;
    }
    if (file == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_PARAMETER, kFeatureLoadExFailed);
        return nullptr;
    }
    // The report is the SDK's own: it is handed over zeroed and not read.
    QXCC_FEATURE_LOAD_REPORT report;
    std::memset(&report, 0, sizeof report);
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars path(env, file);
    if (path.get() == nullptr) return nullptr;  // OutOfMemoryError pending
    int32_t status = QX_CC_FeatureLoadEx(sdkHandle, path.get(), &report);
    path.release();
    if (status != 0) {
        ThrowCameraControlException(env, status, kFeatureLoadExFailed);
        return nullptr;
    }
    LocalRef<jclass> listClass(env, env->FindClass(CLASS_ARRAYLIST));
    if (!listClass) return nullptr;  // NoClassDefFoundError pending
    jmethodID constructor = env->GetMethodID(listClass.get(), "<init>", "()V");
    return env->NewObject(listClass.get(), constructor);
}
