#pragma once
// What a rendering back end offers to the nodes it visits. The headless engine has none.

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
};

}  // namespace engine
