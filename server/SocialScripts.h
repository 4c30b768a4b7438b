/*
 * Declares the request handlers for friends, invitations and mail; addTo() is the way in,
 * registering the private handlers, which all work on the shared context.
 */
#pragma once
// Game-server scripts of friends and mail.
#include "server/ScriptTable.h"
#include "server/ServerContext.h"

namespace server {

class SocialScripts {
public:
    explicit SocialScripts(ServerContext& ctx) : ctx_(ctx) {}
    void addTo(ScriptTable& table);

    // Compared with the calling player's own friend count, both when inviting and when agreeing.
    static constexpr int kMaxFriends = 100;
    static constexpr int kMaxMailPage = 50;

private:
    engine::PlistValue friendList(const ScriptRequest& r);
    engine::PlistValue friendRequestList(const ScriptRequest& r);
    engine::PlistValue appendFriend(const ScriptRequest& r);
    engine::PlistValue agreeFriendRequest(const ScriptRequest& r);
    engine::PlistValue deleteFriend(const ScriptRequest& r);
    engine::PlistValue mailList(const ScriptRequest& r);

    // Held by reference, so the context must outlive this object.
    ServerContext& ctx_;
};

}  // namespace server
