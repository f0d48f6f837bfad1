// Files on the host that the SDK functions read and write at the caller's paths (feature files,
// device-file transfers, firmware). A file is written beside its destination and renamed over it
// only when complete, so a failure never leaves a half-written file at the path, nor destroys what
// was there before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sim {

// A regular file opened for reading. Open: QXSIM_OK, or QXSIM_E_FILE for a null or empty path, a
// missing or unreadable file, or one that is not a regular file (a directory).
class HostFileReader {
public:
    HostFileReader() = default;
    ~HostFileReader();
    HostFileReader(const HostFileReader&) = delete;
    HostFileReader& operator=(const HostFileReader&) = delete;

    int32_t Open(const char* path);
    size_t Size() const { return size_; }
    // Exactly `length` bytes: QXSIM_OK or QXSIM_E_FILE.
    int32_t Read(void* data, size_t length);

private:
    std::FILE* file_ = nullptr;
    size_t size_ = 0;
};

// The whole file, refused with QXSIM_E_TOO_LARGE beyond `limit` bytes (nothing is read then).
int32_t ReadHostFile(const char* path, size_t limit, std::vector<uint8_t>& out);

// A file written beside `path` and put in its place by Commit; dropped when not committed.
class HostFileWriter {
public:
    HostFileWriter() = default;
    ~HostFileWriter();
    HostFileWriter(const HostFileWriter&) = delete;
    HostFileWriter& operator=(const HostFileWriter&) = delete;

    // QXSIM_OK, or QXSIM_E_FILE for a null or empty path or a folder that takes no new file.
    int32_t Open(const char* path);
    int32_t Write(const void* data, size_t length);
    // Flushes and renames over the path: QXSIM_OK or QXSIM_E_FILE (a directory at the path, ...).
    int32_t Commit();

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string temporary_;
};

// Writes the whole file through a HostFileWriter.
int32_t WriteHostFile(const char* path, const void* data, size_t length);

}  // namespace sim
