// Cost of one headless frame: an empty running scene, and a scene of 10,000 nodes each moving.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

using namespace engine;

namespace {

Scene* freshScene() {
    Director& d = Director::instance();
    d.reset();
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    return scene;
}

void emptyFrame(benchmark::State& state) {
    freshScene();
    Director& d = Director::instance();
    d.mainLoop();
    for (auto _ : state) d.mainLoop();
    d.reset();
}
BENCHMARK(emptyFrame);

void movingNodes(benchmark::State& state) {
    Scene* scene = freshScene();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 1136), static_cast<float>(i % 640));
        scene->addChild(n);
        // Back and forth for ever: the nodes never finish, so every frame steps all of them.
        MoveBy* out = MoveBy::create(1.0f + static_cast<float>(i % 7) * 0.25f, {40, -25});
        n->runAction(RepeatForever::create(Sequence::create({out, out->reverse()})));
    }
    Director& d = Director::instance();
    d.mainLoop();  // drains the creation pool
    for (auto _ : state) d.mainLoop();
    state.SetItemsProcessed(state.iterations() * count);
    d.reset();
}
BENCHMARK(movingNodes)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
