#pragma once
// One call of a server script: the script's file name and its form-encoded body.
#include <string>

struct ServerRequest {
    std::string script;
    std::string body;
};
