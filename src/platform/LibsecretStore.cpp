/*
 * Turns each operation into one blocking libsecret call and its outcome into a SecretResult. All
 * three use the same schema and "key" attribute, so they address the same item.
 */
#include "platform/LibsecretStore.h"

#include <libsecret/secret.h>

namespace platform {

namespace {

const SecretSchema* schema() {
    // Lookups match the schema name and the attribute, so changing either would leave stored
    // secrets unfound. The null name ends the attribute list.
    static const SecretSchema s = {
        "org.kv.game.Secret",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &s;
}

// True when the call failed; the error is released.
bool failed(GError* error) {
    if (!error) return false;
    g_error_free(error);
    return true;
}

}  // namespace

SecretResult LibsecretStore::store(const std::string& key, const std::string& secret) {
    GError* error = nullptr;
    // The label is only what a keyring viewer displays; lookups do not use it.
    const std::string label = "kv game: " + key;
    const gboolean ok =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                   nullptr, &error, "key", key.c_str(), nullptr);
    if (failed(error) || !ok) return SecretResult::Unavailable;
    return SecretResult::Done;
}

SecretResult LibsecretStore::read(const std::string& key, std::string& secret) {
    secret.clear();
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (failed(error)) {
        if (found) secret_password_free(found);
        return SecretResult::Unavailable;
    }
    // Null without an error means that no item matched, which differs from a service that did not
    // answer.
    if (!found) return SecretResult::NotFound;
    secret = found;
    // The result belongs to the caller and is released after the copy, with the libsecret call
    // that also wipes its memory.
    secret_password_free(found);
    return SecretResult::Done;
}

SecretResult LibsecretStore::erase(const std::string& key) {
    GError* error = nullptr;
    const gboolean removed =
        secret_password_clear_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (failed(error)) return SecretResult::Unavailable;
    return removed ? SecretResult::Done : SecretResult::NotFound;
}

}  // namespace platform
