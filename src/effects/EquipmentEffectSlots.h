#pragma once
// How an equipment record's "[KK]" pairs name their special effects: the kind picks the effect
// registry, the id is a slot of that registry's id table.
class SpecialEffect;

// Kinds 1 to 8: auras, death effects, attack triggers, kill triggers, raise-undead triggers, start
// effects, stat modifiers, timed effects. The definition in slot id of the kind's id table, or null
// for kind -1 or any other kind, an id outside the table, or an empty slot.
SpecialEffect* EquipmentEffectForSlot(int kind, int id);
