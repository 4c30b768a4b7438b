/*
 * Keeps secrets in a map behind an availability switch. While it is off the operations leave the
 * map alone, so earlier secrets can be read again once it is back on.
 */
#include "platform/MemorySecretStore.h"

namespace platform {

SecretResult MemorySecretStore::store(const std::string& key, const std::string& secret) {
    if (!available_) return SecretResult::Unavailable;
    secrets_[key] = secret;
    return SecretResult::Done;
}

SecretResult MemorySecretStore::read(const std::string& key, std::string& secret) {
    // Cleared before the checks, so a failed read leaves no old value.
    secret.clear();
    if (!available_) return SecretResult::Unavailable;
    const auto it = secrets_.find(key);
    if (it == secrets_.end()) return SecretResult::NotFound;
    secret = it->second;
    return SecretResult::Done;
}

SecretResult MemorySecretStore::erase(const std::string& key) {
    if (!available_) return SecretResult::Unavailable;
    return secrets_.erase(key) ? SecretResult::Done : SecretResult::NotFound;
}

}  // namespace platform
