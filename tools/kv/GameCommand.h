#pragma once
#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "KvOptions.h"

// kv game: the local account and game servers on free loopback ports, and the game against them,
// in a window; with --script, headless, playing an input script as kv play does.
void addGameCommand(CLI::App& app, const KvOptions& options, int& exitCode);

// The language kv game shows: that of --lang (zh, en, tw), else the one the settings stored, else
// none (the game's own default, Simplified Chinese).
std::optional<int> gameLanguage(const std::string& langFlag);
