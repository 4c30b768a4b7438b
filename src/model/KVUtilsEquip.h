#pragma once
// Pieces the player gains (battle rewards, gift packages), in the game's shared helper namespace.
namespace KVUtils {

// Adds amount pieces of the definition with this id to the collection, and to the stock of every
// army already fetched since the login; armies fetched later draw their stock from the collection.
// Nothing happens for a definition the collection lacks, or before the first login.
void EquipNewlyIncreased(int amount, int definitionId);

}  // namespace KVUtils
