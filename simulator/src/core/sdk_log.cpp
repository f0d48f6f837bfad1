/*
 * Writes time-stamped lines to one append-mode file that can be switched while threads are
 * logging. SetSdkLogPath converts the path and opens the new file first, then swaps it in under
 * LogMutex(). SdkLogLine formats and writes under the same mutex, so the file cannot be closed in
 * the middle of a line and lines from different threads do not mix.
 */
#include "core/sdk_log.h"

#include <iconv.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include "QuorixSimStatus.h"

namespace sim {

namespace {

std::mutex& LogMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

FILE* g_logFile = nullptr;  // guarded by LogMutex()

bool IsAscii(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    }
    return true;
}

// GBK bytes to UTF-8; false for a byte sequence that is not GBK.
bool GbkToUtf8(const char* gbk, std::string& utf8) {
    if (IsAscii(gbk)) {  // ASCII is the same in both, and needs no converter
        utf8 = gbk;
        return true;
    }
    iconv_t converter = iconv_open("UTF-8", "GBK");
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    size_t inLeft = std::strlen(gbk);
    std::string out(inLeft * 3 + 4, '\0');  // a GBK character of 1 or 2 bytes is at most 3 in UTF-8
    char* in = const_cast<char*>(gbk);
    char* outPtr = &out[0];
    size_t outLeft = out.size();
    const size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    // iconv reports an invalid or cut-off sequence as -1; utf8 is left untouched in that case.
    if (result == static_cast<size_t>(-1) || inLeft != 0) return false;
    // Cuts off the unused tail. Two 2-byte characters give a 16-byte buffer; if they fill 6 bytes,
    // outLeft is 10 and 6 remain.
    out.resize(out.size() - outLeft);
    utf8 = std::move(out);
    return true;
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int32_t SetSdkLogPath(const char* gbkPath) {
    if (gbkPath == nullptr || *gbkPath == '\0') {
        CloseSdkLog();
        return QXSIM_OK;
    }
    std::string path;
    if (!GbkToUtf8(gbkPath, path)) return QXSIM_E_PARAMETER;
    if (IsDirectory(path)) {
        if (path.back() != '/') path += '/';
        path += "QuorixSDK.log";
    }
    // Opened before the old file is closed, so a failure here returns with the current log still
    // in use.
    FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) return QXSIM_E_FILE;
    std::lock_guard<std::mutex> lock(LogMutex());
    if (g_logFile != nullptr) std::fclose(g_logFile);
    g_logFile = file;
    return QXSIM_OK;
}

void CloseSdkLog() {
    std::lock_guard<std::mutex> lock(LogMutex());
    if (g_logFile != nullptr) std::fclose(g_logFile);
    g_logFile = nullptr;
}

void SdkLogLine(const char* format, ...) {
    std::lock_guard<std::mutex> lock(LogMutex());
    if (g_logFile == nullptr) return;

    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // strftime has no field for milliseconds, so they are worked out separately: 1700000000123
    // gives 123.
    const long millis =
        static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local {};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);

    char message[1024];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);

    std::fprintf(g_logFile, "%s.%03ld [%ld] %s\n", stamp, millis, static_cast<long>(::syscall(SYS_gettid)), message);
    // Flushing each line hands it to the system at once, so it is not lost in the buffer if the
    // process crashes.
    std::fflush(g_logFile);
}

}  // namespace sim
