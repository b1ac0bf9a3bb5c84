// The system's plain services: time, waiting and the ANSI code page's case rules
// (Windows-1252, whose letters outside ASCII lie where Latin-1 has them).
#include "Win32Window.h"

#include <chrono>
#include <thread>

namespace {

char Lower(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    bool bUpper = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
    return bUpper ? static_cast<char>(u + 0x20) : c;
}

} // namespace

DWORD GetTickCount() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void Sleep(DWORD dwMilliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

LPSTR CharLowerA(LPSTR psz) {
    if (psz == nullptr)
        return nullptr;
    // A value below 65536 is a single character, given back lower-cased.
    if ((reinterpret_cast<ULONG_PTR>(psz) >> 16) == 0) {
        char c = Lower(static_cast<char>(reinterpret_cast<ULONG_PTR>(psz)));
        return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<unsigned char>(c)));
    }
    for (char* p = psz; *p != '\0'; ++p)
        *p = Lower(*p);
    return psz;
}

int lstrcmpiA(LPCSTR pszA, LPCSTR pszB) {
    if (pszA == nullptr || pszB == nullptr)
        return pszA == pszB ? 0 : (pszA == nullptr ? -1 : 1);
    for (;; ++pszA, ++pszB) {
        unsigned char a = static_cast<unsigned char>(Lower(*pszA));
        unsigned char b = static_cast<unsigned char>(Lower(*pszB));
        if (a != b)
            return a < b ? -1 : 1;
        if (a == '\0')
            return 0;
    }
}
