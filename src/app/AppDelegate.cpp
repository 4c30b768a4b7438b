#include "app/AppDelegate.h"

#include "app/DataPool.h"
#include "platform/CZPSDK_Alllistener.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"

engine::Size size_DesignResolutionSize() {
    struct Candidate {
        engine::Size size;
        double ratio;
    };
    static constexpr Candidate candidates[] = {
        {{1136, 852}, 1.33},
        {{1136, 758}, 1.5},
        {{1136, 640}, 1.77},
    };
    const engine::Size frame = engine::Director::instance().getFrameSize();
    const double r = static_cast<double>(frame.width) / static_cast<double>(frame.height);
    std::size_t best = 0;
    double bestDistance = 3.0;
    for (std::size_t i = 0; i < std::size(candidates); ++i) {
        // Strictly nearer only: a tie keeps the earlier candidate. A frame of height 0 gives a
        // ratio that is never nearer and so keeps the first.
        const double d = std::fabs(candidates[i].ratio - r);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return candidates[best].size;
}

AppDelegate::~AppDelegate() {
    if (releaseSharedCaches) releaseSharedCaches();
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto& director = engine::Director::instance();
    // The 2D projection and the GL view belong to the rendering back end, which sets them itself.
    director.setPVRImagesHavePremultipliedAlpha(true);
    director.setDesignResolutionSize(size_DesignResolutionSize());

    srand48(randomSeed ? *randomSeed : static_cast<long>(std::time(nullptr)));

    Singleton<KV_TextFactory>::instance().SetLanguage(KV_TextFactory::LANGUAGE_CN);
    // Whoever logs the player out (the back-key window of the main menu, the channel itself), the
    // channel's notice ends the login and brings back the start screen.
    // Only the hooks of this layer: the request channel and the windows above install theirs.
    platform::ChannelGameHooks& channel = CZPSDK_Alllistener::gameHooks();
    channel.loggedOut = [] {
        DataPool& pool = Singleton<DataPool>::instance();
        pool.userId = -1;
        pool.loginStateChanged = true;
        SceneManager::getInstance()->changeScene(en_StartGameScene, false, 0, SceneManager::en_FadeBlack);
    };
    channel.loginVerified = [](int32_t userId, const std::string& password) {
        DataPool& pool = Singleton<DataPool>::instance();
        pool.userId = userId;
        pool.password = password;
        pool.loginStateChanged = true;
    };
    channel.userId = [] { return Singleton<DataPool>::instance().userId; };
    channel.getMsg = [](const std::string& id) { return KV_TextFactory::GetMsg(id); };
    channel.endGame = [] { engine::Director::instance().end(); };
    SceneManager::getInstance()->changeScene(en_LoadingScene, false, 0, SceneManager::en_FadeBlack);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    engine::AudioEngine::instance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::AudioEngine::instance().resumeBackgroundMusic();
}
