#pragma once
// A piece's localised name in its rarity colour and its localised description, as every equipment
// screen writes them.
class ModelEquipement;

namespace engine {
class Text;
}

namespace KVUtils {

inline constexpr float NAME_FONT_SIZE = 18;
inline constexpr float DETAIL_FONT_SIZE = 16;

// Either label may be null. A rarity outside 1 to 5 leaves the name label's colour alone.
void SetupNameAndDetails(const ModelEquipement* definition, engine::Text* nameLabel,
                         engine::Text* detailLabel);
// The name label alone: the localised name, in the rarity colour when the rarity is known.
void SetupName(const ModelEquipement* definition, engine::Text* nameLabel);

}  // namespace KVUtils
