/*
 * Feeds property lists to PlistReader, as text and as files, and asks the resulting PlistValue
 * tree for its contents. Leaves of different types come back as text, lookups that miss come back
 * empty, and a refused document comes back as an empty dictionary with the reason in the error
 * string. wrap() puts a fixed prolog before the body, which lets the broken-document cases predict
 * the error line. The file test swaps the data root held by the shared FileUtils instance and puts
 * it back at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/FileUtils.h"
#include "engine/PlistReader.h"

using engine::PlistReader;
using engine::PlistValue;

namespace {
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">" +
           body + "</plist>\n";
}
}  // namespace

TEST(PlistReader, EveryLeafIsTextAndContainersNest) {
    // A non-empty start value shows that a successful parse clears the error rather than leaving
    // it alone.
    std::string error = "unset";
    PlistValue root = PlistReader::parse(wrap(R"(<dict>
        <key>name</key><string>Iron &amp; Ash</string>
        <key>count</key><integer>42</integer>
        <key>rate</key><real>1.50</real>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>empty</key><string></string>
        <key>list</key><array><integer>7</integer><dict><key>k</key><string>v</string></dict><array/></array>
        <key>inner</key><dict><key>deep</key><dict><key>x</key><integer>-3</integer></dict></dict>
    </dict>)"),
                                         &error);
    EXPECT_EQ(error, "");
    ASSERT_TRUE(root.isDict());
    EXPECT_EQ(root.textOf("name"), "Iron & Ash");
    EXPECT_EQ(root.textOf("count"), "42");
    // Numbers keep their spelling: a reader that converted to a float and back would give "1.5"
    // here.
    EXPECT_EQ(root.textOf("rate"), "1.50");
    EXPECT_EQ(root.textOf("on"), "1");
    EXPECT_EQ(root.textOf("off"), "0");
    // textOf() gives "" for a missing key as well, so contains() is what proves that the empty
    // string was stored.
    EXPECT_TRUE(root.contains("empty"));
    EXPECT_EQ(root.textOf("empty"), "");
    const PlistValue& list = root.get("list");
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0).asText(), "7");
    EXPECT_EQ(list.at(1).textOf("k"), "v");
    EXPECT_TRUE(list.at(2).isArray());
    EXPECT_TRUE(list.at(2).empty());
    EXPECT_EQ(root.get("inner").get("deep").textOf("x"), "-3");
}

TEST(PlistReader, MissingLookupsGiveEmptyValues) {
    PlistValue root = PlistReader::parse(wrap("<dict><key>a</key><array><string>x</string></array></dict>"));
    EXPECT_EQ(root.textOf("nothing"), "");
    EXPECT_TRUE(root.get("nothing").empty());
    // The list has one element, so index 5 is out of range. The next two lines ask an array for a
    // key and a text for an element; such chains need no checks between the steps.
    EXPECT_EQ(root.get("a").at(5).asText(), "");
    EXPECT_EQ(root.get("a").get("key").asText(), "");
    EXPECT_EQ(root.get("a").at(0).at(0).asText(), "");
}

TEST(PlistReader, RepeatedKeyKeepsTheLastValueAndTextComesInPieces) {
    // Entities split character data into several SAX pieces; the key and value must be whole.
    PlistValue root = PlistReader::parse(
        wrap("<dict><key>a&amp;b</key><string>1</string><key>a&amp;b</key><string>x&lt;y&gt;z</string></dict>"));
    EXPECT_EQ(root.size(), 1u);
    EXPECT_EQ(root.textOf("a&b"), "x<y>z");
}

TEST(PlistReader, BrokenDocumentsGiveAnEmptyDictionaryAndSayWhere) {
    struct Case {
        const char* label;
        std::string text;
        const char* where;  // expected start of the error line
    };
    // The prolog is 142 bytes long, so cutting at 150 ends the "truncated" text inside the <plist>
    // start tag. "no value" expects no line number, as nothing in that text is itself malformed.
    const Case cases[] = {
        {"empty", "", "doc.plist:1:"},
        {"truncated", wrap("<dict><key>a</key><string>1</string>").substr(0, 150), "doc.plist:"},
        {"mismatched tag", wrap("<dict><key>a</key><string>1</integer></dict>"), "doc.plist:3:"},
        {"value without key", wrap("<dict><string>1</string></dict>"), "doc.plist:3:"},
        {"key in array", wrap("<array><key>a</key></array>"), "doc.plist:3:"},
        {"unknown element", wrap("<dict><key>a</key><blob>1</blob></dict>"), "doc.plist:3:"},
        {"two roots", wrap("<dict/><dict/>"), "doc.plist:3:"},
        {"no value", wrap(""), "doc.plist: no value"},
        {"entity bomb", "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                        "<plist><dict><key>k</key><string>&b;</string></dict></plist>",
         "doc.plist:1:"},
        {"too deep", wrap(std::string(300 * 7, ' ').replace(0, 0, [] {
             // Replacing zero characters at position 0 inserts: the 300 openings go before the
             // 2100 blanks, and none of them is closed.
             std::string s;
             for (int i = 0; i < 300; ++i) s += "<array>";
             return s;
         }())),
         "doc.plist:3:"},
    };
    for (const auto& c : cases) {
        std::string error;
        PlistValue root = PlistReader::parse(c.text, &error, "doc.plist");
        EXPECT_TRUE(root.isDict()) << c.label;
        EXPECT_TRUE(root.empty()) << c.label;
        // rfind() with position 0 can match at the start alone, which makes this a prefix test;
        // the wording after the place is left open.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.label << ": " << error;
    }
}

TEST(PlistReader, FilesAreReadFromTheDataFolder) {
    auto& files = engine::FileUtils::instance();
    // The instance outlives this test, so the old root is kept for the last line. The checks in
    // between are EXPECTs, which let a failing run still reach that line.
    const std::string previous = files.getDataRoot();
    files.setDataRoot(KV_TEST_FIXTURES);
    std::string error;
    PlistValue root = PlistReader::readDictionary("plist/sample.plist", &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(root.get("section").at(1).textOf("id"), "2");
    PlistValue missing = PlistReader::readDictionary("plist/absent.plist", &error);
    EXPECT_TRUE(missing.empty());
    // The message names the path as it was passed in, without the data root.
    EXPECT_EQ(error, "plist/absent.plist: cannot read the file");
    // An array is a valid root for parse(), but readDictionary() promises a dictionary and gives
    // an empty one.
    PlistValue arrayRoot = PlistReader::readDictionary("plist/array-root.plist", &error);
    EXPECT_TRUE(arrayRoot.isDict() && arrayRoot.empty());
    files.setDataRoot(previous);
}
