#pragma once
// Passwords, session tokens and order numbers. Passwords are kept only as argon2id strings;
// tokens are 32 random bytes in hex, kept only as their digest, so the database file never holds
// anything that logs a player in.
#include <array>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

namespace server {

class Secrets {
public:
    using Digest = std::array<unsigned char, 32>;

    // 0 takes libsodium's interactive limits.
    Secrets(unsigned long long opsLimit, std::size_t memLimit, int maxConcurrentHashes);

    // False when the library cannot start (no random source).
    static bool init();

    // An argon2id string, or empty when hashing failed (out of memory).
    std::string hashPassword(const std::string& password);
    bool verifyPassword(const std::string& hash, const std::string& password);

    // n random bytes in lower-case hex.
    static std::string randomHex(std::size_t bytes);
    static Digest digest(const std::string& text);
    static bool equal(const Digest& a, const Digest& b);

private:
    // Each hash takes the memory limit; the gate keeps a burst of logins from taking it many
    // times over.
    void enter();
    void leave();

    unsigned long long opsLimit_;
    std::size_t memLimit_;
    int free_;
    std::mutex mutex_;
    std::condition_variable freed_;
};

}  // namespace server
