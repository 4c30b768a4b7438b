#include "definitions/ModelEquipementEnum.h"

#include <cstdint>
#include <vector>

#include "definitions/DefinitionSection.h"
#include "definitions/DefinitionText.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/SpecialEffect.h"

DefinitionTable<ModelEquipement, 500> ModelEquipementEnum::EQUIPMENT;
std::vector<engine::RefPtr<ModelEquipement>> ModelEquipementEnum::ALL;

namespace {
// Positions of the "gatherInfo" record.
enum GatherInfo {
    ID = 0,
    RARITY = 1,
    TYPE = 2,
    GENRE = 3,
    LARGEUR = 4,
    HAUTEUR = 5,
    NAME_ID = 6,
    DETAILS_ID = 7,
    PROJECTILE = 8,
    ATTACK = 9,
    SPARE10 = 10,
    CASTER = 11,
    FIRST_STAT = 12,  // twenty stats, 12 to 31
    SPARE32 = 32,
    RANGE = 33,
    DEFENSE = 34,
    VALUE = 35,
    PICTURE = 36,
    RELOAD = 37,
    MELEE_SOUND = 38,
};

// The first definition of every id in ALL. Every piece of every unit an army text names is looked up
// by id, several times over while the army is read, so the look-up must not walk the whole list: an
// open-addressed table of ids, kept at most half full, finds an id in one or two probes of a few
// cache lines. Kept on the heap for the life of the process: registries may still be released after
// the static objects of this file are gone.
class IdIndex {
public:
    ModelEquipement* find(int id) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = home(id);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (!s.entry) return nullptr;
            if (s.id == id) return s.entry;
        }
    }
    // Keeps the first entry of an id.
    void add(ModelEquipement* e) {
        if (2 * (count_ + 1) > slots_.size()) grow();
        for (std::size_t i = home(e->id);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (!s.entry) {
                s = {e->id, e};
                ++count_;
                return;
            }
            if (s.id == e->id) return;
        }
    }

    // Adds the entries ALL has gained since the last look-up, or starts again when it has shrunk.
    // Out of line, so that a look-up stays a short call.
    [[gnu::noinline]] void catchUp(const std::vector<engine::RefPtr<ModelEquipement>>& all) {
        if (indexed > all.size()) *this = IdIndex();
        for (; indexed < all.size(); ++indexed) add(all[indexed].get());
    }

    std::size_t indexed = 0;  // the entries of ALL already added

private:
    struct Slot {
        int id;
        ModelEquipement* entry;  // null: a free slot
    };
    std::size_t home(int id) const {
        // Fibonacci hashing spreads the runs of consecutive ids the definition file gives.
        return static_cast<std::size_t>((static_cast<std::uint32_t>(id) * 2654435769u) >> (32 - bits_)) &
               mask_;
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        bits_ = old.empty() ? 6 : bits_ + 1;
        slots_.assign(std::size_t{1} << bits_, Slot{0, nullptr});
        mask_ = slots_.size() - 1;
        count_ = 0;
        for (const Slot& s : old)
            if (s.entry) add(s.entry);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
    unsigned bits_ = 0;
};
IdIndex& idIndex() {
    static IdIndex* index = new IdIndex();
    return *index;
}

// An attack slot that names no attack gives the default attack, which the battle treats as none.
ModelAttack* attackInSlot(int slot) {
    ModelAttack* a = ModelAttackEnum::MODELATTACK[slot];
    return a ? a : ModelAttackEnum::MODELATTACK[0];
}

ModelEquipementEnum::EffectSlotResolver& effectSlotResolver() {
    static ModelEquipementEnum::EffectSlotResolver resolver = nullptr;
    return resolver;
}

// The two "kind[KK]id" pairs of "arrSpecialEffect". A missing piece reads 0, which names no kind,
// so a record giving one pair only has its second slot empty.
void readEffects(const std::string& text, SpecialEffect* (&slots)[2]) {
    slots[0] = slots[1] = nullptr;
    const ModelEquipementEnum::EffectSlotResolver resolve = effectSlotResolver();
    if (text.empty() || !resolve) return;
    std::vector<std::string_view> pieces;
    split(text, "[KK]", pieces);
    for (std::size_t p = 0; p < 2; ++p)
        slots[p] = resolve(_ToInt(pieceAt(pieces, 2 * p)), _ToInt(pieceAt(pieces, 2 * p + 1)));
}
}  // namespace

void ModelEquipementEnum::SetEffectSlotResolver(EffectSlotResolver resolver) {
    effectSlotResolver() = resolver;
}

ModelEquipementEnum::ModelEquipementEnum() {
    // The default entry and every record point at entries of these registries.
    ModelAttackEnum::instance();
    ModelProjectileEffectEnum::instance();

    EQUIPMENT.store(0, CreateModelEquip(-1, ModelEquipement::RARITY_COMMUN, ModelEquipement::TYPE_CREATURE,
                                        ModelEquipement::GENRE_1HAND, 0, 0, "-", "-",
                                        ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[0],
                                        ModelAttackEnum::MODELATTACK[0], nullptr, nullptr, 0, 3, false, 0, 0,
                                        0, 0, 0, 0, {})
                           .get());
    int position = 0;
    std::vector<std::string_view> info;  // pieces of the record being read, reused for every record
    info.reserve(40);
    forEachRecord("ModelEquipementEnum", "equipments", [&position, &info](const engine::PlistValue& r) {
        info.clear();
        split(r.textOf("gatherInfo"), "#", info);
        auto at = [&info](int i) { return _ToInt(pieceAt(info, static_cast<std::size_t>(i))); };
        std::array<int, MetaStatsList::COUNT> stats{};
        for (int i = 0; i < MetaStatsList::COUNT; ++i)
            stats[static_cast<std::size_t>(i)] = at(FIRST_STAT + i);
        SpecialEffect* effects[2];
        readEffects(r.textOf("arrSpecialEffect"), effects);
        engine::RefPtr<ModelEquipement> e =
            CreateModelEquip(at(ID), at(RARITY), at(TYPE), at(GENRE), at(LARGEUR), at(HAUTEUR),
                             std::string(pieceAt(info, NAME_ID)), std::string(pieceAt(info, DETAILS_ID)),
                             ModelProjectileEffectEnum::GetFromSlot(at(PROJECTILE)), attackInSlot(at(ATTACK)),
                             effects[0], effects[1], at(SPARE10), at(MELEE_SOUND), at(CASTER) == 1,
                             at(SPARE32), at(RANGE), at(DEFENSE), at(VALUE), at(PICTURE), at(RELOAD), stats);
        // From the 500th record on there is no slot left; the piece is still found by its id.
        EQUIPMENT.store(++position, e.get());
    });
}

ModelEquipementEnum::~ModelEquipementEnum() {
    EQUIPMENT.clear();
    ALL.clear();
    idIndex() = IdIndex();
}

ModelEquipement* ModelEquipementEnum::GetFromId(int id) {
    if (!_instance) instance();         // a look-up never returns null, even before the definitions load
    if (id == -1) return EQUIPMENT[0];  // the empty item: ALL never holds the id
    IdIndex& index = idIndex();
    if (index.indexed != ALL.size()) index.catchUp(ALL);
    ModelEquipement* found = index.find(id);
    return found ? found : EQUIPMENT[0];
}

bool ModelEquipementEnum::IsInSlot(const ModelEquipement* definition, int slot) {
    const ModelEquipement* named = EQUIPMENT[slot];
    return definition && named && named->id != -1 && named->id == definition->id;
}

engine::RefPtr<ModelEquipement> ModelEquipementEnum::CreateModelEquip(
    int id, int rarity, int type, int genre, int largeur, int hauteur, const std::string& nameId,
    const std::string& detailsId, ModelProjectileEffect* projectile, ModelAttack* attack,
    SpecialEffect* effect0, SpecialEffect* effect1, int spare10, int meleeSoundKind, bool caster, int spare32,
    int range, int defense, int value, int picture, int reloadTime,
    const std::array<int, MetaStatsList::COUNT>& stats) {
    engine::RefPtr<ModelEquipement> e = engine::adopt(
        new ModelEquipement(id, rarity, type, genre, largeur, hauteur, nameId, detailsId, projectile, attack,
                            effect0, effect1, spare10, meleeSoundKind, caster, spare32, range, defense, value,
                            picture, reloadTime, engine::adopt(new MetaStatsList(stats)).get()));
    if (id != -1) ALL.push_back(e);
    return e;
}
