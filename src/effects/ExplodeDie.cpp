#include "effects/ExplodeDie.h"

#include "model/MetaStatsList.h"

ExplodeDie::ExplodeDie(int id, const std::string& explodId, engine::Vec2 ap, int largeur, int hauteur,
                       const MetaStatsList* stats, const std::string& sfxId)
    : DieEffects(id),
      sfxId(sfxId),
      explodId(explodId),
      ap(ap),
      hauteur(hauteur),
      largeur(largeur),
      stats(OwnStats(stats)) {
    name = "ExplodeDie";
}

engine::RefPtr<ExplodeDie> ExplodeDie::copy() const {
    return engine::adopt(new ExplodeDie(id, explodId, ap, largeur, hauteur, stats.get(), sfxId));
}

void ExplodeDie::Cast() {}
