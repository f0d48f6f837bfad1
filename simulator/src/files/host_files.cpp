/*
 * Reads and writes whole host files behind status codes. The reader opens a file, learns its size
 * and reads it; the writer fills a temporary file and Commit renames it over the destination,
 * while the destructors clean up whatever a failure leaves open.
 */
#include "files/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "QuorixSimStatus.h"

namespace sim {

HostFileReader::~HostFileReader() {
    if (file_ != nullptr) std::fclose(file_);
}

int32_t HostFileReader::Open(const char* path) {
    if (path == nullptr || path[0] == '\0') return QXSIM_E_FILE;
    file_ = std::fopen(path, "rb");
    if (file_ == nullptr) return QXSIM_E_FILE;
    struct stat info;
    // Asks about the open stream, not the path, so the answer concerns the very file being read.
    if (fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode)) return QXSIM_E_FILE;
    size_ = static_cast<size_t>(info.st_size);
    return QXSIM_OK;
}

int32_t HostFileReader::Read(void* data, size_t length) {
    if (file_ == nullptr) return QXSIM_E_FILE;
    return std::fread(data, 1, length, file_) == length ? QXSIM_OK : QXSIM_E_FILE;
}

int32_t ReadHostFile(const char* path, size_t limit, std::vector<uint8_t>& out) {
    HostFileReader reader;
    int32_t status = reader.Open(path);
    if (status != QXSIM_OK) return status;
    if (reader.Size() > limit) return QXSIM_E_TOO_LARGE;
    out.resize(reader.Size());
    return reader.Read(out.data(), out.size());
}

HostFileWriter::~HostFileWriter() {
    if (file_ != nullptr) std::fclose(file_);
    // A name still set here means that Commit did not succeed.
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

int32_t HostFileWriter::Open(const char* path) {
    if (path == nullptr || path[0] == '\0') return QXSIM_E_FILE;
    path_ = path;
    // In the destination's folder, so the rename stays within one file system.
    std::string pattern = path_ + ".partXXXXXX";
    const int fd = mkstemp(&pattern[0]);
    if (fd < 0) return QXSIM_E_FILE;
    temporary_ = pattern;
    // mkstemp creates the file for its owner alone; this lets others read it.
    fchmod(fd, 0644);
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        close(fd);
        return QXSIM_E_FILE;
    }
    return QXSIM_OK;
}

int32_t HostFileWriter::Write(const void* data, size_t length) {
    if (file_ == nullptr) return QXSIM_E_FILE;
    return std::fwrite(data, 1, length, file_) == length ? QXSIM_OK : QXSIM_E_FILE;
}

int32_t HostFileWriter::Commit() {
    if (file_ == nullptr) return QXSIM_E_FILE;
    // Closing flushes buffered data, so a full disk may show only here. The stream is gone either
    // way, hence the null that follows.
    const bool written = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || std::rename(temporary_.c_str(), path_.c_str()) != 0) return QXSIM_E_FILE;
    temporary_.clear();
    return QXSIM_OK;
}

int32_t WriteHostFile(const char* path, const void* data, size_t length) {
    HostFileWriter writer;
    int32_t status = writer.Open(path);
    if (status == QXSIM_OK) status = writer.Write(data, length);
    if (status == QXSIM_OK) status = writer.Commit();
    return status;
}

}  // namespace sim
