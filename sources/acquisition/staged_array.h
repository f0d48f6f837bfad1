// A Java byte array lent to an SDK call that may block for its timeout.
//
// The fetches hand the SDK "the array's elements" and release them with copy-back, whatever the
// status: Java then sees every byte the SDK (or the library) wrote anywhere in the buffer, and the
// bytes nobody wrote keep their contents. HotSpot's GetByteArrayElements does that by allocating a
// copy of the whole array on every call (a fresh mapping, page faults included, for frames of many
// megabytes), and a critical section is no way out: it may not span the SDK's wait.
//
// The stage gives the same result without the allocation: a buffer that belongs to the calling
// thread and is reused from call to call, filled from the array with one region copy when it is
// taken and copied back whole with one region copy when it is released. Nothing of the JVM is held
// while the SDK works in it, and nothing is allocated once the stage has grown to the largest array
// the thread carries.
#pragma once

#include <jni.h>

#include <cstdint>

class StagedByteArray {
public:
    // Takes the calling thread's stage, grown to the array's length, and fills it from the array.
    // ok() is false when no stage of that size could be had (nothing is copied then).
    StagedByteArray(JNIEnv* env, jbyteArray array);
    // Releases the stage if Release() was not called.
    ~StagedByteArray();
    StagedByteArray(const StagedByteArray&) = delete;
    StagedByteArray& operator=(const StagedByteArray&) = delete;

    bool ok() const { return bytes_ != nullptr; }
    // Never null while ok(), even for an empty array (the SDK is always given a buffer).
    uint8_t* data() const { return bytes_; }
    uint32_t length() const { return static_cast<uint32_t>(length_); }

    // Copies the whole stage back into the array (the copy-back of releasing elements with mode 0).
    // Once only; later calls do nothing. An exception already pending stays pending.
    void Release();

private:
    JNIEnv* env_;
    jbyteArray array_;
    jsize length_;
    uint8_t* bytes_;
    bool released_ = false;
};
