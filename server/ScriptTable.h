#pragma once
// The scripts of one server by name. Answering a request reads its form body, checks the
// player's token where the script needs one, runs the script and writes its answer; whatever goes
// wrong, the answer is a property list, a refusal with "error_msg" at worst.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/PlistValue.h"
#include "server/FormBody.h"

namespace server {

class ServerContext;

struct ScriptRequest {
    const FormBody& form;
    int userId;  // the player whose token was checked; -1 for scripts without a token
    std::int64_t now;
    std::string address;  // the client's network address, for the limits on failed logins
};

class ScriptTable {
public:
    using Handler = std::function<engine::PlistValue(const ScriptRequest&)>;

    explicit ScriptTable(ServerContext& context) : context_(context) {}

    // needsToken: the body begins with user_id and cur_token, checked before the script runs.
    void add(const std::string& name, bool needsToken, Handler handler);
    bool has(std::string_view name) const { return scripts_.find(std::string(name)) != scripts_.end(); }

    // The property-list text answering a POST of body to the script.
    std::string answer(std::string_view name, std::string_view body, const std::string& address = {});
    engine::PlistValue run(std::string_view name, std::string_view body, const std::string& address = {});

private:
    struct Script {
        bool needsToken;
        Handler handler;
    };
    ServerContext& context_;
    std::map<std::string, Script> scripts_;
};

}  // namespace server
