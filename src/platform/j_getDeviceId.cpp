/*
 * Copies the id read from the platform's DeviceId object into a caller's C buffer.
 */
#include "platform/j_getDeviceId.h"

#include <cstring>
#include <string>

#include "platform/DeviceId.h"

void j_getDeviceId(char* buffer, std::size_t size) {
    if (!buffer || size == 0) return;
    const std::string id = platform::DeviceId::instance().read();
    // One byte is kept for the terminator: a size of 8 copies at most 7.
    const std::size_t n = std::min(id.size(), size - 1);
    std::memcpy(buffer, id.data(), n);
    buffer[n] = '\0';
}
