#pragma once
// The native methods of the SDK's call-back holder class. Each hands its report to the game's
// main thread (GameProxy's reports) before anything touches game state.
#include <jni.h>

namespace platform {

class JniCallBackHolder {
public:
    static constexpr const char* CLASS_NAME = "com/ostravel/game/proxy/NativeCallBackHolder";
    // The log tag under which a channel login writes the channel label.
    static constexpr const char* LOG_TAG = "JniSDK";

    // Binds the native methods to the holder class; false when the class or a method is missing.
    static bool registerNatives(JNIEnv* env, const char* className = CLASS_NAME);
};

}  // namespace platform
