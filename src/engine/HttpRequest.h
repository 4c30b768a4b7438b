#pragma once
// One request for the HTTP client: where it goes, what it carries, and who hears the answer. The
// answer call-back runs on the main thread, at the start of a frame.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest {
public:
    enum class Type { Get, Post };
    // Called on the main thread with the answer, which lives only during the call.
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // The bytes of the body, sent as they are (no terminating zero).
    void setRequestData(std::string_view data) { data_.assign(data.data(), data.size()); }
    const std::string& getRequestData() const { return data_; }
    // A name by which the receiver recognises its own requests.
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }
    // A number the sender may use to tell its requests apart.
    void setUserData(std::uint64_t value) { userData_ = value; }
    std::uint64_t getUserData() const { return userData_; }
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getResponseCallback() const { return callback_; }

private:
    std::string url_;
    Type type_ = Type::Get;
    std::string data_;
    std::string tag_;
    std::uint64_t userData_ = 0;
    Callback callback_;
};

}  // namespace engine
