// e2e-cursor [X Y]
// e2e-cursor hold SECONDS
//
// With X and Y, moves the cursor there (SetCursorPos): Wine moves the X pointer to
// match and sends a mouse move to the window under the cursor, even when the cursor
// is there already. Then prints where the cursor is, as "cursor X Y".
//
// Wine keeps the cursor's position in its desktop, which it closes a second after
// the last program that uses it has ended, and a new desktop puts the cursor back in
// the middle of the screen. "hold" uses the desktop and waits, so that it stays, for
// SECONDS or until it is ended.
//
// Returns 0; 1 when the move failed; 2 on a usage error.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool ParseNumber(const char* psz, long* pValue) {
    char* pEnd = nullptr;
    *pValue = std::strtol(psz, &pEnd, 10);
    return *psz != '\0' && *pEnd == '\0';
}

int Usage() {
    std::fprintf(stderr, "usage: e2e-cursor [X Y] | e2e-cursor hold SECONDS\n");
    return 2;
}

int Hold(long nSeconds) {
    Sleep(static_cast<DWORD>(nSeconds) * 1000);
    return 0;
}

int MoveAndReport(int argc, char** argv) {
    long x = 0;
    long y = 0;
    if (argc == 3 && (!ParseNumber(argv[1], &x) || !ParseNumber(argv[2], &y)))
        return Usage();
    int result = 0;
    if (argc == 3 && !SetCursorPos(static_cast<int>(x), static_cast<int>(y))) {
        std::fprintf(stderr, "e2e-cursor: SetCursorPos(%ld, %ld) failed, error %lu\n", x, y,
                     GetLastError());
        result = 1;
    }
    POINT pt = {};
    GetCursorPos(&pt);
    std::printf("cursor %ld %ld\n", pt.x, pt.y);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    // The first program to ask for the desktop window makes Wine start the desktop;
    // without one the cursor cannot be moved and reads (0, 0).
    GetDesktopWindow();
    long nSeconds = 0;
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0)
        return ParseNumber(argv[2], &nSeconds) && nSeconds > 0 ? Hold(nSeconds) : Usage();
    if (argc != 1 && argc != 3)
        return Usage();
    return MoveAndReport(argc, argv);
}
