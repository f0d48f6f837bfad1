#include "acquisition/staged_array.h"

#include <cstdlib>

namespace {

// The calling thread's stage: grown to the largest array it has carried, freed when the thread
// ends. A thread uses one stage at a time (no fetch calls another).
class ThreadStage {
public:
    ~ThreadStage() { std::free(bytes_); }
    uint8_t* acquire(size_t length) {
        if (length > capacity_ || bytes_ == nullptr) {
            // The old contents are not needed: free first rather than let realloc copy them.
            std::free(bytes_);
            capacity_ = length > 0 ? length : 1;
            bytes_ = static_cast<uint8_t*>(std::malloc(capacity_));
            if (bytes_ == nullptr) capacity_ = 0;
        }
        return bytes_;
    }

private:
    uint8_t* bytes_ = nullptr;
    size_t capacity_ = 0;
};

thread_local ThreadStage t_stage;

}  // namespace

StagedByteArray::StagedByteArray(JNIEnv* env, jbyteArray array)
    : env_(env), array_(array), length_(array != nullptr ? env->GetArrayLength(array) : 0), bytes_(nullptr) {
    if (array == nullptr) return;
    bytes_ = t_stage.acquire(static_cast<size_t>(length_));
    if (bytes_ != nullptr && length_ > 0) env_->GetByteArrayRegion(array_, 0, length_, reinterpret_cast<jbyte*>(bytes_));
}

StagedByteArray::~StagedByteArray() { Release(); }

void StagedByteArray::Release() {
    if (released_ || bytes_ == nullptr) return;
    released_ = true;
    if (length_ == 0) return;
    // Releasing elements is allowed with an exception pending; a region copy is not, so the
    // exception is set aside for the copy and raised again.
    jthrowable pending = env_->ExceptionOccurred();
    if (pending != nullptr) env_->ExceptionClear();
    env_->SetByteArrayRegion(array_, 0, length_, reinterpret_cast<const jbyte*>(bytes_));
    if (pending != nullptr) {
        env_->Throw(pending);
        env_->DeleteLocalRef(pending);
    }
}
