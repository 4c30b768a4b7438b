// The test program's entry: one Java machine for the process, with the SDK stand-ins on its class
// path and the bridge's native methods bound to the holder class.
#include <gtest/gtest.h>

#include "Jvm.h"
#include "platform/jni/JniCallBackHolder.h"

// The machine uses SIGSEGV for its own null checks and keeps its memory to the end of the process.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {
JavaVM* machine = nullptr;
JNIEnv* mainEnv = nullptr;
}  // namespace

JNIEnv* jvmEnv() {
    if (mainEnv) return mainEnv;
    std::string classPath = std::string("-Djava.class.path=") + KV_SDK_STANDINS_JAR;
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&machine, reinterpret_cast<void**>(&mainEnv), &args) != JNI_OK) {
        ADD_FAILURE() << "cannot create the Java machine";
        return nullptr;
    }
    if (!platform::JniCallBackHolder::registerNatives(mainEnv)) ADD_FAILURE() << "cannot bind the natives";
    return mainEnv;
}

void throwIfPending(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "a Java exception";
    }
}

jclass javaClass(const char* name) {
    JNIEnv* env = jvmEnv();
    jclass cls = env->FindClass(name);
    throwIfPending(env);
    return cls;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
