// A Java byte array lent to an SDK call that may block for its timeout.
//
// Taking the array's elements with GetByteArrayElements and releasing them with copy-back is what
// the fetches promise Java: the SDK sees the array's bytes, and whatever it leaves in them, frame
// or not, success or failure, ends up in the array. HotSpot implements that by allocating a copy
// of the whole array on every call (a fresh mapping, page faults included, for frames of many
// megabytes) and freeing it again. This stage keeps exactly that behaviour with a buffer that
// belongs to the calling thread and is reused from call to call: the array is copied in with one
// region copy, the SDK works on the stage while the library holds nothing of the JVM (a critical
// section may not span the wait), and the stage is copied back with one region copy.
#pragma once

#include <jni.h>

#include <cstdint>

class StagedByteArray {
public:
    // Copies the array into the calling thread's stage. ok() is false when no stage of that size
    // could be had.
    StagedByteArray(JNIEnv* env, jbyteArray array);
    ~StagedByteArray() { commit(); }
    StagedByteArray(const StagedByteArray&) = delete;
    StagedByteArray& operator=(const StagedByteArray&) = delete;

    bool ok() const { return bytes_ != nullptr; }
    // Never null while ok(), even for an empty array, as the elements of an empty array are not.
    uint8_t* data() const { return bytes_; }
    uint32_t length() const { return static_cast<uint32_t>(length_); }

    // Copies the stage back into the array (once; later calls do nothing).
    void commit();

private:
    JNIEnv* env_;
    jbyteArray array_;
    jsize length_;
    uint8_t* bytes_;
};
