#pragma once
// How an actor's figure stands on the field: placed on its cell (artillery and riders set off by
// their size) and ordered so that lower figures cover higher ones. (Its upkeep of every frame, the
// depth scale and following its skeleton, stays with the actor: it is the battle's hottest path.)
// KV_Actor keeps the names the battle calls and hands them on to these.
class KV_Actor;

class ActorFigure {
public:
    static void PlaceOnCell(KV_Actor& actor);
    // Every figure on the field, the actor's own among them, in the order of their height.
    static void SortByDepth(const KV_Actor& actor);
};
