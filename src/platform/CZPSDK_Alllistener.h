#pragma once
// The game's side of the channel SDK: it owns the three listeners the SDK reports to, and turns the
// reports into server requests (login verification, order id, payment sync) and game state changes.
// One process-wide instance (Singleton<CZPSDK_Alllistener>), made on the first login or logout
// request; main thread only. What it changes in the game goes through the hooks the game installs.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/PlistValue.h"
#include "engine/Ref.h"
#include "platform/ChannelGameHooks.h"
#include "platform/OVUser.h"

class CZPSDK_UserListener;
class CZPSDK_PayListener;
class CZPSDK_ExitListener;

class CZPSDK_Alllistener : public engine::Ref {
public:
    // The channel id of channels that take open amounts; any other channel takes fixed amounts.
    static constexpr const char* OPEN_AMOUNT_CHANNEL = "非定额支付渠道";
    // Sync answers that credit nothing (refused, or no gold) are asked again at most this often per
    // payment; then the payment is reported as a network error, never as a success.
    static constexpr int32_t MAX_SYNC_RETRIES = 5;
    // Where the payment notification goes, below the account server's host.
    static constexpr const char* NOTIFY_PATH = "/QuorvUserServer/htdocs/paymentCallBack.php";

    // Registers the user listener with the SDK.
    CZPSDK_Alllistener();
    ~CZPSDK_Alllistener() override;

    static void setGameHooks(platform::ChannelGameHooks hooks);
    static platform::ChannelGameHooks& gameHooks();
    // The notification address for an account server base URL ("http://host:port/any/path/").
    static std::string notifyUrlFor(const std::string& accountServerUrl);

    void login();
    void logout();
    void exit();
    // Starts a payment of this amount; refused while another payment is still in progress.
    void pay(int32_t amount);
    void setIsQuotaPayment(bool quota) { quotaPayment = quota; }
    bool isQuotaPayment() const { return quotaPayment; }
    const std::string& getOrderId() const { return orderId; }
    // Asks the game server whether the current order was paid.
    void requestOrderState();
    bool isPaymentInProgress() const { return stage != PayStage::None; }
    int32_t getSyncRetries() const { return syncRetries; }

    // The listeners' work.
    void onChannelLogin(const OVUser& user);
    void onChannelLogout();
    void onChannelPaySuccess();
    void onChannelPayFail();
    void onChannelExit();

    void OnVerifyLoginCallBack(const engine::PlistValue* answer);
    void onOrderIdCallBack(const engine::PlistValue* answer);
    void OnPaySync(const engine::PlistValue* answer);

private:
    enum class PayStage { None, OrderId, Channel, Sync };

    using Handler = void (CZPSDK_Alllistener::*)(const engine::PlistValue*);
    // Sends the request the game's builder writes from args; without a builder or a sender, the
    // handler hears at once that no answer came.
    template <class Builder, class... Args>
    void send(const Builder& build, Handler handler, const Args&... args);
    void showText(const std::string& text) const;
    void showTextId(const char* textId) const;
    void endPayment(const char* textId);

    std::string orderId;
    int32_t amount = 0;
    int32_t syncRetries = 0;
    bool quotaPayment = true;
    std::unique_ptr<CZPSDK_UserListener> userListener;
    std::unique_ptr<CZPSDK_PayListener> payListener;
    std::unique_ptr<CZPSDK_ExitListener> exitListener;
    PayStage stage = PayStage::None;
    // Each payment's answers carry its number, so a late answer of an earlier one changes nothing.
    uint32_t payment = 0;
};
