/*
 * Keeps a copy of each recorded call in call order, with a second index from function to the
 * positions of its calls, so a query by function needs no search. Record copies the caller's
 * memory first and then appends to both lists under one mutex; the queries take the same mutex,
 * and those for arguments and blobs locate their entry through Find. The two lists have to change
 * together, since Find follows a position from the index into the entries without checking it.
 * Clear empties both and arms the overflow warning again.
 */
#include "core/call_log.h"

#include <cstdio>
#include <cstring>

#include "core/function_registry.h"

namespace sim {

Blob Blob::Bytes(const void* data, size_t length) {
    // Length -1 sets a null pointer apart from an empty record, whose length is 0 and which reads
    // back as 0 bytes.
    if (data == nullptr) return Blob{nullptr, -1};
    return Blob{data, static_cast<int64_t>(length)};
}

Blob Blob::Text(const char* text) {
    if (text == nullptr) return Blob{nullptr, -1};
    return Blob{text, static_cast<int64_t>(std::strlen(text))};
}

void CallLog::Record(int function, const int64_t* args, size_t argCount, const Blob* blobs, size_t blobCount) {
    if (!Recording()) return;
    // The entry is built before the lock is taken, so copying large records does not hold up other
    // threads.
    Entry entry;
    entry.function = function;
    entry.args.assign(args, args + argCount);
    entry.blobs.reserve(blobCount);
    for (size_t i = 0; i < blobCount; ++i) {
        StoredBlob stored{blobs[i].data == nullptr, {}};
        if (!stored.null && blobs[i].length > 0) {
            const auto* bytes = static_cast<const uint8_t*>(blobs[i].data);
            stored.bytes.assign(bytes, bytes + blobs[i].length);
        }
        entry.blobs.push_back(std::move(stored));
    }

    std::lock_guard<std::mutex> lock(mutex_);
    if (entries_.size() >= kMaxEntries) {
        if (!overflowReported_) {
            std::fprintf(stderr, "quorix-sim: call log full (%zu entries), later calls are not recorded\n",
                         kMaxEntries);
            overflowReported_ = true;
        }
        return;
    }
    // The index grows on demand: if function 7 is the first one logged, it becomes 8 slots long.
    // The function must not be negative here.
    if (byFunction_.size() <= static_cast<size_t>(function)) byFunction_.resize(static_cast<size_t>(function) + 1);
    // The size before the push is the position the new entry is about to get, so this line has to
    // stay ahead of the push_back below.
    byFunction_[static_cast<size_t>(function)].push_back(entries_.size());
    entries_.push_back(std::move(entry));
}

void CallLog::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
    byFunction_.clear();
    overflowReported_ = false;
}

int CallLog::Count(int function) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (function < 0) return static_cast<int>(entries_.size());
    if (static_cast<size_t>(function) >= byFunction_.size()) return 0;
    return static_cast<int>(byFunction_[static_cast<size_t>(function)].size());
}

const char* CallLog::Name(int sequence) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (sequence < 0 || static_cast<size_t>(sequence) >= entries_.size()) return nullptr;
    // Registry names are string literals: valid for the life of the library.
    return Functions()[static_cast<size_t>(entries_[static_cast<size_t>(sequence)].function)].name;
}

const CallLog::Entry* CallLog::Find(int function, int index) const {
    if (function < 0) {
        // On an empty log the latest index comes out as -1, and the range check below turns it
        // into null.
        if (index == -1) index = static_cast<int>(entries_.size()) - 1;
        if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return nullptr;
        return &entries_[static_cast<size_t>(index)];
    }
    if (static_cast<size_t>(function) >= byFunction_.size()) return nullptr;
    const auto& sequences = byFunction_[static_cast<size_t>(function)];
    if (index == -1) index = static_cast<int>(sequences.size()) - 1;
    if (index < 0 || static_cast<size_t>(index) >= sequences.size()) return nullptr;
    return &entries_[sequences[static_cast<size_t>(index)]];
}

int CallLog::Args(int function, int index, int64_t* out, int capacity) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* entry = Find(function, index);
    if (entry == nullptr) return -1;
    const int count = static_cast<int>(entry->args.size());
    if (out != nullptr) {
        for (int i = 0; i < count && i < capacity; ++i) out[i] = entry->args[static_cast<size_t>(i)];
    }
    // The full count comes back even when fewer were copied: 5 arguments with a capacity of 2
    // write two values and return 5.
    return count;
}

int64_t CallLog::BlobOf(int function, int index, int blobIndex, void* out, size_t capacity) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* entry = Find(function, index);
    if (entry == nullptr || blobIndex < 0 || static_cast<size_t>(blobIndex) >= entry->blobs.size()) return -1;
    const StoredBlob& blob = entry->blobs[static_cast<size_t>(blobIndex)];
    if (blob.null) return -1;
    if (out != nullptr && capacity > 0 && !blob.bytes.empty()) {
        std::memcpy(out, blob.bytes.data(), blob.bytes.size() < capacity ? blob.bytes.size() : capacity);
    }
    return static_cast<int64_t>(blob.bytes.size());
}

CallLog& Calls() {
    // Never destroyed: SDK threads may still log while the process exits.
    static CallLog* log = new CallLog;
    return *log;
}

}  // namespace sim
