#pragma once
// Game-server scripts of the army editor and the unit editor, and the reading of armies.
#include "server/ScriptTable.h"
#include "server/ServerContext.h"

namespace server {

class ArmyScripts {
public:
    explicit ArmyScripts(ServerContext& ctx) : ctx_(ctx) {}
    void addTo(ScriptTable& table);

    static constexpr int kPointBudget = 1000;
    static constexpr int kMaxUnitTypes = 60;
    static constexpr int kMaxBuilt = 99;

private:
    engine::PlistValue getArmyInfo(const ScriptRequest& r);
    engine::PlistValue getOthersArmyInfo(const ScriptRequest& r);
    engine::PlistValue createArmyUnit(const ScriptRequest& r);
    engine::PlistValue deleteArmyUnit(const ScriptRequest& r);
    engine::PlistValue changeArmyUnitPlace(const ScriptRequest& r);
    engine::PlistValue changeSquadSpeed(const ScriptRequest& r);
    engine::PlistValue resetArmy(const ScriptRequest& r);

    ServerContext& ctx_;
};

}  // namespace server
