// Java lists of SDK records: a new java/util/ArrayList with one new object per valid entry.
#pragma once

#include <jni.h>

#include <cstdint>

#include "jni/jni_toolkit.h"

// Builds the list from `count` entries (at most `capacity`) of SDK-owned records: for each one a
// new object of `className` ("()V" constructor), filled by `fill(env, record, object)` (a null
// entry is passed on as it is) and added. Returns null when the list itself cannot be made; an object that cannot
// be made, or an exception from "add", ends the list where it is (the exception stays pending).
template <class Record, class Fill>
jobject RecordsToJavaList(JNIEnv* env, Record* const* entries, uint32_t count, uint32_t capacity,
                          const char* className, Fill fill) {
    jclass listClass = env->FindClass(CLASS_ARRAYLIST);
    jmethodID constructor = env->GetMethodID(listClass, "<init>", "()V");
    jmethodID add = env->GetMethodID(listClass, "add", "(Ljava/lang/Object;)Z");
    jobject javaList = env->NewObject(listClass, constructor);
    env->DeleteLocalRef(listClass);
    if (javaList == nullptr) return nullptr;

    if (count > capacity) count = capacity;
    for (uint32_t i = 0; i < count; ++i) {
        jclass recordClass = env->FindClass(className);
        jmethodID recordConstructor = env->GetMethodID(recordClass, "<init>", "()V");
        jobject object = env->NewObject(recordClass, recordConstructor);
        env->DeleteLocalRef(recordClass);
        if (object == nullptr) break;
        fill(env, entries[i], object);
        env->CallBooleanMethod(javaList, add, object);
        env->DeleteLocalRef(object);
        if (env->ExceptionCheck()) break;
    }
    return javaList;
}
