// The two dialog templates, field by field.
#include "DialogTemplate.h"
#include "ProductInfo.h"
#include "ResourceModule.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr DWORD kDialogStyle = 0x80C800C0; // popup, caption, system menu, modal frame, font
constexpr WORD kButton = 0x0080;
constexpr WORD kStatic = 0x0082;
constexpr WORD kNoId = 0xFFFF;

struct ExpectedControl {
    WORD id;
    WORD classOrdinal;        // 0 when the class is given by name
    const wchar_t* className; // when classOrdinal is 0
    const wchar_t* text;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
};

struct ExpectedDialog {
    int id;
    const wchar_t* caption;
    short cx;
    short cy;
    std::vector<ExpectedControl> controls;
};

const ExpectedDialog kSettings{
    IDD_SETTINGS,
    L"Quibel Configuration...",
    204,
    77,
    {{IDC_SLIDER_SPEED, 0, L"msctls_trackbar32", L"Slider1", 0x50010001, 35, 25, 70, 20},
     {IDC_BUTTON_ABOUT, kButton, nullptr, L"&About...", 0x50010000, 145, 10, 50, 14},
     {IDCANCEL, kButton, nullptr, L"Cancel", 0x50010000, 145, 55, 50, 14},
     {IDOK, kButton, nullptr, L"OK", 0x50010001, 145, 35, 50, 14},
     {kNoId, kStatic, nullptr, L"Fast", 0x50020000, 15, 30, 14, 8},
     {kNoId, kStatic, nullptr, L"Slow", 0x50020000, 110, 30, 16, 8},
     {kNoId, kButton, nullptr, L"Speed:", 0x50000007, 10, 10, 125, 45}}};

const ExpectedDialog kAbout{
    IDD_ABOUTBOX,
    L"About Quibel",
    237,
    95,
    {{kNoId, kStatic, nullptr, L"Quibel Configuration Screen Saver V" QUIBEL_VERSION_SHORT_TEXT,
      0x50020081, 95, 10, 131, 8},
     {kNoId, kStatic, nullptr, L"Copyright (C) 2026 " MAKER_NAME, 0x50020001, 95, 25, 130, 8},
     {IDOK, kButton, nullptr, L"OK", 0x50030001, 190, 65, 40, 14},
     {IDC_LOGO_FRAME, kStatic, nullptr, L"", 0x40000007, 10, 10, 75, 75},
     {kNoId, kStatic, nullptr, L"Questions? Contact " MAKER_NAME ".", 0x50020001, 95, 40, 130, 8}}};

void PrintTo(const ExpectedDialog& dialog, std::ostream* os) {
    *os << "dialog " << dialog.id;
}

class DialogResourceTest : public testing::TestWithParam<ExpectedDialog> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_module.IsLoaded()) << "cannot load " << CResourceModule::Path();
        const std::vector<unsigned char> bytes =
            m_module.Bytes(MAKEINTRESOURCEA(GetParam().id), RT_DIALOG);
        ASSERT_FALSE(bytes.empty()) << "no dialog resource " << GetParam().id;
        std::string error;
        ASSERT_TRUE(DialogTemplate::Read(bytes, m_dialog, error))
            << "dialog " << GetParam().id << ": " << error;
    }

    CResourceModule m_module;
    DialogTemplate m_dialog;
};

TEST_P(DialogResourceTest, HeaderHasTheStyleCaptionSizeAndFont) {
    const ExpectedDialog& want = GetParam();
    EXPECT_EQ(kDialogStyle, m_dialog.style);
    EXPECT_EQ(0u, m_dialog.exStyle);
    EXPECT_EQ(0, m_dialog.x);
    EXPECT_EQ(0, m_dialog.y);
    EXPECT_EQ(want.cx, m_dialog.cx);
    EXPECT_EQ(want.cy, m_dialog.cy);
    EXPECT_TRUE(!m_dialog.menu.bOrdinal && m_dialog.menu.text.empty()) << "the dialog has a menu";
    EXPECT_TRUE(!m_dialog.className.bOrdinal && m_dialog.className.text.empty())
        << "the dialog names a window class";
    EXPECT_EQ(std::wstring(want.caption), m_dialog.title);
    EXPECT_EQ(8, m_dialog.pointSize);
    EXPECT_EQ(std::wstring(L"MS Sans Serif"), m_dialog.face);
    EXPECT_EQ(want.controls.size(), m_dialog.count);
}

TEST_P(DialogResourceTest, ControlsComeInTemplateOrderWithTheirFields) {
    const ExpectedDialog& want = GetParam();
    ASSERT_EQ(want.controls.size(), m_dialog.items.size());
    for (std::size_t i = 0; i < want.controls.size(); ++i) {
        const ExpectedControl& c = want.controls[i];
        const DialogTemplate::Item& got = m_dialog.items[i];
        SCOPED_TRACE("dialog " + std::to_string(want.id) + ", control " + std::to_string(i + 1));
        EXPECT_EQ(c.id, got.id);
        if (c.classOrdinal != 0) {
            EXPECT_TRUE(got.className.bOrdinal) << "class given by name, not the system's ordinal";
            EXPECT_EQ(c.classOrdinal, got.className.ordinal);
        } else {
            EXPECT_FALSE(got.className.bOrdinal)
                << "class given as ordinal " << got.className.ordinal;
            EXPECT_EQ(std::wstring(c.className), got.className.text);
        }
        EXPECT_FALSE(got.title.bOrdinal) << "text given as a resource ordinal";
        EXPECT_EQ(std::wstring(c.text), got.title.text);
        EXPECT_EQ(c.style, got.style)
            << std::hex << "style 0x" << got.style << ", expected 0x" << c.style;
        EXPECT_EQ(0u, got.exStyle);
        EXPECT_EQ(c.x, got.x);
        EXPECT_EQ(c.y, got.y);
        EXPECT_EQ(c.cx, got.cx);
        EXPECT_EQ(c.cy, got.cy);
        EXPECT_EQ(0, got.extraBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogResourceTest, testing::Values(kSettings, kAbout),
                         [](const testing::TestParamInfo<ExpectedDialog>& param) {
                             return param.param.id == IDD_SETTINGS ? std::string("Settings130")
                                                                   : std::string("About100");
                         });

} // namespace
