#pragma once
// The user's folders for this game, by the XDG rules: $XDG_CONFIG_HOME/kv and $XDG_STATE_HOME/kv,
// else ~/.config/kv and ~/.local/state/kv. A relative XDG value is ignored, as the rules say.
// Empty when no home folder is known.
#include <string>

namespace platform {

class UserFolders {
public:
    static std::string configFolder();
    static std::string stateFolder();
};

}  // namespace platform
