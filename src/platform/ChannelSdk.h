#pragma once
// The distribution channel's SDK below GameProxy: on a phone the channel's Java classes reached
// through JNI, on the desktop a stand-in. Every call is made on the main thread; what the SDK reports
// back goes through GameProxy's report functions, from whatever thread the SDK uses.
//
// The base class is a channel that cannot be reached: its calls have no effect and nothing is ever
// reported back.
#include <memory>
#include <optional>
#include <string>

namespace platform {

class ChannelSdk {
public:
    virtual ~ChannelSdk() = default;

    // The channel in use; the desktop stand-in until another is installed.
    static ChannelSdk& instance();
    static void install(std::unique_ptr<ChannelSdk> channel);

    // Tells the SDK that the game listens for login, login failure and logout reports.
    virtual void setUserListener() {}
    virtual void login(const std::string& text) {}
    virtual void logout(const std::string& text) {}
    // A fixed-amount payment; the SDK reports its end through the pay reports.
    virtual void pay(int price, const std::string& itemName, int count, const std::string& orderId,
                     const std::string& notifyUrl) {}
    // An open-amount payment, for channels that take any amount.
    virtual void charge(const std::string& itemName, int one, int amount, const std::string& orderId,
                        const std::string& notifyUrl) {}
    // Shows the channel's exit dialog, whose answer comes through the exit report.
    virtual void exit() {}
    virtual void setExtData(const std::string& json) {}
    // A value of the application's manifest; none when it has no such entry.
    virtual std::optional<std::string> getManifestMeta(const std::string& key) { return std::nullopt; }
    // Frees what the channel holds before the application ends.
    virtual void releaseResource() {}
};

}  // namespace platform
