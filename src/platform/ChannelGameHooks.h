#pragma once
// What the channel listeners need from the game above them: the platform layer sits below the game
// screens and the HTTP channel, so the game hands these in at start-up (and tests hand in their own).
// An unset hook does nothing; an unset request sender counts as a request that got no answer.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/PlistValue.h"

namespace platform {

struct ChannelGameHooks {
    // The answer dictionary of a server script, or null when there was none.
    using Receiver = std::function<void(const engine::PlistValue* answer)>;
    // A server script and its form-encoded body.
    struct Request {
        std::string script;
        std::string body;
    };

    // The three requests the channel sends, written by the game's one catalogue of server scripts,
    // so that their fields and their encoding live in one place. An unset builder counts as a
    // request that got no answer.
    std::function<Request(const std::string& userId, const std::string& channel, const std::string& token,
                          const std::string& productCode)>
        verifyLoginRequest;
    std::function<Request(int32_t userId)> orderIdRequest;
    std::function<Request(const std::string& orderId)> syncPaymentRequest;

    // Sends a server script with its form-encoded body; the receiver is called once, on the main
    // thread, with the answer.
    std::function<void(const std::string& script, const std::string& body, Receiver receiver)> sendRequest;
    // The user id of the logged-in player (-1 when logged out).
    std::function<int32_t()> userId;
    // The account server accepted the channel login: keep the player's user id and password.
    std::function<void(int32_t userId, const std::string& password)> loginVerified;
    // The channel logged the player out: drop the login and show the start screen.
    std::function<void()> loggedOut;
    // Shows a text in the game's message window, as it is (already localised or the server's).
    std::function<void(const std::string& text)> showMessage;
    // The localised text of a text id.
    std::function<std::string(const std::string& textId)> getMsg;
    // The game server credited a payment with this much gold.
    std::function<void(int32_t gold)> paySuccessLogic;
    // Ends the engine, and with it the application.
    std::function<void()> endGame;
    // Where the channel notifies our account server of a payment.
    std::string notifyUrl;
};

}  // namespace platform
