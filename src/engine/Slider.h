#pragma once
// A slider: a bar with a ball; a finger on the bar puts the ball under it and sets the percent
// (0 at the bar's left end, 100 at its right end), reporting every change.
#include <functional>
#include <string>

#include "engine/Widget.h"

namespace engine {

class Slider : public Widget {
  public:
    enum class EventType { PercentChanged };
    using EventListener = std::function<void(Slider* sender, EventType type)>;

    static Slider* create();

    void loadBarTexture(const std::string& picture) { bar_ = picture; }
    const std::string& getBarTexture() const { return bar_; }
    void loadProgressBarTexture(const std::string& picture) { progress_ = picture; }
    const std::string& getProgressBarTexture() const { return progress_; }
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                              const std::string& disabled);
    const std::string& getBallNormalTexture() const { return ballNormal_; }
    const std::string& getBallPressedTexture() const { return ballPressed_; }
    const std::string& getBallDisabledTexture() const { return ballDisabled_; }

    // Clamped to 0..100; setting it does not report a change, only a finger does.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    // The percent a finger at this world point would set.
    int percentAt(Vec2 worldPoint) const;

    void addEventListener(EventListener listener) { listener_ = std::move(listener); }

  protected:
    Slider() = default;
    bool init() override;
    void onTouchBeganAt(Vec2 worldPoint) override;
    void onTouchMovedTo(Vec2 worldPoint) override;

  private:
    void slideTo(Vec2 worldPoint);

    std::string bar_, progress_, ballNormal_, ballPressed_, ballDisabled_;
    int percent_ = 0;
    EventListener listener_;
};

}  // namespace engine
