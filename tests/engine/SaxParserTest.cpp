/*
 * Runs SaxParser over documents and checks what it reports to its delegate and where it stops.
 * SaxEventLog records the events and joins adjacent pieces of text, so the comparisons do not
 * depend on how a reader cuts character data. An expat-based reader serves as the reference:
 * errors must match it in message, line and column, and the XML files in the data folder must give
 * the same events. The cases in which the parser is deliberately stricter than expat have a test
 * of their own, without that comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExpatSaxReader.h"
#include "SaxEventLog.h"
#include "engine/SaxParser.h"

using namespace engine;
using Event = SaxEventLog::Event;

namespace {

// Gives up at the first element named "stop".
class StopAtStop : public SaxEventLog {
public:
    void startElement(const std::string& name, const SaxAttributes& attributes) override {
        // Logs first and gives up afterwards, so the element that ended the parse is the last
        // event in the log.
        SaxEventLog::startElement(name, attributes);
        if (name == "stop") abort("no stops here");
    }
};

}  // namespace

TEST(SaxParser, ReadsElementsAttributesAndTextOfAServerAnswer) {
    // Mixes the forms on purpose: a byte order mark, both kinds of line end, both kinds of quote,
    // and instructions before, inside and after the root. The text of <string> is broken up by a
    // comment and a CDATA section, yet must come out as one piece; the &amp; inside CDATA stays as
    // written.
    const std::string doc =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<?stylesheet href=\"x\"?><!-- before -->\n"
        "<plist version=\"1.0\" note='a&amp;b&#x41;&#66;\tc\r\nd'>\n"
        "<dict><key>a&lt;b</key><string>x<!-- gone "
        "--><![CDATA[<y>&amp;]]>z\xE6\x88\x98</string><true/></dict>"
        "one\r\ntwo\rthree<?skipped here?></plist>\n"
        "<!-- after --><?and here?>\n";
    SaxEventLog log;
    SaxError error;
    // The log is meaningful only after a successful parse, so a failure ends the test with the
    // place of the error.
    ASSERT_TRUE(SaxParser::parse(doc, log, &error)) << error.describe("doc");

    // Tabs and line ends in an attribute read as blanks, in text a line end reads as LF; references
    // and CDATA give their characters; comments and instructions give nothing.
    const std::vector<Event> expected = {
        {'S', "plist", {{"version", "1.0"}, {"note", "a&bAB c d"}}, {}},
        {'T', {}, {}, "\n"},
        {'S', "dict", {}, {}},
        {'S', "key", {}, {}},
        {'T', {}, {}, "a<b"},
        {'E', "key", {}, {}},
        {'S', "string", {}, {}},
        {'T', {}, {}, "x<y>&amp;z\xE6\x88\x98"},
        {'E', "string", {}, {}},
        {'S', "true", {}, {}},
        {'E', "true", {}, {}},
        {'E', "dict", {}, {}},
        {'T', {}, {}, "one\ntwo\nthree"},
        {'E', "plist", {}, {}},
    };
    EXPECT_EQ(log.events, expected) << log.describe();
}

TEST(SaxParser, RefusesMalformedDocumentsAtTheirPlaceAsExpatDoes) {
    struct Case {
        std::string doc;
        int line;
        int column;
        const char* says;
    };
    // The column is where expat puts the error, which need not be the start of the token. In "
    // <b></a>" the end tag starts at column 6, but its name, the part that does not match, is at
    // 8. For "]]>" it is the ">", and for "--" in a comment it is the character after the dashes.
    // A tag cut short is placed at its "<", but an unclosed CDATA section just past the end of the
    // text. In the last case column 29 is the closing quote of the empty encoding; the version is
    // not what gets refused.
    const Case cases[] = {
        {"", 1, 1, "no element found"},
        {"<a>\n  <b></a>", 2, 8, "mismatched tag"},
        {"<a>\n<b>", 2, 4, "no element found"},
        {"<a>\n<b", 2, 1, "unclosed token"},
        {std::string("<a>x\0y</a>", 10), 1, 5, "not well-formed (invalid token)"},
        {"<a>\xC3\x28</a>", 1, 4, "not well-formed (invalid token)"},
        {"<a>\xED\xA0\x80</a>", 1, 4, "not well-formed (invalid token)"},
        {"<a>\xC3", 1, 4, "partial character"},
        {"<a/>\n<b/>", 2, 1, "junk after document element"},
        {"<a>\n<?xml version=\"1.0\"?></a>", 2, 1, "XML or text declaration not at start of entity"},
        {"<a x=\"1\" x=\"2\"/>", 1, 10, "duplicate attribute"},
        {"<a>&e;</a>", 1, 4, "undefined entity"},
        {"<a>&#0;</a>", 1, 4, "reference to invalid character number"},
        {"<a>]]></a>", 1, 6, "not well-formed (invalid token)"},
        {"<a b=\"<\"/>", 1, 7, "not well-formed (invalid token)"},
        {"<a><!-- x -- y --></a>", 1, 13, "not well-formed (invalid token)"},
        {"<a><![CDATA[x</a>", 1, 18, "unclosed CDATA section"},
        {"<?xml version=\"2\" encoding=\"\"?><a/>", 1, 29, "XML declaration not well-formed"},
    };
    for (const auto& c : cases) {
        SaxEventLog log;
        SaxError error;
        EXPECT_FALSE(SaxParser::parse(c.doc, log, &error)) << c.doc;
        EXPECT_EQ(error.message, c.says) << c.doc;
        EXPECT_EQ(error.line, c.line) << c.doc << " -> " << error.message;
        EXPECT_EQ(error.column, c.column) << c.doc << " -> " << error.message;

        // A separate error object, so that a reference which left it unfilled could not pass on
        // the parser's own values.
        SaxError expat;
        EXPECT_FALSE(ExpatSaxReader::read(c.doc, {}, &expat)) << c.doc;
        EXPECT_EQ(expat.message, error.message) << c.doc;
        EXPECT_EQ(expat.line, error.line) << c.doc;
        EXPECT_EQ(expat.column, error.column) << c.doc;
    }
}

TEST(SaxParser, RefusesDeclarationsUnknownEntitiesAndNamesBeyondAscii) {
    struct Case {
        std::string doc;
        const char* says;
    };
    // These go beyond what makes a document well-formed: declarations inside a DOCTYPE are refused
    // even if nothing uses them, and so are non-ASCII names of elements, attributes and
    // instructions. The last text is given with its length because of its NUL bytes.
    const Case cases[] = {
        {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "entity declarations are not accepted"},
        {"<!DOCTYPE a [<!ELEMENT a ANY>]><a/>", "DOCTYPE declarations are not accepted"},
        // With an external DTD named, expat would skip the unknown entity without a word.
        {"<!DOCTYPE a SYSTEM \"a.dtd\"><a>&e;</a>", "undefined entity"},
        {"<!DOCTYPE a SYSTEM \"a.dtd\"><a b=\"&e;\"/>", "undefined entity"},
        {"<caf\xC3\xA9/>", "names other than plain ASCII are not accepted"},
        {"<a caf\xC3\xA9=\"1\"/>", "names other than plain ASCII are not accepted"},
        {"<a><?caf\xC3\xA9?></a>", "names other than plain ASCII are not accepted"},
        // expat would read this as UTF-16.
        {std::string("<\0a\0/\0>\0", 8), "not well-formed (invalid token)"},
    };
    for (const auto& c : cases) {
        SaxEventLog log;
        SaxError error;
        EXPECT_FALSE(SaxParser::parse(c.doc, log, &error)) << c.doc;
        EXPECT_EQ(error.message, c.says) << c.doc;
        EXPECT_EQ(error.line, 1) << c.doc;
    }
}

TEST(SaxParser, HoldsTheSizeAndDepthLimits) {
    SaxLimits limits;
    limits.maxDepth = 2;
    SaxEventLog atLimit;
    // <a> is level 1 and each <b> level 2. The two <b> elements stand side by side, so a parser
    // that failed to count down at an end tag, or at a self-closing one, would refuse the second.
    EXPECT_TRUE(SaxParser::parse("<a><b/><b></b></a>", atLimit, nullptr, limits));

    SaxEventLog deeper;
    SaxError error;
    EXPECT_FALSE(SaxParser::parse("<a>\n<b><c/></b></a>", deeper, &error, limits));
    EXPECT_EQ(error.message, "document nested too deeply");
    EXPECT_EQ(error.line, 2);
    // The limit has to be tested before the delegate hears of the element: events up to <b> may be
    // there, <c> may not.
    for (const Event& e : deeper.events) EXPECT_NE(e.name, "c");

    // Resets the depth limit as well, so that the size is the one thing under test.
    limits = {};
    limits.maxBytes = 10;
    SaxEventLog large;
    // The text has exactly 12 bytes, which shows that a document of the limit's own size still
    // passes. The 0 beside it must not refuse the single level of <a>.
    EXPECT_TRUE(SaxParser::parse("<a>67890</a>" + std::string(), large, nullptr, SaxLimits{12, 0}));
    // Ten bytes of markup and a line break make 11, one more than allowed; trailing blanks count
    // too.
    EXPECT_FALSE(SaxParser::parse("<a>678</a>\n", large, &error, limits));
    EXPECT_EQ(error.message, "document too large");
    // The size is judged for the document as a whole, so there is no place to name and the line
    // stays 0.
    EXPECT_EQ(error.line, 0);
}

TEST(SaxParser, ADelegateThatGivesUpEndsTheParseAtItsPlace) {
    StopAtStop log;
    SaxError error;
    EXPECT_FALSE(SaxParser::parse("<a>\n<b/>\n<stop/>\n<c/></a>", log, &error));
    EXPECT_EQ(error.message, "no stops here");
    // The delegate supplies just the message. The parser adds the place, here the third line,
    // where <stop/> stands.
    EXPECT_EQ(error.line, 3);
    // back() on an empty vector is undefined, so the test must end here if nothing was logged.
    ASSERT_FALSE(log.events.empty());
    // Neither the end of <stop/> nor the <c/> after it may be reported once the delegate has given
    // up.
    EXPECT_EQ(log.events.back(), (Event{'S', "stop", {}, {}})) << log.describe();
}

TEST(SaxParser, ReadsEveryShippedXmlFileAsExpatDoes) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(KV_SOURCE_DIR) + "/data")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".xml" && ext != ".plist") continue;
        // Read as binary, so the parser sees the line ends that are in the file.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SaxEventLog ours;
        SaxError error;
        ASSERT_TRUE(SaxParser::parse(text.str(), ours, &error)) << error.describe(entry.path().string());
        const auto reference = ExpatSaxReader::read(text.str());
        // The events are read through this result on the next line, so a refusal by the reference
        // has to end the test.
        ASSERT_TRUE(reference) << entry.path();
        EXPECT_EQ(ours.events, reference->events) << entry.path();
        ++files;
    }
    // Fails if the folder no longer holds a matching file, in which case the loop would have
    // checked nothing.
    EXPECT_GT(files, 0);
}
