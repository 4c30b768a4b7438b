#pragma once
// The kind of figure a unit type shows, which sets where the editors draw it and how large: the
// artillery pieces by the cells they fill, riders, and everyone else.
class KV_MetaUnit;

class UnitFigureKind {
public:
    enum Kind { OTHER = 0, MOUNTED, ARTILLERY_3, ARTILLERY_6, ARTILLERY_9 };

    static Kind Of(const KV_MetaUnit* unit);
    // The figure's scale in the unit editor and its confirmation.
    static float EditorScale(const KV_MetaUnit* unit);
};
