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
}

void StagedByteArray::CopyBack(uint64_t offset, uint64_t count) {
    const uint64_t length = static_cast<uint64_t>(length_);
    if (bytes_ == nullptr || offset >= length) return;
    if (count > length - offset) count = length - offset;
    if (count == 0) return;
    env_->SetByteArrayRegion(array_, static_cast<jsize>(offset), static_cast<jsize>(count),
                             reinterpret_cast<const jbyte*>(bytes_ + offset));
}
