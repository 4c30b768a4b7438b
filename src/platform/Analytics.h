#pragma once
// The analytics client: each report is one line appended to a log file in the user's state folder
// ($XDG_STATE_HOME/kv/analytics.log). Reports never affect play: a file that cannot be written
// loses the report and nothing else. No report carries a password, a token or an order id.
#include <mutex>
#include <string>

namespace platform {

class Analytics {
public:
    static Analytics& instance();

    // The log file; an empty path means the default one in the state folder.
    void setFilePath(std::string path);
    std::string filePath() const;

    void onLogin(const std::string& userId);
    void onLogout();
    // Any other event, such as a level reached; the detail is kept to one bounded line.
    void report(const std::string& event, const std::string& detail = "");

private:
    mutable std::mutex mutex_;
    std::string path_;
};

}  // namespace platform
