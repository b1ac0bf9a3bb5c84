// Loading, unloading and the failures of loads: results, messages and the state
// each leaves behind.
#include "MyBitmap256TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bmp256test;

namespace {

const char kAppName[] = "Bitmap Test App";
const char kNotEightBit[] = "Not a 256 colour bitmap";
const char kCannotOpen[] = "Cannot open Bitmap -";
const char kNoMemory[] = "CMyBitmap256::LoadBitmap() - Cannot allocate bitmap memory";

class MyBitmap256Load : public testing::Test {
protected:
    // A loaded 7 x 5 picture with mask, to see what a later load releases.
    void LoadFirstPicture() {
        std::vector<BYTE> dib = MakeTestPicture(7, 5).Packed();
        ASSERT_TRUE(m_bitmap.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), TRUE));
        m_first = HandlesOf(m_bitmap);
        ASSERT_NE(m_first.hPalette, nullptr);
        ASSERT_NE(m_first.hBitmap, nullptr);
        ASSERT_NE(m_first.hMask, nullptr);
    }

    void ExpectEmpty() {
        EXPECT_FALSE(m_bitmap.m_bLoaded);
        EXPECT_EQ(m_bitmap.m_pPalette, nullptr);
        EXPECT_EQ(m_bitmap.m_pBitmap, nullptr);
        EXPECT_EQ(m_bitmap.m_pMask, nullptr);
    }

    void ExpectFirstReleased() {
        ExpectEmpty();
        EXPECT_TRUE(AllDeleted(m_first)) << "the first picture's graphics objects still exist";
    }

    void ExpectSize(LONG cx, LONG cy) {
        EXPECT_EQ(m_bitmap.m_sizeBitmap.cx, cx);
        EXPECT_EQ(m_bitmap.m_sizeBitmap.cy, cy);
    }

    void ExpectNoMessage() { EXPECT_TRUE(m_messages.Messages().empty()) << m_messages.Texts(); }

    void ExpectOneMessage(const std::string& strText) {
        ASSERT_EQ(m_messages.Messages().size(), 1u) << m_messages.Texts();
        const CaughtMessage& message = m_messages.Messages()[0];
        EXPECT_EQ(message.text, strText);
        EXPECT_EQ(message.caption, kAppName);
        EXPECT_EQ(message.type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    }

    CWinApp m_app{kAppName};
    MessageCatcher m_messages;
    CMyBitmap256 m_bitmap;
    Handles m_first = {};
};

TEST_F(MyBitmap256Load, ConstructionGivesAnEmptyObject) {
    EXPECT_EQ(m_bitmap.m_pPalette, nullptr);
    EXPECT_EQ(m_bitmap.m_pBitmap, nullptr);
    EXPECT_EQ(m_bitmap.m_pMask, nullptr);
    ExpectSize(0, 0);
    EXPECT_FALSE(m_bitmap.m_bLoaded);
    EXPECT_FALSE(m_bitmap.m_bMask);
    EXPECT_EQ(m_bitmap.m_sizeGrid.cx, 1);
    EXPECT_EQ(m_bitmap.m_sizeGrid.cy, 1);
}

TEST_F(MyBitmap256Load, MemoryLoadWithMaskMakesAllThreeForms) {
    std::vector<BYTE> dib = MakeTestPicture(13, 10).Packed();
    ASSERT_TRUE(m_bitmap.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), TRUE));
    EXPECT_TRUE(m_bitmap.m_bLoaded);
    EXPECT_TRUE(m_bitmap.m_bMask);
    ExpectSize(13, 10);
    ASSERT_NE(m_bitmap.m_pPalette, nullptr);
    EXPECT_EQ(GetObjectType(m_bitmap.m_pPalette->m_hObject), static_cast<DWORD>(OBJ_PAL));
    ASSERT_NE(m_bitmap.m_pBitmap, nullptr);
    ASSERT_NE(m_bitmap.m_pMask, nullptr);

    BITMAP image;
    ASSERT_EQ(GetObjectA(m_bitmap.m_pBitmap->m_hObject, sizeof image, &image), (int)sizeof image);
    EXPECT_EQ(image.bmWidth, 13);
    EXPECT_EQ(image.bmHeight, 10);
    EXPECT_EQ(image.bmBitsPixel, ScreenBitsPerPixel())
        << "the device bitmap has the screen's format";
    BITMAP mask;
    ASSERT_EQ(GetObjectA(m_bitmap.m_pMask->m_hObject, sizeof mask, &mask), (int)sizeof mask);
    EXPECT_EQ(mask.bmWidth, 13);
    EXPECT_EQ(mask.bmHeight, 10);
    EXPECT_EQ(mask.bmPlanes, 1);
    EXPECT_EQ(mask.bmBitsPixel, 1);
    ExpectNoMessage();
}

TEST_F(MyBitmap256Load, LoadWithoutMaskMakesNoMask) {
    std::vector<BYTE> dib = MakeTestPicture(13, 10).UseRle8().Packed();
    ASSERT_TRUE(m_bitmap.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), FALSE));
    EXPECT_TRUE(m_bitmap.m_bLoaded);
    EXPECT_FALSE(m_bitmap.m_bMask);
    EXPECT_NE(m_bitmap.m_pPalette, nullptr);
    EXPECT_NE(m_bitmap.m_pBitmap, nullptr);
    EXPECT_EQ(m_bitmap.m_pMask, nullptr);
    ExpectSize(13, 10);
}

TEST_F(MyBitmap256Load, FileLoadReadsThePackedDibAfterTheFileHeader) {
    TempFile file(MakeTestPicture(9, 6).File());
    ASSERT_TRUE(m_bitmap.LoadBitmap(file.Path(), TRUE)) << file.Path();
    EXPECT_TRUE(m_bitmap.m_bLoaded);
    ExpectSize(9, 6);
    EXPECT_NE(m_bitmap.m_pMask, nullptr);
    ExpectNoMessage();
}

TEST_F(MyBitmap256Load, FileHeaderIsNotLookedAt) {
    std::vector<BYTE> bytes = MakeTestPicture(9, 6).UseRle8().File();
    for (size_t i = 0; i < 14; ++i)
        bytes[i] = 0xEE;
    TempFile file(bytes);
    EXPECT_TRUE(m_bitmap.LoadBitmap(file.Path(), FALSE));
    ExpectSize(9, 6);
}

TEST_F(MyBitmap256Load, UnloadTwiceGivesTrueThenFalseAndKeepsSizesAndMaskFlag) {
    LoadFirstPicture();
    m_bitmap.m_sizeGrid = {9, 4};
    EXPECT_TRUE(m_bitmap.Unload());
    ExpectFirstReleased();
    EXPECT_FALSE(m_bitmap.Unload());
    ExpectSize(7, 5);
    EXPECT_EQ(m_bitmap.m_sizeGrid.cx, 9);
    EXPECT_EQ(m_bitmap.m_sizeGrid.cy, 4);
    EXPECT_TRUE(m_bitmap.m_bMask);
}

TEST_F(MyBitmap256Load, UnloadOnANewObjectGivesFalse) {
    EXPECT_FALSE(m_bitmap.Unload());
}

TEST_F(MyBitmap256Load, SuccessfulReloadReplacesThePictureAndKeepsTheGrid) {
    LoadFirstPicture();
    m_bitmap.m_sizeGrid = {3, 2};
    std::vector<BYTE> dib = MakeTestPicture(20, 8).Packed();
    ASSERT_TRUE(m_bitmap.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), FALSE));
    EXPECT_TRUE(m_bitmap.m_bLoaded);
    EXPECT_FALSE(m_bitmap.m_bMask);
    EXPECT_EQ(m_bitmap.m_pMask, nullptr);
    ExpectSize(20, 8);
    EXPECT_EQ(m_bitmap.m_sizeGrid.cx, 3);
    EXPECT_EQ(m_bitmap.m_sizeGrid.cy, 2);
    EXPECT_EQ(GetObjectType(m_first.hMask), 0u) << "the old mask is released";
}

TEST_F(MyBitmap256Load, DestructorDeletesTheGraphicsObjects) {
    Handles handles = {};
    {
        CMyBitmap256 bitmap;
        std::vector<BYTE> dib = MakeTestPicture(5, 5).Packed();
        ASSERT_TRUE(bitmap.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), TRUE));
        handles = HandlesOf(bitmap);
    }
    EXPECT_TRUE(AllDeleted(handles));
}

// The depth test: pictures of 1, 4, 24 and 32 bits per pixel.
class MyBitmap256Depth : public MyBitmap256Load, public testing::WithParamInterface<WORD> {};

TEST_P(MyBitmap256Depth, MemoryLoadShowsTheMessageAndKeepsTheSize) {
    LoadFirstPicture();
    std::vector<BYTE> dib = dib::PackedOfDepth(12, 3, GetParam());
    EXPECT_FALSE(m_bitmap.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), TRUE));
    ExpectOneMessage(kNotEightBit);
    ExpectFirstReleased();
    ExpectSize(7, 5);
    EXPECT_TRUE(m_bitmap.m_bMask);
}

TEST_P(MyBitmap256Depth, FileLoadShowsTheMessageAndKeepsTheSize) {
    LoadFirstPicture();
    std::vector<BYTE> dib = dib::PackedOfDepth(12, 3, GetParam());
    TempFile file(dib::FileFromPacked(dib, 40));
    EXPECT_FALSE(m_bitmap.LoadBitmap(file.Path(), FALSE));
    ExpectOneMessage(kNotEightBit);
    ExpectFirstReleased();
    ExpectSize(7, 5);
    EXPECT_FALSE(m_bitmap.m_bMask);
}

INSTANTIATE_TEST_SUITE_P(OtherDepths, MyBitmap256Depth, testing::Values(1, 4, 24, 32),
                         [](const testing::TestParamInfo<WORD>& depth) {
                             return std::to_string(depth.param) + "Bits";
                         });

// Names that cannot be opened, relative and absolute; the name stands in the
// message exactly as passed.
class MyBitmap256MissingFile : public MyBitmap256Load,
                               public testing::WithParamInterface<std::string> {};

TEST_P(MyBitmap256MissingFile, ShowsCannotOpenWithTheNameAsPassed) {
    LoadFirstPicture();
    EXPECT_FALSE(m_bitmap.LoadBitmap(GetParam(), TRUE));
    ExpectOneMessage(kCannotOpen + GetParam());
    ExpectFirstReleased();
    EXPECT_TRUE(m_bitmap.m_bMask);
}

INSTANTIATE_TEST_SUITE_P(Names, MyBitmap256MissingFile,
                         testing::Values("missing.bmp", "no such folder\\Missing.BMP",
                                         "sub/dir/./x.bmp", "C:\\no-such-folder\\frames.bmp",
                                         TempFolderPath("absent-bitmap-file.bmp"), ""));

TEST_F(MyBitmap256Load, FileOfAFolderCannotBeOpened) {
    std::string strFolder = TempFolderPath("");
    EXPECT_FALSE(m_bitmap.LoadBitmap(strFolder, FALSE));
    ExpectOneMessage(kCannotOpen + strFolder);
}

TEST_F(MyBitmap256Load, FileTooLargeForMemoryShowsTheMessageAndClosesTheFile) {
    // A sparse file of almost 2 GB: its contents cannot be allocated in a
    // 32-bit process, whose user address space is 2 GB and partly taken.
    if (sizeof(void*) > 4)
        GTEST_SKIP() << "a 64-bit process can allocate 2 GB";
    TempFile file;
    if (!file.Resize(0x7FFFFF00))
        GTEST_SKIP() << "cannot make a file of almost 2 GB here";
    LoadFirstPicture();
    EXPECT_FALSE(m_bitmap.LoadBitmap(file.Path(), TRUE));
    ExpectOneMessage(kNoMemory);
    ExpectFirstReleased();
    EXPECT_TRUE(file.Remove()) << "the file is still open";
}

// The object a message-box hook looks at while the message shows.
CMyBitmap256* g_pWatched = nullptr;
bool g_bEmptyWhenShown = false;

int NoteStateWhenShown(LPCSTR, LPCSTR, UINT) {
    g_bEmptyWhenShown = !g_pWatched->m_bLoaded && g_pWatched->m_pPalette == nullptr &&
                        g_pWatched->m_pBitmap == nullptr && g_pWatched->m_pMask == nullptr;
    return IDOK;
}

TEST_F(MyBitmap256Load, OldPictureIsGoneBeforeTheMessageShows) {
    LoadFirstPicture();
    g_pWatched = &m_bitmap;
    g_bEmptyWhenShown = false;
    MessageBoxHook pfnOld = CWinApp::SetMessageBoxHook(&NoteStateWhenShown);
    BOOL bLoaded = m_bitmap.LoadBitmap("missing-picture.bmp", FALSE);
    CWinApp::SetMessageBoxHook(pfnOld);
    EXPECT_FALSE(bLoaded);
    EXPECT_TRUE(g_bEmptyWhenShown);

    LoadFirstPicture();
    g_bEmptyWhenShown = false;
    std::vector<BYTE> dib = dib::PackedOfDepth(4, 4, 4);
    pfnOld = CWinApp::SetMessageBoxHook(&NoteStateWhenShown);
    bLoaded = m_bitmap.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), FALSE);
    CWinApp::SetMessageBoxHook(pfnOld);
    EXPECT_FALSE(bLoaded);
    EXPECT_TRUE(g_bEmptyWhenShown);
    g_pWatched = nullptr;
}

TEST_F(MyBitmap256Load, MissingResourceGivesFalseWithoutMessage) {
    LoadFirstPicture();
    EXPECT_FALSE(m_bitmap.LoadFromResource(MAKEINTRESOURCEA(64999), FALSE));
    ExpectNoMessage();
    ExpectFirstReleased();
    EXPECT_FALSE(m_bitmap.m_bMask) << "the mask flag is the last call's";
    EXPECT_FALSE(m_bitmap.LoadFromResource("NO_SUCH_BITMAP", TRUE));
    EXPECT_TRUE(m_bitmap.m_bMask);
    ExpectNoMessage();
}

TEST_F(MyBitmap256Load, NoMemoryForTheCopyGivesFalseWithoutMessage) {
    // A header whose biSizeImage asks for a copy of almost 4 GB; the size passed
    // claims the bytes exist, but only the header is readable: a copy that could
    // be allocated would fault, and none can be in a 32-bit process.
    if (sizeof(void*) > 4)
        GTEST_SKIP() << "a 64-bit process can allocate 4 GB, and the copy would read what "
                        "the caller only claimed";
    std::vector<BYTE> dib = MakeTestPicture(4, 4).UseRle8().SetSizeImage(0xFFFFF000u).Packed();
    dib.resize(40);
    GuardedBytes bytes(dib);
    ASSERT_TRUE(bytes.EndIsGuarded());
    LoadFirstPicture();
    EXPECT_FALSE(m_bitmap.LoadFromMemory(bytes.Data(), 0xFFFFFFFFu, TRUE));
    ExpectNoMessage();
    ExpectFirstReleased();
}

} // namespace
