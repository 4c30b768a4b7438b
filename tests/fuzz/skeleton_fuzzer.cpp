// Skeleton files come from the data folder, which players can change: whatever the bytes, the reader
// must give a skeleton or an error, and an armature made from what it gives must animate safely.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SkeletonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SaxError error;
    auto skeleton = engine::SkeletonReader::read(text, &error);
    if (!skeleton) {
        if (error.message.empty()) __builtin_trap();  // a refused file must say why
        return 0;
    }
    // Pose the figure through every animation the way the battle does: a short run, then a loop.
    auto& director = engine::Director::instance();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    auto& manager = engine::ArmatureDataManager::instance();
    manager.addSkeleton("FUZZ", text);
    if (engine::Armature* armature = engine::Armature::create("FUZZ")) {
        scene->addChild(armature);
        for (const auto& b : skeleton->bones()) armature->getBone(b.name);
        int budget = 64;
        for (const auto& a : skeleton->animations()) {
            if (--budget < 0) break;
            armature->getAnimation()->play(a.name, 3, 0);
            director.stepFrames(2);
            armature->getAnimation()->play(a.name, -1, 1);
            director.stepFrames(1);
        }
    }
    manager.clear();
    director.reset();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
