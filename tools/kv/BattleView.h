#pragma once
// One command-line battle shown on the battle screen: a picture of one moment, a picture every few
// frames, or the battle live in a window. The screen only watches: the same seed gives the same
// battle with or without it, frame for frame, as BattleSetup::Run fights it headless.
#include <functional>
#include <string>

#include "BattleSetup.h"

// The turn of the picture: the turn in which the two front squads meet.
inline constexpr int AT_FRONTS_MEET = -1;

// Fights the battle up to the end of turn atTurn (or the meeting of the fronts) and writes the
// screen as a PNG file of 1136 x 640. A battle decided earlier is drawn as it stands at its end.
// False with one line in error when the file cannot be written.
bool writeBattlePng(const BattleSetup& setup, long seed, const std::string& file, int atTurn = AT_FRONTS_MEET,
                    std::string* error = nullptr, BattleOutcome* outcome = nullptr);

// Fights the whole battle and writes every k-th frame (k = every, at least 1) into dir as
// frame_000001.png, frame_000002.png ...; the folder is made when missing. outcome receives the
// battle's report.
// progress hears the count of pictures written after each one.
bool writeBattleFrames(const BattleSetup& setup, long seed, const std::string& dir, int every,
                       std::string* error = nullptr, BattleOutcome* outcome = nullptr,
                       const std::function<void(int written)>& progress = nullptr);

// The battle in a window, in real time, until the window is closed; the player may pause, double
// the speed, give up, pan and zoom. Without a display: "no display" on standard error and 1.
int watchBattleInWindow(const BattleSetup& setup, long seed);
