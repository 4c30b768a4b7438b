#include "net/LoginStorage.h"

#include <array>

#include "engine/UserDefault.h"
#include "platform/SecretStore.h"
#include "platform/j_getDeviceId.h"

std::string LoginStorage::deviceIdForLogin() {
    engine::UserDefault& prefs = engine::UserDefault::instance();
    std::string id = prefs.getStringForKey(DEV_ID_KEY);
    if (!id.empty()) return id;
    std::array<char, DEVICE_ID_MAX + 1> buffer{};
    j_getDeviceId(buffer.data(), buffer.size());
    id = buffer.data();
    // Every device without an id would share the one account of the empty name.
    if (!id.empty()) prefs.setStringForKey(DEV_ID_KEY, id);
    return id;
}

std::string LoginStorage::storedAccount() {
    return engine::UserDefault::instance().getStringForKey(ACCOUNT_KEY);
}

bool LoginStorage::migratePlainPassword() {
    engine::UserDefault& prefs = engine::UserDefault::instance();
    if (!prefs.hasKey(PASSWORD_KEY)) return true;
    const std::string plain = prefs.getStringForKey(PASSWORD_KEY);
    // Removed from the plain store only once it is safe elsewhere; a failed move keeps it.
    if (platform::SecretStore::instance().store(PASSWORD_KEY, plain) != platform::SecretResult::Done)
        return false;
    prefs.deleteValueForKey(PASSWORD_KEY);
    return true;
}

std::string LoginStorage::storedPassword() {
    migratePlainPassword();
    std::string secret;
    if (platform::SecretStore::instance().read(PASSWORD_KEY, secret) != platform::SecretResult::Done)
        return {};
    return secret;
}

void LoginStorage::rememberLogin(const std::string& account, const std::string& password) {
    engine::UserDefault::instance().setStringForKey(ACCOUNT_KEY, account);
    migratePlainPassword();
    // Without protected storage the password is simply not kept; it never goes to the plain store.
    platform::SecretStore::instance().store(PASSWORD_KEY, password);
}
