/*
 * Asks the activity's class for the id anew on each call and keeps no copy; any failure, from a
 * missing machine to a Java exception, gives the empty text.
 */
#include "platform/jni/JniDeviceId.h"

#include "platform/jni/JniEnvironment.h"

namespace platform {

std::string JniDeviceId::read() {
    JNIEnv* env = JniEnvironment::current();
    JniLocalFrame frame(env);
    if (!frame.ok()) return {};
    jclass cls = JniEnvironment::findClass(env, ACTIVITY_CLASS);
    if (!cls) return {};
    jmethodID get = env->GetStaticMethodID(cls, "getDeviceId", "()Ljava/lang/String;");
    if (JniEnvironment::clearException(env) || !get) return {};
    auto id = static_cast<jstring>(env->CallStaticObjectMethod(cls, get));
    if (JniEnvironment::clearException(env)) return {};
    return JniEnvironment::toUtf8(env, id);
}

}  // namespace platform
