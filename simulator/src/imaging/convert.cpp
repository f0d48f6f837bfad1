// Placeholder until the conversions land: the sizes of the plain formats, no conversion.
#include "imaging/convert.h"

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"

namespace sim {

uint64_t ImageBytes(uint32_t pixelFormat, uint32_t width, uint32_t height) {
    const uint64_t bitsPerPixel = (pixelFormat >> 16) & 0xFF;  // GigE Vision codes carry it
    return (static_cast<uint64_t>(width) * height * bitsPerPixel + 7) / 8;
}

bool CanConvert(uint32_t, uint32_t) { return false; }

int32_t ConvertImage(const uint8_t*, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t) {
    return QXSIM_E_NOT_SUPPORTED;
}

}  // namespace sim
