/*
 * Builds the ordered list of registry steps by splicing the effect registries into the data pool's
 * core steps, then hands the result to the pool. Installing also gives equipment records the
 * function that turns a kind and slot into an effect.
 */
#include "effects/GameRegistries.h"

#include <algorithm>

#include "app/DataPool.h"
#include "definitions/ModelEquipementEnum.h"
#include "effects/AuraEnum.h"
#include "effects/DieEffectEnum.h"
#include "effects/EquipmentEffectSlots.h"
#include "effects/OnAttackEffectEnum.h"
#include "effects/OnKillEffectEnum.h"
#include "effects/OnRaiseUndeadEnum.h"
#include "effects/OnStartEffectEnum.h"
#include "effects/StatsModifierEnum.h"
#include "effects/TimedEffectEnum.h"

std::vector<RegistryStep> GameRegistrySteps() {
    std::vector<RegistryStep> steps = DataPool::CoreRegistrySteps();
    const RegistryStep effects[] = {
        registryStep<AuraEnum>("auras"),
        registryStep<DieEffectEnum>("death effects"),
        registryStep<OnAttackEffectEnum>("attack triggers"),
        registryStep<OnKillEffectEnum>("kill triggers"),
        registryStep<OnRaiseUndeadEnum>("raise-undead triggers"),
        registryStep<OnStartEffectEnum>("start effects"),
        registryStep<StatsModifierEnum>("stat modifiers"),
        registryStep<TimedEffectEnum>("timed effects"),
    };
    auto attacks =
        std::find_if(steps.begin(), steps.end(), [](const RegistryStep& s) { return s.name == "attacks"; });
    // Insertion happens before the given position, hence the step past attacks: if attacks is at
    // index 2, the eight effects take 3 to 10 in array order. With no attacks step they go to the
    // front.
    steps.insert(attacks == steps.end() ? steps.begin() : attacks + 1, std::begin(effects),
                 std::end(effects));
    return steps;
}

void InstallGameRegistries() {
    ModelEquipementEnum::SetEffectSlotResolver(&EquipmentEffectForSlot);
    DataPool::instance().setRegistrySteps(GameRegistrySteps());
}
