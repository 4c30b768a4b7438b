#pragma once
// Game-server scripts of the campaign (stage progress, fights granted and reported) and of the
// arena (player record, matching, results of arena and friend fights).
#include "server/ScriptTable.h"
#include "server/ServerContext.h"

namespace server {

class CampaignScripts {
public:
    explicit CampaignScripts(ServerContext& ctx) : ctx_(ctx) {}
    void addTo(ScriptTable& table);

    // The arena bar runs from -10 to 10; a full bar moves the player a level up or down.
    static constexpr int kArenaBar = 10;

private:
    engine::PlistValue getStageProcess(const ScriptRequest& r);
    engine::PlistValue requestStageFight(const ScriptRequest& r);
    engine::PlistValue updateStageProcess(const ScriptRequest& r);
    engine::PlistValue getPvpInfo(const ScriptRequest& r);
    engine::PlistValue matchingPvp(const ScriptRequest& r);
    engine::PlistValue reportPvpResult(const ScriptRequest& r);

    int cleared(int userId, int actId);
    ServerContext& ctx_;
};

}  // namespace server
