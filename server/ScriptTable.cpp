/*
 * Looks a script up by name, parses the form body once and, where the script asks for it, turns
 * user_id and cur_token into a checked player id before the handler runs. Handlers receive that id
 * in the ScriptRequest, and answer() turns whatever run() returns, result or refusal, into text.
 */
#include "server/ScriptTable.h"

#include "server/Answers.h"
#include "server/PlistWriter.h"
#include "server/ServerContext.h"
#include "server/SessionStore.h"

namespace server {

void ScriptTable::add(const std::string& name, bool needsToken, Handler handler) {
    scripts_[name] = Script{needsToken, std::move(handler)};
}

engine::PlistValue ScriptTable::run(std::string_view name, std::string_view body,
                                    const std::string& address) {
    auto it = scripts_.find(std::string(name));
    if (it == scripts_.end()) return Answers::error("No such script on this server.");
    std::optional<FormBody> form = FormBody::parse(body);
    if (!form) return Answers::error(Answers::kMalformed);
    std::int64_t now = context_.now();
    int userId = -1;
    if (it->second.needsToken) {
        std::optional<std::int32_t> id = form->integer("user_id");
        const std::string* token = form->text("cur_token");
        if (!id || *id <= 0 || !token) return Answers::error(Answers::kNotLoggedIn);
        // The lock ends with this block, so it is released before the handler runs; handlers take
        // the database lock themselves.
        auto lock = context_.db.lock();
        bool failed = false;
        // failed separates a session that could not be read from a token that does not match.
        if (!SessionStore::check(context_.db, *id, *token, now, &failed))
            return Answers::error(failed ? Answers::kStorage : Answers::kNotLoggedIn);
        userId = *id;
    }
    return it->second.handler(ScriptRequest{*form, userId, now, address});
}

std::string ScriptTable::answer(std::string_view name, std::string_view body, const std::string& address) {
    return PlistWriter::write(run(name, body, address));
}

}  // namespace server
