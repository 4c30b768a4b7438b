#pragma once
// What one firing of a special effect did, told to the screen watching the battle (or the battle
// log): whose effect it was, its kind and definition, and each change it made to an actor. An event
// is only gathered while something listens, so a battle nobody watches pays nothing for it.
#include <string>
#include <vector>

class KV_Actor;
class SpecialEffect;

class EffectEvent {
public:
    struct Change {
        KV_Actor* actor;
        std::string field;  // "life", "maxLife", "range", "reloadTime", a stat key such as "atkDark", ...
        double delta;       // 0 for changes without an amount ("hit" handed on, "dies", "grows")
    };

    EffectEvent(KV_Actor* owner, const SpecialEffect& effect, int id);

    // Whether a listener is present; changes are not kept otherwise.
    bool Active() const { return active; }
    void Touch(KV_Actor* actor, const std::string& field, double delta = 0);
    // Hands the event to the listener, once.
    void Send();

    KV_Actor* owner;
    std::string kind;
    int id;
    std::vector<Change> changes;

private:
    bool active;
    bool sent = false;
};
