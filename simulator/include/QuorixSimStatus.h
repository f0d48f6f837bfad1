/*
 * Failure statuses of the virtual camera SDK. They share the code space of the JNI library's own
 * codes (a code the library also produces keeps the same meaning here). docs/simulator.md lists
 * which calls return which.
 */
#ifndef QUORIX_SIM_STATUS_H
#define QUORIX_SIM_STATUS_H

#include <stdint.h>

#define QXSIM_OK                   ((int32_t)0x00000000)
#define QXSIM_E_HANDLE             ((int32_t)0x80000000) /* null, unknown or destroyed handle */
#define QXSIM_E_NOT_SUPPORTED      ((int32_t)0x80000001) /* function or value not supported here */
#define QXSIM_E_BUSY               ((int32_t)0x80000002) /* device opened by another handle */
#define QXSIM_E_CALL_ORDER         ((int32_t)0x80000003) /* not initialised, not open, already open, grabbing ... */
#define QXSIM_E_PARAMETER          ((int32_t)0x80000004) /* null pointer or value out of range */
#define QXSIM_E_NO_DATA            ((int32_t)0x80000005) /* nothing to deliver (no frame, empty queue) */
#define QXSIM_E_RESOURCE           ((int32_t)0x80000006) /* out of memory, pool exhausted */
#define QXSIM_E_TIMEOUT            ((int32_t)0x80000007) /* nothing arrived within the timeout */
#define QXSIM_E_ACCESS_DENIED      ((int32_t)0x80000009) /* node not writable/readable now, wrong access mode */
#define QXSIM_E_BUFFER_TOO_SMALL   ((int32_t)0x8000000A) /* caller's capacity below what is needed */
#define QXSIM_E_NOT_CONNECTED      ((int32_t)0x8000000B) /* device unplugged */
#define QXSIM_E_NODE_NOT_FOUND     ((int32_t)0x8000000C) /* no feature node of that name */
#define QXSIM_E_NODE_TYPE          ((int32_t)0x8000000D) /* node exists but is of another type */
#define QXSIM_E_OUT_OF_RANGE       ((int32_t)0x8000000E) /* value outside min/max or off the increment */
#define QXSIM_E_NOT_INITIALIZED    ((int32_t)0x8000000F) /* QX_CC_Initialize not called */
#define QXSIM_E_FILE               ((int32_t)0x80000010) /* file cannot be opened, read or written */
/* Image processing (0x80000050 ...). */
#define QXSIM_E_DATA_FORMAT        ((int32_t)0x80000050) /* input data not in its documented format or damaged (KD frame, calibration data) */
/* Feature files, device files and firmware (0x80000020 ...). */
#define QXSIM_E_FORMAT             ((int32_t)0x80000020) /* file malformed, truncated or not of its kind */
#define QXSIM_E_PARTIAL            ((int32_t)0x80000021) /* feature file loaded except the nodes reported */
#define QXSIM_E_TOO_LARGE          ((int32_t)0x80000022) /* file beyond the size the function accepts */
#define QXSIM_E_STORAGE_FULL       ((int32_t)0x80000023) /* device file store cannot hold the data */
#define QXSIM_E_NO_SUCH_FILE       ((int32_t)0x80000024) /* no device file of that name */
#define QXSIM_E_WRONG_MODEL        ((int32_t)0x80000025) /* firmware made for another model */
#define QXSIM_E_CHECKSUM           ((int32_t)0x80000026) /* firmware CRC-32 does not match */
/* GenTL producers (0x80000030 ..., docs/simulator.md, "GenTL producers") */
#define QXSIM_E_NOT_A_PRODUCER     ((int32_t)0x80000030) /* path is no loadable library, or lacks the GenTL functions */
#define QXSIM_E_PRODUCER           ((int32_t)0x80000031) /* a call into the GenTL producer failed */
#define QXSIM_E_UNLOADED           ((int32_t)0x80000032) /* the handle's GenTL producer was unloaded */
/* Register memory (0x80000040 ...). */
#define QXSIM_E_ADDRESS            ((int32_t)0x80000040) /* register range outside the device's map */
#define QXSIM_E_ALIGNMENT          ((int32_t)0x80000041) /* register address or length not a multiple of 4 */
#define QXSIM_E_UNKNOWN            ((int32_t)0x800000FF)

#endif /* QUORIX_SIM_STATUS_H */
