// FindResourceA and the calls that give a resource's bytes, over the program's script and
// the test's: by integer and by name, types by integer and by name, languages, handles.
#include "ResourceTestIds.h"
#include "ResourceTestSupport.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using restest::Bytes;
using restest::ModuleKind;
using restest::ModuleOf;
using restest::Shown;

const std::vector<BYTE> kTestBytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const std::vector<BYTE> kMixedCaseBytes = {'n', 'a', 'm', 'e', 'd', 0x34, 0x12};
const std::vector<BYTE> kBlobBytes = {0xEF, 0xBE};

struct FoundCase {
    const char* name;
    ModuleKind module;
    LPCSTR lpName;
    LPCSTR lpType;
    std::vector<BYTE> expected;
};

const FoundCase kFoundCases[] = {
    {"bitmap by integer", ModuleKind::Null, MAKEINTRESOURCEA(IDB_TEST_BYTES), RT_BITMAP,
     kTestBytes},
    {"the program's module", ModuleKind::Program, MAKEINTRESOURCEA(IDB_TEST_BYTES), RT_BITMAP,
     kTestBytes},
    {"name \"#501\"", ModuleKind::Null, "#501", RT_BITMAP, kTestBytes},
    {"type \"#2\"", ModuleKind::Null, MAKEINTRESOURCEA(IDB_TEST_BYTES), "#2", kTestBytes},
    {"name as stored", ModuleKind::Null, "MIXEDCASE", RT_RCDATA, kMixedCaseBytes},
    {"name as the script writes it", ModuleKind::Null, "MixedCase", RT_RCDATA, kMixedCaseBytes},
    {"name in small letters", ModuleKind::Null, "mixedcase", RT_RCDATA, kMixedCaseBytes},
    {"type by name", ModuleKind::Program, "TESTBLOB", "BlobType", kBlobBytes},
    {"type by name in other cases", ModuleKind::Null, "testBlob", "BLOBTYPE", kBlobBytes},
    {"English (US) before English (UK) and German", ModuleKind::Null,
     MAKEINTRESOURCEA(IDR_LANG_US_GB_DE), RT_RCDATA, Bytes("us")},
    {"English (UK) before German", ModuleKind::Null, MAKEINTRESOURCEA(IDR_LANG_GB_DE), RT_RCDATA,
     Bytes("gb")},
    {"neutral before German", ModuleKind::Null, MAKEINTRESOURCEA(IDR_LANG_NEUTRAL_DE), RT_RCDATA,
     Bytes("nt")},
    {"German alone", ModuleKind::Null, MAKEINTRESOURCEA(IDR_LANG_DE), RT_RCDATA, Bytes("de")},
    {"the program's manifest", ModuleKind::Null, MAKEINTRESOURCEA(1), RT_MANIFEST,
     restest::FileBytes(QUIBEL_MANIFEST)},
};

TEST(FindResource, FindsByIntegerAndByNameWithTheirBytes) {
    for (const FoundCase& c : kFoundCases) {
        HRSRC hInfo = FindResourceA(ModuleOf(c.module), c.lpName, c.lpType);
        ASSERT_NE(hInfo, nullptr) << c.name << ": name " << Shown(c.lpName) << ", type "
                                  << Shown(c.lpType) << ", " << restest::NameOf(c.module);
        EXPECT_EQ(FindResourceA(ModuleOf(c.module), c.lpName, c.lpType), hInfo)
            << c.name << ": a second search gives another handle";
        HGLOBAL hData = LoadResource(ModuleOf(c.module), hInfo);
        ASSERT_NE(hData, nullptr) << c.name << ": LoadResource";
        const BYTE* pBytes = static_cast<const BYTE*>(LockResource(hData));
        ASSERT_NE(pBytes, nullptr) << c.name << ": LockResource";
        DWORD nSize = SizeofResource(ModuleOf(c.module), hInfo);
        ASSERT_FALSE(c.expected.empty()) << c.name << ": the expected bytes did not read";
        EXPECT_EQ(std::vector<BYTE>(pBytes, pBytes + nSize), c.expected) << c.name << ": bytes";
    }
}

// The program's other resources are there, of the type the script gives them.
struct ProgramCase {
    const char* name;
    LPCSTR lpName;
    LPCSTR lpType;
};

const ProgramCase kProgramCases[] = {
    {"About box", MAKEINTRESOURCEA(IDD_ABOUTBOX), RT_DIALOG},
    {"settings dialog", MAKEINTRESOURCEA(IDD_SETTINGS), RT_DIALOG},
    {"icon", MAKEINTRESOURCEA(IDI_QUIBEL), RT_GROUP_ICON},
    {"cursor", MAKEINTRESOURCEA(IDC_INVISIBLE), RT_GROUP_CURSOR},
    {"version", MAKEINTRESOURCEA(1), RT_VERSION},
    {"strings of the title's block", MAKEINTRESOURCEA(IDS_APP_TITLE / 16 + 1), RT_STRING},
};

TEST(FindResource, FindsTheProgramsResources) {
    for (const ProgramCase& c : kProgramCases) {
        HRSRC hInfo = FindResourceA(nullptr, c.lpName, c.lpType);
        ASSERT_NE(hInfo, nullptr) << c.name << ": name " << Shown(c.lpName) << ", type "
                                  << Shown(c.lpType);
        EXPECT_GT(SizeofResource(nullptr, hInfo), 0u) << c.name << ": size";
    }
}

struct MissingCase {
    const char* name;
    ModuleKind module;
    LPCSTR lpName;
    LPCSTR lpType;
};

const MissingCase kMissingCases[] = {
    {"bitmap asked for as data", ModuleKind::Null, MAKEINTRESOURCEA(IDB_TEST_BYTES), RT_RCDATA},
    {"data asked for as a bitmap", ModuleKind::Null, "MIXEDCASE", RT_BITMAP},
    {"numbered type given by its name", ModuleKind::Null, "MIXEDCASE", "RCDATA"},
    {"named type given as data", ModuleKind::Null, "TESTBLOB", RT_RCDATA},
    {"program's bitmap asked for as data", ModuleKind::Null, MAKEINTRESOURCEA(IDB_LOGO), RT_RCDATA},
    {"unknown integer", ModuleKind::Null, MAKEINTRESOURCEA(4242), RT_BITMAP},
    {"unknown name", ModuleKind::Null, "NOSUCH", RT_RCDATA},
    {"name one letter short", ModuleKind::Null, "MIXEDCAS", RT_RCDATA},
    {"name one letter long", ModuleKind::Null, "MIXEDCASES", RT_RCDATA},
    {"integer given as a plain name", ModuleKind::Null, "501", RT_BITMAP},
    {"\"#0\"", ModuleKind::Null, "#0", RT_BITMAP},
    {"\"#\" alone", ModuleKind::Null, "#", RT_BITMAP},
    {"\"#\" and a letter among the digits", ModuleKind::Null, "#5O1", RT_BITMAP},
    {"\"#\" and a number beyond 16 bits", ModuleKind::Null, "#66037", RT_BITMAP},
    {"empty name", ModuleKind::Null, "", RT_RCDATA},
    {"null name", ModuleKind::Null, nullptr, RT_BITMAP},
    {"null type", ModuleKind::Null, MAKEINTRESOURCEA(IDB_TEST_BYTES), nullptr},
    {"another module", ModuleKind::Foreign, MAKEINTRESOURCEA(IDB_TEST_BYTES), RT_BITMAP},
};

TEST(FindResource, FindsNothingOfAnotherNameTypeOrModule) {
    for (const MissingCase& c : kMissingCases)
        EXPECT_EQ(FindResourceA(ModuleOf(c.module), c.lpName, c.lpType), nullptr)
            << c.name << ": name " << Shown(c.lpName) << ", type " << Shown(c.lpType) << ", "
            << restest::NameOf(c.module);
}

TEST(FindResource, HandlesOfNoResourceGiveNothing) {
    int notAResource = 0;
    HRSRC hBogus = reinterpret_cast<HRSRC>(&notAResource);
    HRSRC hInfo = FindResourceA(nullptr, MAKEINTRESOURCEA(IDB_TEST_BYTES), RT_BITMAP);
    ASSERT_NE(hInfo, nullptr);
    HMODULE hForeign = ModuleOf(ModuleKind::Foreign);

    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr) << "LoadResource of null";
    EXPECT_EQ(LoadResource(nullptr, hBogus), nullptr) << "LoadResource of no resource";
    EXPECT_EQ(LoadResource(hForeign, hInfo), nullptr) << "LoadResource in another module";
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u) << "SizeofResource of null";
    EXPECT_EQ(SizeofResource(nullptr, hBogus), 0u) << "SizeofResource of no resource";
    EXPECT_EQ(SizeofResource(hForeign, hInfo), 0u) << "SizeofResource in another module";
    EXPECT_EQ(LockResource(nullptr), nullptr) << "LockResource of null";
    EXPECT_EQ(LoadResource(nullptr, hInfo), LoadResource(ModuleOf(ModuleKind::Program), hInfo))
        << "null and the program's handle load the same bytes";
}

// The pictures are the drawn files without their 14-byte file header, byte for byte.
struct PictureCase {
    const char* file;
    UINT nId;
};

const PictureCase kPictureCases[] = {
    {"frames_full.bmp", IDB_FRAMES_FULL},
    {"frames_preview.bmp", IDB_FRAMES_PREVIEW},
    {"logo.bmp", IDB_LOGO},
};

TEST(FindResource, ProgramsPicturesAreTheDrawnFilesWithoutTheirFileHeader) {
    const size_t kFileHeader = 14;
    for (const PictureCase& c : kPictureCases) {
        std::vector<BYTE> file = restest::FileBytes(std::string(QUIBEL_ART_DIR) + "/" + c.file);
        ASSERT_GT(file.size(), kFileHeader) << c.file << " does not read";
        HRSRC hInfo = FindResourceA(nullptr, MAKEINTRESOURCEA(c.nId), RT_BITMAP);
        ASSERT_NE(hInfo, nullptr) << c.file << ": bitmap " << c.nId;
        EXPECT_EQ(SizeofResource(nullptr, hInfo), file.size() - kFileHeader)
            << c.file << ": size of bitmap " << c.nId;
        std::vector<BYTE> bytes = restest::ResourceBytes(MAKEINTRESOURCEA(c.nId), RT_BITMAP);
        EXPECT_TRUE(bytes == std::vector<BYTE>(file.begin() + kFileHeader, file.end()))
            << c.file << ": the bytes of bitmap " << c.nId << " differ from the file's";
    }
}

} // namespace
