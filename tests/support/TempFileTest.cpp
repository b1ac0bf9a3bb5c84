// Temporary files: their bytes, rewrites, lengths, names of their own, and deletion.
#include "TempFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using testsupport::TempFile;
using testsupport::TempFolderPath;

namespace {

namespace fs = std::filesystem;

std::vector<BYTE> ReadBack(const std::string& strPath) {
    std::ifstream file(strPath, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>());
}

TEST(TempFile, HoldsTheBytesAndTakesNewOnes) {
    std::vector<BYTE> first = {'B', 'M', 0, 0xFF, 13, 10, 26, 0};
    TempFile file(first);
    EXPECT_EQ(ReadBack(file.Path()), first);
    std::vector<BYTE> second = {1, 2, 3};
    ASSERT_TRUE(file.Write(second));
    EXPECT_EQ(ReadBack(file.Path()), second) << "a shorter rewrite leaves nothing of the first";
    ASSERT_TRUE(file.Write({}));
    EXPECT_EQ(fs::file_size(file.Path()), 0u);
}

TEST(TempFile, ResizeSetsTheLengthWithZeros) {
    TempFile file(std::vector<BYTE>{9, 9});
    ASSERT_TRUE(file.Resize(5));
    EXPECT_EQ(ReadBack(file.Path()), (std::vector<BYTE>{9, 9, 0, 0, 0}));
}

TEST(TempFile, EachFileHasANameOfItsOwnInTheTemporaryFolder) {
    TempFile one;
    TempFile two;
    EXPECT_NE(one.Path(), two.Path());
    EXPECT_TRUE(fs::exists(one.Path())) << one.Path();
    EXPECT_EQ(fs::path(one.Path()).parent_path(), fs::path(TempFolderPath("x")).parent_path());
    EXPECT_TRUE(fs::is_directory(TempFolderPath(""))) << TempFolderPath("");
}

TEST(TempFile, RemoveAndTheDestructorDelete) {
    std::string strPath;
    {
        TempFile file;
        strPath = file.Path();
        ASSERT_TRUE(fs::exists(strPath));
    }
    EXPECT_FALSE(fs::exists(strPath)) << "the destructor left " << strPath;
    TempFile file;
    EXPECT_TRUE(file.Remove());
    EXPECT_FALSE(fs::exists(file.Path()));
    EXPECT_FALSE(file.Remove()) << "a second removal finds no file";
}

} // namespace
