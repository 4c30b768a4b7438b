#pragma once
// Game-server scripts of the campaign: stage progress, fights granted and reported.
#include "server/ScriptTable.h"
#include "server/ServerContext.h"

namespace server {

class CampaignScripts {
public:
    explicit CampaignScripts(ServerContext& ctx) : ctx_(ctx) {}
    void addTo(ScriptTable& table);

private:
    engine::PlistValue getStageProcess(const ScriptRequest& r);
    engine::PlistValue requestStageFight(const ScriptRequest& r);
    engine::PlistValue updateStageProcess(const ScriptRequest& r);

    int cleared(int userId, int actId);
    ServerContext& ctx_;
};

}  // namespace server
