#include "module/StockCursors.h"
#include "module/Cursor.h"
#include "module/CursorGroup.h"

#include "Win32Module.h"

namespace resources {
namespace {

// The arrow from its top-left corner, the hot spot: 'X' its outline, '.' its fill; both show.
// clang-format off
const char* const kArrowRows[] = {
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.....XXXXX",
    "X..X..X",
    "X.X X..X",
    "XX  X..X",
    "X    X..X",
    "     X..X",
    "      XX",
};
// clang-format on

win::Cursor MakeArrow() {
    std::vector<bool> shows(static_cast<size_t>(kCursorSize * kCursorSize), false);
    int y = 0;
    for (const char* pszRow : kArrowRows) {
        for (int x = 0; pszRow[x] != '\0'; ++x)
            shows[static_cast<size_t>(y * kCursorSize + x)] = pszRow[x] != ' ';
        ++y;
    }
    return win::Cursor(kCursorSize, kCursorSize, POINT{0, 0}, shows);
}

} // namespace

HCURSOR StockCursor(LPCSTR lpCursorName) {
    static win::Cursor arrow = MakeArrow();
    if (lpCursorName == IDC_ARROW)
        return &arrow;
    return nullptr;
}

} // namespace resources
