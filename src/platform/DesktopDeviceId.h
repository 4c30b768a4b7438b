#pragma once
// The desktop's device id: 32 random hexadecimal digits made on first use and kept in
// <config folder>/device_id, so every later start of the game on this account of the machine gives
// the same one. When the file cannot be written the id still holds for this process.
#include <string>

#include "platform/DeviceId.h"

namespace platform {

class DesktopDeviceId : public DeviceId {
public:
    static constexpr std::size_t ID_LENGTH = 32;

    // An empty path means the file in the user's config folder, looked up at the first read.
    explicit DesktopDeviceId(std::string file = "") : file_(std::move(file)) {}

    std::string read() override;
    std::string filePath() const;

private:
    std::string file_;
    std::string id_;
};

}  // namespace platform
