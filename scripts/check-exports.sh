#!/usr/bin/env bash
# Checks that libQuorixWrapper.so exports exactly the natives of Quorix (each one declared in the
# generated JNI header, or one of the three enumeration natives exported under the long form),
# JNI_OnLoad, JNI_OnUnload, the four SDK callbacks and the safe-copy hook.
#   check-exports.sh BUILD_DIR
set -u
build=${1:?usage: check-exports.sh BUILD_DIR}
lib="$build/lib/libQuorixWrapper.so"
header="$build/jni-headers/QuorixWrapper_Quorix.h"
allowed=$(mktemp); exported=$(mktemp)
trap 'rm -f "$allowed" "$exported"' EXIT
{
    grep -o 'Java_QuorixWrapper_Quorix_[A-Za-z0-9_]*' "$header"
    printf '%s\n' Java_QuorixWrapper_Quorix_QX_1CC_1EnumDevices__I \
        Java_QuorixWrapper_Quorix_QX_1CC_1EnumDevicesEx__ILjava_lang_String_2 \
        Java_QuorixWrapper_Quorix_QX_1CC_1EnumDevicesEx2__ILjava_lang_String_2I \
        JNI_OnLoad JNI_OnUnload ImageCallBack EventCallBack AllEventCallBack ExceptionCallBack \
        __zfl_safec_error_handle
} | sort -u >"$allowed"
nm -D --defined-only "$lib" | awk '{print $3}' | grep -v '^$' | sort -u >"$exported"
unexpected=$(comm -23 "$exported" "$allowed")
count=$(wc -l <"$exported")
if [ -n "$unexpected" ]; then
    echo "exports: unexpected symbols in libQuorixWrapper.so:"; echo "$unexpected"; exit 1
fi
for required in JNI_OnLoad JNI_OnUnload __zfl_safec_error_handle; do
    grep -qx "$required" "$exported" || { echo "exports: $required missing"; exit 1; }
done
if ! readelf -d "$lib" | grep -q 'NEEDED.*\[libQuorix.so\]'; then
    echo "exports: libQuorixWrapper.so does not link libQuorix.so by its soname"; exit 1
fi
if readelf -d "$lib" | grep -qE 'RPATH|RUNPATH'; then
    echo "exports: libQuorixWrapper.so records a run path"; exit 1
fi
echo "exports: $count symbols, all of them natives, load hooks, callbacks or the safe-copy hook"
