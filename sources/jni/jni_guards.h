// Small RAII guards so that every path of a native releases what it took from the JVM.
#pragma once

#include <jni.h>

// Deletes a local reference when it goes out of scope.
template <typename T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() { reset(); }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    // Gives up ownership without deleting.
    T release() {
        T ref = ref_;
        ref_ = nullptr;
        return ref;
    }
    void reset(T ref = nullptr) {
        if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
        ref_ = ref;
    }

private:
    JNIEnv* env_;
    T ref_;
};

// The modified UTF-8 characters of a Java string, released at scope end. A null string gives null.
class UtfChars {
public:
    UtfChars(JNIEnv* env, jstring text)
        : env_(env), text_(text), chars_(text ? env->GetStringUTFChars(text, nullptr) : nullptr) {}
    ~UtfChars() { release(); }
    UtfChars(const UtfChars&) = delete;
    UtfChars& operator=(const UtfChars&) = delete;

    const char* get() const { return chars_; }
    // Releases early, where the order of releases is observable.
    void release() {
        if (chars_ != nullptr) env_->ReleaseStringUTFChars(text_, chars_);
        chars_ = nullptr;
    }
    // Keeps the characters alive for the life of the process (the SDK holds on to them).
    const char* leak() {
        const char* chars = chars_;
        chars_ = nullptr;
        return chars;
    }

private:
    JNIEnv* env_;
    jstring text_;
    const char* chars_;
};

// The elements of a Java byte array, released with copy-back (mode 0) at scope end.
class ByteArrayElements {
public:
    ByteArrayElements(JNIEnv* env, jbyteArray array)
        : env_(env), array_(array), bytes_(array ? env->GetByteArrayElements(array, nullptr) : nullptr) {}
    ~ByteArrayElements() { release(); }
    ByteArrayElements(const ByteArrayElements&) = delete;
    ByteArrayElements& operator=(const ByteArrayElements&) = delete;

    jbyte* get() const { return bytes_; }
    unsigned char* data() const { return reinterpret_cast<unsigned char*>(bytes_); }
    void release() {
        if (bytes_ != nullptr) env_->ReleaseByteArrayElements(array_, bytes_, 0);
        bytes_ = nullptr;
    }

private:
    JNIEnv* env_;
    jbyteArray array_;
    jbyte* bytes_;
};

// The elements of a Java byte array pinned for a short SDK call that waits for nothing (no copy of
// the array is made), released with mode 0 at scope end. No JNI function may be called while it is
// held. A null array gives null.
class CriticalBytes {
public:
    CriticalBytes(JNIEnv* env, jbyteArray array)
        : env_(env), array_(array),
          bytes_(array ? static_cast<unsigned char*>(env->GetPrimitiveArrayCritical(array, nullptr)) : nullptr) {}
    ~CriticalBytes() { release(); }
    CriticalBytes(const CriticalBytes&) = delete;
    CriticalBytes& operator=(const CriticalBytes&) = delete;

    unsigned char* data() const { return bytes_; }
    void release() {
        if (bytes_ != nullptr) env_->ReleasePrimitiveArrayCritical(array_, bytes_, 0);
        bytes_ = nullptr;
    }

private:
    JNIEnv* env_;
    jbyteArray array_;
    unsigned char* bytes_;
};
