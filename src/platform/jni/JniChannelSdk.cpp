/*
 * Turns each request to the channel SDK into a call of a Java method. Most public methods only
 * choose a name, a signature and arguments, and leave the work to callWithText or callWithObject:
 * take this thread's environment, open a local frame, get the proxy, look up the method, call it
 * and clear what it threw. getManifestMeta follows the same path but brings a text back, and
 * releaseResource calls a new object of another class instead of the proxy. A step that fails ends
 * the request quietly, and only getManifestMeta tells its caller.
 */
#include "platform/jni/JniChannelSdk.h"

#include "platform/jni/JniEnvironment.h"

namespace platform {

namespace {

// A new object of a class with a "()V" constructor; null when it cannot be made.
jobject newInstance(JNIEnv* env, const char* className) {
    // This reference belongs to the class cache and is shared, so it is not released here.
    jclass cls = JniEnvironment::findClass(env, className);
    if (!cls) return nullptr;
    jmethodID init = env->GetMethodID(cls, "<init>", "()V");
    if (JniEnvironment::clearException(env) || !init) return nullptr;
    jobject made = env->NewObject(cls, init);
    if (JniEnvironment::clearException(env)) return nullptr;
    return made;
}

// A null target gives a null method, so callers can pass on the result of proxy() or newInstance()
// unchecked and test only the method id.
jmethodID methodOf(JNIEnv* env, jobject target, const char* name, const char* signature) {
    if (!target) return nullptr;
    jclass cls = env->GetObjectClass(target);
    jmethodID method = env->GetMethodID(cls, name, signature);
    env->DeleteLocalRef(cls);
    if (JniEnvironment::clearException(env)) return nullptr;
    return method;
}

// A jvalue is a union without a type mark: the field filled here must fit the signature's letter
// at that place, "l" for an object and "i" for an int.
jvalue objectArg(jobject object) {
    jvalue value{};
    value.l = object;
    return value;
}

jvalue intArg(int number) {
    jvalue value{};
    value.i = static_cast<jint>(number);
    return value;
}

// If the string cannot be made, the Java method receives null in its place.
jvalue textArg(JNIEnv* env, const std::string& text) {
    return objectArg(JniEnvironment::newString(env, text));
}

}  // namespace

JniChannelSdk::~JniChannelSdk() {
    if (!proxy_) return;
    // May attach the destroying thread to the machine, since a global reference can be deleted
    // from any attached thread.
    if (JNIEnv* env = JniEnvironment::current()) env->DeleteGlobalRef(proxy_);
}

jobject JniChannelSdk::proxy(JNIEnv* env) {
    // Held across getInstance as well, so two threads asking first at the same time cannot each
    // make a global reference and lose one. The mutex is not recursive: getInstance must not lead
    // back here on the same thread.
    std::lock_guard lock(mutex_);
    if (proxy_) return proxy_;
    jclass cls = JniEnvironment::findClass(env, PROXY_CLASS);
    if (!cls) return nullptr;
    jmethodID getInstance =
        env->GetStaticMethodID(cls, "getInstance", "()Lcom/ostravel/game/proxy/GameProxyNativeStub;");
    // proxy_ stays null after a failure, so the next request tries again.
    if (JniEnvironment::clearException(env) || !getInstance) return nullptr;
    jobject local = env->CallStaticObjectMethod(cls, getInstance);
    if (JniEnvironment::clearException(env) || !local) return nullptr;
    // A local reference would end with the caller's frame and is valid on one thread only; the
    // member is used across calls and threads.
    proxy_ = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return proxy_;
}

void JniChannelSdk::callWithText(const char* method, const std::string& text) {
    JNIEnv* env = JniEnvironment::current();
    // Declared before any reference is made, so every return below it frees them.
    JniLocalFrame frame(env);
    if (!frame.ok()) return;
    jobject target = proxy(env);
    jmethodID m = methodOf(env, target, method, "(Ljava/lang/String;)V");
    if (!m) return;
    env->CallVoidMethod(target, m, JniEnvironment::newString(env, text));
    JniEnvironment::clearException(env);
}

void JniChannelSdk::callWithObject(const char* method, const char* signature, const char* objectClass,
                                   const std::function<std::vector<jvalue>(JNIEnv*)>& leading) {
    JNIEnv* env = JniEnvironment::current();
    JniLocalFrame frame(env);
    if (!frame.ok()) return;
    jobject target = proxy(env);
    jmethodID m = methodOf(env, target, method, signature);
    // The callback object is made only once the method is known, so this one null test covers a
    // missing proxy, method, class or constructor.
    jobject object = m ? newInstance(env, objectClass) : nullptr;
    if (!object) return;
    std::vector<jvalue> args;
    // Runs inside the frame, so the strings it makes are freed with it. For pay that leaves three
    // strings and the callback object, within the frame's capacity of 16.
    if (leading) args = leading(env);
    // The callback goes last, as in the signatures: pay has five leading values and this one makes
    // six.
    args.push_back(objectArg(object));
    env->CallVoidMethodA(target, m, args.data());
    JniEnvironment::clearException(env);
}

void JniChannelSdk::setUserListener() {
    callWithObject("setUserListener", "(Lcom/ostravel/game/proxy/OVUserListener;)V", USER_LISTENER_CLASS);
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
    // The signature and the list below must keep the same order: int, text, int, text, text, then
    // the callback. CallVoidMethodA takes a bare array and cannot check it.
    callWithObject("pay",
                   "(ILjava/lang/String;ILjava/lang/String;Ljava/lang/String;"
                   "Lcom/ostravel/game/proxy/PayCallBack;)V",
                   PAY_CALLBACK_CLASS, [&](JNIEnv* env) {
                       return std::vector<jvalue>{intArg(price), textArg(env, itemName), intArg(count),
                                                  textArg(env, orderId), textArg(env, notifyUrl)};
                   });
}

void JniChannelSdk::charge(const std::string& itemName, int one, int amount, const std::string& orderId,
                           const std::string& notifyUrl) {
    // Here the text comes first and the two ints follow, unlike pay, so the two argument lists are
    // not interchangeable.
    callWithObject("charge",
                   "(Ljava/lang/String;IILjava/lang/String;Ljava/lang/String;"
                   "Lcom/ostravel/game/proxy/PayCallBack;)V",
                   PAY_CALLBACK_CLASS, [&](JNIEnv* env) {
                       return std::vector<jvalue>{textArg(env, itemName), intArg(one), intArg(amount),
                                                  textArg(env, orderId), textArg(env, notifyUrl)};
                   });
}

void JniChannelSdk::exit() {
    callWithObject("exit", "(Lcom/ostravel/game/proxy/OVExitCallback;)V", EXIT_CALLBACK_CLASS);
}

std::optional<std::string> JniChannelSdk::getManifestMeta(const std::string& key) {
    JNIEnv* env = JniEnvironment::current();
    JniLocalFrame frame(env);
    if (!frame.ok()) return std::nullopt;
    jobject target = proxy(env);
    jmethodID m = methodOf(env, target, "getAndroidManifestMeta", "(Ljava/lang/String;)Ljava/lang/String;");
    if (!m) return std::nullopt;
    auto value = static_cast<jstring>(env->CallObjectMethod(target, m, JniEnvironment::newString(env, key)));
    // A null from Java gives no value, while an empty Java string gives an optional holding the
    // empty text; callers can tell the two apart.
    if (JniEnvironment::clearException(env) || !value) return std::nullopt;
    return JniEnvironment::toUtf8(env, value);
}

void JniChannelSdk::releaseResource() {
    JNIEnv* env = JniEnvironment::current();
    JniLocalFrame frame(env);
    if (!frame.ok()) return;
    // A new object for each call, freed with the frame; no reference to it is kept.
    jobject destroy = newInstance(env, DESTROY_CLASS);
    jmethodID m = methodOf(env, destroy, "releaseResource", "()V");
    if (!m) return;
    env->CallVoidMethod(destroy, m);
    JniEnvironment::clearException(env);
}

}  // namespace platform
