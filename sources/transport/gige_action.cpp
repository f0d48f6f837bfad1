// GigE action commands: one command to every device on a network whose keys and mask match, and
// its acknowledgements as one Java QX_ACTION_CMD_RESULT per answering device.
#include <cstring>

#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"

#define CLASS_ACTION_CMD_RESULT "QuorixWrapper/QuorixDefines$QX_ACTION_CMD_RESULT"

namespace {

// The acknowledging device's address: the entry's field up to its NUL and never past it, as
// whole UTF-8 sequences (so that NewStringUTF gets well-formed text).
jstring AddressText(JNIEnv* env, const QX_ACTION_CMD_RESULT& entry) {
    char text[sizeof entry.strDeviceAddress + 1] = {};
    MultiByteToUTFchar(text, entry.strDeviceAddress, sizeof entry.strDeviceAddress);
    return env->NewStringUTF(text);
}

// Clears the Java list and adds one result object per entry, in the SDK's order.
jint FillResultList(JNIEnv* env, jobject list, const QX_ACTION_CMD_RESULT_LIST& results) {
    LocalRef<jclass> listClass(env, env->GetObjectClass(list));
    jmethodID clear = env->GetMethodID(listClass.get(), "clear", "()V");
    if (clear == nullptr) return STATUS_INVALID_PARAMETER;  // NoSuchMethodError pending
    env->CallVoidMethod(list, clear);
    if (env->ExceptionCheck()) return STATUS_INVALID_PARAMETER;
    jmethodID add = env->GetMethodID(listClass.get(), "add", "(Ljava/lang/Object;)Z");
    if (add == nullptr) return STATUS_INVALID_PARAMETER;
    LocalRef<jclass> resultClass(env, env->FindClass(CLASS_ACTION_CMD_RESULT));
    if (!resultClass) return STATUS_INVALID_PARAMETER;
    jmethodID construct = env->GetMethodID(resultClass.get(), "<init>", "()V");
    if (construct == nullptr) return STATUS_INVALID_PARAMETER;
    // A count without entries would have the loop read through a null address.
    if (results.nNumResults != 0 && results.pResults == nullptr) return STATUS_RESOURCE_FAILURE;
    for (uint32_t i = 0; i < results.nNumResults; ++i) {
        const QX_ACTION_CMD_RESULT& entry = results.pResults[i];
        LocalRef<jobject> result(env, env->NewObject(resultClass.get(), construct));
        if (!result) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
        LocalRef<jstring> address(env, AddressText(env, entry));
        if (!address) return STATUS_RESOURCE_FAILURE;
        {
            const ObjectFields fields(env, result.get());
            fields.SetObject("strDeviceAddress", SIG_STRING, address.get());
            fields.Set("nStatus", "I", static_cast<uint32_t>(entry.nStatus));
        }
        env->CallBooleanMethod(list, add, result.get());
        if (env->ExceptionCheck()) return STATUS_RESOURCE_FAILURE;
    }
    return STATUS_OK;
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1IssueActionCommand(JNIEnv* env, jclass, jobject info,
                                                                             jobject results) {
    if (info == nullptr || results == nullptr) return STATUS_INVALID_PARAMETER;
    QX_ACTION_CMD_INFO command;
    std::memset(&command, 0, sizeof command);
    const ObjectFields fields(env, info);
    command.nDeviceKey = static_cast<uint32_t>(fields.Get("nDeviceKey", "I"));
    command.nGroupKey = static_cast<uint32_t>(fields.Get("nGroupKey", "I"));
    command.nGroupMask = static_cast<uint32_t>(fields.Get("nGroupMask", "I"));
    command.bActionTimeEnable = static_cast<uint32_t>(fields.Get("bActionTimeEnable", "I"));
    command.nActionTime = static_cast<int32_t>(fields.Get("nActionTime", "I"));  // sign-extended
    command.nTimeOut = static_cast<uint32_t>(fields.Get("nTimeOut", "I"));
    command.bSpecialNetEnable = static_cast<uint32_t>(fields.Get("bSpecialNetEnable", "I"));
    command.nSpecialNetIP = static_cast<uint32_t>(fields.Get("nSpecialNetIP", "I"));
    LocalRef<jstring> broadcast(env, static_cast<jstring>(fields.GetObject("pBroadcastAddress", SIG_STRING)));
    if (!broadcast) return STATUS_INVALID_PARAMETER;
    UtfChars broadcastText(env, broadcast.get());
    if (broadcastText.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    command.pBroadcastAddress = broadcastText.get();

    QX_ACTION_CMD_RESULT_LIST list;
    std::memset(&list, 0, sizeof list);
    int32_t status = QX_GIGE_IssueActionCommand(&command, &list);
    broadcastText.release();
    if (status != 0) return status;

    const ObjectFields out(env, results);
    out.Set("nNumResults", "I", list.nNumResults);
    LocalRef<jobject> resultList(env, out.GetObject("pResults", SIG_ARRAYLIST));
    if (!resultList) return STATUS_INVALID_PARAMETER;  // the command went out; its count is set
    return FillResultList(env, resultList.get(), list);
}
