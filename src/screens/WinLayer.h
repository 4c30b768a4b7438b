#pragma once
// The victory screen. In the campaign it shows what the win earned (the first-win gold or the
// reward items of a first win, the repeat gold of a later one) and the stage's victory text, four
// lines a page; after an arena or friend fight, the victory message.
#include <string>
#include <vector>

#include "screens/BattleResultLayer.h"

class WinLayer : public BattleResultLayer {
public:
    static constexpr int LINES_PER_PAGE = 4;
    static constexpr float PLOT_FONT_SIZE = 21.3336f;
    static constexpr int TAG_PREVIOUS = 1;
    static constexpr int TAG_NEXT = 2;

    static WinLayer* create();

    void SetViewNormalMode() override;
    void onClickPrevOrNextArrow(engine::Widget* sender, engine::TouchEventType type);

    // The victory text cut at its line breaks, each line wrapped to width (no wrapping for a width
    // of 0 or less).
    static std::vector<std::string> PlotLines(const std::string& text, float width);

    bool isRepeatWin = false;
    std::vector<std::string> plotLines;
    int plotPage = 1;
    int plotPageCount = 0;
    int plotLineCount = 0;

protected:
    WinLayer() = default;
    bool init() override;
    void onStageAnswer(const engine::PlistValue& answer) override;

private:
    void showPlotPage();
};
