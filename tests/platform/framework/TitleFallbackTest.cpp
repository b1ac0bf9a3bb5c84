// A program without string 57344: the title is the program file's name without
// its extension.
#include "FrameworkTestIds.h"
#include "MessageCatcher.h"
#include "WinApp.h"

#include <gtest/gtest.h>
#include "Object.h"

namespace {

TEST(ApplicationTitle, WithoutTheStringIsTheProgramFileName) {
    char text[8] = "";
    ASSERT_EQ(LoadStringA(GetModuleHandleA(nullptr), IDS_TEST_TITLE, text, sizeof text), 0)
        << "this program must not have the title string";
    CWinApp app;
    app.InitApplication(GetModuleHandleA(nullptr), 0, nullptr);
    EXPECT_EQ(app.m_strAppName, EXPECTED_TITLE);

    testsupport::MessageCatcher catcher;
    AppMessageBox("text");
    ASSERT_EQ(catcher.Messages().size(), 1u) << catcher.Texts();
    EXPECT_EQ(catcher.Messages()[0].caption, EXPECTED_TITLE)
        << "the message box caption is the title";
}

} // namespace
