/*
 * Reads and writes Java fields whose type is given as a JNI signature, carrying the value in a
 * 64-bit word. A name is first resolved to a field ID, then GetFieldWord or SetFieldWord picks the
 * typed JNI call from the signature; the by-name functions, ObjectFields and the holder setter
 * share that second step, while the two float getters read directly. ID and signature must
 * describe the same field, because the second step goes by the signature alone. A failed lookup
 * reads as 0 or writes nothing and leaves NoSuchFieldError pending.
 */
#include "jni/field_access.h"

#include <cstring>

#include "frame/debug_trace.h"
#include "frame/safe_copy.h"
#include "jni/jni_guards.h"

namespace {

// Class, field identifier, class reference deleted at once.
jfieldID LookUpField(JNIEnv* env, jobject object, const char* name, const char* signature) {
    // A null argument gives null without an exception, whereas a field the class lacks also leaves
    // one pending.
    if (env == nullptr || object == nullptr || name == nullptr || signature == nullptr) return nullptr;
    jclass cls = env->GetObjectClass(object);
    if (cls == nullptr) return nullptr;
    jfieldID field = env->GetFieldID(cls, name, signature);
    env->DeleteLocalRef(cls);
    return field;
}

bool Is(const char* signature, const char* expected) { return std::strcmp(signature, expected) == 0; }
// The first character is enough: 'L' begins a class type and '[' an array type, and JNI reads and
// writes both as jobject. An empty signature is neither.
bool IsReference(const char* signature) { return signature[0] == 'L' || signature[0] == '['; }

}  // namespace

uint64_t GetFieldValue(JNIEnv* env, jobject object, const char* name, const char* signature) {
    jfieldID field = LookUpField(env, object, name, signature);
    if (field == nullptr) return 0;
    return GetFieldWord(env, object, field, signature);
}

uint64_t GetFieldWord(JNIEnv* env, jobject object, jfieldID field, const char* signature) {
    // The cast to the unsigned type of the same width prevents sign extension: an int of -1
    // becomes 0x00000000FFFFFFFF, and below a short of -2 becomes 0xFFFE.
    if (Is(signature, "I")) return static_cast<uint32_t>(env->GetIntField(object, field));
    if (IsReference(signature)) {
        // GetObjectField makes a new local reference, so whoever receives the word has to delete
        // it or leave it to the end of the native.
        return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(env->GetObjectField(object, field)));
    }
    if (Is(signature, "C")) return static_cast<uint16_t>(env->GetCharField(object, field));
    if (Is(signature, "J")) return static_cast<uint64_t>(env->GetLongField(object, field));
    if (Is(signature, "S")) return static_cast<uint16_t>(env->GetShortField(object, field));
    if (Is(signature, "Z")) return static_cast<uint8_t>(env->GetBooleanField(object, field));
    if (Is(signature, "B")) return static_cast<uint8_t>(env->GetByteField(object, field));
    if (Is(signature, "F")) return FloatBits(env->GetFloatField(object, field));
    if (Is(signature, "D")) {
        double value = env->GetDoubleField(object, field);
        uint64_t bits;
        // Copies the bits without converting the number: 1.0 gives 0x3FF0000000000000.
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    return 0;
}

void SetFieldValue(JNIEnv* env, jobject object, const char* name, const char* signature, uint64_t value) {
    jfieldID field = LookUpField(env, object, name, signature);
    if (field == nullptr) return;
    SetFieldWord(env, object, field, signature, value);
}

void SetFieldWord(JNIEnv* env, jobject object, jfieldID field, const char* signature, uint64_t value) {
    if (Is(signature, "I")) {
        // Only the low 32 bits count, so 0xFFFFFFFF and a 64-bit -1 both store -1.
        env->SetIntField(object, field, static_cast<jint>(static_cast<uint32_t>(value)));
    } else if (IsReference(signature)) {
        // A word of 0 stores null. The field keeps the object alive by itself, so the caller still
        // owns, and may delete, the local reference it passed.
        env->SetObjectField(object, field, reinterpret_cast<jobject>(static_cast<uintptr_t>(value)));
    } else if (Is(signature, "C")) {
        env->SetCharField(object, field, static_cast<jchar>(value));
    } else if (Is(signature, "J")) {
        env->SetLongField(object, field, static_cast<jlong>(value));
    } else if (Is(signature, "S")) {
        env->SetShortField(object, field, static_cast<jshort>(static_cast<uint16_t>(value)));
    } else if (Is(signature, "Z")) {
        // The JVM keeps only the low bit of a boolean; any byte that is not 0 means true.
        env->SetBooleanField(object, field, (value & 0xFF) != 0 ? JNI_TRUE : JNI_FALSE);
    } else if (Is(signature, "B")) {
        env->SetByteField(object, field, static_cast<jbyte>(value));
    } else if (Is(signature, "F")) {
        // The reverse of FloatBits: the low 32 bits are taken as a pattern, so 0x3F800000 stores
        // 1.0f, while a word of 1 would store a tiny denormal and not 1.0f.
        uint32_t bits = static_cast<uint32_t>(value);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        env->SetFloatField(object, field, f);
    } else if (Is(signature, "D")) {
        double d;
        std::memcpy(&d, &value, sizeof d);
        env->SetDoubleField(object, field, d);
    }
}

// With a null env or object class_ stays null, and Field then turns each access into "not found"
// without touching env_. The object reference is borrowed: it is not deleted here and has to stay
// valid as long as this instance is used.
ObjectFields::ObjectFields(JNIEnv* env, jobject object)
    : env_(env), object_(object), class_(env != nullptr && object != nullptr ? env->GetObjectClass(object) : nullptr) {}

ObjectFields::~ObjectFields() {
    // A class that is not null implies that env_ is not null either, so one test covers both.
    if (class_ != nullptr) env_->DeleteLocalRef(class_);
}

jfieldID ObjectFields::Field(const char* name, const char* signature) const {
    if (class_ == nullptr || name == nullptr || signature == nullptr) return nullptr;
    return env_->GetFieldID(class_, name, signature);
}

uint64_t ObjectFields::Get(const char* name, const char* signature) const {
    jfieldID field = Field(name, signature);
    return field != nullptr ? GetFieldWord(env_, object_, field, signature) : 0;
}

float ObjectFields::GetFloat(const char* name) const {
    jfieldID field = Field(name, "F");
    return field != nullptr ? env_->GetFloatField(object_, field) : 0.0f;
}

void ObjectFields::Set(const char* name, const char* signature, uint64_t value) const {
    jfieldID field = Field(name, signature);
    if (field != nullptr) SetFieldWord(env_, object_, field, signature, value);
}

// The signature takes part in the lookup only and the read is by GetFloatField in any case, so it
// has to be "F".
float GetFloatFieldValue(JNIEnv* env, jobject object, const char* name, const char* signature) {
    jfieldID field = LookUpField(env, object, name, signature);
    if (field == nullptr) return 0.0f;
    return env->GetFloatField(object, field);
}

void GetFieldStringValue(JNIEnv* env, jobject object, const char* name, char* destination, int capacity) {
    if (object == nullptr || name == nullptr || destination == nullptr) {
        DebugTrace("NULL parameters");
        return;
    }
    LocalRef<jstring> text(env, static_cast<jstring>(GetObjectFieldValue(env, object, name, SIG_STRING)));
    // A missing field also ends here, with its exception pending.
    if (!text) {
        // A null String field stands for the empty text.
        if (capacity > 0) destination[0] = '\0';
        return;
    }
    UtfChars chars(env, text.get());
    // A negative capacity becomes 0, since converting -1 straight to size_t would give the largest
    // possible size.
    QXW_SAFE_STRCPY("GetFieldStringValue", destination, static_cast<size_t>(capacity < 0 ? 0 : capacity),
                    chars.get());
}

// A null text leaves the field as it was; an empty one is stored as an empty string.
void SetStringField(JNIEnv* env, jobject object, const char* name, const char* text) {
    if (object == nullptr || text == nullptr || name == nullptr) return;
    LocalRef<jstring> value(env, env->NewStringUTF(text));
    SetObjectFieldValue(env, object, name, SIG_STRING, value.get());
}

void SetHolderValue(JNIEnv* env, jobject holder, const char* holderClass, const char* signature, uint64_t word) {
    jclass cls = env->FindClass(holderClass);
    if (cls == nullptr) return;  // NoClassDefFoundError pending for the caller
    // The ID belongs to the named class, so the holder must be an instance of that class or of a
    // subclass.
    jfieldID field = env->GetFieldID(cls, "value", signature);
    env->DeleteLocalRef(cls);
    if (field == nullptr) return;  // NoSuchFieldError pending
    // The word is unpacked as for any field: a boolean byte that is not 0 is JNI_TRUE.
    SetFieldWord(env, holder, field, signature, word);
}
