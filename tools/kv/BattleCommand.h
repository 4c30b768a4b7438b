#pragma once
#include <CLI/CLI.hpp>

#include "BattleSetup.h"
#include "KvOptions.h"

// The army and stage options shared by kv battle and kv sim.
void addBattleOptions(CLI::App& command, BattleOptions& options);

// kv battle [--player A] [--stage S | --enemy A] [--seed N] [--fast] [--json] [--log FILE]
// [--png FILE [--at-turn N]] [--frames DIR [--every K]] [--window]: one battle without a screen,
// reported as text or JSON; the same battle drawn on the battle screen as a picture, as pictures
// every K frames, or live in a window.
void addBattleCommand(CLI::App& app, const KvOptions& options, int& exitCode);
