/*
 * Loads the game definitions afresh and collects what is wrong with them as lines of text in a
 * report. The run method counts the records, then hands one Checker through the checks of ids,
 * equipment references, fixed slots, campaign and texts, and all of them append to the same
 * report. Some checks read the built tables, others the raw property lists, where faults that the
 * building hides can still be seen. A problem does not end the run, so one pass can report many.
 * The checks depend on the load having been done before them.
 */
#include "DataChecker.h"

#include <map>
#include <set>
#include <string_view>

#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "app/KV_TextIds.h"
#include "definitions/DefinitionText.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelAnimEnum.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelCampaignEnum.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/AuraEnum.h"
#include "effects/DieEffectEnum.h"
#include "effects/EquipmentEffectSlots.h"
#include "effects/OnAttackEffectEnum.h"
#include "effects/OnKillEffectEnum.h"
#include "effects/OnRaiseUndeadEnum.h"
#include "effects/OnStartEffectEnum.h"
#include "effects/StatsModifierEnum.h"
#include "effects/TimedEffectEnum.h"
#include "engine/PlistReader.h"
#include "effects/GameRegistries.h"

namespace {

class Checker {
public:
    // Keeps a reference and no copy, so the report must outlive the checker.
    explicit Checker(DataReport& report) : r(report) {}

    void problem(std::string text) { r.problems.push_back(std::move(text)); }

    // Records whose id falls outside their table are created but left out of it.
    template <class List>
    void idsWithinTable(const std::string& registry, const List& all, int capacity) {
        // The capacity is one past the highest id: 21 allows 0 to 20. An id out of range is
        // reported for each record that has it and never enters the set, so it is not also called
        // a duplicate. Three records with the same valid id give two lines, one for each repeat.
        std::set<int> seen;
        for (const auto& e : all) {
            if (e->id < 0 || e->id >= capacity)
                problem(registry + ": record id " + std::to_string(e->id) + " is outside its table (0.." +
                        std::to_string(capacity - 1) + ")");
            else if (!seen.insert(e->id).second)
                problem(registry + ": id " + std::to_string(e->id) + " is used twice; look-ups find the first");
        }
    }

    // The caller works out whether the slot is right; this only words the complaint, so the
    // expectation text has to match the condition passed with it.
    void equipmentSlot(int slot, const char* expectation, bool ok) {
        if (!ok) problem("ModelEquipementEnum: position " + std::to_string(slot) + " must hold " + expectation);
    }

    DataReport& r;
};

// A set passes only when the names for ids 0 to 9 are all filled and it has an attack. A lone "-"
// is a placeholder and counts as no name.
bool animNamesReal(const ModelAnim* a) {
    if (!a) return false;
    for (int i = 0; i < 10; ++i)
        if (a->GetAnimOnID(i).empty() || a->GetAnimOnID(i) == "-") return false;
    return !a->attackNames.empty();
}

// Equipment records are checked on their raw positions too: a reference outside its table silently
// resolves to nothing in the game.
void checkEquipmentReferences(Checker& c) {
    const engine::PlistValue& list = Singleton<DataPool>::instance().definitions.get("ModelEquipementEnum").get("equipments");
    int position = 0;
    for (const engine::PlistValue& record : list.elements()) {
        // The list ends at the first element that is no dictionary. equipmentRecords stops at the
        // same place, so the positions here agree with the printed count.
        if (!record.isDict()) break;
        ++position;
        std::vector<std::string> p;
        split(record.textOf("gatherInfo"), "#", p);
        // Names the record by its place in the file, counted from 1, as well as by its id, because
        // ids can repeat or be -1.
        const std::string where = "ModelEquipementEnum: record " + std::to_string(position) + " (id " +
                                  std::to_string(_ToInt(pieceAt(p, 0))) + ")";
        if (p.size() < 39) c.problem(where + ": gatherInfo has " + std::to_string(p.size()) + " of 39 positions");
        const int projectile = _ToInt(pieceAt(p, 8)), attack = _ToInt(pieceAt(p, 9));
        // Zero means that the record refers to nothing, so it passes. Any other number has to lead
        // to an existing entry.
        if (projectile != 0 && !ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[projectile])
            c.problem(where + ": projectile slot " + std::to_string(projectile) + " is empty or outside its table");
        if (attack != 0 && !ModelAttackEnum::MODELATTACK[attack])
            c.problem(where + ": attack slot " + std::to_string(attack) + " is empty or outside its table");
        const std::string effects = record.textOf("arrSpecialEffect");
        if (effects.empty()) continue;
        std::vector<std::string> pairs;
        split(effects, "[KK]", pairs);
        // Two pairs make four pieces in the order kind, id, kind, id. With any other number the
        // complete pairs are still checked below, and a last piece without a partner is not read.
        if (pairs.size() != 4) c.problem(where + ": arrSpecialEffect needs two kind and id pairs");
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
            const int kind = _ToInt(pairs[i]), id = _ToInt(pairs[i + 1]);
            // A kind of -1 marks an unused pair, whatever its id. In "3[KK]7[KK]-1[KK]0" only
            // effect 7 of kind 3 is looked up.
            if (kind == -1) continue;
            if (kind < 1 || kind > 8 || !EquipmentEffectForSlot(kind, id))
                c.problem(where + ": effect " + std::to_string(kind) + "[KK]" + std::to_string(id) +
                          " names no effect");
        }
    }
    // One line covers the whole overflow: 499 records pass, 500 are reported once with their
    // number.
    if (position > 499)
        c.problem("ModelEquipementEnum: " + std::to_string(position) + " records, at most 499 fit the table");
}

void checkFixedSlots(Checker& c) {
    using E = ModelEquipement;
    auto at = [](int slot) { return ModelEquipementEnum::EQUIPMENT[slot]; };
    // A slot counts as filled only when it has an entry whose id is not -1, since such a record
    // merely holds its place. The genre test runs last, after the entry is known to exist and to
    // be of the right type.
    auto is = [&](int slot, int type, auto genreOk) {
        const E* e = at(slot);
        return e && e->id != -1 && e->type == type && genreOk(e->genre);
    };
    auto anyGenre = [](int) { return true; };
    auto artillery = [](int g) { return g >= 100 && g <= 102; };
    // The numbers from here on are positions in the equipment table and not record ids, so moving
    // records can break these rules even when each record is unchanged.
    for (int slot : {4, 5, 6, 14, 15, 16, 17})
        c.equipmentSlot(slot, "an artillery creature (genre 100 to 102)", is(slot, E::TYPE_CREATURE, artillery));
    c.equipmentSlot(25, "an artillery creature of genre 100", is(25, E::TYPE_CREATURE, [](int g) { return g == 100; }));
    c.equipmentSlot(7, "an undead creature (genre 106)", is(7, E::TYPE_CREATURE, [](int g) { return g == 106; }));
    c.equipmentSlot(30, "a one-hand weapon", is(30, E::TYPE_WEAPON, [](int g) { return g == E::GENRE_1HAND; }));
    c.equipmentSlot(218, "an armour", is(218, E::TYPE_ARMOR, anyGenre));
    c.equipmentSlot(23, "a demon creature (genre 118)", is(23, E::TYPE_CREATURE, [](int g) { return g == 118; }));
    c.equipmentSlot(88, "a weapon", is(88, E::TYPE_WEAPON, anyGenre));
    c.equipmentSlot(148, "a shield", is(148, E::TYPE_SHIELD, anyGenre));
    c.equipmentSlot(190, "an armour", is(190, E::TYPE_ARMOR, anyGenre));
    c.equipmentSlot(244, "a special piece of genre 500", is(244, E::TYPE_SPECIAL, [](int g) { return g == 500; }));
    // An empty slot is passed over here because the checks above have already reported it. The
    // attack is compared by pointer with the table's own entries.
    for (int slot : {23, 88})
        if (const E* e = at(slot); e && (e->attack == ModelAttackEnum::MODELATTACK[24] || e->attack == ModelAttackEnum::MODELATTACK[18]))
            c.problem("ModelEquipementEnum: position " + std::to_string(slot) +
                      " must not attack with slot 24 or 18, or the demon transformation repeats");
    // The order of the condition matters: at(slot) is followed only after the slot test has shown
    // that there is an entry.
    for (int slot : {86, 87})
        c.equipmentSlot(slot, "a weapon with attack slot 23",
                        is(slot, E::TYPE_WEAPON, anyGenre) && at(slot)->attack == ModelAttackEnum::MODELATTACK[23]);
    for (int slot : {107, 108, 111})
        c.equipmentSlot(slot, "a weapon on the reload cycle (reload time above 0)",
                        is(slot, E::TYPE_WEAPON, anyGenre) && at(slot)->get_reloadTime() > 0);

    // An entry has to sit in the slot of its own id: a stat with id 6 stored in slot 5 makes stat
    // 5 count as missing.
    for (int id = 1; id <= 20; ++id)
        if (!ModelStatsEnum::STATES[id] || ModelStatsEnum::STATES[id]->id != id)
            c.problem("ModelStatsEnum: stat " + std::to_string(id) + " is missing");
    for (int slot : {19, 24, 39})
        if (!ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[slot])
            c.problem("ModelProjectileEffectEnum: slot " + std::to_string(slot) + " is empty");
    for (int slot : {2, 4, 5, 12})
        if (!TimedEffectEnum::TIME_EFFECT[slot])
            c.problem("TimedEffectEnum: casting timed effect slot " + std::to_string(slot) + " is empty");
    // A filled slot is not enough here. The entry is recognised by its name, so renaming it in the
    // data brings up this problem.
    if (!TimedEffectEnum::TIME_EFFECT[10] || TimedEffectEnum::TIME_EFFECT[10]->name != "TimedDead")
        c.problem("TimedEffectEnum: slot 10 must hold the self-destruct timer (a DeadEffect)");
    for (int slot : {1, 3, 5})
        if (!OnStartEffectEnum::ON_START_EFFECT[slot])
            c.problem("OnStartEffectEnum: slot " + std::to_string(slot) + " is empty");
    // Covers 29 sets, 1 to 31 without the two skipped below.
    for (int id = 1; id <= 31; ++id) {
        if (id == 7 || id == 15) continue;  // never chosen by the rules
        if (!animNamesReal(ModelAnimEnum::MODELANI[id]))
            c.problem("ModelAnimEnum: set " + std::to_string(id) +
                      " must exist with ten real names and at least one attack");
    }
}

void checkTexts(Checker& c) {
    // A set, so that an id shared by several records is looked up, and reported, once per language
    // file.
    std::set<std::string> ids;
    for (std::string_view id : KV_TextIds::FIXED) ids.emplace(id);
    for (const auto& e : ModelEquipementEnum::ALL) ids.insert(e->nameId), ids.insert(e->detailsId);
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    for (bool isMain : {true, false}) {
        // Without a campaign the fixed and equipment ids are still checked.
        if (!campaign) break;
        for (int ch = 1; ch <= campaign->GetChapterCount(isMain); ++ch) {
            ModelCampaignChapter* chapter = campaign->GetChapter(ch, isMain);
            if (!chapter) continue;
            ids.insert(chapter->nameTextId);
            for (int s = 1; s <= chapter->sectionCount; ++s)
                if (ModelCampaignSection* section = campaign->GetSection(ch, s, isMain)) {
                    ids.insert(section->nameTextId);
                    ids.insert(section->storyTextId);
                    ids.insert(section->victoryTextId);
                }
        }
    }
    // Both spellings stand for "no text", so they are dropped once all ids are gathered, before
    // any language file is searched.
    ids.erase("");
    ids.erase("-");
    for (int language : {KV_TextFactory::LANGUAGE_EN, KV_TextFactory::LANGUAGE_CN, KV_TextFactory::LANGUAGE_TW}) {
        const std::string file = KV_TextFactory::FileForLanguage(language);
        std::string error;
        const engine::PlistValue texts = engine::PlistReader::readDictionary(file, &error);
        // An unreadable file gives this one problem instead of a line for every id it should
        // contain.
        if (!error.empty()) {
            c.problem(error);
            continue;
        }
        for (const std::string& id : ids)
            if (texts.textOf(id).empty()) c.problem(file + ": no text for " + id);
        for (const auto& tips : KV_TextIds::TIPS) {
            // The file itself says how many tips it has. A count of 3 requires the prefix followed
            // by 1, 2 and 3, and a text numbered 4 would not be looked at. A count below 1 is
            // reported and the loop then checks nothing.
            const int count = _ToInt(texts.textOf(std::string(tips.countId)));
            if (count < 1) c.problem(file + ": " + std::string(tips.countId) + " must be at least 1");
            for (int k = 1; k <= count; ++k)
                if (texts.textOf(std::string(tips.prefix) + std::to_string(k)).empty())
                    c.problem(file + ": no text for " + std::string(tips.prefix) + std::to_string(k));
        }
    }
}

// Works on the raw definitions and not on the built campaign, so it can compare the stage numbers
// that the line and its chapters each state.
void checkCampaign(Checker& c) {
    const engine::PlistValue& defs = Singleton<DataPool>::instance().definitions;
    for (const auto& [key, capacity] : {std::pair<const char*, int>{"CampaignEnum_main", 20}, {"CampaignEnum_branch", 30}}) {
        const engine::PlistValue& line = defs.get(key);
        const int chapters = _ToInt(line.textOf("chapterCount"));
        if (chapters < 1 || chapters > capacity)
            c.problem(std::string(key) + ": chapterCount " + std::to_string(chapters) + " is outside 1.." +
                      std::to_string(capacity));
        std::vector<std::string> counts;
        split(line.textOf("sectionCount"), "#", counts);
        // The walk stops at the capacity even when the file claims more: a main line with
        // chapterCount 25 is reported above and then checked for chapters 1 to 20.
        for (int ch = 1; ch <= std::min(chapters, capacity); ++ch) {
            const engine::PlistValue& chapter = line.get(std::to_string(ch));
            // Chapters count from 1 and the pieces from 0. With "8#8#6" chapter 3 is listed with 6
            // stages, and a chapter that states 5 for itself is reported.
            const int listed = _ToInt(pieceAt(counts, static_cast<std::size_t>(ch - 1)));
            const int own = _ToInt(chapter.textOf("sectionCount"));
            const std::string where = std::string(key) + " chapter " + std::to_string(ch);
            if (!chapter.isDict() || chapter.empty()) c.problem(where + ": missing");
            if (listed != own)
                c.problem(where + ": the line lists " + std::to_string(listed) + " stages, the chapter " +
                          std::to_string(own));
            if (own < 1 || own > 100) c.problem(where + ": " + std::to_string(own) + " stages is outside 1..100");
            // Limited to 100, so an absurd stage number does not produce a line for each stage
            // that is not there.
            for (int s = 1; s <= std::min(own, 100); ++s) {
                std::vector<std::string> g;
                split(chapter.get(std::to_string(s)).textOf("gatherInfo"), "#", g);
                // Only the number of positions is tested, not what they contain.
                if (g.size() < 8) c.problem(where + " stage " + std::to_string(s) + ": gatherInfo has fewer than 8 positions");
            }
        }
    }
}

// Counts raw records up to the first element that is no dictionary, so records of id -1 are
// included.
std::size_t equipmentRecords() {
    std::size_t n = 0;
    for (const engine::PlistValue& record :
         Singleton<DataPool>::instance().definitions.get("ModelEquipementEnum").get("equipments").elements()) {
        if (!record.isDict()) break;
        ++n;
    }
    return n;
}

}  // namespace

DataReport DataChecker::run() {
    DataReport report;
    DataPool& pool = Singleton<DataPool>::instance();
    // Released before the load, so the report rests on a fresh reading and not on data left from
    // earlier use.
    pool.releaseGameData();
    std::string error;
    InstallGameRegistries();
    pool.prepareGameData(&error);
    Checker c(report);
    // A failed load is recorded like any other problem, and the checks go on with whatever was
    // loaded.
    if (!error.empty()) c.problem(error);

    std::size_t stages = 0;
    if (ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get())
        for (bool isMain : {true, false})
            for (int ch = 1; ch <= campaign->GetChapterCount(isMain); ++ch)
                stages += static_cast<std::size_t>(std::max(0, campaign->GetSectionCount(ch, isMain)));
    report.counts = {
        {"ModelStatsEnum", ModelStatsEnum::ALL.size()},
        {"ModelAttackEnum", ModelAttackEnum::ALL.size()},
        {"AuraEnum", AuraEnum::ALL.size()},
        {"DieEffectEnum", DieEffectEnum::ALL.size()},
        {"OnAttackEffectEnum", OnAttackEffectEnum::ALL.size()},
        {"OnKillEffectEnum", OnKillEffectEnum::ALL.size()},
        {"OnRaiseUndeadEnum", OnRaiseUndeadEnum::ALL.size()},
        {"OnStartEffectEnum", OnStartEffectEnum::ALL.size() + OnStartEffectEnum::ALL_MYTHIC.size()},
        {"StatsModifierEnum", StatsModifierEnum::ALL.size()},
        {"TimedEffectEnum", TimedEffectEnum::ALL.size()},
        {"ModelAnimEnum", ModelAnimEnum::ALL.size()},
        {"MetaSquadSpeedEnum", MetaSquadSpeedEnum::ALL_SPEED.size()},
        {"ModelProjectileEffectEnum", ModelProjectileEffectEnum::ALL.size()},
        // Equipment is counted by file position: a record of id -1 holds its slot but stays out of ALL.
        {"ModelEquipementEnum", equipmentRecords()},
        {"ModelCampaignEnum", stages},
    };

    // The last argument is the table size, so it has to change together with the table it
    // describes.
    c.idsWithinTable("ModelStatsEnum", ModelStatsEnum::ALL, 21);
    c.idsWithinTable("AuraEnum", AuraEnum::ALL, 100);
    c.idsWithinTable("DieEffectEnum", DieEffectEnum::ALL, 30);
    c.idsWithinTable("OnAttackEffectEnum", OnAttackEffectEnum::ALL, 12);
    c.idsWithinTable("OnKillEffectEnum", OnKillEffectEnum::ALL, 15);
    c.idsWithinTable("OnRaiseUndeadEnum", OnRaiseUndeadEnum::ALL, 5);
    c.idsWithinTable("OnStartEffectEnum", OnStartEffectEnum::ALL, 20);
    // The mythic effects get a call of their own and with it a fresh set: an id may appear once in
    // each of the two lists without being called a duplicate, although the count above adds both
    // lists together.
    c.idsWithinTable("OnStartEffectEnum", OnStartEffectEnum::ALL_MYTHIC, 20);
    c.idsWithinTable("StatsModifierEnum", StatsModifierEnum::ALL, 20);
    c.idsWithinTable("TimedEffectEnum", TimedEffectEnum::ALL, 20);
    c.idsWithinTable("ModelAnimEnum", ModelAnimEnum::ALL, 32);
    c.idsWithinTable("ModelProjectileEffectEnum", ModelProjectileEffectEnum::ALL, 50);
    {
        // Equipment ids are tested for repeats only. The size of that table is checked by the
        // number of records in checkEquipmentReferences.
        std::set<int> seen;
        for (const auto& e : ModelEquipementEnum::ALL)
            if (!seen.insert(e->id).second)
                c.problem("ModelEquipementEnum: id " + std::to_string(e->id) + " is used twice; look-ups find the first");
    }
    // These four do not depend on each other; their order only sets the order of the problems in
    // the report.
    checkEquipmentReferences(c);
    checkFixedSlots(c);
    checkCampaign(c);
    checkTexts(c);
    return report;
}
