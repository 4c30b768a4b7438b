#pragma once
// How an actor's figure stands on the field: placed on its cell (artillery and riders set off by
// their size), drawn smaller further up the field, ordered so that lower figures cover higher ones,
// and kept on its skeleton as the skeleton moves, fading back in after a hit. KV_Actor keeps the
// names the battle calls and hands them on to these.
class KV_Actor;

class ActorFigure {
public:
    static void PlaceOnCell(KV_Actor& actor);
    static void ScaleForDepth(KV_Actor& actor);
    // Every figure on the field, the actor's own among them, in the order of their height.
    static void SortByDepth(const KV_Actor& actor);
    // That many frames of the figure's upkeep at once.
    static void Upkeep(KV_Actor& actor, int frames);
    // Whether the coming frames' upkeep of the figure is quiet: the figure and its skeleton in
    // one place, or not moving together.
    static bool QuietUpkeep(const KV_Actor& actor);
};
