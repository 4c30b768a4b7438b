#pragma once
// Where the device id comes from: the phone's Java layer, or on the desktop a random id kept in the
// user's config folder. The id alone logs the device in, so it is never written to any log.
#include <memory>
#include <string>

namespace platform {

class DeviceId {
public:
    virtual ~DeviceId() = default;

    // The source in use; the desktop one until another is installed.
    static DeviceId& instance();
    static void install(std::unique_ptr<DeviceId> source);

    // The device's id; empty when the platform gives none.
    virtual std::string read() = 0;
};

}  // namespace platform
