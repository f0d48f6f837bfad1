// Control calls over a device's own link. A feature-node read or write on a Camera Link handle is
// one GenCP exchange over the serial link (transport/serial_link.h); on a USB3 handle one
// synchronous control transfer (transport/usb_transfer.h); on a GigE handle one GVCP command
// (transport/gige_stream.h). Other handles answer at once.
#pragma once

#include <cstdint>

#include "core/handles.h"
#include "nodes/node_table.h"

namespace sim {

// The round trip of one node access, spent on the calling thread; QXSIM_E_TIMEOUT when the reply
// comes later than the link's timeout allows. Call it after the entry checks, without the state
// mutex held.
int32_t ControlRoundTrip(Handle& handle, NodeType type, bool write);

}  // namespace sim
