/*
 * Builds a new scene for a scene id and hands it to the director, which replaces the running scene
 * or stacks the new one on top. changeScene and pushScene share one path: getSceneByType records
 * the id and asks the registered factory for the screen, then getTransSceneByType may wrap the
 * result in an effect. A screen's factory must be registered before its id is asked for, or the
 * scene holds nothing but the back key layer.
 */
#include "app/SceneManager.h"

#include "app/MenuOrBackLayer.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"

SceneManager* SceneManager::mInstance = nullptr;

SceneManager* SceneManager::getInstance() {
    // Never destroyed: scenes released while the process exits may still ask for it.
    if (!mInstance) mInstance = new SceneManager();
    return mInstance;
}

void SceneManager::registerScreen(EnumSceneType id, ScreenFactory factory) {
    if (factory) {
        screens[id] = std::move(factory);
    } else {
        screens.erase(id);
    }
}

engine::Scene* SceneManager::getSceneByType(EnumSceneType id) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // Set before the factory runs, so a screen that reads getCurrentSceneId while it is being
    // built already gets its own id.
    currentSceneId = id;
    scene->addChild(MenuOrBackLayer::create(), 0);
    engine::Layer* screen = nullptr;
    // An id without a factory, or a factory that returns null, still gives a scene and not null.
    if (auto it = screens.find(id); it != screens.end()) screen = it->second();
    if (screen) scene->addChild(screen, 1);
    return scene;
}

engine::Scene* SceneManager::getTransSceneByType(EnumSceneTransitionType kind, engine::Scene* scene,
                                                 float duration) {
    auto& director = engine::Director::instance();
    // Switched off for every kind first, so the depth test of an earlier page turn does not carry
    // over into this change.
    director.setDepthTest(false);
    if (kind < en_FadeBlack || kind > en_ZoomFlipYDown || !scene) return nullptr;
    // The page turns draw the turning page in depth.
    if (kind == en_PageTurnForward || kind == en_PageTurnBackward) director.setDepthTest(true);
    // The cast relies on engine::TransitionKind numbering its kinds exactly as
    // EnumSceneTransitionType does.
    return engine::TransitionScene::create(static_cast<engine::TransitionKind>(kind), duration, scene);
}

void SceneManager::purgeSharedAtlases() {
    auto& textures = engine::TextureCache::instance();
    for (int i = 0; i < SHARED_ATLAS_COUNT; ++i) textures.removeTextureForKey("GUI/Skirmara" + std::to_string(i) + ".png");
}

void SceneManager::changeScene(EnumSceneType id, bool withTransition, float duration,
                               EnumSceneTransitionType kind) {
    engine::Scene* scene = getSceneByType(id);
    if (!scene) return;
    // Every change, even to the same screen, so that the new layout reloads only the atlases it uses.
    purgeSharedAtlases();
    auto& director = engine::Director::instance();
    // The first scene has nothing to replace, so it starts directly and the transition arguments
    // are ignored.
    if (!director.getRunningScene()) {
        director.runWithScene(scene);
        return;
    }
    engine::Scene* shown = scene;
    if (withTransition) {
        // A kind without a transition still shows the new screen, only without the effect.
        if (engine::Scene* transition = getTransSceneByType(kind, scene, duration)) shown = transition;
    }
    director.replaceScene(shown);
}

// Leaves the shared atlases loaded, unlike changeScene: the covered scene stays on the director's
// stack and is shown again after popScene.
void SceneManager::pushScene(EnumSceneType id, bool withTransition, float duration,
                             EnumSceneTransitionType kind) {
    engine::Scene* scene = getSceneByType(id);
    if (!scene) return;
    engine::Scene* shown = scene;
    if (withTransition) {
        if (engine::Scene* transition = getTransSceneByType(kind, scene, duration)) shown = transition;
    }
    engine::Director::instance().pushScene(shown);
}

void SceneManager::popScene() {
    engine::Director::instance().popScene();
}

std::string getWidgetPatchFromFileName(const std::string& name) {
    return "GUI/" + name;
}
