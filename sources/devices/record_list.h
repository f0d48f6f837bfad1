// Java lists of SDK records: a new java/util/ArrayList with one new object per valid entry.
#pragma once

#include <jni.h>

#include <cstdint>

#include "jni/jni_toolkit.h"

// Builds the list of `count` new objects of `className` ("()V" constructor), each filled by
// `fillAt(env, index, object)` and added in index order. Returns null when the list itself cannot be
// made; an object that cannot be made, or an exception from "add", ends the list where it is (the
// exception stays pending).
template <class FillAt>
jobject IndexedToJavaList(JNIEnv* env, uint32_t count, const char* className, FillAt fillAt) {
    jclass listClass = env->FindClass(CLASS_ARRAYLIST);
    jmethodID constructor = env->GetMethodID(listClass, "<init>", "()V");
    jmethodID add = env->GetMethodID(listClass, "add", "(Ljava/lang/Object;)Z");
    jobject javaList = env->NewObject(listClass, constructor);
    env->DeleteLocalRef(listClass);
    if (javaList == nullptr) return nullptr;

    for (uint32_t i = 0; i < count; ++i) {
        jclass recordClass = env->FindClass(className);
        jmethodID recordConstructor = env->GetMethodID(recordClass, "<init>", "()V");
        jobject object = env->NewObject(recordClass, recordConstructor);
        env->DeleteLocalRef(recordClass);
        if (object == nullptr) break;
        fillAt(env, i, object);
        env->CallBooleanMethod(javaList, add, object);
        env->DeleteLocalRef(object);
        if (env->ExceptionCheck()) break;
    }
    return javaList;
}

// The list from `count` entries (at most `capacity`) of SDK-owned records, each object filled by
// `fill(env, record, object)` (a null entry is passed on as it is).
template <class Record, class Fill>
jobject RecordsToJavaList(JNIEnv* env, Record* const* entries, uint32_t count, uint32_t capacity,
                          const char* className, Fill fill) {
    if (count > capacity) count = capacity;
    return IndexedToJavaList(env, count, className,
                             [&](JNIEnv* e, uint32_t i, jobject object) { fill(e, entries[i], object); });
}
