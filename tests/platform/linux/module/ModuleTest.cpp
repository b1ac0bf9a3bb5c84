// GetModuleHandleA and GetModuleFileNameA: the program's token, the names that mean the
// program, and the file name with its truncation rules.
#include "ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The test program's path, as the build put it there, with any links resolved.
std::string ProgramPath() {
    char resolved[PATH_MAX];
    if (realpath(QUIBEL_TEST_PROGRAM, resolved) == nullptr)
        return QUIBEL_TEST_PROGRAM;
    return resolved;
}

std::string FileNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

std::string Capitals(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

TEST(GetModuleHandle, NullGivesTheSameTokenEachTime) {
    HMODULE hModule = GetModuleHandleA(nullptr);
    ASSERT_NE(hModule, nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), hModule) << "a second call";
}

// Without an extension the system means ".dll"; a trailing point means no extension.
struct NameCase {
    const char* name;
    std::string argument;
    bool bIsProgram;
};

TEST(GetModuleHandle, NamesMeanTheProgramOnlyAsTheSystemComparesThem) {
    const std::string path = ProgramPath();
    const std::string file = FileNameOf(path);
    const NameCase cases[] = {
        {"file name and a point", file + ".", true},
        {"file name in capitals and a point", Capitals(file) + ".", true},
        {"path and a point", path + ".", true},
        {"file name alone, which means .dll", file, false},
        {"file name and .exe", file + ".exe", false},
        {"file name and .dll", file + ".dll", false},
        {"another module", "kernel32.dll", false},
        {"another folder", "/nowhere/" + file + ".", false},
        {"empty", "", false},
    };
    for (const NameCase& c : cases) {
        HMODULE hModule = GetModuleHandleA(c.argument.c_str());
        HMODULE hExpected = c.bIsProgram ? GetModuleHandleA(nullptr) : nullptr;
        EXPECT_EQ(hModule, hExpected) << c.name << ": \"" << c.argument << "\"";
    }
}

TEST(GetModuleFileName, GivesTheProgramsPathAndItsLength) {
    const std::string path = ProgramPath();
    const restest::ModuleKind kinds[] = {restest::ModuleKind::Null, restest::ModuleKind::Program};
    for (restest::ModuleKind kind : kinds) {
        char buffer[PATH_MAX];
        DWORD nLength = GetModuleFileNameA(restest::ModuleOf(kind), buffer, sizeof buffer);
        EXPECT_EQ(nLength, path.size()) << restest::NameOf(kind);
        EXPECT_EQ(std::string(buffer), path) << restest::NameOf(kind);
    }
}

// A path that does not fit is cut to the size less one and the null, and the call gives
// the size; the bytes after the buffer are left alone.
struct SizeCase {
    const char* name;
    DWORD nSize;
    DWORD nExpected;
    size_t nCopied;
};

TEST(GetModuleFileName, CutsThePathToTheBuffer) {
    const std::string path = ProgramPath();
    const DWORD nLength = static_cast<DWORD>(path.size());
    const SizeCase cases[] = {
        {"room for the null alone", 1, 1, 0},
        {"room for 3 characters", 4, 4, 3},
        {"one too few for the null", nLength, nLength, nLength - 1},
        {"just room", nLength + 1, nLength, nLength},
    };
    for (const SizeCase& c : cases) {
        std::string buffer(nLength + 8, 'x');
        DWORD nResult = GetModuleFileNameA(nullptr, &buffer[0], c.nSize);
        EXPECT_EQ(nResult, c.nExpected) << c.name << ": size " << c.nSize;
        EXPECT_EQ(std::string(buffer.c_str()), path.substr(0, c.nCopied))
            << c.name << ": size " << c.nSize;
        EXPECT_EQ(buffer[c.nSize], 'x') << c.name << ": written past the buffer's end";
    }
}

TEST(GetModuleFileName, NoRoomOrAnotherModuleGivesZero) {
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 0), 0u) << "size 0";
    EXPECT_STREQ(buffer, "xxxxxxx") << "size 0: the buffer was written";
    EXPECT_EQ(
        GetModuleFileNameA(restest::ModuleOf(restest::ModuleKind::Foreign), buffer, sizeof buffer),
        0u)
        << "another module";
    EXPECT_STREQ(buffer, "xxxxxxx") << "another module: the buffer was written";
}

} // namespace
