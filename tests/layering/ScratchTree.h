// A small source tree of a test's own in the temporary folder, removed
// again after the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace layering {

class ScratchTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
        root_ = std::filesystem::temp_directory_path() /
                ("vq_layers_" + std::to_string(unit.random_seed()) + "_" + unit.current_test_suite()->name() + "_" +
                 unit.current_test_info()->name());
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }

    std::filesystem::path root_;
};

}  // namespace layering
