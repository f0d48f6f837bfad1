/*
 * Quorix camera SDK: platform glue shared by every SDK header.
 *
 * - QX_API marks the SDK's exported functions. A shared library that implements them and builds
 *   with hidden visibility still exports them; on Windows define QX_SDK_EXPORTS while building it.
 * - QX_EXTERN_C_BEGIN / QX_EXTERN_C_END give the declarations C linkage from C++.
 * - QX_STATIC_ASSERT works in C11 and in C++; QX_ASSERT_SIZE / QX_ASSERT_OFFSET pin the byte layout
 *   of the exchange records (little-endian, natural alignment, 8-byte pointers).
 * - JNIEnv and JavaVM: by default <jni.h> is included, so the JNI-aware registrations and callbacks
 *   use the real types. Code that has no JNI headers on its include path (a plain C client, record
 *   tests) defines QX_SDK_NO_JNI_H before including the SDK header; it then gets opaque
 *   declarations of the same two types, which stay compatible with a later #include <jni.h>.
 */
#ifndef QUORIX_QX_PLATFORM_H
#define QUORIX_QX_PLATFORM_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(QX_SDK_NO_JNI_H) && !defined(_JAVASOFT_JNI_H_)
#  ifdef __cplusplus
struct JNIEnv_;
struct JavaVM_;
typedef JNIEnv_ JNIEnv;
typedef JavaVM_ JavaVM;
#  else
struct JNINativeInterface_;
struct JNIInvokeInterface_;
typedef const struct JNINativeInterface_* JNIEnv;
typedef const struct JNIInvokeInterface_* JavaVM;
#  endif
#elif !defined(QX_SDK_NO_JNI_H)
#  include <jni.h>
#endif

#if defined(_WIN32)
#  if defined(QX_SDK_EXPORTS)
#    define QX_API __declspec(dllexport)
#  else
#    define QX_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__) || defined(__clang__)
#  define QX_API __attribute__((visibility("default")))
#else
#  define QX_API
#endif

#ifdef __cplusplus
#  define QX_EXTERN_C_BEGIN extern "C" {
#  define QX_EXTERN_C_END }
#else
#  define QX_EXTERN_C_BEGIN
#  define QX_EXTERN_C_END
#endif

#ifdef __cplusplus
#  define QX_STATIC_ASSERT(condition, message) static_assert(condition, message)
#else
#  define QX_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

#define QX_ASSERT_SIZE(type, size) \
    QX_STATIC_ASSERT(sizeof(type) == (size), "size of " #type)
#define QX_ASSERT_OFFSET(type, member, offset) \
    QX_STATIC_ASSERT(offsetof(type, member) == (offset), "offset of " #type "." #member)

/* The record layouts are those of a little-endian machine with 8-byte pointers (x86_64, aarch64). */
#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#  error "The Quorix SDK records are little-endian"
#endif
QX_STATIC_ASSERT(sizeof(void*) == 8, "the Quorix SDK records hold 8-byte pointers");

#endif /* QUORIX_QX_PLATFORM_H */
