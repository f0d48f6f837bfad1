/*
 * Keeps first-in, first-out queues of scripted results, statuses by function index and output
 * bytes by function and argument index, and hands them out one at a time. The queueing methods
 * check their arguments before they take mutex_, and both kinds of entry share the counter
 * pending_. A queue and the counter change under the same lock, so they agree whenever the lock is
 * free. The environment parser ends in the same QueueStatus calls that any other caller makes.
 */
#include "core/scripts.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/function_registry.h"

namespace sim {

bool Scripts::QueueStatus(int function, int32_t status, int count) {
    if (function < 0 || static_cast<size_t>(function) >= Functions().size() || count < 0) return false;
    // Zero succeeds without creating an empty queue, but only after the function index has been
    // checked.
    if (count == 0) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    auto& queue = statuses_[function];
    queue.insert(queue.end(), static_cast<size_t>(count), status);
    pending_.fetch_add(count);
    return true;
}

bool Scripts::QueueOutput(int function, int argIndex, const void* bytes, size_t length) {
    if (function < 0 || static_cast<size_t>(function) >= Functions().size()) return false;
    if (!Functions()[static_cast<size_t>(function)].HasOutputArg(argIndex)) return false;
    if (bytes == nullptr && length > 0) return false;
    const auto* begin = static_cast<const uint8_t*>(bytes);
    std::vector<uint8_t> copy;
    // Null with length 0 is allowed and queues an empty vector, which SdkCall::Finish uses up
    // without writing anything.
    if (length > 0) copy.assign(begin, begin + length);
    std::lock_guard<std::mutex> lock(mutex_);
    outputs_[{function, argIndex}].push_back(std::move(copy));
    pending_.fetch_add(1);
    return true;
}

void Scripts::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    statuses_.clear();
    outputs_.clear();
    pending_.store(0);
}

std::optional<int32_t> Scripts::TakeStatus(int function) {
    // The unlocked read is only a shortcut: a non-zero count may belong to another function or to
    // an output, so the queue is still looked up under the lock.
    if (pending_.load(std::memory_order_relaxed) == 0) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = statuses_.find(function);
    // A drained deque stays in the map, so finding the key does not mean that a status is left.
    if (it == statuses_.end() || it->second.empty()) return std::nullopt;
    const int32_t status = it->second.front();
    it->second.pop_front();
    pending_.fetch_sub(1);
    return status;
}

std::optional<std::vector<uint8_t>> Scripts::TakeOutput(int function, int argIndex) {
    if (pending_.load(std::memory_order_relaxed) == 0) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = outputs_.find({function, argIndex});
    if (it == outputs_.end() || it->second.empty()) return std::nullopt;
    std::vector<uint8_t> bytes = std::move(it->second.front());
    it->second.pop_front();
    pending_.fetch_sub(1);
    return bytes;
}

namespace {

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// A whole-text integer in C notation (decimal, 0x hex, leading minus); 32-bit statuses may be
// written as unsigned hex (0x80000004).
bool ParseInteger(const std::string& text, long long& value) {
    // On empty text strtoll converts nothing and leaves end at the terminator, which would pass
    // below as a valid 0.
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    // Base 0 takes the base from the prefix, so a leading zero means octal: 010 is 8.
    value = std::strtoll(text.c_str(), &end, 0);
    return errno == 0 && end != nullptr && *end == '\0';
}

}  // namespace

void Scripts::QueueFromEnvironment() {
    const char* variable = std::getenv("QUORIX_SIM_SCRIPT");
    if (variable == nullptr) return;
    std::string text(variable);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(",;", start);
        if (end == std::string::npos) end = text.size();
        const std::string entry = Trim(text.substr(start, end - start));
        // Without a further separator end is text.size(), so start becomes one more than that and
        // the loop ends.
        start = end + 1;
        if (entry.empty()) continue;

        const size_t equals = entry.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "quorix-sim: QUORIX_SIM_SCRIPT: '%s' is not NAME=STATUS, ignored\n", entry.c_str());
            continue;
        }
        const std::string name = Trim(entry.substr(0, equals));
        std::string value = Trim(entry.substr(equals + 1));
        long long count = 1;
        const size_t star = value.find('*');
        if (star != std::string::npos) {
            if (!ParseInteger(Trim(value.substr(star + 1)), count) || count < 0 || count > 1000000) {
                std::fprintf(stderr, "quorix-sim: QUORIX_SIM_SCRIPT: bad count in '%s', ignored\n", entry.c_str());
                continue;
            }
            value = Trim(value.substr(0, star));
        }
        long long status = 0;
        // The range covers signed and unsigned 32-bit notation, so -1 and 0xFFFFFFFF are both
        // accepted and give the same status. 0x80000004 is read as 2147483652 and becomes
        // -2147483644 through the casts below.
        if (!ParseInteger(value, status) || status < INT32_MIN || status > UINT32_MAX) {
            std::fprintf(stderr, "quorix-sim: QUORIX_SIM_SCRIPT: bad status in '%s', ignored\n", entry.c_str());
            continue;
        }
        const int function = FindFunction(name.c_str());
        if (function < 0) {
            std::fprintf(stderr, "quorix-sim: QUORIX_SIM_SCRIPT: unknown SDK function '%s', ignored\n", name.c_str());
            continue;
        }
        QueueStatus(function, static_cast<int32_t>(static_cast<uint32_t>(status)), static_cast<int>(count));
    }
}

Scripts& ScriptQueue() {
    static Scripts* scripts = new Scripts;  // never destroyed, see Calls()
    return *scripts;
}

}  // namespace sim
