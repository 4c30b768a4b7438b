#pragma once
// Definition tests load a small definition file written by the test and build the registries from
// it; every registry is released again afterwards so the next test starts from nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/DataPool.h"
#include "engine/PlistReader.h"

class DefinitionTest : public ::testing::Test {
protected:
    void TearDown() override { Singleton<DataPool>::instance().releaseGameData(); }
    // Makes body (the XML inside the root <dict>) the definition dictionary, with no registry built.
    static void useDefinitions(const std::string& body) {
        Singleton<DataPool>::instance().releaseGameData();
        std::string error;
        Singleton<DataPool>::instance().definitions = engine::PlistReader::parse(
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>", &error);
        ASSERT_EQ(error, "");
    }
    // A section whose list holds the given record dictionaries (each "<dict>...</dict>").
    static std::string section(const std::string& key, const std::string& list, const std::string& records) {
        return "<key>" + key + "</key><dict><key>" + list + "</key><array>" + records + "</array></dict>";
    }
};
