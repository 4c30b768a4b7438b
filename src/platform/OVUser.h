#pragma once
// The player as the channel knows him after a channel login.
#include <string>

class OVUser {
public:
    OVUser() = default;
    OVUser(std::string userId, std::string userName, std::string token, std::string channelId,
           std::string productCode, std::string channelUserId, std::string channelLabel);

    const std::string& getUserId() const { return userId; }
    const std::string& getUserName() const { return userName; }
    const std::string& getToken() const { return token; }
    std::string getChannelId() const { return channelId; }
    const std::string& getProductCode() const { return productCode; }
    const std::string& getChannelUserId() const { return channelUserId; }
    const std::string& getChannelLabel() const { return channelLabel; }

private:
    std::string userId;
    std::string userName;
    std::string token;  // proves the login to our account server; never logged, never stored
    std::string channelId;
    std::string productCode;
    std::string channelUserId;
    std::string channelLabel;
};
