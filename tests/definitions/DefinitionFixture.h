#pragma once
// Definition tests load a small definition file written by the test and build the registries from
// it; every registry is released again afterwards so the next test starts from nothing.
#include <gtest/gtest.h>

#include <string>

#include "../support/DefinitionRecords.h"
#include "app/DataPool.h"
#include "engine/PlistReader.h"

class DefinitionTest : public ::testing::Test {
protected:
    void TearDown() override { Singleton<DataPool>::instance().releaseGameData(); }
    // Makes body (the XML inside the root <dict>) the definition dictionary, with no registry built.
    static void useDefinitions(const std::string& body) {
        Singleton<DataPool>::instance().releaseGameData();
        std::string error;
        Singleton<DataPool>::instance().definitions =
            engine::PlistReader::parse(records::document(body), &error);
        ASSERT_EQ(error, "");
    }
};
