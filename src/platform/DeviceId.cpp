/*
 * Holds the device id source in one function-local static that instance() and install() share.
 */
#include "platform/DeviceId.h"

#include "platform/DesktopDeviceId.h"

namespace platform {

namespace {
std::unique_ptr<DeviceId>& current() {
    static std::unique_ptr<DeviceId> source = std::make_unique<DesktopDeviceId>();
    return source;
}
}  // namespace

DeviceId& DeviceId::instance() {
    return *current();
}

void DeviceId::install(std::unique_ptr<DeviceId> source) {
    // Null keeps the present source; otherwise the previous one is destroyed here.
    if (source) current() = std::move(source);
}

}  // namespace platform
