#pragma once
// The answer of the channel's exit dialog.
class ExitCallBack {
public:
    virtual ~ExitCallBack() = default;
    // The player confirmed leaving the game.
    virtual void onGameExit() = 0;
    // The channel has no exit dialog of its own.
    virtual void onNo3rd() = 0;
};
