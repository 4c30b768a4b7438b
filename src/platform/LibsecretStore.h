#pragma once
// Secrets kept by the desktop's Secret Service (the user's keyring) through libsecret, each under
// the game's schema with the key as its one attribute. Any failure to reach the service, a missing
// D-Bus session included, reads as Unavailable. The calls wait for the service: main thread, rarely.
#include "platform/SecretStore.h"

namespace platform {

class LibsecretStore : public SecretStore {
public:
    SecretResult store(const std::string& key, const std::string& secret) override;
    SecretResult read(const std::string& key, std::string& secret) override;
    SecretResult erase(const std::string& key) override;
};

}  // namespace platform
