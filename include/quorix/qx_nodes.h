/*
 * Quorix camera SDK: values of feature nodes, and node-name lists.
 *
 * Node names are NUL-terminated texts. Integer nodes are 64-bit; enumeration nodes carry unsigned
 * 32-bit values; boolean nodes cross as one byte (0 false, any other value true).
 */
#ifndef QUORIX_QX_NODES_H
#define QUORIX_QX_NODES_H

#include "quorix/qx_platform.h"
#include "quorix/qx_types.h"

QX_EXTERN_C_BEGIN

/* An integer node (QX_CC_GetIntValueEx) (96 bytes). The Java class QXCC_INTVALUE mirrors it. */
typedef struct QXCC_INTVALUE_EX {
    int64_t curValue;
    int64_t max;
    int64_t min;
    int64_t inc;
    uint32_t reserved[16];
} QXCC_INTVALUE_EX;
typedef QXCC_INTVALUE_EX QXCC_INTVALUE;

/* An enumeration node (QX_CC_GetEnumValue) (280 bytes): the current value and the first
 * nSupportedNum entries of supportValue, in the SDK's order. */
typedef struct QXCC_ENUMVALUE {
    uint32_t curValue;
    uint32_t nSupportedNum;           /* at most QX_MAX_ENUM_SUPPORT_NUM */
    uint32_t supportValue[QX_MAX_ENUM_SUPPORT_NUM];
} QXCC_ENUMVALUE;

/* A float node (QX_CC_GetFloatValue) (28 bytes). */
typedef struct QXCC_FLOATVALUE {
    float curValue;
    float max;
    float min;
    uint32_t reserved[4];
} QXCC_FLOATVALUE;

/* One entry of an enumeration node (QX_CC_GetEnumEntrySymbolic) (84 bytes): the caller sets Value,
 * the SDK writes the entry's symbolic name. */
typedef struct QXCC_ENUMENTRY {
    uint32_t Value;
    char Symbolic[QX_INFO_TEXT_SIZE];
    uint32_t reserved[4];
} QXCC_ENUMENTRY;

/* A string node (QX_CC_GetStringValue) (272 bytes). */
typedef struct QXCC_STRINGVALUE {
    char curValue[QX_STRING_VALUE_SIZE];
    int64_t maxLength;
    uint32_t reserved[2];
} QXCC_STRINGVALUE;

/* One node name of a node-name list (80 bytes): at most 63 bytes of name. */
typedef struct QXCC_NODE_NAME {
    char Name[QX_INFO_TEXT_SIZE];
    uint32_t reserved[4];
} QXCC_NODE_NAME;

/* The nodes that QX_CC_FeatureSaveEx is told about (20500 bytes); valid entries come first. */
typedef struct QXCC_NODE_NAME_LIST {
    uint32_t nodeNum;                 /* at most QX_MAX_NODE_NAME_NUM */
    QXCC_NODE_NAME nodeName[QX_MAX_NODE_NAME_NUM];
    uint32_t reserved[4];
} QXCC_NODE_NAME_LIST;

QX_EXTERN_C_END

/* ---- Layout ------------------------------------------------------------------------------------ */
QX_ASSERT_SIZE(QXCC_INTVALUE_EX, 96);
QX_ASSERT_OFFSET(QXCC_INTVALUE_EX, curValue, 0);
QX_ASSERT_OFFSET(QXCC_INTVALUE_EX, max, 8);
QX_ASSERT_OFFSET(QXCC_INTVALUE_EX, min, 16);
QX_ASSERT_OFFSET(QXCC_INTVALUE_EX, inc, 24);
QX_ASSERT_OFFSET(QXCC_INTVALUE_EX, reserved, 32);
QX_ASSERT_SIZE(QXCC_ENUMVALUE, 280);
QX_ASSERT_OFFSET(QXCC_ENUMVALUE, curValue, 0);
QX_ASSERT_OFFSET(QXCC_ENUMVALUE, nSupportedNum, 4);
QX_ASSERT_OFFSET(QXCC_ENUMVALUE, supportValue, 8);
QX_ASSERT_SIZE(QXCC_FLOATVALUE, 28);
QX_ASSERT_OFFSET(QXCC_FLOATVALUE, curValue, 0);
QX_ASSERT_OFFSET(QXCC_FLOATVALUE, max, 4);
QX_ASSERT_OFFSET(QXCC_FLOATVALUE, min, 8);
QX_ASSERT_OFFSET(QXCC_FLOATVALUE, reserved, 12);
QX_ASSERT_SIZE(QXCC_ENUMENTRY, 84);
QX_ASSERT_OFFSET(QXCC_ENUMENTRY, Value, 0);
QX_ASSERT_OFFSET(QXCC_ENUMENTRY, Symbolic, 4);
QX_ASSERT_OFFSET(QXCC_ENUMENTRY, reserved, 68);
QX_ASSERT_SIZE(QXCC_STRINGVALUE, 272);
QX_ASSERT_OFFSET(QXCC_STRINGVALUE, curValue, 0);
QX_ASSERT_OFFSET(QXCC_STRINGVALUE, maxLength, 256);
QX_ASSERT_OFFSET(QXCC_STRINGVALUE, reserved, 264);
QX_ASSERT_SIZE(QXCC_NODE_NAME, 80);
QX_ASSERT_OFFSET(QXCC_NODE_NAME, Name, 0);
QX_ASSERT_OFFSET(QXCC_NODE_NAME, reserved, 64);
QX_ASSERT_SIZE(QXCC_NODE_NAME_LIST, 20500);
QX_ASSERT_OFFSET(QXCC_NODE_NAME_LIST, nodeNum, 0);
QX_ASSERT_OFFSET(QXCC_NODE_NAME_LIST, nodeName, 4);
QX_ASSERT_OFFSET(QXCC_NODE_NAME_LIST, reserved, 20484);

#endif /* QUORIX_QX_NODES_H */
