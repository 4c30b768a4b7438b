#pragma once
// Fills the buffer with the device id from the platform, cut to fit and always terminated (an empty
// text when the platform gives none). The id is never logged: it alone logs the device in.
#include <cstddef>

void j_getDeviceId(char* buffer, std::size_t size);
