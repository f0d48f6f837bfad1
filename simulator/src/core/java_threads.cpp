#include "core/java_threads.h"

#include <mutex>

namespace sim {

namespace {

struct Registration {
    QX_JAVA_ATTACH_FUNC attach = nullptr;
    QX_JAVA_DETACH_FUNC detach = nullptr;
    JavaVM* vm = nullptr;
};

std::mutex& RegistrationMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
Registration g_registration;  // guarded by RegistrationMutex()

// One per thread: the environment from the attach, and how to detach when the thread ends.
struct ThreadAttachment {
    JNIEnv* env = nullptr;
    QX_JAVA_DETACH_FUNC detach = nullptr;
    JavaVM* vm = nullptr;

    ~ThreadAttachment() {
        if (env != nullptr && detach != nullptr) detach(vm);
    }
};

thread_local ThreadAttachment t_attachment;

}  // namespace

void SetJavaAttachDetach(QX_JAVA_ATTACH_FUNC attach, QX_JAVA_DETACH_FUNC detach, JavaVM* vm) {
    std::lock_guard<std::mutex> lock(RegistrationMutex());
    g_registration = Registration{attach, detach, vm};
}

JNIEnv* AttachedJavaEnv() {
    ThreadAttachment& attachment = t_attachment;
    if (attachment.env != nullptr) return attachment.env;
    Registration registration;
    {
        std::lock_guard<std::mutex> lock(RegistrationMutex());
        registration = g_registration;
    }
    if (registration.attach == nullptr) return nullptr;
    JNIEnv* env = registration.attach(registration.vm);  // outside the lock: the VM may block
    if (env == nullptr) return nullptr;
    attachment.env = env;
    attachment.detach = registration.detach;
    attachment.vm = registration.vm;
    return env;
}

}  // namespace sim
