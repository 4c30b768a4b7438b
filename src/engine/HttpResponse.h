#pragma once
// The outcome of one request: the request itself, whether the transfer completed, the status code
// and the body. A transfer that failed (no connection, time limit, body too large) has no body and
// an error text.
#include <string>

#include "engine/HttpRequest.h"

namespace engine {

class HttpResponse {
public:
    explicit HttpResponse(HttpRequest request) : request_(std::move(request)) {}

    const HttpRequest& getHttpRequest() const { return request_; }
    // The transfer completed, whatever the status code says.
    bool isSucceed() const { return succeed_; }
    long getResponseCode() const { return code_; }
    const std::string& getResponseData() const { return data_; }
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool on) { succeed_ = on; }
    void setResponseCode(long code) { code_ = code; }
    std::string& responseData() { return data_; }
    void setErrorBuffer(std::string text) { error_ = std::move(text); }

private:
    HttpRequest request_;
    bool succeed_ = false;
    long code_ = 0;
    std::string data_;
    std::string error_;
};

}  // namespace engine
