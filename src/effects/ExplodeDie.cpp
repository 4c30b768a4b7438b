/*
 * Strikes occupied cells near the bearer when its death effect is cast. Cast first gathers the
 * struck actors into a list, then plays the animation and sound, reports all hits in one event and
 * only then deals the damage. The animation id also chooses the area: the fireball takes the
 * single cell in front, any other id a rectangle around the bearer.
 */
#include "effects/ExplodeDie.h"

#include <algorithm>

#include "battle/BattleGlobal.h"
#include "battle/Grid.h"
#include "battle/GridCase.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "effects/EffectEvent.h"
#include "effects/EffectPlayer.h"
#include "effects/EffectTargets.h"
#include "model/MetaStatsList.h"

namespace {
const char* const kFireball = "ID_FX_FIREBALL_EXPLODE";
constexpr float kExplosionSeconds = 1.5f;
}  // namespace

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

// The copy gets the same values but no bearer from here; Cast does nothing until an owner standing
// on a cell is set.
engine::RefPtr<ExplodeDie> ExplodeDie::copy() const {
    return engine::adopt(new ExplodeDie(id, explodId, ap, largeur, hauteur, stats.get(), sfxId));
}

void ExplodeDie::Cast() {
    const RoundManager* r = BattleGlobal::instance().roundManager.get();
    const Grid* grid = r ? r->grid.get() : nullptr;
    if (!owner || !owner->cell || !grid) return;
    // Holds the bearer until Cast returns, since it is still passed as the source of each hit.
    engine::RefPtr<KV_Actor> keep(owner);
    const BattleGlobal& global = BattleGlobal::instance();
    engine::Node* layer = EffectPlayer::LayerOf(owner);
    const int c = owner->cell->pos.x, row = owner->cell->pos.y;
    EffectTargets::List hit;

    if (explodId == kFireball) {
        // The fireball bursts on the figure in front, and only there.
        const int front = c + (owner->team == BattleGlobal::TEAM2 ? -1 : 1);
        // In front means one column to the right, or to the left for TEAM2. An empty cell gives no
        // animation and no hit, but the sound and the event still follow.
        const GridCase* cell = grid->GetCaseFromPos(front, row);
        if (cell && cell->occupant) {
            hit.emplace_back(cell->occupant);
            EffectPlayer::Play(explodId, layer, cell->occupant->getPosition(), ap, global.effectScale,
                               EffectPlayer::Z_EFFECT, kExplosionSeconds);
        }
    } else {
        EffectPlayer::Play(explodId, layer, owner->getPosition(), ap, global.effectScale,
                           EffectPlayer::Z_EFFECT, kExplosionSeconds);
        // The blast is clipped to the field before it is walked, whatever its size.
        const long long w = std::max(0, largeur), h = std::max(0, hauteur);
        // Offsets are relative to the bearer's cell. With c = 1 and largeur = 3, colFrom is
        // max(-3, -1) = -1, so the walk starts at column 0.
        const long long colFrom = std::max<long long>(-w, -c),
                        colTo = std::min<long long>(w, Grid::COLUMNS - 1 - c);
        const long long rowFrom = std::max<long long>(-h, -row),
                        rowTo = std::min<long long>(h, Grid::ROWS - 1 - row);
        for (long long i = colFrom; i <= colTo; ++i) {
            for (long long j = rowFrom; j <= rowTo; ++j) {
                // Offset 0, 0 is the bearer's own cell, which its blast leaves out.
                if (i == 0 && j == 0) continue;
                const GridCase* cell =
                    grid->GetCaseFromPos(static_cast<int>(c + i), static_cast<int>(row + j));
                if (cell && cell->occupant) hit.emplace_back(cell->occupant);
            }
        }
    }
    EffectPlayer::Sound(sfxId);

    EffectEvent event(owner, *this, id);
    for (const auto& a : hit) event.Touch(a.get(), "hit");
    event.Send();
    // Damage comes last because a hit may change who stands on the grid; the list was fixed before
    // that and keeps its actors alive.
    for (const auto& a : hit) a->specialHit(stats.get(), owner);
}
