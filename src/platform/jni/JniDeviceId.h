#pragma once
// The phone's device id, from the static "getDeviceId" of the game activity's class.
#include "platform/DeviceId.h"

namespace platform {

class JniDeviceId : public DeviceId {
public:
    static constexpr const char* ACTIVITY_CLASS = "com/morvell/kv/Korvath";

    std::string read() override;
};

}  // namespace platform
