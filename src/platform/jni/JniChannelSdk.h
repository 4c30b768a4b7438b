#pragma once
// The channel SDK of the phone, reached through JNI: every call goes to the proxy object that the
// static "getInstance" of the SDK's native stub class returns (a global reference is kept after the
// first call that finds it). Without a machine or a proxy object the calls have no effect.
#include <jni.h>

#include <functional>
#include <mutex>
#include <vector>

#include "platform/ChannelSdk.h"

namespace platform {

class JniChannelSdk : public ChannelSdk {
public:
    static constexpr const char* PROXY_CLASS = "com/ostravel/game/proxy/GameProxyNativeStub";
    static constexpr const char* USER_LISTENER_CLASS = "com/ostravel/game/proxy/OVUserListenerNativeImpl";
    static constexpr const char* PAY_CALLBACK_CLASS = "com/ostravel/game/proxy/PayCallBackNativeImpl";
    static constexpr const char* EXIT_CALLBACK_CLASS = "com/ostravel/game/proxy/OVExitCallBackNativeImpl";
    static constexpr const char* DESTROY_CLASS = "com/ostravel/game/proxy/OVNativeApplicationDestroy";

    ~JniChannelSdk() override;

    void setUserListener() override;
    void login(const std::string& text) override;
    void logout(const std::string& text) override;
    void pay(int price, const std::string& itemName, int count, const std::string& orderId,
             const std::string& notifyUrl) override;
    void charge(const std::string& itemName, int one, int amount, const std::string& orderId,
                const std::string& notifyUrl) override;
    void exit() override;
    void setExtData(const std::string& json) override;
    std::optional<std::string> getManifestMeta(const std::string& key) override;
    void releaseResource() override;

private:
    jobject proxy(JNIEnv* env);
    void callWithText(const char* method, const std::string& text);
    // A void method of the proxy whose last argument is a new object of objectClass, the listener or
    // callback through which the SDK answers; `leading` makes the arguments before it.
    void callWithObject(const char* method, const char* signature, const char* objectClass,
                        const std::function<std::vector<jvalue>(JNIEnv*)>& leading = {});

    std::mutex mutex_;  // the label is also asked for on the SDK's own threads
    jobject proxy_ = nullptr;
};

}  // namespace platform
