/*
 * Registers the two army subcommands and carries them out. Both callbacks end in run, which reads
 * the argument, loads the game data, decodes the text into an army and prints it in one of three
 * forms: encoded again, as JSON or as a readable listing. The game data has to be loaded before
 * the decoding, because the pieces are shown by their definitions. The result goes to standard
 * output, messages go to standard error, and the exit code is passed back through a reference.
 */
#include "ArmyCommand.h"

#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ArmyArgument.h"
#include "BattleSetup.h"
#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "definitions/MetaSquadSpeed.h"
#include "definitions/ModelEquipement.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"
#include "effects/GameRegistries.h"

namespace {

// The five pieces of a loadout in the order a designer writes them: creature, weapon, shield,
// armour, special.
std::vector<const MetaEquipement*> pieces(const KV_MetaUnit& unit) {
    // The unit must have a loadout, since the pointer is followed unchecked. Single pieces may be
    // null, and the callers handle that.
    const MetaPlayerEquipement& l = *unit.loadout;
    return {l.get_creatureEquip(), l.get_weaponEquip(), l.get_shieldEquip(), l.get_armorEquip(),
            l.get_specialEquip()};
}

// A null piece and the definition with id -1 both mean an empty slot, shown as "-". A piece with
// no text in the current language falls back to its nameId, so id 12 with nameId "sword" and no
// text prints "sword (12)".
std::string pieceName(const MetaEquipement* item) {
    if (!item || item->definition->id == -1) return "-";
    const std::string name = KV_TextFactory::GetMsg(item->definition->nameId);
    return (name.empty() ? item->definition->nameId : name) + " (" + std::to_string(item->definition->id) + ")";
}

void printReadable(const KV_MetaArmy& army) {
    std::cout << "army " << army.id << " \"" << army.name << "\", " << army.usedPoints << " of " << army.pointBudget
              << " points\n";
    std::cout << "unit types:\n";
    for (const auto& unit : army.unitInventory) {
        std::cout << "  " << std::setw(3) << unit->id << " " << unit->name << ": " << unit->availableCount
                  << " free of " << unit->builtCount << " built, " << unit->loadout->get_largeur() << "x"
                  << unit->loadout->get_hauteur() << " cells, " << unit->loadout->get_Value() << " points\n";
        // These labels are matched by index with the result of pieces, so the two lists must keep
        // the same order and length.
        const char* slots[] = {"creature", "weapon", "shield", "armour", "special"};
        const auto items = pieces(*unit);
        // std::left stays in force on the stream, so std::right is set again in each row. Without
        // it the ids and grid cells printed later with setw would lose their right alignment.
        for (std::size_t i = 0; i < items.size(); ++i)
            std::cout << "        " << std::left << std::setw(9) << slots[i] << std::right << pieceName(items[i])
                      << "\n";
    }
    for (const auto& squad : army.squads) {
        std::cout << "squad " << squad->id << " at column " << squad->column << ", speed "
                  << (squad->GetSpeed() ? squad->GetSpeed()->name : std::string("-")) << "\n";
        // Rows are drawn top first, as on the battlefield; "." empty, "+" covered by a larger unit.
        for (int y = KV_MetaSquad::ROWS - 1; y >= 0; --y) {
            std::cout << "   ";
            for (int x = 0; x < KV_MetaSquad::COLUMNS; ++x) {
                const KV_MetaUnit* cell = squad->GetCellAt(x, y);
                // A missing cell counts as an empty one, so the grid keeps its full width.
                const int id = cell ? cell->id : KV_MetaUnit::ID_EMPTY;
                std::cout << std::setw(4)
                          << (id == KV_MetaUnit::ID_EMPTY ? std::string(".")
                                                          : id == KV_MetaUnit::ID_COVERED ? std::string("+")
                                                                                          : std::to_string(id));
            }
            std::cout << "\n";
        }
    }
}

// The ordered JSON type keeps keys in the order they are added here, so the output reads from the
// army down to its squads.
nlohmann::ordered_json asJson(const KV_MetaArmy& army) {
    nlohmann::ordered_json out;
    out["id"] = army.id;
    out["name"] = army.name;
    out["usedPoints"] = army.usedPoints;
    out["units"] = nlohmann::ordered_json::array();
    for (const auto& unit : army.unitInventory) {
        nlohmann::ordered_json parts = nlohmann::ordered_json::array();
        // Each unit gives five ids in the order of pieces, with -1 for a null piece, so a reader
        // can rely on the position.
        for (const MetaEquipement* item : pieces(*unit)) parts.push_back(item ? item->definition->id : -1);
        out["units"].push_back({{"id", unit->id},
                                {"name", unit->name},
                                {"available", unit->availableCount},
                                {"built", unit->builtCount},
                                {"parts", parts}});
    }
    out["squads"] = nlohmann::ordered_json::array();
    for (const auto& squad : army.squads) {
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        // Cells are one flat list in the squad's own index order, not the top-first rows of the
        // readable view, and the empty and covered marks stay as their numeric ids.
        for (int i = 0; i < KV_MetaSquad::CELL_COUNT; ++i) {
            const KV_MetaUnit* cell = squad->GetCell(i);
            cells.push_back(cell ? cell->id : KV_MetaUnit::ID_EMPTY);
        }
        out["squads"].push_back({{"id", squad->id},
                                 {"column", squad->column},
                                 {"speed", squad->GetSpeed() ? squad->GetSpeed()->id : -1},
                                 {"cells", cells}});
    }
    return out;
}

// Returns the exit code: 1 when the argument or the game data cannot be read, otherwise 0. If both
// flags were set, roundtrip would win over json.
int run(const KvOptions& options, const std::string& argument, bool roundtrip, bool json) {
    applyKvOptions(options);
    const std::optional<std::string> text = readArmyArgument(argument);
    if (!text) {
        // Reading fails only for an @FILE argument, so there is always a leading "@" to cut off:
        // "@a.txt" is reported as a.txt.
        std::cerr << "kv army: cannot read " << argument.substr(1) << "\n";
        return 1;
    }
    DataPool& pool = Singleton<DataPool>::instance();
    std::string error;
    InstallGameRegistries();
    pool.prepareGameData(&error);
    // Success is judged by the error text staying empty, so it must be empty before the call.
    if (!error.empty()) {
        std::cerr << "kv army: " << dataFolderError(error) << "\n";
        return 1;
    }
    // This is a warning only: decoding goes on, and the command still returns 0.
    if (!BattleSetup::HoldsArmyRecord(*text))
        std::cerr << "kv army: " << argument << " holds no army record (no \"" << KV_MetaArmy::SEPARATOR
                  << "\" fields): read as an empty army\n";
    // Names of the pieces in the designer's language.
    Singleton<KV_TextFactory>::instance().SetLanguage(KV_TextFactory::LANGUAGE_EN);
    engine::RefPtr<KV_MetaArmy> army = engine::adopt(new KV_MetaArmy(-1));
    army->Decode(*text);
    if (roundtrip)
        std::cout << army->Encode() << "\n";
    else if (json)
        std::cout << asJson(*army).dump(2) << "\n";
    else
        printReadable(*army);
    return 0;
}

}  // namespace

// The callbacks run during parsing, after this function has returned. The text and the flag are
// therefore held by shared pointers copied into the lambdas, while options and exitCode are
// references that must outlive the parsing.
void addArmyCommand(CLI::App& app, const KvOptions& options, int& exitCode) {
    auto* army = app.add_subcommand("army", "read tagged army texts as the game does");
    // Exactly one subcommand must be given, which is why show and roundtrip can write their
    // argument into the same string.
    army->require_subcommand(1);
    auto text = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto* show = army->add_subcommand("show", "decode an army text and show its unit types and squads");
    show->add_option("ARMY", *text, "the army text, or @FILE to read it from a file")->required();
    show->add_flag("--json", *json, "print the army as JSON");
    show->callback([&options, &exitCode, text, json] { exitCode = run(options, *text, false, *json); });
    auto* roundtrip = army->add_subcommand("roundtrip", "decode an army text and print it encoded again");
    roundtrip->add_option("ARMY", *text, "the army text, or @FILE to read it from a file")->required();
    roundtrip->callback([&options, &exitCode, text] { exitCode = run(options, *text, true, false); });
}
