#pragma once
// An equipment item: a quantity of one equipment definition. It is an entry of the player's
// collection, of an army's inventory (the pieces not yet built into unit types) and the content of a
// loadout slot (there the quantity is a copy of the inventory's, for display).
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/SmallObjectPool.h"

class ModelEquipement;

class MetaEquipement : public engine::Ref {
public:
    static inline const std::string SEPARATOR = "[M]";

    // A null definition gives the empty item (EQUIPMENT slot 0).
    MetaEquipement(int quantity, ModelEquipement* definition);
    ~MetaEquipement() override;
    // Five per loadout, besides the inventories: from the small-object pool.
    static void* operator new(std::size_t size) { return engine::SmallObjectPool::allocateObject(size); }
    static void operator delete(void* p, std::size_t size) {
        engine::SmallObjectPool::deallocateObject(p, size);
    }

    // Takes the other's quantity, and its definition looked up again by id.
    void Copy(const MetaEquipement& other);
    // "quantity[M]definition id"; an id no definition has gives the empty item.
    void Decode(const std::string& text);
    std::string Encode() const;
    // The same reading of an item record inside a larger text, and the same writing at its end.
    void decodeText(std::string_view text);
    void appendEncoded(std::string& out) const;

    bool is1Hand() const;
    bool is2Hand() const;
    bool isBow() const;
    bool isMusket() const;
    bool isPistol() const;
    bool isSpear() const;
    bool isStaff() const;
    bool isArtillery9Case() const;
    bool isArtillery6Case() const;
    bool isArtillery3Case() const;
    bool isArtillery() const;
    bool isSpecial() const;
    bool isHorse() const;
    bool isBoar() const;
    bool isFlag() const { return false; }
    // The weapons whose attack is a cast: the pieces at EQUIPMENT positions 111, 108 and 107.
    bool IsAttackCastWeapon() const;

    engine::RefPtr<ModelEquipement> definition;  // never null
    int quantity;

private:
    bool hasGenre(int genre) const;
};
