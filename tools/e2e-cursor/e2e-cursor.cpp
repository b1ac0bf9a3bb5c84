// e2e-cursor [X Y]
//
// With X and Y, moves the cursor there (SetCursorPos): Wine moves the X pointer to
// match and sends a mouse move to the window under the cursor, even when the cursor
// is there already. Then prints where the cursor is, as "cursor X Y".
// Returns 0; 1 when the move failed; 2 on a usage error.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool ParseCoordinate(const char* psz, int* pValue) {
    char* pEnd = nullptr;
    long value = std::strtol(psz, &pEnd, 10);
    *pValue = static_cast<int>(value);
    return *psz != '\0' && *pEnd == '\0';
}

} // namespace

int main(int argc, char** argv) {
    int x = 0;
    int y = 0;
    if ((argc != 1 && argc != 3) ||
        (argc == 3 && (!ParseCoordinate(argv[1], &x) || !ParseCoordinate(argv[2], &y)))) {
        std::fprintf(stderr, "usage: e2e-cursor [X Y]\n");
        return 2;
    }
    int result = 0;
    if (argc == 3 && !SetCursorPos(x, y)) {
        std::fprintf(stderr, "e2e-cursor: SetCursorPos(%d, %d) failed, error %lu\n", x, y,
                     GetLastError());
        result = 1;
    }
    POINT pt = {};
    GetCursorPos(&pt);
    std::printf("cursor %ld %ld\n", pt.x, pt.y);
    return result;
}
