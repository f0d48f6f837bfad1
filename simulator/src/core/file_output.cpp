/*
 * Converts path texts to standard UTF-8 and writes files so that the target name shows either its
 * former content or the complete new one. The bytes go to a temporary file beside the target, and
 * a rename puts it in place once writing and closing have succeeded.
 */
#include "core/file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "QuorixSimStatus.h"

namespace sim {
namespace {

std::atomic<uint32_t> g_temporaryCounter{0};

// A write may take only part of the bytes, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, const uint8_t* bytes, size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool PathFromModifiedUtf8(const char* text, std::string& path) {
    path.clear();
    if (text == nullptr || text[0] == '\0') return false;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        if (p[0] == 0xC0 && p[1] == 0x80) return false;  // an encoded NUL would cut the path
        // High surrogate ED A0..AF xx followed by low surrogate ED B0..BF xx.
        if (p[0] == 0xED && (p[1] & 0xF0) == 0xA0 && p[2] != 0 && p[3] == 0xED && (p[4] & 0xF0) == 0xB0 && p[5] != 0) {
            // ED A0 BD ED B8 80 gives high D83D and low DE00, hence code 1F600, written as F0 9F
            // 98 80.
            const uint32_t high = 0xD000u | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            const uint32_t low = 0xD000u | ((p[4] & 0x3Fu) << 6) | (p[5] & 0x3Fu);
            const uint32_t code = 0x10000u + ((high - 0xD800u) << 10) + (low - 0xDC00u);
            path += static_cast<char>(0xF0 | (code >> 18));
            path += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            path += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            path += static_cast<char>(0x80 | (code & 0x3F));
            p += 6;
            continue;
        }
        path += static_cast<char>(*p++);
    }
    return true;
}

int32_t WriteFileWhole(const std::string& path, const uint8_t* bytes, size_t count) {
    // A short, unique name in the same folder, so that the rename stays within one file system.
    std::string temporary;
    int fd = -1;
    // Only a name already taken leads to another try, with the next counter value.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%x.%x.part", static_cast<unsigned>(::getpid()),
                      g_temporaryCounter.fetch_add(1) & 0xFFFFFFu);
        temporary = path + suffix;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return QXSIM_E_FILE;
    }
    if (fd < 0) return QXSIM_E_FILE;
    const bool written = WriteAll(fd, bytes, count);
    const bool closed = ::close(fd) == 0;  // a full disk may only show here
    // The tests stop at the first failure, so an incomplete file is never renamed over the target.
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return QXSIM_E_FILE;
    }
    return QXSIM_OK;
}

}  // namespace sim
