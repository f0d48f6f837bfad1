// Files the SDK writes whole at a caller's path (saved images): never a partial file at the path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sim {

// The path as the file system takes it (UTF-8) from the modified UTF-8 a Java caller's text arrives
// in: a supplementary character's two 3-byte surrogates become its 4-byte form, other bytes stay as
// they are. False for an empty path or one holding an encoded NUL (C0 80).
bool PathFromModifiedUtf8(const char* text, std::string& path);

// Writes `bytes` to a temporary file beside `path` and renames it over `path` once all is written
// and closed, so that the path holds either its old contents or the whole new file. The file gets
// the usual mode (0666 less the umask). QXSIM_OK or QXSIM_E_FILE (the folder missing or not
// writable, the path a folder, the disk full, ...); on a failure the temporary file is removed.
int32_t WriteFileWhole(const std::string& path, const uint8_t* bytes, size_t count);

}  // namespace sim
