/*
 * Gathers picture names from layouts, skeleton displays, effect animations, equipment records and
 * a fixed table, and turns each name that cannot be found into a line of text. One Pictures object
 * carries a pass: its constructor loads the frames that count for everyone, the check methods feed
 * names to need(), and need() drops repeats and appends to the list that run() returns. The checks
 * share only that list, a cache of sheets already read and the record of what was reported, so
 * their order decides just the order of the problems. The static functions hold the parsing and
 * naming rules and keep no results between calls.
 */
#include "DataCheckerPictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "engine/FileUtils.h"
#include "engine/PlistReader.h"

namespace {

namespace fs = std::filesystem;

// The sheets the loading screen puts in the frame cache for the whole game (KVUtils::LoadFigureSheets):
// the figures, their icons and the effects.
const char* const kAlwaysLoaded[] = {"misc/bones/SKETCH_ALL.plist", "misc/bones/ASSET_ALL.plist",
                                     "misc/icons/ALL_ICONS.plist",  "misc/anims/BOOSTER1.plist",
                                     "misc/anims/BOOSTER2.plist",   "misc/anims/BOOSTER3.plist",
                                     "misc/anims/BOOSTER4.plist"};

// Widget keys that hold a picture name (data/GUI/FORMAT.md).
const char* const kPictureKeys[] = {"normal",          "pressed",     "disabled",    "picture",
                                    "backgroundImage", "charMap",     "bar",         "progressBar",
                                    "ballNormal",      "ballPressed", "ballDisabled"};

// Pictures the screens ask for by name in their code, with the sheet they are loaded with ("" for a
// file): the battle screen's buttons and backgrounds, the start screen's log-off button, the
// titles and hints of the message and input windows, the icon of an empty slot.
struct NamedPicture {
    const char* name;
    // With an empty string the name must be a file or a frame of an always loaded sheet, since
    // need() tries those for every name.
    const char* sheet;
};
const NamedPicture kScreenPictures[] = {
    {"BattleUI/btn_pause.png", "GUI/BattleUI.plist"},
    {"BattleUI/btn_pause_selected.png", "GUI/BattleUI.plist"},
    {"BattleUI/btn_start.png", "GUI/BattleUI.plist"},
    {"BattleUI/btn_start_selected.png", "GUI/BattleUI.plist"},
    {"BattleUI/btn_speed1.png", "GUI/BattleUI.plist"},
    {"BattleUI/btn_speed1_selected.png", "GUI/BattleUI.plist"},
    {"BattleUI/btn_speed2.png", "GUI/BattleUI.plist"},
    {"BattleUI/btn_speed2_selected.png", "GUI/BattleUI.plist"},
    {"BattleUI/btn_giveup.png", "GUI/BattleUI.plist"},
    {"BattleUI/btn_giveup_selected.png", "GUI/BattleUI.plist"},
    {"misc/btlbg/b1.png", ""},
    {"misc/btlbg/b2.png", ""},
    {"misc/btlbg/b3.png", ""},
    {"misc/btlbg/b4.png", ""},
    {"misc/btlbg/b5.png", ""},
    {"misc/btlbg/b6.png", ""},
    {"StartGameUI/btn_logoff.png", ""},
    {"StartGameUI/btn_logoff_selected.png", ""},
    {"GeneralPopWindowUI/title_recharge.png", ""},
    {"GeneralPopWindowUI/title_buyphysic.png", ""},
    {"GeneralInputUI/tite_nickname.png", ""},
    {"GeneralInputUI/description_gamenick.png", ""},
    {"GeneralInputUI/title_exchange.png", ""},
    {"GeneralInputUI/description_exchange.png", ""},
    {"GeneralInputUI/btn_exchange.png", ""},
    {"GeneralInputUI/btn_exchange_selected.png", ""},
    {"GeneralInputUI/title_addfriend.png", ""},
    {"GeneralInputUI/description_friend.png", ""},
    {"NULL.png", "misc/icons/ALL_ICONS.plist"},
};

// The figure's own pictures, worn whatever the unit carries.
const char* const kFigurePictures[] = {
    "0000.png",      "9999w",           "9999head.png",        "debugChunck.png",
    "team_mark.png", "team_banner.png", "team_mark_large.png"};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which picturesOfLayout() then rejects because empty text is not JSON.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Data-relative names of the files under a folder of the data root that end in the suffix, sorted.
std::vector<std::string> filesUnder(const std::string& folder, const std::string& suffix, bool recursive) {
    std::vector<std::string> out;
    const fs::path root = engine::FileUtils::instance().getDataRoot();
    std::error_code ec;
    // A folder that does not exist gives an empty list, so the check that asked for it has nothing
    // to go through.
    if (!fs::is_directory(root / folder, ec)) return out;
    auto take = [&](const fs::directory_entry& e) {
        const std::string name = e.path().filename().string();
        // The name must be longer than the suffix, so a file called just ".plist" is passed over
        // and the subtraction below cannot wrap around.
        if (e.is_regular_file() && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(fs::relative(e.path(), root).generic_string());
    };
    if (recursive) {
        for (const auto& e : fs::recursive_directory_iterator(root / folder, ec)) take(e);
    } else {
        for (const auto& e : fs::directory_iterator(root / folder, ec)) take(e);
    }
    // Directory iteration has no fixed order; sorting keeps the problems in the same order from
    // one run to the next.
    std::sort(out.begin(), out.end());
    return out;
}

// The state of one pass. It writes into the caller's vector through a reference, so that vector
// must outlive it.
class Pictures {
public:
    explicit Pictures(std::vector<std::string>& problems) : problems_(problems) {
        for (const char* sheet : kAlwaysLoaded) addTo(everywhere_, sheet);
    }

    // A picture name is found in the frames of the sheets loaded with it, or as a file.
    bool found(const std::string& name, const std::set<std::string>& frames) const {
        // The two sets are in memory, so the file lookup runs only for a name that is in neither.
        return everywhere_.count(name) || frames.count(name) || engine::FileUtils::instance().exists(name);
    }
    void need(const std::string& who, const std::string& name, const std::set<std::string>& frames = {}) {
        // An empty name means that no picture is asked for, so it is never a problem.
        if (name.empty() || found(name, frames)) return;
        // The key joins asker and name: one asker naming the same picture twice gives one problem,
        // two askers naming it give two.
        if (reported_.insert(who + "\n" + name).second)
            problems_.push_back(who + ": picture " + name + " is missing");
    }
    // Reads each sheet at most once and keeps the result, even when it is empty. Later insertions
    // into a std::map do not move its entries, so a returned reference stays valid while other
    // sheets are added.
    const std::set<std::string>& sheet(const std::string& name) {
        auto it = sheets_.find(name);
        if (it == sheets_.end()) it = sheets_.emplace(name, DataCheckerPictures::framesOf(name)).first;
        return it->second;
    }

    void checkSheets() {
        // Every sheet's texture, wherever the sheet lies.
        for (const char* folder : {"GUI", "misc"})
            for (const std::string& plist : filesUnder(folder, ".plist", true)) {
                std::string error;
                const engine::PlistValue doc = engine::PlistReader::readDictionary(plist, &error);
                // Only a sprite sheet has "frames", so this test must come before the texture
                // test, which would otherwise report every other kind of property list.
                if (!doc.contains("frames")) continue;  // a property list of another kind
                const std::string texture = doc.get("metadata").contains("textureFileName")
                                                ? doc.get("metadata").textOf("textureFileName")
                                                : "";
                if (texture.empty()) {
                    problems_.push_back(plist + ": the sheet names no texture file");
                    continue;
                }
                // The texture name is relative to the sheet's own folder: x.png named in
                // GUI/BattleUI.plist is looked up as GUI/x.png.
                const std::string folderOf = fs::path(plist).parent_path().generic_string();
                const std::string file = folderOf.empty() ? texture : folderOf + "/" + texture;
                if (!engine::FileUtils::instance().exists(file))
                    problems_.push_back(plist + ": texture " + file + " is missing");
            }
    }

    void checkLayouts() {
        // Takes only the files directly in GUI, not those in its subfolders. A layout that cannot
        // be read gives one problem and the loop goes on with the next.
        for (const std::string& layout : filesUnder("GUI", ".ExportJson", false)) {
            std::vector<std::string> pictures, atlases;
            std::string error;
            if (!DataCheckerPictures::picturesOfLayout(layout, pictures, atlases, &error)) {
                problems_.push_back(layout + ": " + error);
                continue;
            }
            // Built anew for each layout, so a frame from a sheet that only another layout loads
            // does not count here.
            std::set<std::string> frames;
            for (const std::string& atlas : atlases) {
                if (!engine::FileUtils::instance().exists(atlas)) {
                    // The frames of a missing sheet never reach the set, so the pictures that
                    // depend on it are reported below as well.
                    problems_.push_back(layout + ": sheet " + atlas + " is missing");
                    continue;
                }
                const std::set<std::string>& f = sheet(atlas);
                frames.insert(f.begin(), f.end());
            }
            for (const std::string& p : pictures) need(layout, p, frames);
        }
    }

    void checkSkeletons() {
        // Captures what stands between the quotes; display="" gives an empty name, which need()
        // ignores. Being static, the expression is compiled once.
        static const std::regex display("display=\"([^\"]*)\"");
        const fs::path root = engine::FileUtils::instance().getDataRoot();
        for (const std::string& xml : filesUnder("misc/bones", ".xml", false)) {
            // The regex iterator points into this string, so it has to be a named variable that
            // lives through the loop.
            const std::string text = readText(root / xml);
            for (std::sregex_iterator it(text.begin(), text.end(), display), end; it != end; ++it)
                need(xml, (*it)[1].str());
        }
    }

    void checkAnimations() {
        const std::string file = "misc/anims/ALLFX_ANI.plist";
        // The effects file is optional to this check: without it there is nothing to look up and
        // no problem is added.
        if (!engine::FileUtils::instance().exists(file)) return;
        const engine::PlistValue doc = engine::PlistReader::readDictionary(file);
        const engine::PlistValue& animations = doc.get("animations");
        if (!animations.isDict()) return;
        for (const auto& [name, animation] : animations.entries()) {
            const engine::PlistValue& frames = animation.get("frames");
            if (!frames.isArray()) continue;
            // The animation's name is part of the asker, so a frame missing from two animations is
            // reported for both. Elements that are not text are skipped.
            for (const engine::PlistValue& f : frames.elements())
                if (f.isText()) need(file + " " + name, f.asText());
        }
    }

    void checkEquipment() {
        for (const char* name : kFigurePictures) need("the figures", name);
        for (const auto& e : ModelEquipementEnum::ALL) {
            // Empty slots and records with an id below 1 are not looked at.
            if (!e || e->id < 1) continue;
            const std::string who = "equipment " + std::to_string(e->id);
            for (const std::string& frame :
                 DataCheckerPictures::dressingFrames(e->type, e->genre, e->picture))
                need(who, frame);
            // Icons are asked for by definition id and by picture number.
            need(who + " icon", std::to_string(e->id) + ".png");
            // Where id and picture number are equal, say both 7, this asks for 7.png a second time
            // under the same asker, and need() reports it once.
            need(who + " icon", std::to_string(e->picture) + ".png");
        }
    }

    void checkScreenPictures() {
        for (const NamedPicture& p : kScreenPictures) {
            const std::string sheetName = p.sheet;
            // An entry without a sheet gets an empty set; one with a sheet goes through the cache,
            // so the ten battle buttons read GUI/BattleUI.plist no more than once.
            need("the screens", p.name, sheetName.empty() ? std::set<std::string>{} : sheet(sheetName));
        }
    }

private:
    void addTo(std::set<std::string>& into, const std::string& sheetName) {
        const std::set<std::string> f = DataCheckerPictures::framesOf(sheetName);
        into.insert(f.begin(), f.end());
    }

    std::vector<std::string>& problems_;
    // Filled by the constructor and not changed afterwards; found() consults it for every name,
    // whoever asks.
    std::set<std::string> everywhere_;
    std::map<std::string, std::set<std::string>> sheets_;
    std::set<std::string> reported_;
};

// Walks the widget tree from parent to children and appends every non-empty picture name it meets.
// Repeats stay in the list, as need() filters them later. A value that is not an object adds
// nothing.
void collectPictures(const nlohmann::json& widget, std::vector<std::string>& out) {
    if (!widget.is_object()) return;
    for (const char* key : kPictureKeys)
        if (auto it = widget.find(key);
            it != widget.end() && it->is_string() && !it->get<std::string>().empty())
            out.push_back(it->get<std::string>());
    if (auto children = widget.find("children"); children != widget.end() && children->is_array())
        for (const auto& child : *children) collectPictures(child, out);
}

}  // namespace

// A missing sheet and a sheet without frames both give an empty set. A caller that must tell them
// apart has to test for the file first, as checkLayouts() does.
std::set<std::string> DataCheckerPictures::framesOf(const std::string& sheet) {
    std::set<std::string> out;
    if (!engine::FileUtils::instance().exists(sheet)) return out;
    const engine::PlistValue doc = engine::PlistReader::readDictionary(sheet);
    const engine::PlistValue& frames = doc.get("frames");
    if (!frames.isDict()) return out;
    // The frame names are the keys of the dictionary; what is stored under them is not needed
    // here.
    for (const auto& [name, frame] : frames.entries()) out.insert(name);
    return out;
}

// Adds to both vectors without clearing them, so the caller passes empty ones for each layout. A
// document without "widget" or "atlases" is still accepted and simply adds nothing for that part.
bool DataCheckerPictures::picturesOfLayout(const std::string& layout, std::vector<std::string>& pictures,
                                           std::vector<std::string>& atlases, std::string* error) {
    const fs::path path = fs::path(engine::FileUtils::instance().getDataRoot()) / layout;
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json doc = nlohmann::json::parse(readText(path), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "not a layout file (JSON)";
        return false;
    }
    if (auto it = doc.find("atlases"); it != doc.end() && it->is_array())
        for (const auto& a : *it)
            if (a.is_string()) atlases.push_back(a.get<std::string>());
    if (auto it = doc.find("widget"); it != doc.end()) collectPictures(*it, pictures);
    return true;
}

// Builds names as picture number plus suffix: a weapon with picture 12 gives "12w", a bow with the
// same number "12s", and armour "12head.png" and four more. An unlisted type, or artillery, gives
// an empty list, and checkEquipment() then looks up only the icons.
std::vector<std::string> DataCheckerPictures::dressingFrames(int type, int genre, int picture) {
    static const std::vector<const char*> creature = {"head.png",  "body.png", "shoulder.png",
                                                      "arm.png",   "hand.png", "thigh.png",
                                                      "shank.png", "foot.png", "back.png"};
    static const std::vector<const char*> armour = {"head.png", "body.png", "shoulder.png", "arm.png",
                                                    "shank.png"};
    // neck.png has to stay last: the boar takes the list without its last entry, 11 of the 12
    // names.
    static const std::vector<const char*> horse = {"sabot.png", "sabot01.png", "leg.png",   "leg01.png",
                                                   "leg02.png", "leg03.png",   "leg04.png", "leg05.png",
                                                   "tail.png",  "body.png",    "head.png",  "neck.png"};
    std::vector<std::string> out;
    const std::string p = std::to_string(picture);
    auto all = [&](const std::vector<const char*>& suffixes, std::size_t count) {
        for (std::size_t i = 0; i < count && i < suffixes.size(); ++i) out.push_back(p + suffixes[i]);
    };
    switch (type) {
        case ModelEquipement::TYPE_CREATURE:
            // Artillery pieces have a skeleton of their own, dressed by its displays.
            if (genre != ModelEquipement::GENRE_ARTILLERY_9CASE &&
                genre != ModelEquipement::GENRE_ARTILLERY_6CASE &&
                genre != ModelEquipement::GENRE_ARTILLERY_3CASE)
                all(creature, creature.size());
            break;
        case ModelEquipement::TYPE_ARMOR:
            all(armour, armour.size());
            break;
        case ModelEquipement::TYPE_WEAPON:
            // A bow hangs on the shield bone; the hand holds the empty bow picture.
            out.push_back(p + (genre == ModelEquipement::GENRE_BOW ? "s" : "w"));
            break;
        case ModelEquipement::TYPE_SHIELD:
            out.push_back(p + "s");
            break;
        case ModelEquipement::TYPE_SPECIAL:
            if (genre == ModelEquipement::GENRE_SPECIAL_HORSE) all(horse, horse.size());
            if (genre == ModelEquipement::GENRE_SPECIAL_BOAR) all(horse, horse.size() - 1);  // no neck
            break;
        default:
            break;
    }
    return out;
}

std::vector<std::string> DataCheckerPictures::run() {
    // Declared before the object that refers to it, so it is destroyed after it.
    std::vector<std::string> problems;
    Pictures pictures(problems);
    pictures.checkSheets();
    pictures.checkLayouts();
    pictures.checkSkeletons();
    pictures.checkAnimations();
    pictures.checkEquipment();
    pictures.checkScreenPictures();
    return problems;
}
