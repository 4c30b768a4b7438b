#pragma once
// What the device keeps of the last login: the device id of the device login and the account name
// of the last window login in the preference store, and that login's password in protected
// storage only. A password an earlier version left in the preference store is moved to protected
// storage and removed from the plain store only once the protected copy is kept; with no protected
// storage the password is not kept at all, and the login window starts with an empty password.
#include <string>

class LoginStorage {
public:
    static constexpr const char* DEV_ID_KEY = "dev_id";
    static constexpr const char* ACCOUNT_KEY = "account";
    // The key of the plain-store leftover and of the protected copy.
    static constexpr const char* PASSWORD_KEY = "password";
    // Longest device id taken from the platform.
    static constexpr std::size_t DEVICE_ID_MAX = 128;

    // The stored device id; on the first start the platform's, stored for every later start. Empty
    // (and nothing stored) when the platform gives none.
    static std::string deviceIdForLogin();

    static std::string storedAccount();
    // The protected password, after moving a plain leftover there.
    static std::string storedPassword();
    // After a successful window login or registration.
    static void rememberLogin(const std::string& account, const std::string& password);
    // Moves a plain "password" of the preference store into protected storage; true when the plain
    // store holds none afterwards.
    static bool migratePlainPassword();
};
