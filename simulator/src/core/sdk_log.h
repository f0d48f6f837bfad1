// The SDK's own log file (QX_CC_SetSDKLogPath): time-stamped lines about the SDK's life
// (initialise, finalise, handles made, devices opened and closed, handles destroyed).
#pragma once

#include <cstdint>

namespace sim {

// `gbkPath` as the caller gives it: GBK bytes, decoded to UTF-8 before the file is opened. A path
// naming an existing directory logs to QuorixSDK.log inside it; any other path is the log file
// (appended to). Null or empty switches the log off. Returns QXSIM_OK, QXSIM_E_PARAMETER for bytes
// that are not GBK, or QXSIM_E_FILE when the file cannot be opened (the previous log stays).
int32_t SetSdkLogPath(const char* gbkPath);

// Switches the log off (QXSIM_Reset).
void CloseSdkLog();

// Writes one line, prefixed with the local time and the thread; nothing while the log is off.
void SdkLogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace sim
