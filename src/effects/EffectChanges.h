#pragma once
// The changes effects make to actors, each told to the effect's event. Whole-number values stop at
// the ends of their range instead of wrapping, so a definition with huge numbers, or a boost that
// fires every other turn for a whole battle, can only make a figure very strong or very weak.
#include <string>

class EffectEvent;
class KV_Actor;
class MetaStatsList;
class ModelStats;

class EffectChanges {
public:
    static int Saturate(long long value);

    // Adds sign times every value of stats to the actor's own stat list, stat by stat in the order of
    // the stat table.
    static void AddStats(KV_Actor* actor, const MetaStatsList* stats, int sign, EffectEvent& event);
    // A null stat (an id the stat table lacks) changes nothing.
    static void AddStat(KV_Actor* actor, const ModelStats* stat, long long amount, EffectEvent& event);
    static void AddLife(KV_Actor* actor, double amount, EffectEvent& event);
    static void AddMaxLife(KV_Actor* actor, double amount, EffectEvent& event);
    // The reach never drops below one column.
    static void AddRange(KV_Actor* actor, long long amount, EffectEvent& event);
    static void AddReloadTime(KV_Actor* actor, long long amount, EffectEvent& event);
    static void AddReloadCountdown(KV_Actor* actor, long long amount, EffectEvent& event);

    // The stat's file key ("atkDark"), for the event.
    static std::string StatKey(int id);
};
