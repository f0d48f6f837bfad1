// A stand-in for the SDK's own threads in the callback suites: it calls the library's exported
// callback functions (found through the call log of a registration) on a fresh native thread, the
// way an SDK thread does, so that a test can drive the dispatch frame by frame and event by event.
//
// Frame and event runs attach their thread once, for the whole run, and hand the JNIEnv to every
// call, as an SDK thread that keeps its attachment for its life. The exception run passes no
// JNIEnv, from a thread that is either not attached or attached beforehand, and reports whether
// the thread is still attached afterwards.
#include <jni.h>

#include <cstring>
#include <thread>
#include <vector>

#include "QuorixSDK.h"

namespace {

JavaVM* VmOf(JNIEnv* env) {
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    return vm;
}

// Runs body on a new native thread and waits for it; the Java caller stays in native meanwhile.
template <class Body>
void OnNewThread(Body body) {
    std::thread thread(body);
    thread.join();
}

// Frame i carries byte j = (i * 7 + j) & 0xFF, so a test can tell frames apart.
void FillFrame(std::vector<uint8_t>& data, uint32_t length, uint32_t index) {
    for (uint32_t j = 0; j < length; ++j) data[j] = static_cast<uint8_t>(index * 7 + j);
}

}  // namespace

extern "C" {

// Calls the image function once per entry of lengths, `repeat` times over, with the 256-byte record
// (frameLen and frameNum set per frame: frameNum counts from 0). Returns the number of calls made,
// or -1 for bad arguments.
JNIEXPORT jint JNICALL Java_quorix_tests_callbacks_SdkThread_frames(JNIEnv* env, jclass, jlong function,
                                                                    jlong context, jbyteArray record,
                                                                    jintArray lengths, jint repeat) {
    if (record == nullptr || lengths == nullptr || static_cast<size_t>(env->GetArrayLength(record)) != sizeof(QX_FRAME_OUT_INFO)) {
        return -1;
    }
    QX_FRAME_OUT_INFO info;
    env->GetByteArrayRegion(record, 0, sizeof info, reinterpret_cast<jbyte*>(&info));
    std::vector<jint> sizes(static_cast<size_t>(env->GetArrayLength(lengths)));
    env->GetIntArrayRegion(lengths, 0, static_cast<jsize>(sizes.size()), sizes.data());
    uint32_t largest = 0;
    for (jint size : sizes) {
        if (size < 0) return -1;
        if (static_cast<uint32_t>(size) > largest) largest = static_cast<uint32_t>(size);
    }

    auto callback = reinterpret_cast<QX_IMAGE_CALLBACK_JAVA>(static_cast<uintptr_t>(function));
    void* user = reinterpret_cast<void*>(static_cast<uintptr_t>(context));
    JavaVM* vm = VmOf(env);
    jint calls = 0;
    OnNewThread([&] {
        JNIEnv* threadEnv = nullptr;
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&threadEnv), nullptr) != JNI_OK) return;
        std::vector<uint8_t> data(largest + 1);
        uint32_t index = 0;
        for (jint pass = 0; pass < repeat; ++pass) {
            for (jint size : sizes) {
                FillFrame(data, static_cast<uint32_t>(size), index);
                info.frameLen = static_cast<uint32_t>(size);
                info.frameNum = index;
                callback(data.data(), &info, threadEnv, user);
                ++index;
                ++calls;
            }
        }
        vm->DetachCurrentThread();
    });
    return calls;
}

// Calls the event function once with the 224-byte record, its data pointer set to a copy of data
// (null data: a null pointer; the size field is left as the record gives it). Returns 0, or -1.
JNIEXPORT jint JNICALL Java_quorix_tests_callbacks_SdkThread_event(JNIEnv* env, jclass, jlong function,
                                                                   jlong context, jbyteArray record,
                                                                   jbyteArray data) {
    if (record == nullptr || static_cast<size_t>(env->GetArrayLength(record)) != sizeof(QX_EVENT_OUT_INFO)) return -1;
    QX_EVENT_OUT_INFO info;
    env->GetByteArrayRegion(record, 0, sizeof info, reinterpret_cast<jbyte*>(&info));
    std::vector<uint8_t> bytes;
    if (data != nullptr) {
        bytes.resize(static_cast<size_t>(env->GetArrayLength(data)) + 1);
        env->GetByteArrayRegion(data, 0, env->GetArrayLength(data), reinterpret_cast<jbyte*>(bytes.data()));
        info.eventData = bytes.data();
    } else {
        info.eventData = nullptr;
    }

    auto callback = reinterpret_cast<QX_EVENT_CALLBACK_JAVA>(static_cast<uintptr_t>(function));
    void* user = reinterpret_cast<void*>(static_cast<uintptr_t>(context));
    JavaVM* vm = VmOf(env);
    OnNewThread([&] {
        JNIEnv* threadEnv = nullptr;
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&threadEnv), nullptr) != JNI_OK) return;
        callback(&info, threadEnv, user);
        vm->DetachCurrentThread();
    });
    return 0;
}

// Calls the exception function once from a new thread, attached beforehand or not. Returns
// JNI_OK when the thread is still attached after the call, JNI_EDETACHED when it is not, or the
// failure of the attach.
JNIEXPORT jint JNICALL Java_quorix_tests_callbacks_SdkThread_exception(JNIEnv* env, jclass, jlong function,
                                                                       jlong context, jint msgType,
                                                                       jboolean attachedBefore) {
    auto callback = reinterpret_cast<QX_EXCEPTION_CALLBACK>(static_cast<uintptr_t>(function));
    void* user = reinterpret_cast<void*>(static_cast<uintptr_t>(context));
    JavaVM* vm = VmOf(env);
    jint after = JNI_ERR;
    OnNewThread([&] {
        JNIEnv* threadEnv = nullptr;
        if (attachedBefore && vm->AttachCurrentThread(reinterpret_cast<void**>(&threadEnv), nullptr) != JNI_OK) return;
        callback(static_cast<uint32_t>(msgType), user);
        after = vm->GetEnv(reinterpret_cast<void**>(&threadEnv), JNI_VERSION_1_4);
        if (after == JNI_OK) vm->DetachCurrentThread();
    });
    return after;
}

}  // extern "C"
