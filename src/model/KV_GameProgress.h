#pragma once
// The logged-in player's state on the client: six armies (five of the player's and the arena army),
// the equipment collection and the campaign progress. Everything in it comes from the servers
// during play; nothing of it is kept on the device.
#include <array>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "model/KV_MetaArmy.h"
#include "model/MetaCampaignProgress.h"
#include "model/MetaCollection.h"

class KV_GameProgress : public engine::Ref {
public:
    static constexpr int totalArmyCount = 6;
    static constexpr int PVP_ARMY = 6;

    // Army 1 selected, an empty collection and campaign progress, and six empty armies.
    KV_GameProgress();
    ~KV_GameProgress() override;

    // Army n for n = 2 to 6; army 1 for 1 and for any other number.
    KV_MetaArmy* getArmy(int n) const;
    void SetCurrentSelectedArmy(int n) { currentSelectedArmy = n; }
    KV_MetaArmy* CurrentSelectedArmy() const { return getArmy(currentSelectedArmy); }
    KV_MetaArmy* PVPArmy() const { return getArmy(PVP_ARMY); }
    // Back to a new progress: army 1 selected, new armies, collection and campaign progress.
    void ClearAllProgress();
    // Fills army n's inventories from the collection, less the pieces its unit types are built of.
    // Appends; called once per login, right after the army was decoded.
    void CreateArmyInventory(int n);

    MetaCollection* GetCollection() const { return collection.get(); }
    MetaCampaignProgress* GetCampaignProgress() const { return campaignProgress.get(); }
    // The name every army number starts with; army 1 for numbers outside 1 to 6.
    static const char* ArmyName(int n);

    int currentSelectedArmy;  // 1 to 6 as set; getArmy sends anything else to army 1
    engine::RefPtr<MetaCampaignProgress> campaignProgress;           // never null
    engine::RefPtr<MetaCollection> collection;                       // never null
    std::array<engine::RefPtr<KV_MetaArmy>, totalArmyCount> armies;  // armies 1 to 6, never null

private:
    void createAll();
};
