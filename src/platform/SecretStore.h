#pragma once
// Protected storage for secrets such as the account password: the desktop's Secret Service, or a
// stand-in. A store that cannot be reached keeps nothing; a secret is never written in the clear.
#include <memory>
#include <string>

namespace platform {

enum class SecretResult {
    Done,
    NotFound,     // read or erase of a key that holds nothing
    Unavailable,  // no protected storage answered: nothing was kept, read or removed
};

class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The store in use; the Secret Service until another is installed.
    static SecretStore& instance();
    static void install(std::unique_ptr<SecretStore> store);

    // Keeps the secret under the key, replacing an earlier one.
    virtual SecretResult store(const std::string& key, const std::string& secret) = 0;
    // Done with the secret, or NotFound / Unavailable with the secret left empty.
    virtual SecretResult read(const std::string& key, std::string& secret) = 0;
    virtual SecretResult erase(const std::string& key) = 0;
};

}  // namespace platform
