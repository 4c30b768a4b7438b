/*
 * Keeps one session row per player, holding the digest of the token and its expiry. open() hands
 * the token itself out once, and check() digests what the client shows and compares the digests.
 */
#include "server/SessionStore.h"

#include <cstring>

#include "server/Secrets.h"

namespace server {

std::string SessionStore::open(Database& db, int userId, std::int64_t expiresAt) {
    std::string token = Secrets::randomHex(32);
    Secrets::Digest d = Secrets::digest(token);
    // The conflict on user_id overwrites the old row, which is what ends the earlier session.
    Statement q = db.prepare(
        "INSERT INTO sessions(user_id, token_digest, expires_at) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(user_id) DO UPDATE SET token_digest = excluded.token_digest, expires_at = "
        "excluded.expires_at");
    q.bind(1, userId).bindBlob(2, d.data(), d.size()).bind(3, expiresAt);
    return q.run() ? token : std::string();
}

bool SessionStore::check(Database& db, int userId, const std::string& token, std::int64_t now, bool* failed) {
    // 32 random bytes in hex make 64 characters; another length is refused without a query,
    // leaving *failed untouched.
    if (token.size() != 64) return false;
    Statement q = db.prepare("SELECT token_digest, expires_at FROM sessions WHERE user_id = ?1");
    q.bind(1, userId);
    bool found = q.step();
    if (failed) *failed = q.failed();
    if (!found) return false;
    std::string stored = q.text(0);
    // The expiry second itself is too late: with expires_at 1000 a token passes at 999 and fails
    // at 1000.
    if (stored.size() != sizeof(Secrets::Digest) || q.integer(1) <= now) return false;
    Secrets::Digest a{};
    std::memcpy(a.data(), stored.data(), a.size());
    return Secrets::equal(a, Secrets::digest(token));
}

}  // namespace server
