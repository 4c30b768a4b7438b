/*
 * Holds the secret store in one function-local static that instance() and install() share.
 */
#include "platform/SecretStore.h"

#include "platform/LibsecretStore.h"

namespace platform {

namespace {
std::unique_ptr<SecretStore>& current() {
    static std::unique_ptr<SecretStore> store = std::make_unique<LibsecretStore>();
    return store;
}
}  // namespace

SecretStore& SecretStore::instance() {
    return *current();
}

void SecretStore::install(std::unique_ptr<SecretStore> store) {
    // Null keeps the present store; replacing it moves no secrets across.
    if (store) current() = std::move(store);
}

}  // namespace platform
