#pragma once
// Every server script the game calls, one function each: it builds the body from typed values in
// the script's field order, escaping every value, so that no screen writes a body by hand. The
// game-server scripts other than login.php and syncPayment.php begin with the logged-in player's
// user_id and cur_token, taken from the data pool.
//
// Sending: register the receiver, then send the request:
//     HTTPClient::instance()->setCallbackFunc(this, &FriendLayer::onDeleted);
//     ServerApi::send(ServerApi::deleteFriend(friendId));
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/PlistValue.h"
#include "net/ServerRequest.h"
#include "platform/ChannelGameHooks.h"

class ServerApi {
public:
    static constexpr int FIGHT_VICTORY = 1;
    static constexpr int FIGHT_DEFEAT = 2;
    static constexpr int FIGHT_DRAW = 3;
    static constexpr int FIGHT_TYPE_ARENA = 1;
    static constexpr int FIGHT_TYPE_FRIEND = 2;
    static constexpr int MAIL_ITEMS_OF_PAGE = 10;
    // The five slots of part_info: creature, armour, weapon, shield, special; -1 for an empty slot.
    using PartInfo = std::array<int32_t, 5>;

    // Through HTTPClient::instance()->sendData.
    static void send(const ServerRequest& request);

    // Account server.
    // A device login sends the device id as account and an empty password.
    static ServerRequest accountLogin(const std::string& account, const std::string& password);
    static ServerRequest verifyLogin(const std::string& userId, const std::string& channel,
                                     const std::string& token, const std::string& productCode);
    static ServerRequest getOrderId(int32_t userId);

    // Game server: login and inventory.
    static ServerRequest login(int32_t userId, const std::string& password);
    static ServerRequest getItemFavorites();
    static ServerRequest createName(const std::string& nickName);
    static ServerRequest exchangeCode(const std::string& code);

    // Game server: armies. Army ids 1 to 6; squads 0 to 4 (squad id - 1); cells 0 to 17, -1 and -1
    // for the army's unit list.
    static ServerRequest getArmyInfo(const std::vector<int32_t>& armyIds);
    static ServerRequest getOthersArmyInfo(int32_t armyUserId, int32_t armyId);
    static ServerRequest createArmyUnit(int32_t armyId, int32_t unitId, int32_t ownCount,
                                        const PartInfo& partInfo, int32_t costPoint);
    static ServerRequest deleteArmyUnit(int32_t armyId, int32_t unitId);
    static ServerRequest changeArmyUnitPlace(int32_t armyId, int32_t unitId, int32_t startSquad,
                                             int32_t startPos, int32_t endSquad, int32_t endPos);
    static ServerRequest changeSquadSpeed(int32_t armyId, int32_t squadId, int32_t speed);
    static ServerRequest resetArmy(int32_t armyId);

    // Game server: campaign and arena. The main line is act 1; branch line n is act 1000 + n.
    static ServerRequest getStageProcess();
    // The army the player fights with (1 to 5) is sent too: the server fights the battle again
    // with that army before it pays for the result.
    static ServerRequest requestStageFight(int32_t actId, int32_t process, int32_t armyId);
    static ServerRequest updateStageProcess(int32_t actId, int32_t process, int32_t fightResult,
                                            int32_t recordId);
    static ServerRequest getPvpInfo();
    static ServerRequest matchingPvp();
    static ServerRequest reportPvpResult(int32_t enemyId, int32_t fightResult, int32_t fightType);
    // The "battle_seed" of a granted fight or a made match: the seed the battle must be fought
    // with for the server to confirm its result. Nothing when the answer has none or it is no
    // number in 1 .. 2^31 - 1.
    static std::optional<long> battleSeedOf(const engine::PlistValue& answer);

    // Game server: shop, mail and friends.
    static ServerRequest packageList();
    static ServerRequest buyCard(int32_t packageType);
    // The first page of ten mails.
    static ServerRequest mailList();
    static ServerRequest friendList();
    static ServerRequest friendRequestList();
    static ServerRequest agreeFriendRequest(int32_t friendId, bool agree);
    static ServerRequest appendFriend(const std::string& nickName);
    static ServerRequest deleteFriend(int32_t friendId);

    // Game server: payment.
    static ServerRequest syncPayment(const std::string& orderId);

    // Lets the channel listeners send verifyLogin.php, getOrderId.php and syncPayment.php as
    // written here.
    static void installChannelRequests(platform::ChannelGameHooks& hooks);

    // "1|3|4": numbers in decimal joined by "|".
    static std::string joinIds(const int32_t* ids, std::size_t count);
};
