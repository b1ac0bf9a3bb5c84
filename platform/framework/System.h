// The operating system's plain services that the program uses outside the
// framework's classes: time, rectangle arithmetic, the cursor, resources, text.
#pragma once

#include "Object.h"

#include <cstdio>
#include <string>

namespace sys {

inline DWORD TickCount() {
    return ::GetTickCount();
}

// A seed for the run-time library's pseudo-random generator: the tick count on Windows;
// natively mixed with the process id as well, so that programs started in the same
// millisecond draw apart.
unsigned RandomSeed();

inline BOOL IntersectRect(RECT* pDst, const RECT* pA, const RECT* pB) {
    return ::IntersectRect(pDst, pA, pB);
}
inline BOOL UnionRect(RECT* pDst, const RECT* pA, const RECT* pB) {
    return ::UnionRect(pDst, pA, pB);
}
inline BOOL PtInRect(const RECT* pRect, POINT pt) {
    return ::PtInRect(pRect, pt);
}
inline BOOL EqualRect(const RECT* pA, const RECT* pB) {
    return ::EqualRect(pA, pB);
}
inline BOOL InflateRect(RECT* pRect, int dx, int dy) {
    return ::InflateRect(pRect, dx, dy);
}
inline BOOL OffsetRect(RECT* pRect, int dx, int dy) {
    return ::OffsetRect(pRect, dx, dy);
}

inline int GetSystemMetrics(int nIndex) {
    return ::GetSystemMetrics(nIndex);
}
inline BOOL GetCursorPos(POINT* pPoint) {
    return ::GetCursorPos(pPoint);
}
inline BOOL SetCursorPos(int x, int y) {
    return ::SetCursorPos(x, y);
}
inline HCURSOR SetCursor(HCURSOR hCursor) {
    return ::SetCursor(hCursor);
}
inline void PostQuitMessage(int nExitCode) {
    ::PostQuitMessage(nExitCode);
}

// A cursor from the program's resources.
HCURSOR LoadCursorResource(UINT nID);
// The bytes of a resource of the program, read-only, and their number; null when absent.
const BYTE* FindResourceBytes(LPCSTR lpszName, LPCSTR lpszType, DWORD* pSize);

// The window a number of a command line names (a handle on Windows, a display server's
// window id natively); null when it names none the program can use.
HWND WindowFromNumber(long nNumber);

// Whether the system shows the program's dialogs; without them (the native build) the
// settings mode says where the settings live instead.
bool HasDialogs();
// Where a per-user integer setting lives, for a person to find and change: the key and
// value (Windows), or the file, its section and the line that stores nValue (native);
// empty where there is no such place (natively, no home). The section path is the one
// below HKEY_CURRENT_USER.
std::string SettingLocation(const std::string& strSectionPath, const char* pszEntry,
                            unsigned long nValue);
// Where the value in effect of that setting comes from, to follow the value: "from" its
// place, "given" for this run, or "the default" and why.
std::string SettingSource(const std::string& strSectionPath, const char* pszEntry);
// The places in the per-user settings that cannot be read and are ignored, as a line for
// a person to mend them; empty when there are none.
std::string UnreadableSettings();

// A file opened for reading its bytes, or null when it cannot be opened or is a folder
// (which some systems open as a file).
std::FILE* OpenFileForReading(const char* pszPath);

// Lower-cases in place with the system's rules for the ANSI code page.
inline void CharLower(char* psz) {
    ::CharLowerA(psz);
}
// Compares without regard to case: 0 when equal.
inline int CompareNoCase(const char* pszA, const char* pszB) {
    return ::lstrcmpiA(pszA, pszB);
}

} // namespace sys
