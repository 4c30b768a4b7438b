/*
 * Carries a known identity through the game login to the main menu as a chain of two requests.
 * loginSuccess sends the user id and password, gameCallBack stores the player's values in DataPool
 * and asks for the item favourites, and getItemInventoryCallBack decodes them and changes the
 * scene. Each step registers the next receiver before it sends, because a request keeps the
 * receiver registered at that moment. A failed answer shows a message and stops the chain where it
 * is.
 */
#include "net/ListenerController.h"

#include "app/DataPool.h"
#include "app/SceneManager.h"
#include "definitions/DefinitionText.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "net/ServerSettings.h"
#include "platform/CZPSDK_Alllistener.h"

ListenerController* ListenerController::mInstance = nullptr;

namespace {
// One set of hooks for the whole program, built on the first call; its functions are empty until
// setScreenHooks fills them.
ListenerController::ScreenHooks& screenHooks() {
    static ListenerController::ScreenHooks hooks;
    return hooks;
}

void showMessage(const std::string& text, bool textIsId) {
    // Calling an empty std::function throws, so a message that arrives before the hooks are
    // installed is dropped.
    if (auto& show = screenHooks().showMessage) show(text, textIsId);
}
}  // namespace

ListenerController* ListenerController::getInstance() {
    // Never destroyed: the stamina timer and the channel's requests may reach it at any time.
    if (!mInstance) mInstance = new ListenerController();
    return mInstance;
}

void ListenerController::setScreenHooks(ScreenHooks hooks) {
    screenHooks() = std::move(hooks);
}

// Changes the channel's hook object in place, so fields not assigned here keep their values. The
// payment hook fetches the instance only when a payment arrives.
void ListenerController::installChannelHooks() {
    platform::ChannelGameHooks& hooks = CZPSDK_Alllistener::gameHooks();
    hooks.sendRequest = [](const std::string& script, const std::string& body,
                           platform::ChannelGameHooks::Receiver receiver) {
        HTTPClient* http = HTTPClient::instance();
        // With a null target no node can leave the scene and silence the receiver, so the channel
        // hears of every answer, failed ones included.
        http->setCallbackFunc(nullptr, std::move(receiver));
        http->sendData(script, body);
    };
    ServerApi::installChannelRequests(hooks);
    hooks.showMessage = [](const std::string& text) { showMessage(text, false); };
    hooks.paySuccessLogic = [](int32_t gold) { getInstance()->paySuccessLogic(gold); };
    hooks.notifyUrl = ServerSettings::instance().payNotifyUrl();
}

// The null test has to come first, since the second test reads the answer. No answer shows a text
// id, while a server error shows the server's own text. The presence of the key decides, even if
// its text is empty.
bool ListenerController::showAnswerFailure(const engine::PlistValue* answer) {
    if (!answer) {
        showMessage("ID_MSG_NET_ERR", true);
        return true;
    }
    if (answer->contains("error_msg")) {
        showMessage(answer->textOf("error_msg"), false);
        return true;
    }
    return false;
}

void ListenerController::myLogin() {
    Singleton<CZPSDK_Alllistener>::instance().login();
}

void ListenerController::gamePay(int32_t amount) {
    Singleton<CZPSDK_Alllistener>::instance().pay(amount);
}

void ListenerController::loginSuccess() {
    const DataPool& pool = DataPool::instance();
    HTTPClient::instance()->setCallbackFunc(this, &ListenerController::gameCallBack);
    ServerApi::send(ServerApi::login(pool.userId, pool.password));
}

void ListenerController::gameCallBack(const engine::PlistValue* answer) {
    // A failure keeps the identity: pressing start again repeats only this login.
    if (showAnswerFailure(answer)) return;
    DataPool& pool = DataPool::instance();
    // Flags left from an earlier login must not count for the player who has just logged in.
    pool.armyRequested.fill(false);
    pool.loadGameProgress();
    pool.loadLocalSet();
    pool.nickName = answer->textOf("nick_name");
    pool.golds = _ToInt(answer->textOf("golds"));
    pool.money = _ToInt(answer->textOf("money"));
    pool.maxStamina = _ToInt(answer->textOf("max_stamina"));
    pool.secondsToFullStamina = _ToInt(answer->textOf("second_of_full_stamina"));
    pool.staminaRestoreTime = _ToInt(answer->textOf("stamina_restore_time"));
    pool.loginDay = _ToInt(answer->textOf("loginDay"));
    pool.curToken = answer->textOf("cur_token");
    pool.staminaTimerOn = true;
    // A second login replaces the running countdown.
    engine::Director::instance().getScheduler().schedule(
        [this](float dt) { updatePhysic(dt); }, this, STAMINA_TICK_SECONDS, engine::Scheduler::kRepeatForever,
        0, STAMINA_TIMER_KEY);
    // Must follow the storing of curToken above: the favourites request reads the token from the
    // pool while its body is built.
    HTTPClient::instance()->setCallbackFunc(this, &ListenerController::getItemInventoryCallBack);
    ServerApi::send(ServerApi::getItemFavorites());
}

void ListenerController::getItemInventoryCallBack(const engine::PlistValue* answer) {
    if (showAnswerFailure(answer)) return;
    DataPool& pool = DataPool::instance();
    if (!pool.gameProgress) pool.loadGameProgress();
    // Without a collection the favourites are skipped and the main menu still opens.
    if (MetaCollection* collection = pool.gameProgress->GetCollection())
        collection->Decode(answer->textOf("itemFavorites"));
    SceneManager::getInstance()->changeScene(en_MainMenuScene, true, MAIN_MENU_TRANSITION_SECONDS,
                                             SceneManager::en_TilesFadeBottomLeft);
}

void ListenerController::updatePhysic(float) {
    DataPool::instance().tickStamina();
}

void ListenerController::loginByInput() {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    auto& create = screenHooks().createLoginWindow;
    if (!running || !create) return;
    // The window arrives autoreleased, so the scene has to take hold of it at once.
    if (engine::Node* window = create()) running->addChild(window, LOGIN_WINDOW_Z_ORDER);
}

void ListenerController::paySuccessLogic(int32_t) {
    showMessage("支付成功", true);
}
