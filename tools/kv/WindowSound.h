#pragma once
// The sound of the kv commands that open a window: the SDL2_mixer player when the machine has an
// audio device; without one the program runs silent and says so once, on standard error, in the
// name of the command.
#include <string>

void startWindowSound(const std::string& command);
// Gives the audio device back (the silent player takes over).
void stopWindowSound();
