/*
 * Prepares two armies from command-line options and fights battles between them without a screen.
 * Load brings in the definitions first, then decodes the player's army and takes the opponent
 * either from a given text or from a campaign stage. Run seeds the random numbers, drives one
 * battle to its end and gathers the figures of both sides. Load has to succeed before Run, because
 * Run reads the armies and the speed that Load stored. Run changes no member, but it works through
 * process-wide battle and engine singletons.
 */
#include "BattleSetup.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "ArmyArgument.h"
#include "BattleRecorder.h"
#include "KvOptions.h"
#include "app/DataPool.h"
#include "app/Sound.h"
#include "battle/BattleArmy.h"
#include "battle/BattleDriver.h"
#include "battle/BattleGlobal.h"
#include "battle/BattleSquad.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "definitions/ModelCampaign.h"
#include "definitions/ModelCampaignEnum.h"
#include "definitions/ModelCampaignSection.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "figures/FigureSheets.h"
#include "effects/GameRegistries.h"

namespace {

// Strips line ends only: "abc\r\n" becomes "abc", while trailing spaces stay part of the text.
std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

engine::RefPtr<KV_MetaArmy> decoded(const std::string& text) {
    engine::RefPtr<KV_MetaArmy> army = engine::adopt(new KV_MetaArmy(-1));
    army->Decode(text);
    return army;
}

// "main:C:S" or "branch:A:S"; null when the text does not name an existing stage.
ModelCampaignSection* stageOf(const std::string& name) {
    std::vector<std::string> parts;
    std::stringstream in(name);
    for (std::string p; std::getline(in, p, ':');) parts.push_back(p);
    if (parts.size() != 3 || (parts[0] != "main" && parts[0] != "branch")) return nullptr;
    int chapter = 0, stage = 0;
    try {
        // stoi stops at the first character that is no digit, so "3x" would read as 3. Comparing
        // the used length with the whole part rejects it. A part without a number, or with one too
        // large for int, throws and also ends in null.
        std::size_t used = 0;
        chapter = std::stoi(parts[1], &used);
        if (used != parts[1].size()) return nullptr;
        stage = std::stoi(parts[2], &used);
        if (used != parts[2].size()) return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    // Stage 0 would read as stage 1; on the command line it names nothing.
    if (chapter < 1 || stage < 1 || !ModelCampaignEnum::CAMPAIGN_INFO) return nullptr;
    return ModelCampaignEnum::CAMPAIGN_INFO->GetSection(chapter, stage, parts[0] == "main");
}

// Counts the actors not yet removed and adds up their life. Kills and damage stay at zero here,
// since Run takes those from the recorder.
SideOutcome sideAtEnd(const RoundManager& round, int team) {
    SideOutcome out;
    const BattleArmy* army = round.ArmyOf(team);
    for (const auto& squad : army->squads)
        for (const auto& actor : squad->actors) {
            if (actor->isRemoved) continue;
            out.actorsLeft += 1;
            out.lifeLeft += actor->life;
        }
    return out;
}

}  // namespace

bool BattleSetup::Load(const BattleOptions& options, std::string* error) {
    DataPool& pool = Singleton<DataPool>::instance();
    std::string loadError;
    InstallGameRegistries();
    pool.prepareGameData(&loadError);
    if (!loadError.empty()) {
        *error = dataFolderError(loadError);
        return false;
    }
    // Starts empty on a repeated Load, so warnings about earlier armies do not carry over.
    warnings.clear();
    fast = options.fast;
    KVUtils::LoadFigureSheets();

    std::optional<std::string> playerText;
    if (options.player.empty()) {
        playerText = engine::FileUtils::instance().readText("config/StarterArmy.txt");
        if (!playerText) {
            *error = "cannot read the starter army config/StarterArmy.txt";
            return false;
        }
        playerText = trimmed(*playerText);
    } else {
        playerText = readArmyArgument(options.player);
        if (!playerText) {
            *error = "cannot read " + options.player.substr(1);
            return false;
        }
    }
    player = decoded(*playerText);
    // A text without a record is a warning and not an error: Load goes on and the battle can still
    // be fought.
    if (!HoldsArmyRecord(*playerText))
        warnings.push_back("--player " + options.player +
                           " holds no army record: the player fights with an empty army");

    if (!options.enemy.empty()) {
        const std::optional<std::string> enemyText = readArmyArgument(options.enemy);
        if (!enemyText) {
            *error = "cannot read " + options.enemy.substr(1);
            return false;
        }
        enemy = decoded(*enemyText);
        enemyName = enemy->name;
        if (!HoldsArmyRecord(*enemyText))
            warnings.push_back("--enemy " + options.enemy +
                               " holds no army record: the opponent is an empty army");
        // An enemy text ends the loading here, so options.stage is neither looked up nor checked
        // when both are given.
        return true;
    }
    ModelCampaignSection* stage = stageOf(options.stage);
    if (!stage) {
        *error = "no campaign stage " + options.stage + "; the stages are " + StageList();
        return false;
    }
    KV_MetaArmy* army = stage->GetMetaArmy();
    // The stage's army is copied into one that this setup owns, instead of sharing the pointer
    // held by the definitions. A stage without an army leaves the freshly made one as the
    // opponent.
    enemy = engine::adopt(new KV_MetaArmy(-1));
    if (army) enemy->Copy(*army);
    enemyName = options.stage + " (" + enemy->name + ")";
    return true;
}

BattleOutcome BattleSetup::Run(long seed, std::ostream* log) const {
    // Nothing is heard from the command line; the random draws of the sounds still happen.
    g_isSoundOn = false;
    // Seeding comes before Setup, so draws made while the armies deploy would follow from the seed
    // as well.
    BattleGlobal::SeedRandom(seed);
    BattleRecorder recorder(log);
    BattleDriver driver(&recorder);
    driver.Setup(player.get(), enemy.get(), fast);

    BattleOutcome out;
    out.seed = seed;
    // Counted between Setup and Start, so actorsStart is the number deployed, before the fight can
    // remove anyone.
    for (const KV_Actor* actor : BattleGlobal::instance().actors)
        out.sides[actor->team == BattleGlobal::TEAM1 ? 0 : 1].actorsStart += 1;

    driver.Start();
    recorder.SetStartFrame(engine::Director::instance().getFrameCount());
    // Taken after Start, so frames covers only the fight: a start at frame 2 and an end at frame
    // 602 give 600.
    const uint64_t started = engine::Director::instance().getFrameCount();
    out.result = driver.RunToEnd();
    out.frames = engine::Director::instance().getFrameCount() - started;
    const RoundManager* round = driver.Round();
    out.turns = round->turnCount;
    for (int team : {BattleGlobal::TEAM1, BattleGlobal::TEAM2}) {
        SideOutcome& side = out.sides[team == BattleGlobal::TEAM1 ? 0 : 1];
        // Only the two fields that sideAtEnd fills are copied. Assigning the whole struct would
        // wipe the actorsStart counted above.
        const SideOutcome end = sideAtEnd(*round, team);
        side.actorsLeft = end.actorsLeft;
        side.lifeLeft = end.lifeLeft;
        side.kills = recorder.SideOf(team).kills;
        side.damageDealt = recorder.SideOf(team).damageDealt;
    }
    driver.Close();
    return out;
}

bool BattleSetup::HoldsArmyRecord(const std::string& text) {
    return text.find(KV_MetaArmy::SEPARATOR) != std::string::npos;
}

std::string BattleSetup::StageList() {
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    if (!campaign) return "(none: the campaign is not loaded)";
    std::string list;
    for (const bool isMain : {true, false})
        for (int c = 1; c <= campaign->GetChapterCount(isMain); ++c) {
            // Counts stages up to the first one that does not exist, so the printed range has no
            // gap. Eight stages in chapter 1 give "main:1:1-8", a single one gives "main:1:1".
            int stages = 0;
            while (stages < campaign->GetSectionCount(c, isMain) &&
                   campaign->GetSection(c, stages + 1, isMain))
                ++stages;
            // An empty chapter is skipped before the separator is added, which keeps stray commas
            // out of the list.
            if (stages < 1) continue;
            if (!list.empty()) list += ", ";
            list += isMain ? "main:" : "branch:";
            list += std::to_string(c);
            list += ":1";
            if (stages > 1) {
                list += '-';
                list += std::to_string(stages);
            }
        }
    return list.empty() ? "(none)" : list;
}

// Any number outside 1 to 3 reads as undecided, including the 0 an outcome starts with.
const char* BattleSetup::ResultName(int result) {
    switch (result) {
        case 1:
            return "victory";
        case 2:
            return "defeat";
        case 3:
            return "draw";
        default:
            return "undecided";
    }
}
