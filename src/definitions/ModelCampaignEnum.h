#pragma once
// The campaign registry: one campaign object built from the "CampaignEnum_main" and
// "CampaignEnum_branch" dictionaries of the definition file. It has no id table and no default
// entry; the campaign screens and the battle reach the campaign through CAMPAIGN_INFO.
#include "app/Singleton.h"
#include "definitions/ModelCampaign.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class ModelCampaignEnum : public engine::Ref, public Singleton<ModelCampaignEnum> {
public:
    static engine::RefPtr<ModelCampaign> CAMPAIGN_INFO;

    ~ModelCampaignEnum() override;

private:
    friend class Singleton<ModelCampaignEnum>;
    ModelCampaignEnum();
};
