#pragma once
// The account server's scripts: identities (typed account, device, channel) and payment orders.
#include "server/ScriptTable.h"
#include "server/ServerContext.h"

namespace server {

class AccountService {
public:
    explicit AccountService(ServerContext& ctx) : ctx_(ctx) {}
    void addTo(ScriptTable& table);

    // Kinds of account; a device id and a typed account name of the same text are two accounts.
    static constexpr int kTyped = 0, kDevice = 1, kChannel = 2;
    static constexpr std::size_t kMaxAccount = 128, kMaxPassword = 128;

private:
    engine::PlistValue accountLogin(const ScriptRequest& r);
    engine::PlistValue verifyLogin(const ScriptRequest& r);
    engine::PlistValue getOrderId(const ScriptRequest& r);
    engine::PlistValue paymentCallBack(const ScriptRequest& r);

    ServerContext& ctx_;
};

}  // namespace server
