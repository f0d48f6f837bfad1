// A Java byte array lent to an SDK call that may block for its timeout.
//
// The fetches hand the SDK "the array's elements" and copy back what it wrote. HotSpot's
// GetByteArrayElements does that by allocating a copy of the whole array on every call (a fresh
// mapping, page faults included, for frames of many megabytes), copying the array in, and copying
// it all back out on release. A critical section is no way out: it may not span the SDK's wait.
//
// The stage instead is a buffer that belongs to the calling thread and is reused from call to
// call. The SDK writes its frame into the stage while the library holds nothing of the JVM, and
// the native then copies back, with one region copy, exactly the bytes the SDK reported as
// written: a delivered frame's bytes from index 0 (and, for a bitmap, its header). Every other
// byte of the array keeps its contents, just as it would have come back unchanged through the
// elements. So a frame costs one copy beyond the SDK's own, and nothing is allocated once the
// stage has grown to the largest array the thread carries.
#pragma once

#include <jni.h>

#include <cstdint>

class StagedByteArray {
public:
    // Takes the calling thread's stage, grown to the array's length. ok() is false when no stage
    // of that size could be had.
    StagedByteArray(JNIEnv* env, jbyteArray array);
    StagedByteArray(const StagedByteArray&) = delete;
    StagedByteArray& operator=(const StagedByteArray&) = delete;

    bool ok() const { return bytes_ != nullptr; }
    // Never null while ok(), even for an empty array (the SDK is always given a buffer).
    uint8_t* data() const { return bytes_; }
    uint32_t length() const { return static_cast<uint32_t>(length_); }

    // Copies count bytes of the stage from offset into the array at the same offset, clipped to
    // the array's length.
    void CopyBack(uint64_t offset, uint64_t count);

private:
    JNIEnv* env_;
    jbyteArray array_;
    jsize length_;
    uint8_t* bytes_;
};
