#include "platform/jni/JniChannelSdk.h"

#include "platform/jni/JniEnvironment.h"

namespace platform {

namespace {

// A new object of a class with a "()V" constructor; null when it cannot be made.
jobject newInstance(JNIEnv* env, const char* className) {
    jclass cls = JniEnvironment::findClass(env, className);
    if (!cls) return nullptr;
    jmethodID init = env->GetMethodID(cls, "<init>", "()V");
    if (JniEnvironment::clearException(env) || !init) return nullptr;
    jobject made = env->NewObject(cls, init);
    if (JniEnvironment::clearException(env)) return nullptr;
    return made;
}

jmethodID methodOf(JNIEnv* env, jobject target, const char* name, const char* signature) {
    if (!target) return nullptr;
    jclass cls = env->GetObjectClass(target);
    jmethodID method = env->GetMethodID(cls, name, signature);
    env->DeleteLocalRef(cls);
    if (JniEnvironment::clearException(env)) return nullptr;
    return method;
}

}  // namespace

JniChannelSdk::~JniChannelSdk() {
    if (!proxy_) return;
    if (JNIEnv* env = JniEnvironment::current()) env->DeleteGlobalRef(proxy_);
}

jobject JniChannelSdk::proxy(JNIEnv* env) {
    std::lock_guard lock(mutex_);
    if (proxy_) return proxy_;
    jclass cls = JniEnvironment::findClass(env, PROXY_CLASS);
    if (!cls) return nullptr;
    jmethodID getInstance =
        env->GetStaticMethodID(cls, "getInstance", "()Lcom/ostravel/game/proxy/GameProxyNativeStub;");
    if (JniEnvironment::clearException(env) || !getInstance) return nullptr;
    jobject local = env->CallStaticObjectMethod(cls, getInstance);
    if (JniEnvironment::clearException(env) || !local) return nullptr;
    proxy_ = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return proxy_;
}

void JniChannelSdk::callWithText(const char* method, const std::string& text) {
    JNIEnv* env = JniEnvironment::current();
    JniLocalFrame frame(env);
    if (!frame.ok()) return;
    jobject target = proxy(env);
    jmethodID m = methodOf(env, target, method, "(Ljava/lang/String;)V");
    if (!m) return;
    env->CallVoidMethod(target, m, JniEnvironment::newString(env, text));
    JniEnvironment::clearException(env);
}

void JniChannelSdk::setUserListener() {
    JNIEnv* env = JniEnvironment::current();
    JniLocalFrame frame(env);
    if (!frame.ok()) return;
    jobject target = proxy(env);
    jmethodID m = methodOf(env, target, "setUserListener", "(Lcom/ostravel/game/proxy/OVUserListener;)V");
    jobject listener = m ? newInstance(env, USER_LISTENER_CLASS) : nullptr;
    if (!listener) return;
    env->CallVoidMethod(target, m, listener);
    JniEnvironment::clearException(env);
}

void JniChannelSdk::login(const std::string& text) {
    callWithText("login", text);
}

void JniChannelSdk::logout(const std::string& text) {
    callWithText("logout", text);
}

void JniChannelSdk::setExtData(const std::string& json) {
    callWithText("setExtData", json);
}

void JniChannelSdk::pay(int price, const std::string& itemName, int count, const std::string& orderId,
                        const std::string& notifyUrl) {
    JNIEnv* env = JniEnvironment::current();
    JniLocalFrame frame(env);
    if (!frame.ok()) return;
    jobject target = proxy(env);
    jmethodID m = methodOf(env, target, "pay",
                           "(ILjava/lang/String;ILjava/lang/String;Ljava/lang/String;"
                           "Lcom/ostravel/game/proxy/PayCallBack;)V");
    jobject callback = m ? newInstance(env, PAY_CALLBACK_CLASS) : nullptr;
    if (!callback) return;
    env->CallVoidMethod(target, m, static_cast<jint>(price), JniEnvironment::newString(env, itemName),
                        static_cast<jint>(count), JniEnvironment::newString(env, orderId),
                        JniEnvironment::newString(env, notifyUrl), callback);
    JniEnvironment::clearException(env);
}

void JniChannelSdk::charge(const std::string& itemName, int one, int amount, const std::string& orderId,
                           const std::string& notifyUrl) {
    JNIEnv* env = JniEnvironment::current();
    JniLocalFrame frame(env);
    if (!frame.ok()) return;
    jobject target = proxy(env);
    jmethodID m = methodOf(env, target, "charge",
                           "(Ljava/lang/String;IILjava/lang/String;Ljava/lang/String;"
                           "Lcom/ostravel/game/proxy/PayCallBack;)V");
    jobject callback = m ? newInstance(env, PAY_CALLBACK_CLASS) : nullptr;
    if (!callback) return;
    env->CallVoidMethod(target, m, JniEnvironment::newString(env, itemName), static_cast<jint>(one),
                        static_cast<jint>(amount), JniEnvironment::newString(env, orderId),
                        JniEnvironment::newString(env, notifyUrl), callback);
    JniEnvironment::clearException(env);
}

void JniChannelSdk::exit() {
    JNIEnv* env = JniEnvironment::current();
    JniLocalFrame frame(env);
    if (!frame.ok()) return;
    jobject target = proxy(env);
    jmethodID m = methodOf(env, target, "exit", "(Lcom/ostravel/game/proxy/OVExitCallback;)V");
    jobject callback = m ? newInstance(env, EXIT_CALLBACK_CLASS) : nullptr;
    if (!callback) return;
    env->CallVoidMethod(target, m, callback);
    JniEnvironment::clearException(env);
}

std::optional<std::string> JniChannelSdk::getManifestMeta(const std::string& key) {
    JNIEnv* env = JniEnvironment::current();
    JniLocalFrame frame(env);
    if (!frame.ok()) return std::nullopt;
    jobject target = proxy(env);
    jmethodID m = methodOf(env, target, "getAndroidManifestMeta", "(Ljava/lang/String;)Ljava/lang/String;");
    if (!m) return std::nullopt;
    auto value = static_cast<jstring>(env->CallObjectMethod(target, m, JniEnvironment::newString(env, key)));
    if (JniEnvironment::clearException(env) || !value) return std::nullopt;
    return JniEnvironment::toUtf8(env, value);
}

void JniChannelSdk::releaseResource() {
    JNIEnv* env = JniEnvironment::current();
    JniLocalFrame frame(env);
    if (!frame.ok()) return;
    jobject destroy = newInstance(env, DESTROY_CLASS);
    jmethodID m = methodOf(env, destroy, "releaseResource", "()V");
    if (!m) return;
    env->CallVoidMethod(destroy, m);
    JniEnvironment::clearException(env);
}

}  // namespace platform
