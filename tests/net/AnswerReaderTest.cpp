/*
 * Checks how the body of a server answer, a property list in XML, becomes a tree of dictionaries,
 * arrays and texts, and which bodies are refused. The tests wrap a fragment in a plist document,
 * pass it through the shared HTTP client's reader without any network, and look at the result. A
 * refused body shows as an empty optional. Since the client is shared, one test also reads several
 * bodies in a row to show that nothing is carried over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Director.h"
#include "engine/PlistValue.h"
#include "net/HTTPClient.h"

namespace {

using engine::PlistValue;
using namespace std::string_view_literals;

// The wrapper has a DOCTYPE line, so the reader must accept a document type as such, even though
// it refuses one that declares entities.
std::string plist(const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           inner + "</plist>";
}

std::optional<PlistValue> read(const std::string& body) {
    // The tree is copied out, so a test can go on using its answer whatever the shared client does
    // with its own tree at the next body.
    const PlistValue* answer = HTTPClient::instance()->readAnswer(body);
    if (!answer) return std::nullopt;
    return *answer;
}

TEST(AnswerReader, LeavesAreTextsWhateverTheirElement) {
    const auto answer =
        read(plist("<dict><key>a</key><string>x</string><key>b</key><integer>5</integer><key>c</key><true/>"
                   "<key>d</key><false></false><key>e</key><real>1.50</real><key>f</key><string></string>"
                   "<key>g</key><integer>-12</integer></dict>"));
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->isDict());
    EXPECT_EQ(answer->size(), 7u);
    // Booleans turn into "1" and "0", and numbers keep their spelling: 1.50 is not shortened to
    // 1.5. The empty string still counts as an entry, which is why the size above is 7.
    const struct {
        const char* key;
        const char* text;
    } expected[] = {{"a", "x"}, {"b", "5"}, {"c", "1"}, {"d", "0"}, {"e", "1.50"}, {"f", ""}, {"g", "-12"}};
    for (const auto& e : expected) {
        EXPECT_TRUE(answer->get(e.key).isText()) << e.key;
        EXPECT_EQ(answer->textOf(e.key), e.text) << e.key;
    }
}

TEST(AnswerReader, ArraysKeepDocumentOrderAndDictionariesNest) {
    const auto answer =
        read(plist("<dict><key>list</key><array>"
                   "<dict><key>user_id</key><string>7</string><key>nick_name</key><string>Bo</string></dict>"
                   "<dict><key>user_id</key><string>3</string><key>nick_name</key><string>Al</string></dict>"
                   "</array><key>inner</key><dict><key>k</key><string>v</string></dict>"
                   "<key>texts</key><array><string>z</string><integer>1</integer><true/></array>"
                   "<key>after</key><string>still here</string></dict>"));
    ASSERT_TRUE(answer);
    const PlistValue& list = answer->get("list");
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 2u);
    // User 7 comes before user 3 as in the document; sorting by id would swap them.
    EXPECT_EQ(list.at(0).textOf("user_id"), "7");
    EXPECT_EQ(list.at(0).textOf("nick_name"), "Bo");
    EXPECT_EQ(list.at(1).textOf("user_id"), "3");
    EXPECT_EQ(answer->get("inner").textOf("k"), "v");
    const PlistValue& texts = answer->get("texts");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts.at(0).asText(), "z");
    EXPECT_EQ(texts.at(1).asText(), "1");
    EXPECT_EQ(texts.at(2).asText(), "1");
    // The key in front of a container is still the key of what follows it.
    EXPECT_EQ(answer->textOf("after"), "still here");
}

TEST(AnswerReader, TextsAndKeysInSeveralPiecesAreJoined) {
    // Entities, character references and CDATA sections reach the reader as separate pieces.
    const auto answer =
        read(plist("<dict><key>error&amp;msg</key><string>a&amp;b&lt;c</string>"
                   "<key>na&#x6D;e</key><string>&#x4E2D;&#x6587;</string>"
                   "<key>mail_content</key><string>one<![CDATA[ & two ]]>three</string>"
                   "<key>army</key><string>\n5[A]1[A]\n</string></dict>"));
    ASSERT_TRUE(answer);
    // The key arrives as "error", "&" and "msg". Storing at the first piece would file the value
    // under "error".
    EXPECT_EQ(answer->textOf("error&msg"), "a&b<c");
    // The two character references come out as UTF-8, three bytes for each.
    EXPECT_EQ(answer->textOf("name"), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(answer->textOf("mail_content"), "one & two three");
    // Line breaks at both ends belong to the text; nothing is trimmed.
    EXPECT_EQ(answer->textOf("army"), "\n5[A]1[A]\n");
    EXPECT_EQ(answer->size(), 4u);
}

TEST(AnswerReader, ARepeatedKeyKeepsItsLastValue) {
    const auto answer =
        read(plist("<dict><key>2</key><string>first</string><key>5</key><string>x</string>"
                   "<key>2</key><string>last</string></dict>"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->textOf("2"), "last");
    EXPECT_EQ(answer->size(), 2u);
}

TEST(AnswerReader, OtherElementsHoldNothing) {
    const auto answer =
        read(plist("<dict><key>when</key><date>2024-01-01T00:00:00Z</date><key>blob</key><data>AAEC</data>"
                   "<key>ok</key><string>y</string></dict>"));
    ASSERT_TRUE(answer);
    // The skipped value must also use up its key and leave no text behind, or the "ok" entry that
    // follows would be spoilt.
    EXPECT_FALSE(answer->contains("when"));
    EXPECT_FALSE(answer->contains("blob"));
    EXPECT_EQ(answer->textOf("ok"), "y");
}

TEST(AnswerReader, BadBodiesGiveNoDictionary) {
    std::string deep;
    // The depth limit lies between this and the 61 nested dictionaries that a later test expects
    // to be read.
    for (int i = 0; i < 100; ++i) deep += "<dict><key>k</key>";
    deep += "<string>x</string>";
    for (int i = 0; i < 100; ++i) deep += "</dict>";
    // 5u << 20 is 5 MiB, above the limit of 4 MB; the later test for large answers stays below it
    // with 3 MiB.
    const std::string huge =
        plist("<dict><key>a</key><string>" + std::string(5u << 20, 'x') + "</string></dict>");
    // The truncated body is cut at 150 characters. The XML declaration and the DOCTYPE take 142 of
    // them, so the cut falls inside the opening plist tag. The NUL case needs the sv literal:
    // built from a plain C string, the body would end before the NUL and test something else.
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"empty body", ""},
        {"not XML", "Internal Server Error"},
        {"HTML error page", "<html><body><h1>502 Bad Gateway</h1></body></html>"},
        {"array root", plist("<array><dict><key>a</key><string>x</string></dict></array>")},
        {"no container", plist("<string>x</string>")},
        {"empty plist", plist("")},
        {"truncated", plist("<dict><key>a</key><string>x</string>").substr(0, 150)},
        {"unclosed dict", "<plist><dict><key>a</key><string>x</string>"},
        {"mismatched tags", "<plist><dict><key>a</string></dict></plist>"},
        {"two roots", "<dict></dict><dict></dict>"},
        {"deep nesting", plist(deep)},
        {"over 4 MB", huge},
        {"entity declaration",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY e \"boom\">]>"
         "<plist><dict><key>a</key><string>&e;</string></dict></plist>"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
         "<plist><dict><key>a</key><string>&e;</string></dict></plist>"},
        {"invalid UTF-8", plist("<dict><key>a</key><string>\xff\xfe</string></dict>")},
        {"NUL byte", std::string("<plist><dict><key>a</key><string>x\0y</string></dict></plist>"sv)},
    };
    for (const auto& c : cases) EXPECT_FALSE(read(c.body)) << c.what;
}

TEST(AnswerReader, LimitsLeaveRoomForLargeHonestAnswers) {
    // A long army text and deep but legal nesting are still read.
    const std::string text(3u << 20, 'u');
    // The same optional is used for both halves of the test, so the first answer is gone once the
    // second one is assigned.
    auto answer = read(plist("<dict><key>army_info</key><string>" + text + "</string></dict>"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->textOf("army_info").size(), text.size());

    std::string nested;
    for (int i = 0; i < 60; ++i) nested += "<dict><key>k</key>";
    nested += "<string>bottom</string>";
    for (int i = 0; i < 60; ++i) nested += "</dict>";
    answer = read(plist("<dict><key>k</key>" + nested + "</dict>"));
    ASSERT_TRUE(answer);
    // Points into the tree held by the optional, so answer must not be reassigned during the walk.
    const PlistValue* v = &*answer;
    // One step for the outer dictionary and 60 for the nested ones lead to the text at the bottom.
    for (int i = 0; i < 61; ++i) v = &v->get("k");
    EXPECT_EQ(v->asText(), "bottom");
}

TEST(AnswerReader, EachAnswerStartsAfresh) {
    ASSERT_TRUE(read(plist("<dict><key>a</key><string>x</string></dict>")));
    // A failed body in between must not leave the earlier dictionary in place as its answer.
    EXPECT_FALSE(read("garbage"));
    const auto answer = read(plist("<dict><key>b</key><string>y</string></dict>"));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->contains("a"));
    EXPECT_EQ(answer->textOf("b"), "y");
    // A stray top-level dictionary after the root is ignored; the first one is the answer.
    const auto first = read(
        "<plist><dict><key>a</key><string>1</string></dict>"
        "<dict><key>b</key><string>2</string></dict></plist>");
    // Both dictionaries sit inside one plist element here, so the XML is well formed. Without that
    // element there are two roots, and the body is refused.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->textOf("a"), "1");
    EXPECT_FALSE(first->contains("b"));
}

}  // namespace
