#pragma once
// Every registry of the game in the order later ones rely on, and the one call that hands them to
// the data pool. The effect registries sit between the attacks and the rest: effects read stats and
// attacks, and equipment records name their effects. The game, the tools, the tests and the
// benchmarks all build the registries through this one list.
#include <vector>

#include "app/RegistryStep.h"

std::vector<RegistryStep> GameRegistrySteps();

// Installs GameRegistrySteps in the data pool and lets equipment records find their effects. Call
// it before the definitions are first loaded; calling it again changes nothing.
void InstallGameRegistries();
