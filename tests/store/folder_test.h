#pragma once

#include "location_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

/** Each test gets a fresh folder under /tmp, with path naming the location.map in it. Afterwards
 *  the folder goes and the real file operations come back, whatever the test put in their place. */
class FolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/halvenna-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder / "location.map";
    }
    void TearDown() override
    {
        fileOps() = FileOps::real();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::filesystem::path path;
};
