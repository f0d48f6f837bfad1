// The call log: one entry per SDK call while recording is on, read back by tests through the
// control interface. An entry holds the function, its scalar arguments and pointer values as 64-bit
// integers in C argument order, and copies of the input records and texts it was given ("blobs").
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace sim {

// A view of caller memory to copy into the log: `length` bytes at `data`; a null pointer is kept as
// a null blob (length -1).
struct Blob {
    const void* data;
    int64_t length;

    static Blob Bytes(const void* data, size_t length);
    // The bytes of a NUL-terminated text, without the terminator.
    static Blob Text(const char* text);
};

// Argument values as the log keeps them: pointers by address, unsigned values zero-extended,
// signed values sign-extended.
inline int64_t Arg(const void* pointer) { return static_cast<int64_t>(reinterpret_cast<uintptr_t>(pointer)); }
inline int64_t Arg(uint32_t value) { return static_cast<int64_t>(value); }
inline int64_t Arg(uint16_t value) { return static_cast<int64_t>(value); }
inline int64_t Arg(int32_t value) { return static_cast<int64_t>(value); }
inline int64_t Arg(int64_t value) { return value; }
inline int64_t Arg(bool value) { return value ? 1 : 0; }

class CallLog {
public:
    // Entries beyond this count are not kept (a warning goes to stderr once); tests stay far below,
    // and a long-running program with recording left on cannot exhaust memory through the log.
    static constexpr size_t kMaxEntries = size_t{1} << 20;

    bool Recording() const { return recording_.load(std::memory_order_relaxed); }
    void SetRecording(bool on) { recording_.store(on, std::memory_order_relaxed); }

    void Record(int function, const int64_t* args, size_t argCount, const Blob* blobs, size_t blobCount);
    void Clear();

    // `function` is a registry index, or -1 for "all functions" (then `index` is the sequence
    // number over all calls). `index` -1 means the latest call.
    int Count(int function) const;
    const char* Name(int sequence) const;
    int Args(int function, int index, int64_t* out, int capacity) const;
    int64_t BlobOf(int function, int index, int blobIndex, void* out, size_t capacity) const;

private:
    struct StoredBlob {
        bool null;
        std::vector<uint8_t> bytes;
    };
    struct Entry {
        int function;
        std::vector<int64_t> args;
        std::vector<StoredBlob> blobs;
    };

    const Entry* Find(int function, int index) const;  // caller holds mutex_

    std::atomic<bool> recording_{true};
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::vector<std::vector<size_t>> byFunction_;  // sequence numbers of each function's entries
    bool overflowReported_ = false;
};

CallLog& Calls();

}  // namespace sim
