// A camera of a GenTL producer behind an SDK handle (HandleKind::kGenTLDevice), served through the
// device backend seam (core/backend.h) so that the handle is used like any other:
//   - QX_CC_OpenDevice opens the GenTL device (IFOpenDevice with the access mode's GenTL flag), its
//     remote port and the node map of its own GenICam XML (gentl/genapi.h); QX_CC_CloseDevice
//     closes them again;
//   - the node functions evaluate that node map;
//   - QX_CC_StartGrabbing opens the first data stream, announces and queues the handle's buffers
//     (QX_CC_SetImageNodeNum, 3 by default) of the stream's payload size, registers the new-buffer
//     event, starts the stream and executes the remote device's AcquisitionStart; an SDK thread
//     takes each new buffer (EventGetData) to the image callback when one is registered, else into
//     the queue the fetches (QX_CC_GetOneFrameTimeout, QX_CC_GetImageBuffer, ...) take frames from.
//     A buffer goes back to the stream once its frame was copied, delivered or given back.
// When the producer is unloaded, everything opened from it is closed and every call on the handle
// but QX_CC_DestroyHandle answers QXSIM_E_UNLOADED.
#pragma once

#include <cstdint>

#include "QuorixSDK.h"

namespace sim::gentl {

// QX_CC_CreateHandleByGenTL: a handle for the device the record names (its producer by ctiIndex,
// its interface and device IDs). QXSIM_E_PARAMETER for a null pointer or a record that names no
// device of a loaded producer.
int32_t CreateDeviceHandle(void** handleOut, const QX_GENTL_DEV_INFO* info);

}  // namespace sim::gentl
