#pragma once
// The Java virtual machine as the bridge reaches it: each thread uses its own JNI environment,
// attached to the machine when needed (and detached when that thread ends). Classes the bridge
// calls are looked up once, preferably on a Java thread (whose class loader knows the
// application's classes), and kept as global references.
#include <jni.h>

#include <string>

namespace platform {

class JniEnvironment {
public:
    // Records the machine of the first environment handed over; later ones change nothing.
    static void prepare(JNIEnv* env);
    static void setVm(JavaVM* vm);
    static bool isPrepared();

    // This thread's environment, attaching the thread when needed; null without a machine.
    static JNIEnv* current();

    // A global reference to the class ("com/x/Y"), or null when the machine has no such class.
    static jclass findClass(JNIEnv* env, const char* name);

    // True when a Java exception was pending; it is cleared, so the bridge can carry on.
    static bool clearException(JNIEnv* env);

    // The text's UTF-8 bytes as a new Java string (also for texts outside modified UTF-8).
    static jstring newString(JNIEnv* env, const std::string& text);
    // A Java string's UTF-8 bytes ("getBytes" with "utf-8"); null gives the empty text.
    static std::string toUtf8(JNIEnv* env, jstring text);
};

// Frees a native call's local references when it ends, as an attached native thread never
// returns to Java to have them freed.
class JniLocalFrame {
public:
    explicit JniLocalFrame(JNIEnv* env, jint capacity = 16) : env_(env) {
        ok_ = env_ && env_->PushLocalFrame(capacity) == 0;
        if (!ok_ && env_) JniEnvironment::clearException(env_);
    }
    ~JniLocalFrame() {
        if (ok_) env_->PopLocalFrame(nullptr);
    }
    JniLocalFrame(const JniLocalFrame&) = delete;
    JniLocalFrame& operator=(const JniLocalFrame&) = delete;
    bool ok() const { return ok_; }

private:
    JNIEnv* env_;
    bool ok_ = false;
};

}  // namespace platform
