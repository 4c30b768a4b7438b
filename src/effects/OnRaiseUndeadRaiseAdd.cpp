#include "effects/OnRaiseUndeadRaiseAdd.h"

OnRaiseUndeadRaiseAdd::OnRaiseUndeadRaiseAdd(int id) : OnRaiseUndead(id) {
    name = "OnRaiseUndeadRaiseAdd";
}

engine::RefPtr<OnRaiseUndeadRaiseAdd> OnRaiseUndeadRaiseAdd::copy() const {
    return engine::adopt(new OnRaiseUndeadRaiseAdd(id));
}

void OnRaiseUndeadRaiseAdd::Cast() {}
