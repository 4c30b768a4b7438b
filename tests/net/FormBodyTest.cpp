/*
 * Checks the encoding of form bodies against two independent implementations: libcurl's escaping
 * for the way out and httplib's form parser for the way back. Fixed examples pin the exact text,
 * so an error common to both sides would still show.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "net/FormBody.h"

namespace {

std::string curlEscape(const std::string& text) {
    CURL* curl = curl_easy_init();
    // The length is passed explicitly, so a zero byte is escaped like the others instead of ending
    // the text.
    char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "<failed>";
    curl_free(escaped);
    curl_easy_cleanup(curl);
    return out;
}

TEST(FormBody, EscapesLikeTheReferenceEncoderForEveryByte) {
    std::string all;
    // The counter is an int because a char cannot reach 256 and the loop would not end.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(FormBody::escape(all), curlEscape(all));
    for (const std::string text : {"a&b=c", "100%", "名字", "x y+z", "~-._", "line\nbreak", ""})
        EXPECT_EQ(FormBody::escape(text), curlEscape(text)) << text;
}

TEST(FormBody, KnownEncodings) {
    // A space becomes %20, not "+", and a literal "+" becomes %2B. Hex digits are upper case.
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {{"Player01", "Player01"}, {"a&b=c", "a%26b%3Dc"},  {"100%", "100%25"},
                 {"中", "%E4%B8%AD"},      {"a b", "a%20b"},        {"1|3|4", "1%7C3%7C4"},
                 {"-._~", "-._~"},         {"+/?#", "%2B%2F%3F%23"}};
    for (const auto& c : cases) EXPECT_EQ(FormBody::escape(c.text), c.encoded) << c.text;
}

TEST(FormBody, FieldsJoinInOrderAndEachValueStaysOne) {
    FormBody body;
    body.add("user_id", 42).add("nick_name", "a&b=c%d 名").add("n", -7).add("empty", "");
    EXPECT_EQ(body.str(), "user_id=42&nick_name=a%26b%3Dc%25d%20%E5%90%8D&n=-7&empty=");
    // An independent form decoder gets every field back as it was given.
    httplib::Params fields;
    httplib::detail::parse_query_text(body.str(), fields);
    // Four fields show that the "&" inside the nick name did not start a fifth.
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields.find("user_id")->second, "42");
    EXPECT_EQ(fields.find("nick_name")->second, "a&b=c%d 名");
    EXPECT_EQ(fields.find("n")->second, "-7");
    EXPECT_EQ(fields.find("empty")->second, "");
}

}  // namespace
