// A program without string 57344: the title is the program file's name without
// its extension.
#include "WinApp.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::string g_caption;

int CaptureCaption(LPCSTR, LPCSTR lpszCaption, UINT) {
    g_caption = lpszCaption;
    return IDOK;
}

TEST(ApplicationTitle, WithoutTheStringIsTheProgramFileName) {
    char text[8] = "";
    ASSERT_EQ(LoadStringA(GetModuleHandleA(nullptr), 57344, text, sizeof text), 0)
        << "this program must not have the title string";
    CWinApp app;
    app.InitApplication(GetModuleHandleA(nullptr), 0, nullptr);
    EXPECT_EQ(app.m_strAppName, EXPECTED_TITLE);

    MessageBoxHook pfnOld = CWinApp::SetMessageBoxHook(CaptureCaption);
    AppMessageBox("text");
    CWinApp::SetMessageBoxHook(pfnOld);
    EXPECT_EQ(g_caption, EXPECTED_TITLE) << "the message box caption is the title";
}

} // namespace
