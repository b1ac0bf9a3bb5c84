// The string table, the version resource and the manifest.
#include "ProductInfo.h"
#include "ResourceModule.h"
#include "VersionInfo.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kTitle[] = "Quibel Configuration Screen Saver";
// The version's four numbers, two to a double word as the fixed version holds them.
constexpr DWORD kVersionHigh = (QUIBEL_VERSION_MAJOR << 16) | QUIBEL_VERSION_MINOR;
constexpr DWORD kVersionLow = (QUIBEL_VERSION_PATCH << 16) | QUIBEL_VERSION_BUILD;

class StringVersionResourceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_module.IsLoaded()) << "cannot load " << CResourceModule::Path();
    }

    // The manifest resource as text; empty when there is none.
    std::string Manifest() const {
        const std::vector<unsigned char> bytes =
            m_module.Bytes(CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
        return std::string(bytes.begin(), bytes.end());
    }

    CResourceModule m_module;
};

TEST_F(StringVersionResourceTest, TitleAndDisplayNameStringsHoldTheTitle) {
    for (UINT id : {IDS_APP_TITLE, IDS_DISPLAY_NAME}) {
        char text[128] = {};
        const int length = LoadStringA(m_module.Handle(), id, text, sizeof text);
        EXPECT_EQ(static_cast<int>(sizeof kTitle - 1), length) << "string " << id;
        EXPECT_STREQ(kTitle, text) << "string " << id;
    }
}

TEST_F(StringVersionResourceTest, FixedVersionIsTheProjectVersionForFileAndProduct) {
    CVersionInfo info(CResourceModule::Path());
    ASSERT_TRUE(info.IsLoaded()) << "no version resource in " << CResourceModule::Path()
                                 << ", error " << GetLastError();
    const VS_FIXEDFILEINFO* fixed = info.Fixed();
    ASSERT_NE(nullptr, fixed);
    EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
    EXPECT_EQ(kVersionHigh, fixed->dwFileVersionMS);
    EXPECT_EQ(kVersionLow, fixed->dwFileVersionLS);
    EXPECT_EQ(kVersionHigh, fixed->dwProductVersionMS);
    EXPECT_EQ(kVersionLow, fixed->dwProductVersionLS);
    EXPECT_EQ(static_cast<DWORD>(VFT_APP), fixed->dwFileType);
    EXPECT_EQ(0u, fixed->dwFileFlags);
}

TEST_F(StringVersionResourceTest, VersionStringsNameTheProgramAndTheMaker) {
    CVersionInfo info(CResourceModule::Path());
    ASSERT_TRUE(info.IsLoaded()) << "no version resource, error " << GetLastError();
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(info.Query("\\VarFileInfo\\Translation", value, length));
    ASSERT_EQ(4u, length);
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(0x0409, translation[0]) << "language";
    EXPECT_EQ(1200, translation[1]) << "code page";

    const struct {
        const char* name;
        const char* value;
    } strings[] = {{"FileDescription", kTitle},
                   {"InternalName", kTitle},
                   {"ProductName", kTitle},
                   {"OriginalFilename", "Quibel.scr"},
                   {"CompanyName", MAKER_NAME},
                   {"FileVersion", QUIBEL_VERSION_TEXT},
                   {"ProductVersion", QUIBEL_VERSION_TEXT}};
    for (const auto& s : strings) {
        const std::string path = std::string("\\StringFileInfo\\040904B0\\") + s.name;
        ASSERT_TRUE(info.Query(path, value, length)) << "no " << s.name;
        EXPECT_STREQ(s.value, static_cast<const char*>(value)) << s.name;
    }
}

TEST_F(StringVersionResourceTest, ManifestDeclaresDpiAwarenessAndSupportedSystems) {
    const std::string manifest = Manifest();
    ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";
    const char* wanted[] = {
        ">true</dpiAware>",
        ">PerMonitorV2</dpiAwareness>",
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", // Windows 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", // Windows 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", // Windows 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", // Windows 10 and 11
    };
    for (const char* w : wanted) {
        EXPECT_NE(std::string::npos, manifest.find(w)) << "the manifest lacks " << w;
    }
    EXPECT_EQ(std::string::npos, manifest.find("Common-Controls"))
        << "the manifest asks for a common controls version";
}

TEST_F(StringVersionResourceTest, ManifestNamesTheProgramByMakerAndVersion) {
    const std::string manifest = Manifest();
    ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";
    const std::string identity =
        "<assemblyIdentity type=\"win32\" name=\"" MAKER_NAME
        ".Quibel\" version=\"" QUIBEL_VERSION_TEXT "\" processorArchitecture=\"x86\"/>";
    EXPECT_NE(std::string::npos, manifest.find(identity)) << "the manifest lacks " << identity;
}

} // namespace
