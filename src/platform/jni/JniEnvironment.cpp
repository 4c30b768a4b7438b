/*
 * Gives the rest of the bridge its access to Java: an environment for the current thread, cached
 * classes, and texts converted both ways. The machine has to be recorded first, by prepare or
 * setVm; until then current() returns null. The machine pointer and the class map are shared by
 * all threads, one atomic and the other under a mutex, while the attachment belongs to each
 * thread. Both text conversions find the String class through the same cache.
 */
#include "platform/jni/JniEnvironment.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace platform {

namespace {

// Texts from Java longer than this are cut: no channel value comes near it.
constexpr jsize MAX_TEXT_BYTES = 1 << 20;

std::atomic<JavaVM*> machine{nullptr};

std::mutex& classMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, jclass>& classes() {
    static std::map<std::string, jclass> c;
    return c;
}

// Detaches the thread at its end if the bridge attached it.
struct Attachment {
    // Null unless current() attached this thread; a thread that Java attached must not be detached
    // here.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

}  // namespace

void JniEnvironment::prepare(JNIEnv* env) {
    if (!env || machine.load()) return;
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) setVm(vm);
}

void JniEnvironment::setVm(JavaVM* vm) {
    JavaVM* none = nullptr;
    // Succeeds only while no machine is recorded, so the first of two racing threads wins and the
    // other's value is dropped.
    machine.compare_exchange_strong(none, vm);
}

bool JniEnvironment::isPrepared() {
    return machine.load() != nullptr;
}

JNIEnv* JniEnvironment::current() {
    JavaVM* vm = machine.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; any other state, such as an unsupported
    // version, ends here.
    if (state != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    attachment.vm = vm;
    return env;
}

jclass JniEnvironment::findClass(JNIEnv* env, const char* name) {
    if (!env || !name) return nullptr;
    std::lock_guard lock(classMutex());
    auto& known = classes();
    if (auto it = known.find(name); it != known.end()) return it->second;
    jclass local = env->FindClass(name);
    // A failure is not stored, so a later call from a Java thread can still find a class that an
    // attached thread could not.
    if (clearException(env) || !local) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (global) known.emplace(name, global);
    return global;
}

// With an exception pending, few JNI calls are allowed, so callers check after each step that can
// throw and before the next one.
bool JniEnvironment::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jstring JniEnvironment::newString(JNIEnv* env, const std::string& text) {
    jclass stringClass = findClass(env, "java/lang/String");
    if (!stringClass) return nullptr;
    // Built from bytes because NewStringUTF expects modified UTF-8, in which characters of four
    // UTF-8 bytes are written differently.
    jmethodID fromBytes = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    if (clearException(env) || !fromBytes) return nullptr;
    // The limit is applied before the cast, so a huge size cannot turn into a negative jsize.
    const auto length = static_cast<jsize>(std::min<std::size_t>(text.size(), MAX_TEXT_BYTES));
    jbyteArray bytes = env->NewByteArray(length);
    if (clearException(env) || !bytes) return nullptr;
    env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
    jstring charset = env->NewStringUTF("utf-8");
    jobject made = charset ? env->NewObject(stringClass, fromBytes, bytes, charset) : nullptr;
    // Releasing local references is allowed while an exception is pending, so both are freed
    // before the check.
    env->DeleteLocalRef(bytes);
    if (charset) env->DeleteLocalRef(charset);
    if (clearException(env)) return nullptr;
    return static_cast<jstring>(made);
}

std::string JniEnvironment::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    jclass stringClass = findClass(env, "java/lang/String");
    if (!stringClass) return {};
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    if (clearException(env) || !getBytes) return {};
    jstring charset = env->NewStringUTF("utf-8");
    if (clearException(env) || !charset) return {};
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
    env->DeleteLocalRef(charset);
    if (clearException(env) || !bytes) return {};
    const jsize length = std::min(env->GetArrayLength(bytes), MAX_TEXT_BYTES);
    std::string out(static_cast<std::size_t>(length), '\0');
    env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(out.data()));
    env->DeleteLocalRef(bytes);
    if (clearException(env)) return {};
    return out;
}

}  // namespace platform
