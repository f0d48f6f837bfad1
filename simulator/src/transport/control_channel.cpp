#include "transport/control_channel.h"

#include "QuorixSimStatus.h"
#include "transport/gige_stream.h"
#include "transport/serial_link.h"
#include "transport/usb_transfer.h"

namespace sim {

namespace {

// GenCP over a serial line: every message starts with the 8-byte serial prefix (preamble, the CRCs
// of its two parts, channel id) and the 8-byte common control data (flags or status, command id,
// length, request id). A ReadMem request adds address, reserved word and length (12 bytes), its
// acknowledge the data; a WriteMem request adds address and data, its acknowledge a reserved word
// and the length written (4 bytes).
constexpr uint32_t kGenCpHeader = 8 + 8;
constexpr uint32_t kReadMemCommand = 12;
constexpr uint32_t kWriteMemAddress = 8;
constexpr uint32_t kWriteMemAck = 4;

// Register bytes behind a node of each type.
uint32_t RegisterBytes(NodeType type) {
    switch (type) {
        case NodeType::kInteger:
        case NodeType::kFloat: return 8;
        case NodeType::kString: return 64;
        case NodeType::kEnumeration:
        case NodeType::kBoolean:
        case NodeType::kCommand: break;
    }
    return 4;
}

}  // namespace

int32_t ControlRoundTrip(Handle& handle, NodeType type, bool write) {
    const uint32_t data = RegisterBytes(type);
    const int32_t status =
        write ? SerialExchange(handle, kGenCpHeader + kWriteMemAddress + data, kGenCpHeader + kWriteMemAck)
              : SerialExchange(handle, kGenCpHeader + kReadMemCommand, kGenCpHeader + data);
    if (status != QXSIM_OK) return status;
    const int32_t usb = UsbControlTransfer(handle);
    if (usb != QXSIM_OK) return usb;
    return ExchangeControl(handle);  // GigE: one GVCP command, retried after lost control packets
}

}  // namespace sim
