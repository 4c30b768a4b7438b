#pragma once
// The second stage of the login: once an identity is known (channel, device or login window), the
// game login exchanges the user id and password for the player's values and a token, then the
// equipment collection is fetched and the main menu follows. It also owns the once-a-second
// stamina countdown, and is what the channel's listeners reach in the game.
//
// Made on first use and never destroyed. The windows it shows belong to the screens above this
// library, which hand them in through setScreenHooks at start-up; until then failures show nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/PlistValue.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

class ListenerController : public engine::Ref {
public:
    struct ScreenHooks {
        // Shows a message window on the running scene: a text id, or a text shown as it is.
        std::function<void(const std::string& text, bool textIsId)> showMessage;
        // A new account login window, autoreleased; null when it cannot be built.
        std::function<engine::Node*()> createLoginWindow;
    };

    static constexpr int LOGIN_WINDOW_Z_ORDER = 999;
    static constexpr float STAMINA_TICK_SECONDS = 1.0f;
    static constexpr const char* STAMINA_TIMER_KEY = "updatePhysic";
    static constexpr float MAIN_MENU_TRANSITION_SECONDS = 0.6f;

    static ListenerController* mInstance;
    static ListenerController* getInstance();

    static void setScreenHooks(ScreenHooks hooks);
    // Sends the channel's requests through HTTPClient and lets its messages and payment results
    // reach the game's windows. Keeps the channel's other hooks.
    static void installChannelHooks();

    // Asks the channel to log the player in.
    void myLogin();
    void gamePay(int32_t amount);
    // The game login with the known identity.
    void loginSuccess();
    void gameCallBack(const engine::PlistValue* answer);
    void getItemInventoryCallBack(const engine::PlistValue* answer);
    void updatePhysic(float dt);
    // Opens the account login window on the running scene: the login of builds without a channel.
    void loginByInput();
    // The game server credited a payment.
    void paySuccessLogic(int32_t gold);

    // Shows the common failure window of an answer; true when the answer was a failure.
    static bool showAnswerFailure(const engine::PlistValue* answer);

private:
    ListenerController() = default;
};
