#pragma once
// Protected storage held in memory, for tests and tools: it can play a keyring that does not answer.
#include <map>
#include <string>

#include "platform/SecretStore.h"

namespace platform {

class MemorySecretStore : public SecretStore {
public:
    void setAvailable(bool available) { available_ = available; }

    SecretResult store(const std::string& key, const std::string& secret) override;
    SecretResult read(const std::string& key, std::string& secret) override;
    SecretResult erase(const std::string& key) override;

    std::size_t size() const { return secrets_.size(); }

private:
    bool available_ = true;
    std::map<std::string, std::string> secrets_;
};

}  // namespace platform
