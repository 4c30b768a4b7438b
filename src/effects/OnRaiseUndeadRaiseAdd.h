#pragma once
// Each raise adds one more undead for the bearer's side.
#include "effects/OnRaiseUndead.h"

class OnRaiseUndeadRaiseAdd : public OnRaiseUndead {
public:
    explicit OnRaiseUndeadRaiseAdd(int id);

    engine::RefPtr<OnRaiseUndeadRaiseAdd> copy() const;

    void Cast() override;
};
