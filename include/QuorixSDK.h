/*
 * Quorix camera SDK: the C interface as a whole.
 *
 * Plain C11 that also compiles as C++17. The declarations are split by subsystem:
 *   quorix/qx_platform.h   QX_API, C linkage, layout assertions, JNIEnv and JavaVM
 *   quorix/qx_types.h      transport-layer types, capacities, text widths, pixel formats and
 *                          the numbered choices passed through the API
 *   quorix/qx_device.h     device, interface and GenTL records; transfer statistics
 *   quorix/qx_frame.h      frame information, chunk data, borrowed frame buffers
 *   quorix/qx_event.h      device events and the callback function types
 *   quorix/qx_imaging.h    conversion, saving, transforms, lens shading, decoding, drawing,
 *                          recording and point-cloud records
 *   quorix/qx_nodes.h      feature-node values and node-name lists
 *   quorix/qx_files.h      device file access and the feature-load report
 *   quorix/qx_transport.h  GigE statistics, transmission and action commands; serial ports
 *   quorix/qx_functions.h  every SDK function
 *
 * Every record is little-endian with natural alignment; its size and field offsets are checked
 * at compile time. Define QX_SDK_NO_JNI_H before including this header to build without the JNI
 * headers (see quorix/qx_platform.h).
 */
#ifndef QUORIX_SDK_H
#define QUORIX_SDK_H

#include "quorix/qx_platform.h"
#include "quorix/qx_types.h"
#include "quorix/qx_device.h"
#include "quorix/qx_frame.h"
#include "quorix/qx_event.h"
#include "quorix/qx_imaging.h"
#include "quorix/qx_nodes.h"
#include "quorix/qx_files.h"
#include "quorix/qx_transport.h"
#include "quorix/qx_functions.h"

#endif /* QUORIX_SDK_H */
