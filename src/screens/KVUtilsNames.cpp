/*
 * Fills a piece's name and description labels from the text ids in its definition; the two-label
 * form leaves text and colour of the name to SetupName and then adds font and size.
 */
#include "screens/KVUtilsNames.h"

#include "app/KV_TextFactory.h"
#include "definitions/ModelEquipement.h"
#include "engine/Text.h"
#include "screens/KVUtilsPanel.h"

namespace KVUtils {

void SetupName(const ModelEquipement* definition, engine::Text* nameLabel) {
    if (!nameLabel) return;
    // A null definition blanks the label, so a reused one doesn't keep the last piece's name, but
    // its colour stays as it was.
    nameLabel->setString(definition ? KV_TextFactory::GetMsg(definition->nameId) : std::string());
    if (definition && definition->rarity >= ModelEquipement::RARITY_COMMUN &&
        definition->rarity <= ModelEquipement::RARITY_RUIN)
        nameLabel->setColor(ModelEquipement::RarityColor(definition->rarity));
}

void SetupNameAndDetails(const ModelEquipement* definition, engine::Text* nameLabel,
                         engine::Text* detailLabel) {
    if (nameLabel) {
        SetupName(definition, nameLabel);
        nameLabel->setFontName(PROPERTY_FONT);
        nameLabel->setFontSize(NAME_FONT_SIZE);
    }
    if (detailLabel) {
        detailLabel->setString(definition ? KV_TextFactory::GetMsg(definition->detailsId) : std::string());
        detailLabel->setFontSize(DETAIL_FONT_SIZE);
    }
}

}  // namespace KVUtils
