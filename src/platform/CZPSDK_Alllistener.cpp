/*
 * Turns what the channel SDK reports into server requests, and the answers into calls of the
 * game's hooks. A login report is sent for verification, and an accepted one hands the user id and
 * password to the game. A payment moves through the stages order id, channel window and sync; each
 * callback acts only in its own stage, so repeated or late reports change nothing. Gold is
 * credited only from a sync answer, not from the channel's success report. The hooks are shared by
 * the whole process and must be installed before a request can be sent.
 */
#include "platform/CZPSDK_Alllistener.h"

#include <climits>
#include <cstdlib>

#include "engine/RefPtr.h"
#include "platform/Analytics.h"
#include "platform/CZPSDK_ExitListener.h"
#include "platform/CZPSDK_PayListener.h"
#include "platform/CZPSDK_UserListener.h"
#include "platform/GameProxy.h"

namespace {

// Leading decimal digits, as the C library reads them, held within 32 bits.
int32_t toInt(const std::string& text) {
    // Text without leading digits gives 0. Larger values stop at the limit instead of wrapping:
    // "3000000000" becomes 2147483647.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

bool refused(const engine::PlistValue& answer) {
    return answer.contains("error_msg");
}

// The id is pasted in without escaping, so pass only plain literals without quotes or backslashes.
std::string roleData(const char* id) {
    return std::string(R"({"partyName":"thornvale","balance":"0","vip":"1","_id":")") + id +
           R"(","roleLevel":"1","roleName":"1","zoneName":"1","roleId":"1","zoneId":"1"})";
}

}  // namespace

// Only the user listener is registered here; the pay and exit listeners are handed over with each
// payment or exit call.
CZPSDK_Alllistener::CZPSDK_Alllistener()
    : userListener(std::make_unique<CZPSDK_UserListener>(this)),
      payListener(std::make_unique<CZPSDK_PayListener>(this)),
      exitListener(std::make_unique<CZPSDK_ExitListener>(this)) {
    GameProxy::SetUserListener(userListener.get());
}

// The body runs before the unique_ptr members are destroyed, so GameProxy is told to drop the
// pointers while they are still valid.
CZPSDK_Alllistener::~CZPSDK_Alllistener() {
    GameProxy::forget(userListener.get());
    GameProxy::forget(payListener.get());
    GameProxy::forget(exitListener.get());
}

platform::ChannelGameHooks& CZPSDK_Alllistener::gameHooks() {
    static platform::ChannelGameHooks hooks;
    return hooks;
}

// Replaces the whole set: a hook left empty in the new one is unset afterwards, even if it was set
// before.
void CZPSDK_Alllistener::setGameHooks(platform::ChannelGameHooks hooks) {
    gameHooks() = std::move(hooks);
}

std::string CZPSDK_Alllistener::notifyUrlFor(const std::string& accountServerUrl) {
    const std::size_t scheme = accountServerUrl.find("://");
    // The search starts behind "://", or the first slash found would be the scheme's own. An
    // address without a path is kept whole, since substr takes npos as the end.
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t path = accountServerUrl.find('/', hostStart);
    return accountServerUrl.substr(0, path) + NOTIFY_PATH;
}

void CZPSDK_Alllistener::login() {
    GameProxy::Login("");
}

void CZPSDK_Alllistener::logout() {
    GameProxy::Logout("");
}

void CZPSDK_Alllistener::exit() {
    GameProxy::Exit(exitListener.get());
}

template <class Builder, class... Args>
void CZPSDK_Alllistener::send(const Builder& build, Handler handler, const Args&... args) {
    auto& hooks = gameHooks();
    // The handler runs here before send returns, so callers must set the stage and counters first.
    if (!hooks.sendRequest || !build) {
        (this->*handler)(nullptr);
        return;
    }
    const platform::ChannelGameHooks::Request request = build(args...);
    // A payment's answer that comes after a new payment began belongs to no one.
    const bool ofPayment = handler != &CZPSDK_Alllistener::OnVerifyLoginCallBack;
    // The RefPtr keeps this object alive until the receiver is gone. The payment number is copied
    // at sending: an answer sent under 1 is dropped once payment 2 has begun, while login answers
    // always pass.
    hooks.sendRequest(request.script, request.body,
                      [self = engine::RefPtr<CZPSDK_Alllistener>(this), handler, ofPayment,
                       sent = payment](const engine::PlistValue* answer) {
                          if (!ofPayment || sent == self->payment) (self.get()->*handler)(answer);
                      });
}

void CZPSDK_Alllistener::showText(const std::string& text) const {
    if (auto& show = gameHooks().showMessage) show(text);
}

void CZPSDK_Alllistener::showTextId(const char* textId) const {
    auto& hooks = gameHooks();
    showText(hooks.getMsg ? hooks.getMsg(textId) : std::string(textId));
}

// ---- channel login --------------------------------------------------------------------------

void CZPSDK_Alllistener::onChannelLogin(const OVUser& user) {
    // Decides whether onOrderIdCallBack later opens a fixed-amount or an open-amount payment.
    quotaPayment = user.getChannelId() != OPEN_AMOUNT_CHANNEL;
    for (const char* id : {"enterServer", "createRole", "levelUp"})
        GameProxy::SetExtRoleData(roleData(id).c_str());
    send(gameHooks().verifyLoginRequest, &CZPSDK_Alllistener::OnVerifyLoginCallBack, user.getUserId(),
         user.getChannelId(), user.getToken(), user.getProductCode());
}

void CZPSDK_Alllistener::OnVerifyLoginCallBack(const engine::PlistValue* answer) {
    if (!answer) {
        showTextId("ID_MSG_NET_ERR");
        return;
    }
    if (refused(*answer)) {
        showText(answer->textOf("error_msg"));
        return;
    }
    const int32_t userId = toInt(answer->textOf("user_id"));
    if (auto& verified = gameHooks().loginVerified) verified(userId, answer->textOf("pass_word"));
    platform::Analytics::instance().onLogin(std::to_string(userId));
}

void CZPSDK_Alllistener::onChannelLogout() {
    platform::Analytics::instance().onLogout();
    if (auto& loggedOut = gameHooks().loggedOut) loggedOut();
}

void CZPSDK_Alllistener::onChannelExit() {
    // The channel's resources are freed first, because the hook may end the application.
    GameProxy::releaseResource();
    if (auto& end = gameHooks().endGame) end();
}

// ---- payment --------------------------------------------------------------------------------

void CZPSDK_Alllistener::pay(int32_t value) {
    // The amount and the order id are single fields: one payment at a time.
    if (stage != PayStage::None) return;
    // Raised before send, which copies the number into the receiver.
    ++payment;
    stage = PayStage::OrderId;
    amount = value;
    syncRetries = 0;
    orderId.clear();
    auto& userId = gameHooks().userId;
    send(gameHooks().orderIdRequest, &CZPSDK_Alllistener::onOrderIdCallBack, userId ? userId() : int32_t{-1});
}

void CZPSDK_Alllistener::endPayment(const char* textId) {
    // Back to None before the message is shown, so a new payment is already possible from inside
    // the hook.
    stage = PayStage::None;
    if (textId) showTextId(textId);
}

void CZPSDK_Alllistener::onOrderIdCallBack(const engine::PlistValue* answer) {
    if (stage != PayStage::OrderId) return;
    if (!answer || refused(*answer)) {
        endPayment("get orderID failed!");
        return;
    }
    orderId = answer->textOf("order_id");
    // Set before the SDK is called, since pay reports are ignored in any other stage.
    stage = PayStage::Channel;
    auto& hooks = gameHooks();
    const std::string itemName = hooks.getMsg ? hooks.getMsg("ID_T_ZI_ZUAN") : std::string("ID_T_ZI_ZUAN");
    if (quotaPayment) {
        GameProxy::Pay(amount, itemName.c_str(), amount, orderId.c_str(), hooks.notifyUrl.c_str(),
                       payListener.get());
    } else {
        GameProxy::Charge(itemName.c_str(), 1, amount, orderId.c_str(), hooks.notifyUrl.c_str(),
                          payListener.get());
    }
}

void CZPSDK_Alllistener::onChannelPaySuccess() {
    // Only the payment whose window is open; a repeated report starts no second sync.
    if (stage != PayStage::Channel) return;
    stage = PayStage::Sync;
    requestOrderState();
}

void CZPSDK_Alllistener::onChannelPayFail() {
    // A failure reported after a success is ignored, and the running sync decides.
    if (stage == PayStage::Channel) endPayment(nullptr);
}

void CZPSDK_Alllistener::requestOrderState() {
    if (orderId.empty()) return;
    send(gameHooks().syncPaymentRequest, &CZPSDK_Alllistener::OnPaySync, orderId);
}

void CZPSDK_Alllistener::OnPaySync(const engine::PlistValue* answer) {
    if (stage != PayStage::Sync) return;
    if (!answer) {
        endPayment("ID_MSG_NET_ERR");
        return;
    }
    // A refusal counts as no gold and so shares the retries below, while a missing answer has
    // already ended the payment.
    const int32_t gold = refused(*answer) ? 0 : toInt(answer->textOf("get_gold"));
    if (gold > 0) {
        // Ended first, so that the credit hook finds no payment in progress.
        endPayment(nullptr);
        if (auto& credited = gameHooks().paySuccessLogic) credited(gold);
        return;
    }
    // The server may not have heard from the channel yet: ask again, a bounded number of times.
    if (syncRetries < MAX_SYNC_RETRIES) {
        // Counted before sending, so an answer arriving within the call sees the new value. With a
        // limit of 5, the first request and five repeats make six at most.
        ++syncRetries;
        requestOrderState();
        return;
    }
    endPayment("ID_MSG_NET_ERR");
}
