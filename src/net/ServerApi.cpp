/*
 * Turns each server call into a ServerRequest, a script name with its form-encoded body, without
 * sending anything. send hands such a request to HTTPClient, which picks the server by the script
 * name and the receiver by the last registration. Requests made inside the game start from
 * playerBody, which takes the player's id and token from DataPool; the login, identity and payment
 * requests carry only their own fields. The file also checks the battle seed in an answer and
 * lends three of the builders to the channel.
 */
#include "net/ServerApi.h"

#include "app/DataPool.h"
#include "net/FormBody.h"
#include "net/HTTPClient.h"

namespace {

// The two fields every game-server script but login.php and syncPayment.php starts with.
FormBody playerBody() {
    // The pool is read when the body is built, not when it is sent. A request built before the
    // login answer is stored would carry the old token, so build requests just before sending
    // them.
    const DataPool& pool = DataPool::instance();
    FormBody body;
    body.add("user_id", pool.userId).add("cur_token", pool.curToken);
    return body;
}

// Copies the text out of the body, so callers may pass a chain of add calls on a temporary, which
// lives until this call has returned.
ServerRequest request(const char* script, const FormBody& body) {
    return ServerRequest{script, body.str()};
}

}  // namespace

// Register the receiver with setCallbackFunc before this call; otherwise the answer goes to
// whichever receiver was registered last.
void ServerApi::send(const ServerRequest& r) {
    HTTPClient::instance()->sendData(r.script, r.body);
}

// Puts the separator before every id but the first: 3, 0, 12 gives "3|0|12", a single id stands
// alone, and a count of 0 gives an empty text without reading ids. FormBody later escapes each "|"
// to "%7C".
std::string ServerApi::joinIds(const int32_t* ids, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += '|';
        out += std::to_string(ids[i]);
    }
    return out;
}

// Both values are typed by the player and rely on the escaping in add: an account "a&b" travels as
// "a%26b" and cannot start a new field.
ServerRequest ServerApi::accountLogin(const std::string& account, const std::string& password) {
    return request("accountLogin.php", FormBody().add("account", account).add("pass_word", password));
}

// The field names here are "userId" and "productCode", unlike the "user_id" style of the other
// scripts. The user id is a text here, not a number.
ServerRequest ServerApi::verifyLogin(const std::string& userId, const std::string& channel,
                                     const std::string& token, const std::string& productCode) {
    return request("verifyLogin.php", FormBody()
                                          .add("userId", userId)
                                          .add("channel", channel)
                                          .add("token", token)
                                          .add("productCode", productCode));
}

// Takes the id as an argument instead of using playerBody, so the body holds no token.
ServerRequest ServerApi::getOrderId(int32_t userId) {
    return request("getOrderId.php", FormBody().add("user_id", userId));
}

// Sends no token because this request is the one that obtains it: ListenerController::gameCallBack
// stores the cur_token of the answer, and playerBody sends it from then on.
ServerRequest ServerApi::login(int32_t userId, const std::string& password) {
    return request("login.php", FormBody().add("user_id", userId).add("user_password", password));
}

ServerRequest ServerApi::getItemFavorites() {
    return request("getItemFavorites.php", playerBody());
}

ServerRequest ServerApi::createName(const std::string& nickName) {
    return request("createName.php", playerBody().add("nick_name", nickName));
}

ServerRequest ServerApi::exchangeCode(const std::string& code) {
    return request("exchangeCode.php", playerBody().add("code", code));
}

// One request can ask for several armies: ids 1 and 2 go out as "army_id=1%7C2". An empty list
// still sends the field, with an empty value.
ServerRequest ServerApi::getArmyInfo(const std::vector<int32_t>& armyIds) {
    return request("getArmyInfo.php", playerBody().add("army_id", joinIds(armyIds.data(), armyIds.size())));
}

// Two players appear in this body: user_id from playerBody is the one asking, army_user_id the
// owner of the army.
ServerRequest ServerApi::getOthersArmyInfo(int32_t armyUserId, int32_t armyId) {
    return request("getOthersArmyInfo.php",
                   playerBody().add("army_user_id", armyUserId).add("army_id", armyId));
}

// The parts are joined in index order with zeros kept, so a part's position in the text tells its
// slot. Leaving out empty slots would shift all later parts.
ServerRequest ServerApi::createArmyUnit(int32_t armyId, int32_t unitId, int32_t ownCount,
                                        const PartInfo& partInfo, int32_t costPoint) {
    return request("createArmyUnit.php", playerBody()
                                             .add("army_id", armyId)
                                             .add("unit_id", unitId)
                                             .add("own_count", ownCount)
                                             .add("part_info", joinIds(partInfo.data(), partInfo.size()))
                                             .add("cost_point", costPoint));
}

ServerRequest ServerApi::deleteArmyUnit(int32_t armyId, int32_t unitId) {
    return request("deleteArmyUnit.php", playerBody().add("army_id", armyId).add("unit_id", unitId));
}

// Describes a move by its two ends, each a squad and a position within it. The values go out as
// given, so the caller must pass the place the unit held before the move as the start.
ServerRequest ServerApi::changeArmyUnitPlace(int32_t armyId, int32_t unitId, int32_t startSquad,
                                             int32_t startPos, int32_t endSquad, int32_t endPos) {
    return request("changeArmyUnitPlace.php", playerBody()
                                                  .add("army_id", armyId)
                                                  .add("unit_id", unitId)
                                                  .add("start_squad", startSquad)
                                                  .add("start_pos", startPos)
                                                  .add("end_squad", endSquad)
                                                  .add("end_pos", endPos));
}

ServerRequest ServerApi::changeSquadSpeed(int32_t armyId, int32_t squadId, int32_t speed) {
    return request("changeSquadSpeed.php",
                   playerBody().add("army_id", armyId).add("squad_id", squadId).add("speed", speed));
}

ServerRequest ServerApi::resetArmy(int32_t armyId) {
    return request("resetArmy.php", playerBody().add("army_id", armyId));
}

ServerRequest ServerApi::getStageProcess() {
    return request("getStageProcess.php", playerBody());
}

ServerRequest ServerApi::requestStageFight(int32_t actId, int32_t process, int32_t armyId) {
    return request("requestStageFight.php",
                   playerBody().add("act_id", actId).add("process", process).add("army_id", armyId));
}

// Repeats the act_id and process fields of requestStageFight and adds the result and the record
// id; the army is not sent again.
ServerRequest ServerApi::updateStageProcess(int32_t actId, int32_t process, int32_t fightResult,
                                            int32_t recordId) {
    return request("updateStageProcess.php", playerBody()
                                                 .add("act_id", actId)
                                                 .add("process", process)
                                                 .add("fight_result", fightResult)
                                                 .add("record_id", recordId));
}

ServerRequest ServerApi::getPvpInfo() {
    return request("getPvpInfo.php", playerBody());
}

ServerRequest ServerApi::matchingPvp() {
    return request("matchingPvp.php", playerBody());
}

ServerRequest ServerApi::reportPvpResult(int32_t enemyId, int32_t fightResult, int32_t fightType) {
    return request(
        "reportPvpResult.php",
        playerBody().add("enemy_id", enemyId).add("fight_result", fightResult).add("fight_type", fightType));
}

// Reads the seed strictly, since answer leaves are texts: the whole text must be a decimal number
// from 1 to 2147483647. Anything else gives no value rather than a default, so the caller has to
// handle a battle without a seed.
std::optional<long> ServerApi::battleSeedOf(const engine::PlistValue& answer) {
    const std::string& text = answer.textOf("battle_seed");
    // Ten digits is the length of 2147483647, the largest seed accepted. Longer texts are refused
    // unread, even when the extra digits are leading zeros.
    if (text.empty() || text.size() > 10) return std::nullopt;
    long seed = 0;
    for (char c : text) {
        // Signs, blanks and points are refused as well, so "-5", "+5" and " 5" all give no value.
        if (c < '0' || c > '9') return std::nullopt;
        // Builds the number digit by digit: "407" goes through 4 and 40 to 407.
        seed = seed * 10 + (c - '0');
    }
    // Zero gets this far, for "0" passes both the length and the digit test, and is refused here.
    if (seed < 1 || seed > 0x7fffffffL) return std::nullopt;
    return seed;
}

ServerRequest ServerApi::packageList() {
    return request("packageList.php", playerBody());
}

ServerRequest ServerApi::buyCard(int32_t packageType) {
    return request("buyCard.php", playerBody().add("package_type", packageType));
}

ServerRequest ServerApi::mailList() {
    // Always asks for page 1, so this request brings no more than the first MAIL_ITEMS_OF_PAGE
    // mails.
    return request("mailList.php",
                   playerBody().add("items_of_page", MAIL_ITEMS_OF_PAGE).add("current_page", int64_t{1}));
}

ServerRequest ServerApi::friendList() {
    return request("friendList.php", playerBody());
}

ServerRequest ServerApi::friendRequestList() {
    return request("friendRequestList.php", playerBody());
}

// One script serves both replies: the flag is written as the number 1 to accept and 0 to decline.
ServerRequest ServerApi::agreeFriendRequest(int32_t friendId, bool agree) {
    return request("agreeFriendRequest.php",
                   playerBody().add("friend_id", friendId).add("agree", int64_t{agree ? 1 : 0}));
}

// Names the other player by a typed nickname, whereas deleteFriend and agreeFriendRequest use the
// numeric id.
ServerRequest ServerApi::appendFriend(const std::string& nickName) {
    return request("appendFriend.php", playerBody().add("nick_name", nickName));
}

ServerRequest ServerApi::deleteFriend(int32_t friendId) {
    return request("deleteFriend.php", playerBody().add("friend_id", friendId));
}

// The order id alone identifies the payment; neither the player's id nor the token is sent.
ServerRequest ServerApi::syncPayment(const std::string& orderId) {
    return request("syncPayment.php", FormBody().add("order_id", orderId));
}

// Fills only the three hooks that build requests. Sending stays with the sendRequest hook, which
// ListenerController::installChannelHooks sets.
void ServerApi::installChannelRequests(platform::ChannelGameHooks& hooks) {
    using Request = platform::ChannelGameHooks::Request;
    // Repacks the script and body into the channel's own request type. Each hook below captures
    // this lambda by value, because the hooks outlive this function and a reference to it would
    // dangle.
    auto channelRequest = [](const ServerRequest& r) { return Request{r.script, r.body}; };
    hooks.verifyLoginRequest = [channelRequest](const std::string& userId, const std::string& channel,
                                                const std::string& token, const std::string& productCode) {
        return channelRequest(verifyLogin(userId, channel, token, productCode));
    };
    hooks.orderIdRequest = [channelRequest](int32_t userId) { return channelRequest(getOrderId(userId)); };
    hooks.syncPaymentRequest = [channelRequest](const std::string& orderId) {
        return channelRequest(syncPayment(orderId));
    };
}
