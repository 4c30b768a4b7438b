/*
 * Receives the SDK's answers from Java and passes them to GameProxy as plain C++ texts.
 * registerNatives must run first, as it ties the functions here to the Java class; Java then calls
 * prepared, which records the machine and fills the class cache for later calls. Each report
 * function converts its Java strings before calling GameProxy, so no JNI reference leaves this
 * code. A null Java string arrives there as an empty text.
 */
#include "platform/jni/JniCallBackHolder.h"

#include "platform/GameProxy.h"
#include "platform/SystemLog.h"
#include "platform/jni/JniChannelSdk.h"
#include "platform/jni/JniDeviceId.h"
#include "platform/jni/JniEnvironment.h"

namespace platform {

namespace {

// The user object's text getter, or the empty text when it has none.
std::string userText(JNIEnv* env, jobject user, const char* getter) {
    if (!user) return {};
    jclass cls = env->GetObjectClass(user);
    // A missing getter leaves a Java exception pending and gives no method id. The exception has
    // to be cleared before the next JNI call; the caller then sees an empty text for that one
    // value and still gets the others.
    jmethodID m = env->GetMethodID(cls, getter, "()Ljava/lang/String;");
    // The class reference can go at once: the method id stays valid while the class is loaded, and
    // the user object keeps it loaded.
    env->DeleteLocalRef(cls);
    if (JniEnvironment::clearException(env) || !m) return {};
    auto value = static_cast<jstring>(env->CallObjectMethod(user, m));
    if (JniEnvironment::clearException(env)) return {};
    std::string text = JniEnvironment::toUtf8(env, value);
    if (value) env->DeleteLocalRef(value);
    return text;
}

// Also looks the bridge's classes up now, on a Java thread: a thread the bridge attaches later
// finds only the system's classes.
void JNICALL prepared(JNIEnv* env, jclass) {
    // Without a recorded machine JniEnvironment::current() gives null, and every request to the
    // SDK ends without effect.
    JniEnvironment::prepare(env);
    for (const char* name : {JniChannelSdk::PROXY_CLASS, JniChannelSdk::USER_LISTENER_CLASS,
                             JniChannelSdk::PAY_CALLBACK_CLASS, JniChannelSdk::EXIT_CALLBACK_CLASS,
                             JniChannelSdk::DESTROY_CLASS, JniDeviceId::ACTIVITY_CLASS, "java/lang/String"})
        JniEnvironment::findClass(env, name);
}

void JNICALL onLoginSuccess(JNIEnv* env, jclass, jobject user, jstring extra) {
    const std::string userId = userText(env, user, "getUserID");
    const std::string channelUserId = userText(env, user, "getChannelUserId");
    const std::string channelId = userText(env, user, "getChannelID");
    const std::string channelLabel = userText(env, user, "getChannelLabel");
    const std::string userName = userText(env, user, "getUsername");
    const std::string token = userText(env, user, "getToken");
    // Looked up by exactly this spelling; a name the Java class lacks gives an empty product code,
    // not an error.
    const std::string productCode = userText(env, user, "getProdcutCode");
    // Only the label: the user's values and above all the token stay out of the log.
    SystemLog::write(JniCallBackHolder::LOG_TAG, GameProxy::GetChannelLabel());
    // The constructor's order differs from the order of reading above. All seven arguments are
    // strings, so the compiler would not notice two of them swapped.
    GameProxy::reportLoginSuccess(
        OVUser(userId, userName, token, channelId, productCode, channelUserId, channelLabel),
        JniEnvironment::toUtf8(env, extra));
}

void JNICALL onLoginFailed(JNIEnv* env, jclass, jstring code, jstring message) {
    GameProxy::reportLoginFailed(JniEnvironment::toUtf8(env, code), JniEnvironment::toUtf8(env, message));
}

void JNICALL onLogout(JNIEnv* env, jclass, jstring extra) {
    GameProxy::reportLogout(JniEnvironment::toUtf8(env, extra));
}

void JNICALL payCallBackSuccess(JNIEnv* env, jclass, jstring message) {
    GameProxy::reportPaySuccess(JniEnvironment::toUtf8(env, message));
}

void JNICALL payCallBackFail(JNIEnv* env, jclass, jstring message) {
    GameProxy::reportPayFail(JniEnvironment::toUtf8(env, message));
}

void JNICALL ovExitCallBackOnExit(JNIEnv*, jclass) {
    GameProxy::reportGameExit();
}

// The channel has no exit dialog of its own; the game's own window decides.
void JNICALL ovExitCallBackNo3rd(JNIEnv*, jclass) {}

}  // namespace

bool JniCallBackHolder::registerNatives(JNIEnv* env, const char* className) {
    if (!env || !className) return false;
    // Looked up directly, not through the class cache, so this local reference is released below.
    jclass cls = env->FindClass(className);
    if (JniEnvironment::clearException(env) || !cls) return false;
    // Each entry pairs a Java name and signature with a function. The signature lists only the
    // Java parameters: "(Ljava/lang/String;Ljava/lang/String;)V" matches onLoginFailed's code and
    // message, without the environment and class that come first. The cast hides the function's
    // real type, so a mismatch shows up only at run time.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("prepared"), const_cast<char*>("()V"), reinterpret_cast<void*>(&prepared)},
        {const_cast<char*>("onLoginSuccess"), const_cast<char*>("(Ljava/lang/Object;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&onLoginSuccess)},
        {const_cast<char*>("onLoginFailed"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&onLoginFailed)},
        {const_cast<char*>("onLogout"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&onLogout)},
        {const_cast<char*>("payCallBackSuccess"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&payCallBackSuccess)},
        {const_cast<char*>("payCallBackFail"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&payCallBackFail)},
        {const_cast<char*>("ovExitCallBackOnExit"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&ovExitCallBackOnExit)},
        {const_cast<char*>("ovExitCallBackNo3rd"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&ovExitCallBackNo3rd)},
    };
    const bool ok = env->RegisterNatives(cls, methods, static_cast<jint>(std::size(methods))) == JNI_OK;
    env->DeleteLocalRef(cls);
    // clearException stands first so that it runs even when ok is false; otherwise the exception
    // would stay pending in the caller.
    return !JniEnvironment::clearException(env) && ok;
}

}  // namespace platform
