// Placeholder deliveries until callback registration lands: nothing is registered, so nothing is
// delivered.
#include "callbacks/delivery.h"

namespace sim {

bool HasImageCallback(Handle&) { return false; }
bool DeliverImage(Handle&, const uint8_t*, QX_FRAME_OUT_INFO*) { return false; }
void RaiseDeviceEvent(Handle&, const char*, uint16_t, uint16_t, uint64_t, uint64_t, const void*, uint32_t) {}
void RaiseException(Handle&, uint32_t) {}

}  // namespace sim
