/*
 * Builds the single campaign object from the definitions held by DataPool, which must be loaded
 * before this registry is first created.
 */
#include "definitions/ModelCampaignEnum.h"

#include "app/DataPool.h"

engine::RefPtr<ModelCampaign> ModelCampaignEnum::CAMPAIGN_INFO;

ModelCampaignEnum::ModelCampaignEnum() {
    const engine::PlistValue& root = Singleton<DataPool>::instance().definitions;
    CAMPAIGN_INFO =
        engine::adopt(new ModelCampaign(root.get("CampaignEnum_main"), root.get("CampaignEnum_branch")));
}

ModelCampaignEnum::~ModelCampaignEnum() {
    CAMPAIGN_INFO.reset();
}
