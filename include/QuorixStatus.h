/*
 * The wrapper library's own status codes. They share the 32-bit signed code space of the SDK's
 * statuses: 0 is success and failures are 0x80000000 and above (negative as int32_t). SDK
 * statuses other than these reach Java unchanged.
 */
#ifndef QUORIX_STATUS_H
#define QUORIX_STATUS_H

#include <stdint.h>

#define STATUS_OK                   ((int32_t)0)
#define STATUS_INVALID_HANDLE       ((int32_t)0x80000000) /* a null Handle (or interface handle),
                                                             or a null SDK log path */
#define STATUS_NOT_SUPPORTED        ((int32_t)0x80000001) /* a variant that cannot be mapped */
#define STATUS_INVALID_PARAMETER    ((int32_t)0x80000004) /* a null or out-of-range argument, or a
                                                             Java object of the wrong shape */
#define STATUS_RESOURCE_FAILURE     ((int32_t)0x80000006) /* a Java object could not be made, or
                                                             chunk data came without its list */
#define STATUS_PRECONDITION_FAILED  ((int32_t)0x80000008) /* a JNI look-up failed, or adding to a
                                                             Java list failed */
#define STATUS_BUFFER_TOO_SMALL     ((int32_t)0x8000000A) /* a Java array is too small for the data,
                                                             or a length exceeds its array */
#define STATUS_UNKNOWN_ERROR        ((int32_t)0x800000FF) /* the class of a Java argument could not
                                                             be obtained */

#endif /* QUORIX_STATUS_H */
