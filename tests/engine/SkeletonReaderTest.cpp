/*
 * Feeds skeleton XML to the reader as strings and checks both the data it builds and the errors it
 * reports. The first test follows one document from bones through animations, tracks and keys to
 * sampled poses; the second runs a table of bad documents, each of which must give null, a line
 * number and a telling message. The last test fixes the lower limit: a root element with nothing
 * in it is valid. No files or shared state are involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/SkeletonReader.h"

using namespace engine;

TEST(SkeletonReader, ReadsBonesAnimationsAndKeysWithRestValuesForMissingFields) {
    // The head gives no x or scaleX and its first key gives no values at all, so both kinds of
    // default are exercised. The last key sits at frame 12 of 12, which shows that a key may lie
    // on the end frame itself.
    const char* doc = R"(<?xml version="1.0" encoding="UTF-8"?>
<skeleton>
  <bone name="body" x="1.5" y="40" scaleX="2" z="10" display="body.png"/>
  <bone name="head" parent="body" y="30" rotation="-15" scaleY="0.5" z="-3"/>
  <animation name="WALK" frames="12" loop="1">
    <track bone="head">
      <key frame="0"/>
      <key frame="12" x="4" rotation="15"/>
    </track>
  </animation>
  <animation name="DIE" frames="30"/>
</skeleton>)";
    SaxError error;
    auto s = SkeletonReader::read(doc, &error);
    ASSERT_TRUE(s) << error.describe("doc");

    ASSERT_EQ(s->bones().size(), 2u);
    const auto& body = s->bones()[0];
    EXPECT_EQ(body.name, "body");
    // Parents are stored as indexes into bones(), with -1 for a bone that has none; the head
    // therefore has parent 0.
    EXPECT_EQ(body.parent, -1);
    // A pose is x, y, rotation, scaleX, scaleY. Missing fields rest at 0 for the first three and
    // at 1 for the scales, here rotation 0 and scaleY 1.
    EXPECT_EQ(body.pose, (SkeletonData::Pose{1.5f, 40, 0, 2, 1}));
    EXPECT_EQ(body.zOrder, 10);
    EXPECT_EQ(body.display, "body.png");
    const auto& head = s->bones()[1];
    EXPECT_EQ(head.parent, 0);
    EXPECT_EQ(head.pose, (SkeletonData::Pose{0, 30, -15, 1, 0.5f}));
    EXPECT_EQ(head.zOrder, -3);
    EXPECT_EQ(head.display, "");

    const auto* walk = s->findAnimation("WALK");
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->frames, 12);
    EXPECT_TRUE(walk->loop);
    ASSERT_EQ(walk->tracks.size(), 1u);
    const auto& track = walk->tracks[0];
    EXPECT_EQ(track.bone, 1);
    ASSERT_EQ(track.keys.size(), 2u);
    // A key without values holds the bone at rest; a key gives only what it changes.
    EXPECT_EQ(track.keys[0].pose, head.pose);
    // Only x and rotation come from the key; y 30 and scaleY 0.5 come from the head's own rest
    // pose, not from general defaults.
    EXPECT_EQ(track.keys[1].pose, (SkeletonData::Pose{4, 30, 15, 1, 0.5f}));
    // Linear between keys, held outside them.
    EXPECT_EQ(track.sample(6), (SkeletonData::Pose{2, 30, 0, 1, 0.5f}));
    EXPECT_EQ(track.sample(-1), head.pose);
    EXPECT_EQ(track.sample(20), track.keys[1].pose);

    const auto* die = s->findAnimation("DIE");
    ASSERT_TRUE(die);
    // Without a loop attribute the animation plays once.
    EXPECT_FALSE(die->loop);
    EXPECT_TRUE(die->tracks.empty());
    EXPECT_EQ(s->findAnimation("RUN"), nullptr);
    EXPECT_EQ(s->findBone("head"), 1);
    EXPECT_EQ(s->findBone("tail"), -1);
}

TEST(SkeletonReader, RefusesMalformedFilesAndSaysWhere) {
    struct Case {
        const char* doc;
        int line;
        // Part of the expected message. An empty text is found in any string, so such a case
        // checks just the refusal and the line.
        const char* says;
    };
    // The table marks the limits of the format. Numbers must be finite, within range and free of
    // trailing characters, so "nan", "1e9" and "1 " fail. A parent must be defined before its
    // child, and bones before animations. Key frames must rise strictly, so a repeated 2 fails,
    // and may not pass the animation's length, so 4 of 3 fails.
    const Case cases[] = {
        {"", 1, "no element found"},
        {"<skeleton><bone name=\"a\">", 1, ""},  // not closed
        {"<bones/>", 1, "root element must be <skeleton>"},
        {"<skeleton>\n<bone x=\"1\"/></skeleton>", 2, "needs a name"},
        {"<skeleton>\n<bone name=\"a\"/>\n<bone name=\"a\"/></skeleton>", 3, "defined twice"},
        {"<skeleton>\n<bone name=\"b\" parent=\"a\"/>\n<bone name=\"a\"/></skeleton>", 2,
         "not defined before"},
        {"<skeleton><bone name=\"a\" x=\"abc\"/></skeleton>", 1, "attribute x"},
        {"<skeleton><bone name=\"a\" y=\"nan\"/></skeleton>", 1, "attribute y"},
        {"<skeleton><bone name=\"a\" rotation=\"1e9\"/></skeleton>", 1, "attribute rotation"},
        {"<skeleton><bone name=\"a\" scaleX=\"1 \"/></skeleton>", 1, "attribute scaleX"},
        {"<skeleton><bone name=\"a\" z=\"1.5\"/></skeleton>", 1, "attribute z"},
        {"<skeleton><animation name=\"A\" frames=\"0\"/></skeleton>", 1, "attribute frames"},
        {"<skeleton><animation name=\"A\"/></skeleton>", 1, "attribute frames"},
        {"<skeleton><animation frames=\"3\"/></skeleton>", 1, "needs a name"},
        {"<skeleton><animation name=\"A\" frames=\"3\"/><animation name=\"A\" frames=\"3\"/></skeleton>", 1,
         "defined twice"},
        {"<skeleton><animation name=\"A\" frames=\"3\" loop=\"2\"/></skeleton>", 1, "attribute loop"},
        {"<skeleton><animation name=\"A\" frames=\"3\"/>\n<bone name=\"a\"/></skeleton>", 2,
         "before the animations"},
        {"<skeleton><animation name=\"A\" frames=\"3\"><track bone=\"x\"/></animation></skeleton>", 1,
         "unknown bone"},
        {"<skeleton><bone name=\"a\"/><animation name=\"A\" frames=\"3\"><track bone=\"a\"/><track "
         "bone=\"a\"/>"
         "</animation></skeleton>",
         1, "two tracks"},
        {"<skeleton><bone name=\"a\"/><animation name=\"A\" frames=\"3\">\n<track bone=\"a\">\n<key "
         "frame=\"4\"/>"
         "</track></animation></skeleton>",
         3, "attribute frame"},
        {"<skeleton><bone name=\"a\"/><animation name=\"A\" frames=\"3\"><track bone=\"a\"><key frame=\"2\"/>"
         "<key frame=\"2\"/></track></animation></skeleton>",
         1, "rising frame order"},
        {"<skeleton><animation name=\"A\" frames=\"3\"><key frame=\"1\"/></animation></skeleton>", 1,
         "unexpected <key> inside <animation>"},
        {"<skeleton><bone name=\"a\"><bone name=\"b\"/></bone></skeleton>", 1,
         "unexpected <bone> inside <bone>"},
        {"<skeleton><sprite/></skeleton>", 1, "unexpected <sprite>"},
        {"<!DOCTYPE skeleton [<!ENTITY e \"x\">]><skeleton/>", 1, "entity declarations"},
    };
    for (const auto& c : cases) {
        SaxError error;
        EXPECT_EQ(SkeletonReader::read(c.doc, &error), nullptr) << c.doc;
        EXPECT_EQ(error.line, c.line) << c.doc << " -> " << error.message;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.doc << " -> " << error.message;
    }
}

TEST(SkeletonReader, AnEmptySkeletonIsAFigureWithNothingInIt) {
    // Called without an error object, which is therefore optional.
    auto s = SkeletonReader::read("<skeleton/>");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->bones().empty());
    EXPECT_TRUE(s->animations().empty());
}
