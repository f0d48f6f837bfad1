// Dispatch of the SDK's frame, event and exception callbacks into the Java callback objects.
//
// The SDK calls these functions on its own threads, which may live for the whole process. Every
// frame and event call therefore runs inside a local reference frame of its own, so that nothing
// a call makes outlives it, and an exception thrown by the Java method is described and cleared so
// that the next call on the same thread starts clean. The cached Java objects of a context are
// filled without locks: the SDK makes the calls of one context one at a time.
#include "handles/callback_dispatch.h"

#include "acquisition/frame_info.h"
#include "handles/callback_contexts.h"
#include "jni/jni_toolkit.h"

namespace {

// Local references one dispatch holds at most at once, with room to spare (the frame-information
// writer's enum look-up holds a few while it runs).
constexpr jint DISPATCH_LOCAL_CAPACITY = 32;

constexpr const char* SIG_IMAGE = "([BLQuorixWrapper/QuorixDefines$QX_FRAME_OUT_INFO;)I";
constexpr const char* SIG_IMAGE_WITH_HANDLE =
    "([BLQuorixWrapper/QuorixDefines$QX_FRAME_OUT_INFO;LQuorixWrapper/QuorixDefines$Handle;)I";
constexpr const char* SIG_EVENT = "(LQuorixWrapper/QuorixDefines$QX_EVENT_OUT_INFO;)I";
constexpr const char* SIG_EVENT_WITH_HANDLE =
    "(LQuorixWrapper/QuorixDefines$QX_EVENT_OUT_INFO;LQuorixWrapper/QuorixDefines$Handle;)I";
constexpr const char* SIG_EXCEPTION = "(I)I";
constexpr const char* SIG_EXCEPTION_WITH_HANDLE = "(ILQuorixWrapper/QuorixDefines$Handle;)I";

// Room for an event name: 127 bytes of text and the terminator.
constexpr size_t EVENT_NAME_BUFFER = 128;

// A local reference frame for the length of one dispatch. When the frame cannot be pushed the
// dispatch is skipped (the VM is out of memory).
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(DISPATCH_LOCAL_CAPACITY) == JNI_OK) {
        if (!pushed_) env_->ExceptionClear();
    }
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    bool pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

// The callback's method on the callback object's class. A class that lacks it (an object
// registered for the other event kind, for instance) gives null and the call is skipped.
jmethodID CallbackMethod(JNIEnv* env, jclass callbackClass, const char* name, const char* signature) {
    jmethodID method = env->GetMethodID(callbackClass, name, signature);
    env->DeleteLocalRef(callbackClass);
    if (method == nullptr) env->ExceptionClear();  // NoSuchMethodError
    return method;
}

// After the Java method returned: an exception it threw is reported on standard error and cleared,
// so that the SDK thread stays usable.
void ClearCallbackException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

// A new object of `cls` held through a global reference, or null.
jobject NewCachedObject(JNIEnv* env, jclass cls) {
    if (cls == nullptr) return nullptr;
    jmethodID constructor = env->GetMethodID(cls, "<init>", "()V");
    if (constructor == nullptr) {
        env->ExceptionClear();
        return nullptr;
    }
    jobject local = env->NewObject(cls, constructor);
    if (env->ExceptionCheck() || local == nullptr) {  // the constructor threw, or no memory
        env->ExceptionClear();
        if (local != nullptr) env->DeleteLocalRef(local);
        return nullptr;
    }
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return global;
}

// The context's data array, grown to hold `frameLength` bytes; it never shrinks. Null when the
// array cannot be made.
jbyteArray FrameDataArray(JNIEnv* env, ImageCallbackContext* context, uint32_t frameLength) {
    if (context->imageDataRef != nullptr &&
        static_cast<uint32_t>(env->GetArrayLength(context->imageDataRef)) < frameLength) {
        env->DeleteGlobalRef(context->imageDataRef);
        context->imageDataRef = nullptr;
    }
    if (context->imageDataRef == nullptr) {
        if (frameLength > 0x7FFFFFFFu) return nullptr;  // beyond what a Java array can hold
        jbyteArray local = env->NewByteArray(static_cast<jsize>(frameLength));
        if (local == nullptr) {
            env->ExceptionClear();  // OutOfMemoryError
            return nullptr;
        }
        context->imageDataRef = static_cast<jbyteArray>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
    return context->imageDataRef;
}

void DispatchFrame(const uint8_t* data, const QX_FRAME_OUT_INFO* frameInfo, JNIEnv* env,
                   ImageCallbackContext* context) {
    jobject callback = context->callbackRef;
    const int32_t withHandle = context->withHandle;
    if (callback == nullptr) return;
    jclass callbackClass = env->GetObjectClass(callback);
    if (callbackClass == nullptr) return;

    const uint32_t frameLength = frameInfo->frameLen;
    jbyteArray array = FrameDataArray(env, context, frameLength);
    if (array == nullptr || (data == nullptr && frameLength > 0)) {
        env->DeleteLocalRef(callbackClass);
        return;
    }
    // One copy at memory speed; bytes past the frame keep what earlier frames left there.
    if (frameLength > 0) {
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(frameLength), reinterpret_cast<const jbyte*>(data));
    }

    if (context->frameInfoRef == nullptr) context->frameInfoRef = NewCachedObject(env, context->frameInfoClassRef);
    if (context->frameInfoRef == nullptr) {
        env->DeleteLocalRef(callbackClass);
        return;
    }
    WriteFrameInfo(env, context->frameInfoRef, *frameInfo, context->pixelTypeClassRef, FRAME_INFO_PLAIN);
    // A field the Java class lacks leaves NoSuchFieldError behind; the callback is called all the
    // same, with the fields that could be written.
    if (env->ExceptionCheck()) env->ExceptionClear();

    jmethodID method =
        CallbackMethod(env, callbackClass, "OnImageCallBack", withHandle == 1 ? SIG_IMAGE_WITH_HANDLE : SIG_IMAGE);
    if (method == nullptr) return;
    if (withHandle == 1) {
        env->CallIntMethod(callback, method, array, context->frameInfoRef, context->handleRef);
    } else {
        env->CallIntMethod(callback, method, array, context->frameInfoRef);
    }
    ClearCallbackException(env);
}

// Fills the cached event-information object from the SDK's record. `function` names the caller in
// a safe-copy report.
void WriteEventInfo(JNIEnv* env, jobject info, const QX_EVENT_OUT_INFO& record, const char* function) {
    // The name is read only inside its field, terminated or not, and always leaves room for the
    // terminator in the buffer.
    const ObjectFields fields(env, info);
    char name[EVENT_NAME_BUFFER] = {};
    MultiByteToUTFchar(name, record.eventName, static_cast<uint32_t>(EVENT_NAME_BUFFER - 1));
    jstring nameText = env->NewStringUTF(name);
    if (nameText != nullptr) {
        fields.SetObject("eventName", SIG_STRING, nameText);
        env->DeleteLocalRef(nameText);
    } else {
        env->ExceptionClear();
    }

    fields.Set("eventID", "S", record.eventID);
    fields.Set("streamChannel", "S", record.streamChannel);
    fields.Set("blockIdHigh", "I", record.blockIdHigh);
    fields.Set("blockIdLow", "I", record.blockIdLow);
    fields.Set("timestampHigh", "I", record.timestampHigh);
    fields.Set("timestampLow", "I", record.timestampLow);

    // The data go into the object's own array; data that do not fit leave it zeroed and are
    // reported. A null array (the Java program cleared the field) skips the copy.
    auto array = static_cast<jbyteArray>(fields.GetObject("eventData", "[B"));
    if (array != nullptr) {
        const jsize capacity = env->GetArrayLength(array);
        ByteArrayElements elements(env, array);
        if (elements.get() != nullptr) {
            QXW_SAFE_MEMCPY(function, elements.get(), static_cast<size_t>(capacity), record.eventData,
                            record.eventDataSize);
        } else {
            env->ExceptionClear();  // OutOfMemoryError: the array keeps what it held
        }
        elements.release();
        env->DeleteLocalRef(array);
    }
    fields.Set("eventDataSize", "I", record.eventDataSize);
}

void DispatchEvent(const QX_EVENT_OUT_INFO* eventInfo, JNIEnv* env, EventCallbackContext* context,
                   const char* methodName, const char* function) {
    jobject callback = context->callbackRef;
    const int32_t withHandle = context->withHandle;
    if (callback == nullptr) return;
    jclass callbackClass = env->GetObjectClass(callback);
    if (callbackClass == nullptr) return;

    if (context->eventInfoRef == nullptr) context->eventInfoRef = NewCachedObject(env, context->eventInfoClassRef);
    if (context->eventInfoRef == nullptr) {
        env->DeleteLocalRef(callbackClass);
        return;
    }
    WriteEventInfo(env, context->eventInfoRef, *eventInfo, function);
    if (env->ExceptionCheck()) env->ExceptionClear();  // as for frames

    jmethodID method =
        CallbackMethod(env, callbackClass, methodName, withHandle == 1 ? SIG_EVENT_WITH_HANDLE : SIG_EVENT);
    if (method == nullptr) return;
    if (withHandle == 1) {
        env->CallIntMethod(callback, method, context->eventInfoRef, context->handleRef);
    } else {
        env->CallIntMethod(callback, method, context->eventInfoRef);
    }
    ClearCallbackException(env);
}

void EventCallBackEntry(QX_EVENT_OUT_INFO* eventInfo, JNIEnv* env, void* context, const char* methodName,
                        const char* function) {
    if (env == nullptr || context == nullptr || eventInfo == nullptr) return;
    LocalFrame frame(env);
    if (!frame.pushed()) return;
    DispatchEvent(eventInfo, env, static_cast<EventCallbackContext*>(context), methodName, function);
}

}  // namespace

extern "C" JNIEXPORT void ImageCallBack(uint8_t* data, QX_FRAME_OUT_INFO* frameInfo, JNIEnv* env, void* context) {
    if (env == nullptr || context == nullptr || frameInfo == nullptr) return;
    LocalFrame frame(env);
    if (!frame.pushed()) return;
    DispatchFrame(data, frameInfo, env, static_cast<ImageCallbackContext*>(context));
}

extern "C" JNIEXPORT void EventCallBack(QX_EVENT_OUT_INFO* eventInfo, JNIEnv* env, void* context) {
    EventCallBackEntry(eventInfo, env, context, "OnEventCallBack", "EventCallBackBase");
}

extern "C" JNIEXPORT void AllEventCallBack(QX_EVENT_OUT_INFO* eventInfo, JNIEnv* env, void* context) {
    EventCallBackEntry(eventInfo, env, context, "OnAllEventCallBack", "AllEventCallBackBase");
}

extern "C" JNIEXPORT void ExceptionCallBack(uint32_t msgType, void* context) {
    if (context == nullptr) return;
    auto* exceptionContext = static_cast<ExceptionCallbackContext*>(context);
    JavaVM* vm = exceptionContext->javaVm;
    if (vm == nullptr) return;

    // A thread the VM already knows (an SDK thread attached for its life, or a Java thread) keeps
    // its attachment; only a thread attached here is detached again.
    JNIEnv* env = nullptr;
    bool attachedHere = false;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        env = nullptr;
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK || env == nullptr) return;
        attachedHere = true;
    }

    {
        LocalFrame frame(env);
        jobject callback = exceptionContext->callbackRef;
        const int32_t withHandle = exceptionContext->withHandle;
        jclass callbackClass = (frame.pushed() && callback != nullptr) ? env->GetObjectClass(callback) : nullptr;
        if (callbackClass != nullptr) {
            jmethodID method = CallbackMethod(env, callbackClass, "OnExceptionCallBack",
                                              withHandle == 1 ? SIG_EXCEPTION_WITH_HANDLE : SIG_EXCEPTION);
            if (method != nullptr) {
                if (withHandle == 1) {
                    env->CallIntMethod(callback, method, static_cast<jint>(msgType), exceptionContext->handleRef);
                } else {
                    env->CallIntMethod(callback, method, static_cast<jint>(msgType));
                }
                ClearCallbackException(env);
            }
        }
    }

    if (attachedHere) vm->DetachCurrentThread();
}
