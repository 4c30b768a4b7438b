// The pieces the scripts stand on: form bodies, answer writing, tagged texts, the starter kit.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../support/TrainingKit.h"
#include "engine/PlistReader.h"
#include "server/EquipmentCatalog.h"
#include "server/FormBody.h"
#include "server/PlistWriter.h"
#include "server/PostgresConnection.h"
#include "server/StarterKit.h"
#include "server/TaggedText.h"

using namespace server;

// Checks the building blocks of the scripts directly, with no server or database running. Form
// bodies are decoded, plist answers are written and read back, and tagged texts are cut into
// fields. The starter kit test then relies on the tagged format and on an equipment catalog loaded
// from the project's data. Much of the weight lies on input that must be refused or altered, so
// the tables pair each odd text with its exact outcome.
TEST(FormBodyTest, ReadsEscapedValuesAndRefusesBrokenBodies) {
    // The body is cut at & and = before escapes are decoded, so %26 and %3D stay inside the value.
    // Of two equal names the last wins, an empty piece between two & is skipped, and a name
    // without = has an empty value.
    std::optional<FormBody> f = FormBody::parse("nick_name=A%26B%3Dc+d&code=&x=1&x=2&&empty");
    ASSERT_TRUE(f);
    EXPECT_EQ(*f->text("nick_name"), "A&B=c d");
    EXPECT_EQ(*f->text("code"), "");
    EXPECT_EQ(*f->text("x"), "2");
    EXPECT_EQ(*f->text("empty"), "");
    // A null pointer tells a missing field from one sent empty.
    EXPECT_EQ(f->text("missing"), nullptr);

    // Escapes cut short, a digit that is not hexadecimal, an empty name and a broken escape inside
    // a name each refuse the whole body.
    for (const char* bad : {"a=%", "a=%4", "a=%4g", "=1", "%zz=1"}) EXPECT_FALSE(FormBody::parse(bad)) << bad;
    std::string many;
    // Forty well-formed fields are refused for their number alone.
    for (int i = 0; i < 40; ++i) many += "f" + std::to_string(i) + "=1&";
    EXPECT_FALSE(FormBody::parse(many));

    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // The whole text must be a 32-bit integer. 2147483648 is one past the maximum and gives no
    // value, as do blanks, a plus sign and trailing letters.
    const Case numbers[] = {{"0", 0},
                            {"-1", -1},
                            {"2147483647", 2147483647},
                            {"2147483648", {}},
                            {"-2147483648", INT32_MIN},
                            {"12x", {}},
                            {"", {}},
                            {"-", {}},
                            {" 1", {}},
                            {"+1", {}}};
    for (const Case& c : numbers) EXPECT_EQ(FormBody::parseInteger(c.text), c.value) << c.text;
}

TEST(PlistWriterTest, AnyTextComesBackWhole_OrWithReplacementsWhereXmlCannotCarryIt) {
    engine::PlistValue d = engine::PlistValue::dict();
    // An XML reader turns a raw CR LF into LF, so the \r comes back only if the writer escapes it.
    d.set("plain", engine::PlistValue::text("a & b <c> \"d\" 'e'\r\nf\tg 中文"));
    // Holds a control character, a byte that is not UTF-8 and U+FFFF, none of which XML can carry.
    // Each comes back as one U+FFFD.
    d.set("bad", engine::PlistValue::text(std::string("x\x01y\xffz\xef\xbf\xbf", 8)));
    d.set("k<&>", engine::PlistValue::text(""));
    engine::PlistValue list = engine::PlistValue::array();
    list.append(engine::PlistValue::text("1"));
    d.set("list", list);
    std::string error;
    engine::PlistValue back = engine::PlistReader::parse(PlistWriter::write(d), &error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(back.textOf("plain"), "a & b <c> \"d\" 'e'\r\nf\tg 中文");
    EXPECT_EQ(back.textOf("bad"), "x\xEF\xBF\xBDy\xEF\xBF\xBDz\xEF\xBF\xBD");
    EXPECT_TRUE(back.contains("k<&>"));
    EXPECT_EQ(back.get("list").at(0).asText(), "1");
}

TEST(TaggedTextTest, CutsAsTheGameReadsAndKeepsNamesReadable) {
    struct Case {
        const char* text;
        const char* tag;
        std::vector<std::string> fields;
    };
    // After a cut, further characters that occur in the tag are dropped too: two tags in a row
    // leave no empty field, and "Army2" after [A] loses its A. An empty field in front of the
    // first tag stays.
    const Case cases[] = {
        {"5[U]3[U]", "[U]", {"5", "3"}},
        {"5[U][U]3", "[U]", {"5", "3"}},
        {"[S]7", "[S]", {"", "7"}},
        {"", "#", {""}},
        {"1[A]0[A]Army2[A]0", "[A]", {"1", "0", "rmy2", "0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(TaggedText::split(c.text, c.tag), c.fields) << c.text;
    // Unlike FormBody::parseInteger, this takes the leading digits, gives 0 when there are none
    // and clamps on overflow.
    EXPECT_EQ(TaggedText::toInt("12x"), 12);
    EXPECT_EQ(TaggedText::toInt("x"), 0);
    EXPECT_EQ(TaggedText::toInt("-3"), -3);
    EXPECT_EQ(TaggedText::toInt("99999999999"), INT32_MAX);
    // Each character that occurs in the tag is removed, not just the whole tag, so the U of "Ulan"
    // goes as well.
    EXPECT_EQ(TaggedText::safeName("Ulan[U]x", "[U]"), "lanx");
    EXPECT_EQ(TaggedText::safeName("[U]", "[U]"), "");
}

class StarterKitTest : public ::testing::Test {
protected:
    // A missing or unreadable file leaves too few entries, and the fatal check here keeps the test
    // body from running.
    void SetUp() override {
        std::ifstream in(std::string(KV_SOURCE_DIR) + "/data/config/PrepareData.plist", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        catalog.load(engine::PlistReader::parse(s.str()));
        ASSERT_GT(catalog.size(), 200u);
    }
    EquipmentCatalog catalog;
};

TEST_F(StarterKitTest, TheDefaultsLoadAndBrokenKitsAreRefusedWithAReason) {
    StarterKit kit;
    std::string error;
    ASSERT_TRUE(kit.load(support::trainingCollection(), support::trainingArmy(), catalog, &error)) << error;
    EXPECT_EQ(kit.collection().at(1001), 12);
    ASSERT_EQ(kit.army().units.size(), 3u);
    EXPECT_EQ(kit.army().units[0].available, 1);   // one rider of two placed
    EXPECT_EQ(kit.army().squads[0].cells[9], -1);  // a covered cell is no anchor

    const std::string army = support::trainingArmy();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string a = army;
        a.replace(a.find(from), from.size(), to);
        return a;
    };
    struct Case {
        std::string collection, army, reason;
    };
    const Case cases[] = {
        {"1[C]12[M]1001", army, "too few"},
        {"2[C]12[M]1001", army, "count"},
        {"1[C]5[M]777777", army, "unknown equipment"},
        {support::trainingCollection(), replaced("2[M]5221", "2[M]2042"), "slot"},
        {support::trainingCollection(), replaced("-2[S]-1[S]-1[S]1[S]", "-2[S]-1[S]-1[S]3[S]"), "overlap"},
        {support::trainingCollection(), replaced("1[A]308[A]Training Army[A]3", "1[A]0[A]T[A]4"), "count"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(kit.load(c.collection, c.army, catalog, &why)) << c.reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(PostgresConnectionTest, SpeaksTheScriptsSqlInPostgresWords) {
    struct Case {
        const char* sqlite;
        const char* postgres;
    };
    const Case statements[] = {
        {"SELECT a FROM t WHERE b = ?1 AND c = ?12", "SELECT a FROM t WHERE b = $1 AND c = $12"},
        {"SELECT '?1', \"?x\" FROM t WHERE d = ?2", "SELECT '?1', \"?x\" FROM t WHERE d = $2"},
        {"SELECT 'it''s ?' || ?1", "SELECT 'it''s ?' || $1"},
        {"BEGIN IMMEDIATE", "BEGIN ISOLATION LEVEL REPEATABLE READ"},
        {"COMMIT", "COMMIT"},
    };
    for (const Case& c : statements)
        EXPECT_EQ(PostgresConnection::translate(c.sqlite), c.postgres) << c.sqlite;

    EXPECT_EQ(PostgresConnection::translateSchema(
                  "CREATE TABLE t (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n    n INTEGER NOT NULL,\n"
                  "    d BLOB, INTEGERS TEXT\n);"),
              "CREATE TABLE t (\n    id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,\n    n BIGINT "
              "NOT NULL,\n"
              "    d BYTEA, INTEGERS TEXT\n);");
    EXPECT_TRUE(PostgresConnection::isAddress("postgresql://host/db"));
    EXPECT_TRUE(PostgresConnection::isAddress("postgres:///db?host=/run"));
    EXPECT_FALSE(PostgresConnection::isAddress("kv-server.db"));
    EXPECT_FALSE(PostgresConnection::isAddress("./postgresql://x"));
}
