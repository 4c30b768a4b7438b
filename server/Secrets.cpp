/*
 * Wraps libsodium for password hashing, random tokens and digests. init must succeed before the
 * rest is used. Hashing and verifying pass through enter and leave, which count free slots under a
 * mutex held only for the counting, so several hashes can run at once up to the limit.
 */
#include "server/Secrets.h"

#include <sodium.h>

#include <vector>

namespace server {

Secrets::Secrets(unsigned long long opsLimit, std::size_t memLimit, int maxConcurrentHashes)
    : opsLimit_(opsLimit ? opsLimit : crypto_pwhash_OPSLIMIT_INTERACTIVE),
      memLimit_(memLimit ? memLimit : crypto_pwhash_MEMLIMIT_INTERACTIVE),
      free_(maxConcurrentHashes > 0 ? maxConcurrentHashes : 1) {}

bool Secrets::init() {
    return sodium_init() >= 0;
}

void Secrets::enter() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested again after each wake-up, so a spurious one takes no slot.
    freed_.wait(lock, [&] { return free_ > 0; });
    --free_;
}

void Secrets::leave() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++free_;
    }
    freed_.notify_one();
}

std::string Secrets::hashPassword(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    enter();
    int rc = crypto_pwhash_str(out, password.data(), password.size(), opsLimit_, memLimit_);
    leave();
    return rc == 0 ? std::string(out) : std::string();
}

bool Secrets::verifyPassword(const std::string& hash, const std::string& password) {
    // An empty or overlong hash is refused without taking a slot.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    enter();
    int rc = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size());
    leave();
    return rc == 0;
}

std::string Secrets::randomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a closing zero: 2 bytes need 5 characters, and pop_back leaves 4.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

Secrets::Digest Secrets::digest(const std::string& text) {
    Digest d{};
    crypto_generichash(d.data(), d.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       nullptr, 0);
    return d;
}

bool Secrets::equal(const Digest& a, const Digest& b) {
    // Compares in constant time, so timing does not show where two digests differ.
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
