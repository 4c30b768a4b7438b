#pragma once
// The device's back key, delivered to every layer that listens to keys, newest first.
#include <vector>

namespace engine {

class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void keyBackClicked() {}
};

class KeypadDispatcher {
public:
    void addHandler(KeypadHandler* handler);
    void removeHandler(KeypadHandler* handler);
    bool hasHandler(const KeypadHandler* handler) const;
    void dispatchBack();
    void clear() { handlers_.clear(); }

private:
    std::vector<KeypadHandler*> handlers_;
};

}  // namespace engine
