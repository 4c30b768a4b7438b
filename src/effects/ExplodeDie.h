#pragma once
// The bearer explodes when it dies and strikes the cells around it.
#include <string>

#include "effects/DieEffects.h"
#include "engine/Geometry.h"

class MetaStatsList;

class ExplodeDie : public DieEffects {
public:
    ExplodeDie(int id, const std::string& explodId, engine::Vec2 ap, int largeur, int hauteur,
               const MetaStatsList* stats, const std::string& sfxId);

    engine::RefPtr<ExplodeDie> copy() const;

    void Cast() override;

    std::string sfxId;     // "-" for none
    std::string explodId;  // explosion animation
    engine::Vec2 ap;
    int hauteur;                          // rows covered on each side
    int largeur;                          // columns covered on each side
    engine::RefPtr<MetaStatsList> stats;  // the explosion's damage values
};
