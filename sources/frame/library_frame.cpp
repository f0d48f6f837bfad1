// Loading and unloading, thread attachment for the SDK, and the natives that address the SDK as a
// whole.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"

namespace {

JNIEnv* AttachThreadToJava(JavaVM* vm) {
    if (vm == nullptr) {
        DebugTrace("xx: RegisterAttach jvm is null.");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    return env;
}

int DetachThreadFromJava(JavaVM* vm) {
    if (vm == nullptr) {
        DebugTrace("xx: RegisterDeAttach jvm null.");
        return 0;
    }
    vm->DetachCurrentThread();
    return 0;
}

// The bytes the SDK takes as a path: the string encoded in GBK, in a buffer from the C allocator
// that the SDK may keep (it is never freed). Null for an empty result. Where the VM cannot encode
// GBK, the string's UTF-8 bytes serve instead.
char* jstringTostring(JNIEnv* env, jstring text) {
    LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    LocalRef<jstring> charsetName(env, env->NewStringUTF("gbk"));
    jmethodID getBytes = env->GetMethodID(stringClass.get(), "getBytes", "(Ljava/lang/String;)[B");
    LocalRef<jbyteArray> encoded(env, static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charsetName.get())));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        encoded.reset();
        UtfChars utf(env, text);
        size_t n = utf.get() ? std::strlen(utf.get()) : 0;
        if (n == 0) return nullptr;
        char* buffer = static_cast<char*>(std::malloc(n + 1));
        if (buffer == nullptr) return nullptr;
        QXW_SAFE_MEMCPY("jstringTostring", buffer, n + 1, utf.get(), n);
        buffer[n] = '\0';
        return buffer;
    }
    if (!encoded) return nullptr;
    jsize n = env->GetArrayLength(encoded.get());
    ByteArrayElements bytes(env, encoded.get());
    char* buffer = nullptr;
    if (n > 0) {
        buffer = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
        if (buffer != nullptr) {
            QXW_SAFE_MEMCPY("jstringTostring", buffer, static_cast<size_t>(n) + 1, bytes.get(), static_cast<size_t>(n));
            buffer[n] = '\0';
        }
    }
    return buffer;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    if (vm == nullptr) return JNI_VERSION_1_4;
    if (QX_CC_RegisterJavaAttachDetach(AttachThreadToJava, DetachThreadFromJava, vm) != 0) {
        DebugTrace("Register Java AttachDetach  failed.");
    }
    return JNI_VERSION_1_4;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1Initialize(JNIEnv*, jclass) {
    return QX_CC_Initialize();
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1Finalize(JNIEnv*, jclass) {
    return QX_CC_Finalize();
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EnumerateTls(JNIEnv*, jclass) {
    return static_cast<jint>(QX_CC_EnumerateTls());
}

JNIEXPORT jstring JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetSDKVersion(JNIEnv* env, jclass) {
    uint32_t version = QX_CC_GetSDKVersion();
    char text[64] = {0};
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", static_cast<int>(version >> 24),
                  static_cast<int>((version >> 16) & 255), static_cast<int>((version >> 8) & 255),
                  static_cast<int>(version & 255));
    return env->NewStringUTF(text);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetSDKLogPath(JNIEnv* env, jclass, jstring path) {
    if (path == nullptr) return STATUS_INVALID_HANDLE;
    // The SDK may keep the path: the buffer stays allocated for the life of the process.
    char* sdkPath = jstringTostring(env, path);
    return QX_CC_SetSDKLogPath(sdkPath);
}
