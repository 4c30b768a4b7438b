/*
 * Checks the contract that the secret stores share: each operation answers Done, NotFound or
 * Unavailable, and a read that finds nothing empties the caller's string. The memory store runs
 * through its full life and through a spell of being unavailable, and the libsecret store runs
 * against a session bus that cannot be reached.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/LibsecretStore.h"
#include "platform/MemorySecretStore.h"

namespace {

using platform::SecretResult;

TEST(MemorySecretStore, StoresReadsReplacesAndErases) {
    platform::MemorySecretStore store;
    // Starting from a non-empty text shows that a failed read clears the output and does not leave
    // the old value in it.
    std::string secret = "stale";
    EXPECT_EQ(store.read("password", secret), SecretResult::NotFound);
    EXPECT_EQ(secret, "");
    EXPECT_EQ(store.store("password", "first"), SecretResult::Done);
    EXPECT_EQ(store.store("password", "pässwörd&=1"), SecretResult::Done);
    EXPECT_EQ(store.read("password", secret), SecretResult::Done);
    EXPECT_EQ(secret, "pässwörd&=1");
    EXPECT_EQ(store.read("other", secret), SecretResult::NotFound);
    EXPECT_EQ(store.erase("password"), SecretResult::Done);
    EXPECT_EQ(store.erase("password"), SecretResult::NotFound);
    EXPECT_EQ(store.read("password", secret), SecretResult::NotFound);
}

TEST(MemorySecretStore, AStoreThatDoesNotAnswerKeepsNothing) {
    platform::MemorySecretStore store;
    ASSERT_EQ(store.store("password", "kept"), SecretResult::Done);
    store.setAvailable(false);
    std::string secret = "stale";
    EXPECT_EQ(store.store("password", "new"), SecretResult::Unavailable);
    EXPECT_EQ(store.read("password", secret), SecretResult::Unavailable);
    EXPECT_EQ(secret, "");
    EXPECT_EQ(store.erase("password"), SecretResult::Unavailable);
    // Neither the store nor the erase tried while unavailable may take effect later, so the first
    // value is still there.
    store.setAvailable(true);
    EXPECT_EQ(store.read("password", secret), SecretResult::Done);
    EXPECT_EQ(secret, "kept");
}

TEST(LibsecretStore, WithoutADbusSessionEveryOperationIsUnavailable) {
    TempFolder nowhere;
    // The socket path lies in a fresh, empty folder, so nothing listens there, whatever session
    // the machine running the test has.
    const std::string bus = "unix:path=" + nowhere.path() + "/no-bus";
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.c_str());
    platform::LibsecretStore store;
    std::string secret = "stale";
    EXPECT_EQ(store.store("password", "never in the clear"), SecretResult::Unavailable);
    EXPECT_EQ(store.read("password", secret), SecretResult::Unavailable);
    EXPECT_EQ(secret, "");
    EXPECT_EQ(store.erase("password"), SecretResult::Unavailable);
}

}  // namespace
