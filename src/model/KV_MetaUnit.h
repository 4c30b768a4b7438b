#pragma once
// A unit type the player designs: a named loadout, built a number of times. The same class fills
// every cell of a squad, where the id tells an empty cell (-1), a cell covered by a larger unit (-2)
// or a unit type (1 and above); -3 is a unit type still being created in the editor.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/SmallObjectPool.h"
#include "model/GridPos.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

class MetaSquadSpeed;
class ModelAnim;
class ModelEquipement;

class KV_MetaUnit : public engine::Ref {
public:
    static inline const std::string SEPARATOR = "[U]";
    static constexpr int ID_EMPTY = -1, ID_COVERED = -2, ID_NEW = -3;

    // An army's equipment inventory: the items not yet built into unit types.
    using Inventory = std::vector<engine::RefPtr<MetaEquipement>>;

    // Not placed, nothing built, the default name, holding its squad, the default animation set
    // and five empty items.
    explicit KV_MetaUnit(int id);
    // The same with the given name: a squad names its eighteen cells with one look-up of the default.
    KV_MetaUnit(int id, std::string name);
    ~KV_MetaUnit() override;
    // The name a new unit carries, in the language loaded now.
    static std::string DefaultName();
    // Every squad cell of every army is one: they come from the small-object pool.
    static void* operator new(std::size_t size) { return engine::SmallObjectPool::allocateObject(size); }
    static void operator delete(void* p, std::size_t size) {
        engine::SmallObjectPool::deallocateObject(p, size);
    }

    // Takes over the other's content; this object keeps its identity, as squad cells rely on.
    void Copy(const KV_MetaUnit& other);
    // Reads "id[U]name[U]available[U]built[U]loadout", then gives every slot the quantity of the
    // inventory item of the same definition (the last match wins). Missing fields read as empty text.
    void Decode(const std::string& text, const Inventory& creatureInventory, const Inventory& otherInventory);
    std::string Encode() const;
    // The same reading of a unit record inside a larger text, and the same writing at its end.
    void decodeText(std::string_view text, const Inventory& creatureInventory,
                    const Inventory& otherInventory);
    void appendEncoded(std::string& out) const;
    // Picks the animation set from the equipment: artillery by the creature's position in the
    // equipment table, everyone else by mount and weapon.
    void ChooseAnimSet();

    GridPos position;  // anchor cell in the squad; (-1, -1) when not placed
    int id;
    int availableCount;  // copies not placed in any squad
    int builtCount;      // copies built, each consuming one of each of its pieces
    std::string name;
    engine::RefPtr<MetaSquadSpeed> speed;
    engine::RefPtr<ModelAnim> animSet;
    engine::RefPtr<MetaPlayerEquipement> loadout;  // never null

protected:
    // What a new unit holds besides its id and name: a squad looks it up once for all its cells.
    struct CellDefaults {
        MetaSquadSpeed* speed;
        ModelAnim* animSet;
        ModelEquipement* emptyItem;
        static CellDefaults current();
    };
    // A new loadout of five empty items unless one is given.
    KV_MetaUnit(int id, std::string name, const CellDefaults& defaults,
                engine::RefPtr<MetaPlayerEquipement> givenLoadout = nullptr);

private:
    friend class KV_MetaSquad;

    // Copy, for a unit type read from the same army text, whose definitions were all looked up in the
    // registry as it stands: they are taken as they are. set is the animation set Copy would find.
    void copyCurrent(const KV_MetaUnit& other, ModelAnim* set);
};
