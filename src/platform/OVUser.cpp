/*
 * Builds the player from texts taken by value and moved into the fields.
 */
#include "platform/OVUser.h"

#include <utility>

// All seven parameters have the same type, so swapped arguments would compile unnoticed.
OVUser::OVUser(std::string userId, std::string userName, std::string token, std::string channelId,
               std::string productCode, std::string channelUserId, std::string channelLabel)
    : userId(std::move(userId)),
      userName(std::move(userName)),
      token(std::move(token)),
      channelId(std::move(channelId)),
      productCode(std::move(productCode)),
      channelUserId(std::move(channelUserId)),
      channelLabel(std::move(channelLabel)) {}
