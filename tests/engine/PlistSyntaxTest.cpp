// The XML a property list may be written in, read by the game's reader and, for every case, by the
// expat-based reference too: both must give the same verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "ExpatPlistReader.h"
#include "engine/PlistReader.h"

using engine::PlistReader;
using engine::PlistValue;

namespace {
const std::string kProlog =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

std::string wrap(const std::string& body) {
    return kProlog + "<plist version=\"1.0\">" + body + "</plist>\n";
}

// The place of the first occurrence of fault in text, as "line:column:" with both counted from 1.
std::string placeOf(const std::string& text, const std::string& fault) {
    // For the text "ab\ncd" and the fault "d" this finds offset 4. One line break lies before it,
    // so the line is 2; the line starts at offset 3, so the column is 4 - 3 + 1 = 2 and the result
    // is "2:2:".
    const std::size_t at = text.find(fault);
    // No error message begins like this, so a mistyped fault makes its case fail and shows up in
    // the comparison instead of passing unnoticed.
    if (at == std::string::npos) return "(fault not in the text)";
    const auto begin = text.begin(), faultAt = text.begin() + static_cast<std::ptrdiff_t>(at);
    // Searches backwards from the fault for a line break. base() turns the reverse iterator into
    // the forward position just after that break, or into the start of the text when the fault is
    // on the first line.
    const auto lineStart = std::find(std::make_reverse_iterator(faultAt), text.rend(), '\n').base();
    const auto line = std::count(begin, faultAt, '\n') + 1;
    // The column counts bytes, not characters: a two-byte UTF-8 character before the fault moves
    // it by two.
    return std::to_string(line) + ":" + std::to_string(faultAt - lineStart + 1) + ":";
}
}  // namespace

// Covers references, CDATA, comments, line ends and attributes inside and around one leaf. The
// whole tree is then compared with the reference's tree, so a difference in the surrounding
// dictionary would show as well.
TEST(PlistSyntax, LeafTextReadsAsXmlDefinesIt) {
    struct Case {
        const char* label;
        std::string value;  // the markup of the value under key "v"
        std::string text;   // what the leaf reads
    };
    // Some cases hinge on detail. Leading zeros in a reference do not count: &#x0000063; is "c"
    // and &#0068; is "D". A CDATA section ends at the first "]]>", so that sequence has to be
    // split over two sections, the first giving "]]" and the second ">". Line ends are normalised
    // before references are expanded, which is why a raw CR becomes LF while &#13; stays a CR. A
    // boolean takes its value from the element name and ignores its content.
    const Case cases[] = {
        {"predefined entities", "<string>&amp;&lt;&gt;&quot;&apos;</string>", "&<>\"'"},
        {"decimal and hex references", "<string>&#65;&#x42;&#x0000063;&#0068;</string>", "ABcD"},
        {"references to UTF-8", "<string>&#xE9;&#8364;&#x1F600;&#x10FFFF;</string>",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
        {"raw UTF-8", "<string>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</string>",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"CDATA keeps markup", "<string><![CDATA[<a> & ]]]]><![CDATA[>]]></string>", "<a> & ]]>"},
        {"comments vanish", "<string>a<!-- x - y -->b<!---->c</string>", "abc"},
        {"line breaks become LF", "<string>a\r\nb\rc\nd\r</string>", "a\nb\nc\nd\n"},
        {"CR in CDATA too", "<string><![CDATA[a\r\nb\r]]></string>", "a\nb\n"},
        {"a referenced CR stays", "<string>a&#13;&#10;b</string>", "a\r\nb"},
        {"lone ]] and >", "<string>a]]b>c]</string>", "a]]b>c]"},
        {"blanks kept inside a leaf", "<string> \t </string>", " \t "},
        {"attributes and blanks in tags", "<string id='1' x = \"a&amp;b&#x41;\" >v</string\n>", "v"},
        {"self-closing", "<string/>", ""},
        {"integer digits as written", "<integer> -07 </integer>", " -07 "},
        {"true", "<true/>", "1"},
        {"false with content", "<false>anything</false>", "0"},
        {"date", "<date>2024-01-01T00:00:00Z</date>", "2024-01-01T00:00:00Z"},
        {"data as written", "<data>\n\tAAEC\n</data>", "\n\tAAEC\n"},
    };
    for (const auto& c : cases) {
        // The line breaks and the tab between the tags are layout inside the dictionary; they must
        // not end up in the value or count as stray text.
        const std::string doc = wrap("<dict>\n\t<key>v</key>" + c.value + "\n</dict>");
        // Must be overwritten with an empty string by a successful parse.
        std::string error = "unset";
        const PlistValue root = PlistReader::parse(doc, &error, "t");
        EXPECT_EQ(error, "") << c.label;
        EXPECT_EQ(root.textOf("v"), c.text) << c.label;
        const std::optional<PlistValue> reference = ExpatPlistReader::parse(doc);
        // An empty optional means that the reference refused the document. Dereferencing it below
        // would be undefined, so the test has to stop here, which also skips the remaining cases.
        ASSERT_TRUE(reference.has_value()) << c.label;
        EXPECT_TRUE(*reference == root) << c.label;
    }
}

// Varies what stands around the value: prolog, byte order mark, DOCTYPE forms, comments, line
// ends, and a root without <plist>. Each document must come down to one entry, "k" with the text
// "v".
TEST(PlistSyntax, DocumentFormsAroundTheValue) {
    struct Case {
        const char* label;
        std::string doc;
    };
    // A blank CDATA section and a reference to a blank count as white space between the entries of
    // a dictionary. The repeated key stores "first" before "v", so the shared check for "v" also
    // proves that the later value wins.
    const Case cases[] = {
        {"no prolog at all", "<plist><dict><key>k</key><string>v</string></dict></plist>"},
        {"byte order mark and declaration",
         "\xEF\xBB\xBF<?xml version='1.0' "
         "standalone='yes'?><plist><dict><key>k</key><string>v</string></dict></plist>"},
        {"declaration with every field",
         "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\" "
         "?>\n<plist><dict><key>k</key><string>v</string>"
         "</dict></plist>"},
        {"DOCTYPE with a system id only",
         "<!DOCTYPE plist SYSTEM 'file.dtd'><plist><dict><key>k</key><string>v</string></dict></plist>"},
        {"DOCTYPE with a name only",
         "<!DOCTYPE plist ><plist><dict><key>k</key><string>v</string></dict></plist>"},
        {"comments and blanks everywhere",
         "<!--a-->\n<!DOCTYPE plist>\n<!--b--><plist>\n<!--c--><dict> <!--d--> <key>k</key>\n<!--e-->"
         "<string>v</string><![CDATA[ \n ]]>&#32;</dict><!--f--></plist>\n<!--g-->\n\n"},
        {"dictionary as the root", "<dict><key>k</key><string>v</string></dict>"},
        {"repeated key", "<dict><key>k</key><string>first</string><key>k</key><string>v</string></dict>"},
        {"CR LF line ends",
         "<?xml version=\"1.0\"?>\r\n<plist>\r\n<dict>\r\n<key>k</key><string>v</string>\r\n"
         "</dict>\r\n</plist>\r\n"},
    };
    for (const auto& c : cases) {
        std::string error = "unset";
        const PlistValue root = PlistReader::parse(c.doc, &error, "t");
        EXPECT_EQ(error, "") << c.label;
        EXPECT_EQ(root.size(), 1u) << c.label;
        EXPECT_EQ(root.textOf("k"), "v") << c.label;
        // Compares the verdict alone; the values the reference read are not looked at here.
        EXPECT_TRUE(ExpatPlistReader::parse(c.doc).has_value()) << c.label;
    }
}

// Each fault string is looked up by placeOf(), so the expected line and column follow the document
// text and need no counting by hand when a case changes.
TEST(PlistSyntax, RefusedDocumentsNameThePlaceOfTheFault) {
    struct Case {
        const char* label;
        std::string doc;
        std::string fault;  // the text the error must point at (its first occurrence)
    };
    // Opens a dictionary and gives its key, so the cases that add a leaf fail on the leaf and not
    // on a missing key.
    const std::string v = "<dict><key>v</key>";
    // A fault string must not occur earlier in its document. That is why some are longer than the
    // fault itself: "x <key>" because the prolog already has an "x", and "-- b" because "<!--"
    // contains the two dashes too. Unclosed constructs are placed at their opening and a broken
    // UTF-8 sequence at its first byte. A key without a value is placed at the </dict> that came
    // instead. 1114112 is 0x110000, one past the last code point. The UTF-16 text has its length
    // given, as its NUL bytes would otherwise end the string.
    const Case cases[] = {
        {"DOCTYPE declarations", "<!DOCTYPE plist [ ]><plist/>", "["},
        {"entity declaration", "<!DOCTYPE plist [<!ENTITY e 'x'>]><plist><string>&e;</string></plist>", "["},
        {"unknown entity", wrap(v + "<string>a&nbsp;b</string></dict>"), "&nbsp;"},
        {"unknown entity in an attribute", wrap("<dict x='&e;'/>"), "&e;"},
        {"entity without its semicolon", wrap(v + "<string>&amp</string></dict>"), "&amp"},
        {"reference to NUL", wrap(v + "<string>&#0;</string></dict>"), "&#0;"},
        {"reference to a surrogate", wrap(v + "<string>&#xD800;</string></dict>"), "&#xD800;"},
        {"reference to U+FFFE", wrap(v + "<string>&#xFFFE;</string></dict>"), "&#xFFFE;"},
        {"reference past U+10FFFF", wrap(v + "<string>&#1114112;</string></dict>"), "&#1114112;"},
        {"upper-case X in a reference", wrap(v + "<string>&#X41;</string></dict>"), "&#X41;"},
        {"reference without digits", wrap(v + "<string>&#x;</string></dict>"), "&#x;"},
        {"overlong UTF-8", wrap(v + "<string>a\xC0\xAF</string></dict>"), "\xC0"},
        {"UTF-8 surrogate", wrap(v + "<string>\xED\xA0\x80</string></dict>"), "\xED"},
        {"UTF-8 cut short", wrap(v + "<string>\xE2\x82</string></dict>"), "\xE2"},
        {"UTF-8 U+FFFF", wrap(v + "<string>\xEF\xBF\xBF</string></dict>"), "\xEF"},
        {"UTF-8 past U+10FFFF", wrap(v + "<string>\xF4\x90\x80\x80</string></dict>"), "\xF4"},
        {"byte that starts nothing", wrap(v + "<string>\xFF</string></dict>"), "\xFF"},
        {"control character", wrap(v + "<string>a\x01</string></dict>"), "\x01"},
        {"]]> in text", wrap(v + "<string>a]]>b</string></dict>"), "]]>"},
        {"-- in a comment", wrap("<!-- a -- b --><dict/>"), "-- b"},
        {"unclosed comment", wrap("<dict/><!-- a"), "<!-- a"},
        {"unclosed CDATA", wrap(v + "<string><![CDATA[a</string></dict>"), "<![CDATA["},
        {"processing instruction", wrap("<?php echo 1?><dict/>"), "<?php"},
        {"declaration not at the start", " <?xml version=\"1.0\"?><plist/>", "<?xml"},
        {"encoding before version", "<?xml encoding=\"UTF-8\" version=\"1.0\"?><plist/>", "encoding"},
        {"standalone maybe", "<?xml version=\"1.0\" standalone=\"maybe\"?><plist/>", "maybe"},
        {"UTF-16 byte order mark", std::string("\xFF\xFE<\0p\0/\0>\0", 10), "\xFF"},
        {"text in a dictionary", wrap("<dict> x <key>a</key><string/></dict>"), "x <key>"},
        {"text beside the root", wrap("<dict/>junk"), "junk"},
        {"element inside a leaf", wrap(v + "<string>a<dict/></string></dict>"), "<dict/></string>"},
        {"key without its value", wrap("<dict><key>a</key></dict>"), "</dict>"},
        {"two values in plist", wrap("<dict/><string/>"), "<string/>"},
        {"mismatched end tag", wrap(v + "<string>1</integer></dict>"), "</integer>"},
        {"duplicate attribute", wrap("<dict a='1' b='2' a='3'/>"), "a='3'"},
        {"attribute without a blank", wrap("<dict a='1'b='2'/>"), "b='2'"},
        {"non-ASCII attribute name", wrap("<dict \xC3\xA9='1'/>"), "\xC3\xA9"},
        {"junk after the document", wrap("<dict/>") + "<plist/>", "<plist/>"},
    };
    for (const auto& c : cases) {
        std::string error;
        const PlistValue root = PlistReader::parse(c.doc, &error, "t");
        // A refusal hands back nothing of what was read before the fault, even where complete
        // entries came first.
        EXPECT_TRUE(root.isDict() && root.empty()) << c.label;
        // The prefix runs through the colon after the column, so column 1 cannot pass for column
        // 12. The message text itself is not compared.
        EXPECT_EQ(error.rfind("t:" + placeOf(c.doc, c.fault), 0), 0u) << c.label << ": " << error;
        // The reference has to refuse as well; where it saw the fault is not compared.
        EXPECT_FALSE(ExpatPlistReader::parse(c.doc).has_value()) << c.label;
    }
}

TEST(PlistSyntax, NestingStopsAtTheDepthLimitWithoutRecursing) {
    // The <plist> element and the leaf count as levels.
    const auto nested = [](int arrays) {
        // Builds a text with one leaf inside the given number of arrays, hence with two levels
        // more than that number.
        std::string s = "<plist>";
        for (int i = 0; i < arrays; ++i) s += "<array>";
        s += "<string>deep</string>";
        for (int i = 0; i < arrays; ++i) s += "</array>";
        return s + "</plist>";
    };
    // <plist>, kMaxDepth - 2 arrays and the <string> make exactly kMaxDepth levels, the last depth
    // accepted. One array more is the first depth refused.
    const int deepest = PlistReader::kMaxDepth - 2;
    std::string error;
    PlistValue root = PlistReader::parse(nested(deepest), &error);
    EXPECT_EQ(error, "");
    const PlistValue* v = &root;
    // Goes down one array a step. The pointer refers into root, so root must not change during the
    // walk. If a level were missing, at(0) would give an empty value and the text check would fail
    // without a crash.
    for (int i = 0; i < deepest; ++i) v = &v->at(0);
    EXPECT_EQ(v->asText(), "deep");
    EXPECT_TRUE(ExpatPlistReader::parse(nested(deepest)).has_value());

    // Replaces the tree that v points into; v must not be used from here on.
    root = PlistReader::parse(nested(deepest + 1), &error);
    EXPECT_TRUE(root.empty());
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    EXPECT_FALSE(ExpatPlistReader::parse(nested(deepest + 1)).has_value());

    // Far past the limit, and cut off there: refused, and no stack exhausted on the way.
    std::string flood = "<plist>";
    // About 2.1 MB of openings without a single end tag. A reader that called itself for each
    // level, or read on to the end before it judged, would show it here.
    for (int i = 0; i < 300'000; ++i) flood += "<array>";
    root = PlistReader::parse(flood, &error);
    EXPECT_TRUE(root.empty());
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

// Takes the property lists of the source tree as test data, so a newly added one is covered
// without a change here.
TEST(PlistSyntax, ShippedFilesReadAlikeByBothReaders) {
    int files = 0;
    for (const char* folder : {"/data", "/tests/fixtures", "/tests/fuzz/corpus/plist"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(KV_SOURCE_DIR) + folder)) {
            // The files with this extension must all parse without error. A deliberately broken
            // sample in these folders needs another extension.
            if (entry.path().extension() != ".plist") continue;
            const std::string path = entry.path().string();
            // Binary mode keeps CR LF pairs as they are in the file, so that both readers
            // normalise the same bytes.
            std::ifstream in(path, std::ios::binary);
            // The extra parentheses round the first iterator keep this from being read as a
            // function declaration.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string error;
            const PlistValue ours = PlistReader::parse(text, &error, path);
            EXPECT_EQ(error, "") << path;
            const std::optional<PlistValue> reference = ExpatPlistReader::parse(text);
            ASSERT_TRUE(reference.has_value()) << path;
            EXPECT_TRUE(ours == *reference) << path;
            ++files;
        }
    }
    // Guards against an empty pass: with the samples moved or renamed, the loops would check
    // nothing and still succeed.
    EXPECT_GT(files, 5);
}
