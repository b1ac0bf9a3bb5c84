// The native per-user settings store through the registry's calls, as the profile of the
// application object uses them: HKEY_CURRENT_USER\<path>, created by reads and writes,
// a REG_DWORD read back whole, anything else read back with its own type.
#include "SettingsFolder.h"

#include "Win32Registry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using testsupport::FolderListing;
using testsupport::ReadWholeFile;
using testsupport::SetEnvironment;
using testsupport::SettingsFolder;
using testsupport::WriteWholeFile;

const char kSettingsPath[] = "Software\\Corvane\\Quibel Configuration Screen Saver\\Settings";
const char kSpeed[] = "Speed";

// A key opened by RegCreateKeyExA, closed with the object.
class CreatedKey {
public:
    explicit CreatedKey(const char* path = kSettingsPath) {
        m_status = RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                   nullptr, &m_hKey, &m_nDisposition);
    }
    ~CreatedKey() {
        if (m_hKey != nullptr) {
            EXPECT_EQ(RegCloseKey(m_hKey), ERROR_SUCCESS) << "RegCloseKey";
        }
    }
    CreatedKey(const CreatedKey&) = delete;
    CreatedKey& operator=(const CreatedKey&) = delete;

    LONG Status() const { return m_status; }
    DWORD Disposition() const { return m_nDisposition; }
    HKEY Handle() const { return m_hKey; }

private:
    HKEY m_hKey = nullptr;
    LONG m_status = ERROR_INVALID_HANDLE;
    DWORD m_nDisposition = 0;
};

struct Queried {
    LONG status;
    DWORD nType;
    std::vector<BYTE> data;
};

// The size first, then the bytes, as a caller that does not know the size does.
Queried Query(HKEY hKey, const char* name) {
    Queried result{ERROR_SUCCESS, REG_NONE, {}};
    DWORD nSize = 0;
    result.status = RegQueryValueExA(hKey, name, nullptr, &result.nType, nullptr, &nSize);
    if (result.status != ERROR_SUCCESS)
        return result;
    result.data.resize(nSize);
    result.status =
        RegQueryValueExA(hKey, name, nullptr, &result.nType, result.data.data(), &nSize);
    result.data.resize(nSize);
    return result;
}

LONG SetValue(HKEY hKey, const char* name, DWORD nType, const std::vector<BYTE>& data) {
    return RegSetValueExA(hKey, name, 0, nType, data.data(), static_cast<DWORD>(data.size()));
}

std::vector<BYTE> DwordBytes(DWORD value) {
    return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
            static_cast<BYTE>(value >> 24)};
}

bool KeyOpens(const char* path) {
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

class SettingsStore : public testing::Test {
protected:
    SettingsFolder m_folder;
};

TEST_F(SettingsStore, DwordsRoundTripWhole) {
    const DWORD values[] = {15, 0, 1, 101, 0x7FFFFFFF, 0xFFFFFFFF};
    CreatedKey key;
    ASSERT_EQ(key.Status(), ERROR_SUCCESS) << "RegCreateKeyExA";
    for (DWORD value : values) {
        ASSERT_EQ(SetValue(key.Handle(), kSpeed, REG_DWORD, DwordBytes(value)), ERROR_SUCCESS)
            << "RegSetValueExA of " << value;
        Queried read = Query(key.Handle(), kSpeed);
        EXPECT_EQ(read.status, ERROR_SUCCESS) << "query after storing " << value;
        EXPECT_EQ(read.nType, REG_DWORD) << "type after storing " << value;
        EXPECT_EQ(read.data, DwordBytes(value)) << "bytes after storing " << value;
    }
    EXPECT_EQ(Query(key.Handle(), "SPEED").data, DwordBytes(0xFFFFFFFF))
        << "value names compare without regard to case";
}

TEST_F(SettingsStore, FileIsTextWithOneSectionPerKey) {
    CreatedKey key;
    ASSERT_EQ(SetValue(key.Handle(), kSpeed, REG_DWORD, DwordBytes(15)), ERROR_SUCCESS);
    std::optional<std::string> text = ReadWholeFile(m_folder.File());
    ASSERT_TRUE(text.has_value()) << "no file at " << m_folder.File();
    std::string expected = std::string("\n[") + kSettingsPath + "]\nSpeed=dword:0000000f\n";
    EXPECT_NE(text->find(expected), std::string::npos) << "file:\n" << *text;

    // Edited by hand, in another case and with a comment: still read.
    WriteWholeFile(m_folder.File(), "; mine\r\n[software\\corvane\\quibel configuration screen "
                                    "saver\\settings]\r\nspeed=dword:0000002A\r\n");
    EXPECT_EQ(Query(key.Handle(), kSpeed).data, DwordBytes(42)) << "a file edited by hand";
}

TEST_F(SettingsStore, MissingFileOrValueIsNotFound) {
    CreatedKey key;
    ASSERT_EQ(key.Status(), ERROR_SUCCESS) << "RegCreateKeyExA with no file";
    DWORD value = 0;
    DWORD nSize = sizeof value;
    EXPECT_EQ(RegQueryValueExA(key.Handle(), kSpeed, nullptr, nullptr,
                               reinterpret_cast<BYTE*>(&value), &nSize),
              ERROR_FILE_NOT_FOUND)
        << "no file";
    EXPECT_FALSE(ReadWholeFile(m_folder.File()).has_value()) << "a read wrote the file";

    ASSERT_EQ(SetValue(key.Handle(), "Other", REG_DWORD, DwordBytes(7)), ERROR_SUCCESS);
    EXPECT_EQ(Query(key.Handle(), kSpeed).status, ERROR_FILE_NOT_FOUND) << "another value only";
    CreatedKey sibling("Software\\Corvane\\Quibel Configuration Screen Saver\\Other");
    EXPECT_EQ(Query(sibling.Handle(), "Other").status, ERROR_FILE_NOT_FOUND)
        << "the same name under another key";
}

TEST_F(SettingsStore, ReadCreatesTheKeysWithoutWriting) {
    const char* parent = "Software\\Corvane";
    ASSERT_FALSE(KeyOpens(kSettingsPath)) << "the key exists before anything created it";
    {
        CreatedKey key;
        ASSERT_EQ(key.Status(), ERROR_SUCCESS);
        EXPECT_EQ(key.Disposition(), REG_CREATED_NEW_KEY) << "first RegCreateKeyExA";
    }
    EXPECT_TRUE(KeyOpens(kSettingsPath)) << "after RegCreateKeyExA";
    EXPECT_TRUE(KeyOpens(parent)) << "the parent of a created key";
    EXPECT_FALSE(KeyOpens("Software\\Corvane\\Quibel")) << "a key that nothing created";
    CreatedKey again;
    EXPECT_EQ(again.Disposition(), REG_OPENED_EXISTING_KEY) << "second RegCreateKeyExA";
    EXPECT_FALSE(ReadWholeFile(m_folder.File()).has_value()) << "creating a key wrote the file";

    SettingsFolder other;
    EXPECT_FALSE(KeyOpens(kSettingsPath)) << "a key created for another settings file";
    CreatedKey written;
    ASSERT_EQ(SetValue(written.Handle(), kSpeed, REG_DWORD, DwordBytes(3)), ERROR_SUCCESS);
    EXPECT_EQ(written.Disposition(), REG_CREATED_NEW_KEY) << "first create in the other file";
}

TEST_F(SettingsStore, WrittenKeysExistFromTheFile) {
    WriteWholeFile(m_folder.File(), std::string("[") + kSettingsPath + "]\nSpeed=dword:00000001\n");
    EXPECT_TRUE(KeyOpens(kSettingsPath)) << "a key with a section in the file";
    EXPECT_TRUE(KeyOpens("SOFTWARE\\corvane")) << "a parent, in another case";
    CreatedKey key;
    EXPECT_EQ(key.Disposition(), REG_OPENED_EXISTING_KEY) << "RegCreateKeyExA of that key";
}

struct TypedCase {
    const char* name;
    DWORD nType;
    std::vector<BYTE> data;
};

TEST_F(SettingsStore, OtherTypesReadBackWithTheirType) {
    const TypedCase cases[] = {
        {"REG_SZ \"20\"", REG_SZ, {'2', '0', 0}},
        {"REG_BINARY of 2 bytes", REG_BINARY, {0xF4, 0x01}},
        {"REG_BINARY of 4 bytes", REG_BINARY, {0x14, 0, 0, 0}},
        {"REG_BINARY of 0 bytes", REG_BINARY, {}},
        {"REG_QWORD 20", REG_QWORD, {20, 0, 0, 0, 0, 0, 0, 0}},
        {"REG_DWORD_BIG_ENDIAN", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 20}},
        {"REG_DWORD of 2 bytes", REG_DWORD, {20, 0}},
        {"type 0x12345678", 0x12345678, {1}},
    };
    CreatedKey key;
    for (const TypedCase& c : cases) {
        ASSERT_EQ(SetValue(key.Handle(), kSpeed, c.nType, c.data), ERROR_SUCCESS) << c.name;
        Queried read = Query(key.Handle(), kSpeed);
        EXPECT_EQ(read.status, ERROR_SUCCESS) << c.name;
        EXPECT_EQ(read.nType, c.nType) << c.name << ": type";
        EXPECT_EQ(read.data, c.data) << c.name << ": bytes";
    }
}

TEST_F(SettingsStore, SmallBufferGetsMoreDataAndTheSize) {
    CreatedKey key;
    ASSERT_EQ(SetValue(key.Handle(), kSpeed, REG_QWORD, std::vector<BYTE>(8, 1)), ERROR_SUCCESS);
    DWORD nType = REG_NONE;
    DWORD value = 0;
    DWORD nSize = sizeof value;
    EXPECT_EQ(RegQueryValueExA(key.Handle(), kSpeed, nullptr, &nType,
                               reinterpret_cast<BYTE*>(&value), &nSize),
              ERROR_MORE_DATA)
        << "a REG_QWORD into 4 bytes";
    EXPECT_EQ(nSize, 8u) << "the size it needs";
    EXPECT_EQ(nType, REG_QWORD) << "the type, even so";
    EXPECT_EQ(value, 0u) << "the buffer is left alone";
}

TEST_F(SettingsStore, BadHandlesAndArguments) {
    HKEY hKey = nullptr;
    EXPECT_EQ(RegQueryValueExA(nullptr, kSpeed, nullptr, nullptr, nullptr, nullptr),
              ERROR_INVALID_HANDLE)
        << "query through no handle";
    EXPECT_EQ(
        RegCreateKeyExA(nullptr, kSettingsPath, 0, nullptr, 0, KEY_READ, nullptr, &hKey, nullptr),
        ERROR_INVALID_HANDLE)
        << "create below no handle";
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\\\Corvane", 0, nullptr, 0, KEY_READ,
                              nullptr, &hKey, nullptr),
              ERROR_INVALID_PARAMETER)
        << "a path with an empty name in it";
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS) << "closing HKEY_CURRENT_USER";
    CreatedKey key;
    EXPECT_EQ(SetValue(key.Handle(), "A=B", REG_DWORD, DwordBytes(1)), ERROR_INVALID_PARAMETER)
        << "a value name the file cannot hold";
    EXPECT_FALSE(ReadWholeFile(m_folder.File()).has_value()) << "a refused write wrote the file";
}

enum class InPlace { Kept, KeptAside, LinesKept };

struct DamagedCase {
    const char* name;
    std::string bytes;
    // After a write: the new file replaced one that held nothing (Kept: no copy), the
    // damaged file was kept beside it (KeptAside), or the damaged text's lines all
    // begin the new file (LinesKept: no copy).
    InPlace afterWrite;
};

std::string HugeFile() {
    std::string text = std::string("[") + kSettingsPath + "]\nSpeed=dword:00000001\n";
    text += "; " + std::string(300 * 1024, 'x') + "\n";
    return text;
}

void ExpectDamagedFileReadsAsNoValue(const DamagedCase& c, const SettingsFolder& folder) {
    CreatedKey key;
    EXPECT_EQ(key.Status(), ERROR_SUCCESS) << c.name << ": RegCreateKeyExA";
    EXPECT_EQ(Query(key.Handle(), kSpeed).status, ERROR_FILE_NOT_FOUND) << c.name << ": read";
    EXPECT_EQ(ReadWholeFile(folder.File()), std::optional<std::string>(c.bytes))
        << c.name << ": the read changed the file";
}

void ExpectWriteKeepsIt(const DamagedCase& c, const SettingsFolder& folder) {
    CreatedKey key;
    ASSERT_EQ(SetValue(key.Handle(), kSpeed, REG_DWORD, DwordBytes(9)), ERROR_SUCCESS)
        << c.name << ": write";
    EXPECT_EQ(Query(key.Handle(), kSpeed).data, DwordBytes(9)) << c.name << ": read back";
    std::optional<std::string> aside = ReadWholeFile(folder.File() + ".damaged");
    if (c.afterWrite == InPlace::KeptAside)
        EXPECT_EQ(aside, std::optional<std::string>(c.bytes)) << c.name << ": the copy kept";
    else
        EXPECT_FALSE(aside.has_value()) << c.name << ": a copy of a file kept in place";
    if (c.afterWrite == InPlace::LinesKept) {
        EXPECT_EQ(ReadWholeFile(folder.File()).value_or("").substr(0, c.bytes.size()), c.bytes)
            << c.name << ": the damaged lines, kept in the file";
    }
}

TEST_F(SettingsStore, DamagedFileReadsAsNoValueAndIsKept) {
    std::string path = std::string("[") + kSettingsPath + "]\n";
    const DamagedCase cases[] = {
        {"empty file", "", InPlace::Kept},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe[]=\x01", 16), InPlace::KeptAside},
        {"huge file", HugeFile(), InPlace::KeptAside},
        {"value before any section", "Speed=dword:00000001\n", InPlace::LinesKept},
        {"dword of 7 digits", path + "Speed=dword:0000001\n", InPlace::LinesKept},
        {"hex with a trailing comma", path + "Speed=hex(3):01,\n", InPlace::LinesKept},
        {"hex of one digit", path + "Speed=hex(3):1\n", InPlace::LinesKept},
        {"unclosed section", "[Software\nSpeed=dword:00000001\n", InPlace::LinesKept},
        {"nul inside a line", path + std::string("Speed=dword:0000000f\0\n", 22),
         InPlace::KeptAside},
    };
    for (const DamagedCase& c : cases) {
        SettingsFolder folder;
        WriteWholeFile(folder.File(), c.bytes);
        ExpectDamagedFileReadsAsNoValue(c, folder);
        ExpectWriteKeepsIt(c, folder);
    }
}

void MakeFolders(const std::string& path) {
    std::string part;
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        part = path.substr(0, slash);
        mkdir(part.c_str(), 0700);
        if (slash == std::string::npos)
            return;
    }
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST_F(SettingsStore, DirectoryInPlaceOfTheFileIsLeftAlone) {
    MakeFolders(m_folder.File() + "/inside");
    CreatedKey key;
    EXPECT_EQ(key.Status(), ERROR_SUCCESS) << "RegCreateKeyExA";
    EXPECT_EQ(Query(key.Handle(), kSpeed).status, ERROR_FILE_NOT_FOUND) << "read";
    EXPECT_NE(SetValue(key.Handle(), kSpeed, REG_DWORD, DwordBytes(9)), ERROR_SUCCESS)
        << "a write over a directory";
    EXPECT_TRUE(IsDirectory(m_folder.File() + "/inside")) << "the directory and what it holds";
    EXPECT_EQ(FolderListing(m_folder.Folder()), "settings.ini ") << "what the write left";
}

TEST_F(SettingsStore, UnreadableFileReadsAsNoValueAndIsKept) {
    const std::string bytes = std::string("[") + kSettingsPath + "]\nSpeed=dword:00000001\n";
    WriteWholeFile(m_folder.File(), bytes);
    ASSERT_EQ(chmod(m_folder.File().c_str(), 0), 0);
    if (access(m_folder.File().c_str(), R_OK) == 0)
        GTEST_SKIP() << "a file of mode 000 is still readable here (running as root)";
    CreatedKey key;
    EXPECT_EQ(Query(key.Handle(), kSpeed).status, ERROR_FILE_NOT_FOUND) << "read";
    ASSERT_EQ(SetValue(key.Handle(), kSpeed, REG_DWORD, DwordBytes(9)), ERROR_SUCCESS) << "write";
    EXPECT_EQ(Query(key.Handle(), kSpeed).data, DwordBytes(9)) << "read back";
    ASSERT_EQ(chmod((m_folder.File() + ".damaged").c_str(), 0600), 0) << "no copy kept";
    EXPECT_EQ(ReadWholeFile(m_folder.File() + ".damaged"), std::optional<std::string>(bytes))
        << "the unreadable file, kept";
}

TEST_F(SettingsStore, WriteReplacesTheFileWholeAndLeavesNoTemporary) {
    CreatedKey key;
    CreatedKey other("Software\\Corvane\\Other");
    ASSERT_EQ(SetValue(key.Handle(), kSpeed, REG_DWORD, DwordBytes(1)), ERROR_SUCCESS);
    ASSERT_EQ(SetValue(other.Handle(), "Name", REG_SZ, {'a', 0}), ERROR_SUCCESS);
    ASSERT_EQ(SetValue(key.Handle(), kSpeed, REG_DWORD, DwordBytes(2)), ERROR_SUCCESS);
    EXPECT_EQ(FolderListing(m_folder.Folder()), "settings.ini ") << "files after three writes";
    EXPECT_EQ(Query(key.Handle(), kSpeed).data, DwordBytes(2)) << "the value rewritten";
    EXPECT_EQ(Query(other.Handle(), "Name").data, (std::vector<BYTE>{'a', 0}))
        << "the other key's value, kept by the rewrite";
    struct stat info {};
    ASSERT_EQ(stat(m_folder.File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the file is the user's alone";
}

TEST_F(SettingsStore, FailedWriteKeepsTheOldFile) {
    CreatedKey key;
    ASSERT_EQ(SetValue(key.Handle(), kSpeed, REG_DWORD, DwordBytes(1)), ERROR_SUCCESS);
    std::optional<std::string> before = ReadWholeFile(m_folder.File());

    EXPECT_EQ(SetValue(key.Handle(), kSpeed, REG_BINARY, std::vector<BYTE>(200 * 1024, 7)),
              ERROR_INVALID_PARAMETER)
        << "a value too big for the file";
    EXPECT_EQ(ReadWholeFile(m_folder.File()), before) << "after the refused big value";

    ASSERT_EQ(chmod(m_folder.Folder().c_str(), 0500), 0);
    if (access(m_folder.Folder().c_str(), W_OK) == 0)
        GTEST_SKIP() << "a folder of mode 500 is still writable here (running as root)";
    EXPECT_EQ(SetValue(key.Handle(), kSpeed, REG_DWORD, DwordBytes(2)), ERROR_ACCESS_DENIED)
        << "a write into a read-only folder";
    EXPECT_EQ(ReadWholeFile(m_folder.File()), before) << "after the write into a read-only folder";
    EXPECT_EQ(FolderListing(m_folder.Folder()), "settings.ini ") << "a temporary was left";
    EXPECT_EQ(Query(key.Handle(), kSpeed).data, DwordBytes(1)) << "the old value";
}

struct LocationCase {
    const char* name;
    std::optional<std::string> config;
    // Below the test's root.
    const char* file;
};

TEST_F(SettingsStore, FileLivesInTheConfigFolder) {
    const std::string root = m_folder.Root();
    const LocationCase cases[] = {
        {"XDG_CONFIG_HOME set", root + "/xdg", "/xdg/quibel/settings.ini"},
        {"XDG_CONFIG_HOME unset", std::nullopt, "/home/.config/quibel/settings.ini"},
        {"XDG_CONFIG_HOME empty", std::string(), "/home/.config/quibel/settings.ini"},
        {"XDG_CONFIG_HOME relative", std::string("xdg"), "/home/.config/quibel/settings.ini"},
    };
    DWORD value = 0;
    for (const LocationCase& c : cases) {
        SetEnvironment("XDG_CONFIG_HOME", c.config);
        CreatedKey key;
        ASSERT_EQ(SetValue(key.Handle(), kSpeed, REG_DWORD, DwordBytes(++value)), ERROR_SUCCESS)
            << c.name;
        std::optional<std::string> text = ReadWholeFile(root + c.file);
        ASSERT_TRUE(text.has_value()) << c.name << ": nothing at " << c.file;
        char line[32];
        std::snprintf(line, sizeof line, "Speed=dword:%08x\n", static_cast<unsigned>(value));
        EXPECT_NE(text->find(line), std::string::npos) << c.name << ": " << *text;
    }
}

} // namespace
