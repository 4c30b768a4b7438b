#pragma once
// Game-server scripts of friends and mail, and (through ArenaScripts) of the arena.
#include "server/ArenaScripts.h"
#include "server/ScriptTable.h"
#include "server/ServerContext.h"

namespace server {

class SocialScripts {
public:
    explicit SocialScripts(ServerContext& ctx) : ctx_(ctx), arena_(ctx) {}
    void addTo(ScriptTable& table);

    static constexpr int kMaxFriends = 100;
    static constexpr int kMaxMailPage = 50;
    // Invitations waiting for an answer: a player's request list stays short enough to read, and
    // one account cannot flood others with invitations.
    static constexpr int kMaxPendingReceived = 30;
    static constexpr int kMaxPendingSent = 20;

private:
    engine::PlistValue friendList(const ScriptRequest& r);
    engine::PlistValue friendRequestList(const ScriptRequest& r);
    engine::PlistValue appendFriend(const ScriptRequest& r);
    engine::PlistValue agreeFriendRequest(const ScriptRequest& r);
    engine::PlistValue deleteFriend(const ScriptRequest& r);
    engine::PlistValue mailList(const ScriptRequest& r);

    ServerContext& ctx_;
    ArenaScripts arena_;
};

}  // namespace server
