// One frame of a full battlefield drawn off-screen: 200 dressed humanoid figures of the shipped art
// through one batch node at 1136 x 640, over a battle background.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/BatchNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/sdl/OffscreenView.h"

using namespace engine;

namespace {

// Pieces of the shipped definitions: creatures, armours, weapons, shields.
const int kCreatures[] = {1001, 1002, 1003, 1004, 1005};
// Each name serves twice: as the stem of a bone name and as the end of a picture name.
const char* kCreatureParts[] = {"head", "body", "shoulder", "arm", "hand", "thigh", "shank", "foot"};

void BM_BattlefieldFrame(benchmark::State& state) {
    Director& director = Director::instance();
    director.reset();
    FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
    SpriteFrameCache::instance().addSpriteFramesWithFile("misc/bones/ASSET_ALL.plist");
    ArmatureDataManager::instance().addArmatureFileInfo("misc/NULL.png", "misc/NULL.plist",
                                                        "misc/bones/HERO.xml");
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Sprite* bg = Sprite::create("misc/btlbg/b1.png");
    bg->setPosition(568, 320);
    scene->addChild(bg);
    BatchNode* batch = BatchNode::create();
    scene->addChild(batch);
    const int figures = static_cast<int>(state.range(0));
    // Even indices go to the left army and odd ones to the right, while the creature cycles
    // through the five ids, so both sides get a mix.
    for (int i = 0; i < figures; ++i) {
        Armature* hero = Armature::create("HERO");
        const int creature = kCreatures[i % 5];
        const std::string c = std::to_string(creature);
        // Tries 8 x 3 = 24 bone names and skips those the skeleton lacks. For creature 1001 and
        // "arm", the bones arm, arm_outside and arm_inside all show 1001arm.png.
        for (const char* part : kCreatureParts)
            for (const char* side : {"", "_outside", "_inside"})
                if (Bone* b = hero->getBone(std::string(part) + side)) b->changeDisplay(c + part + ".png");
        // These four bones are used without a null test, so HERO must have them.
        hero->getBone("body_armor")->changeDisplay("4151body.png");
        hero->getBone("head_armor")->changeDisplay("4151head.png");
        hero->getBone("weapon")->changeDisplay("2041w");
        hero->getBone("shield")->changeDisplay("3112s");
        hero->setScale(0.5926f);
        // Two armies facing each other, 20 columns by 5 rows each.
        const bool left = i % 2 == 0;
        const int k = i / 2;
        // Comes after setScale, which sets both axes; a negative x scale then mirrors the
        // right-hand army.
        hero->setScaleX(left ? 0.5926f : -0.5926f);
        // k counts within one army: k % 20 is the column and k / 20 the row. Figure 47 is on the
        // right with k = 23, so column 3, row 1, at x = 620 + 60 = 680 and y = 159.26.
        hero->setPosition((left ? 120.0f : 620.0f) + static_cast<float>(k % 20) * 20.0f,
                          100.0f + static_cast<float>(k / 20) * 59.26f);
        batch->addChild(hero);
    }
    OffscreenView view;
    director.stepFrames(1);
    for (auto _ : state) {
        // The director is not stepped in the loop, so animation costs stay out and each pass draws
        // the same picture.
        view.draw(*scene);
        benchmark::ClobberMemory();
    }
    state.counters["figures"] = figures;
    director.reset();
}
BENCHMARK(BM_BattlefieldFrame)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
