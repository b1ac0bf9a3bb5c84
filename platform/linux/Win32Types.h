// The system's scalar types, handles and structures as the native build knows them, with
// their documented sizes and layouts: what the program and the framework are written in.
#pragma once

#include <cstdint>
// size_t at global scope, as the system's own headers give it.
#include <stddef.h>

typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef std::int16_t SHORT;
typedef std::uint16_t USHORT;
typedef int INT;
typedef unsigned int UINT;
typedef int BOOL;
typedef char CHAR;

typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef std::uintptr_t DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;

typedef DWORD COLORREF;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// Calling conventions mean nothing on this platform.
#define WINAPI
#define CALLBACK
#define APIENTRY

// Handles. Each kind is a pointer to an object of the layer that owns it, so that one kind
// does not convert to another by accident; HGDIOBJ and HANDLE take any of them.
namespace gdi {
class Bitmap;
class Brush;
class DeviceContext;
class Palette;
class Pen;
class Region;
} // namespace gdi

namespace win {
class Cursor;
class Instance;
class Menu;
class RegistryKey;
class Resource;
class Window;
} // namespace win

typedef void* HANDLE;
typedef void* HGDIOBJ;
typedef void* HGLOBAL;
typedef gdi::Bitmap* HBITMAP;
typedef gdi::Brush* HBRUSH;
typedef gdi::DeviceContext* HDC;
typedef gdi::Palette* HPALETTE;
typedef gdi::Pen* HPEN;
typedef gdi::Region* HRGN;
typedef win::Cursor* HICON;
typedef HICON HCURSOR;
typedef win::Instance* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef win::Menu* HMENU;
typedef win::RegistryKey* HKEY;
typedef win::Resource* HRSRC;
typedef win::Window* HWND;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINT {
    LONG x;
    LONG y;
};
typedef POINT* LPPOINT;

struct SIZE {
    LONG cx;
    LONG cy;
};

// What GetObject tells of a device-dependent bitmap.
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

// The header of a device-independent bitmap, as bitmap files and resources store it.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// A bitmap file starts with these 14 bytes, packed as the file has them.
#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// A logical palette: palNumEntries entries follow the header.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

static_assert(sizeof(RECT) == 16, "RECT is four 32-bit integers");
static_assert(sizeof(POINT) == 8 && sizeof(SIZE) == 8, "POINT and SIZE are two 32-bit integers");
static_assert(sizeof(BITMAPINFOHEADER) == 40, "the header of a DIB is 40 bytes");
static_assert(sizeof(RGBQUAD) == 4, "a colour-table entry is 4 bytes");
static_assert(sizeof(BITMAPINFO) == 44, "a header and one colour-table entry");
static_assert(sizeof(BITMAPFILEHEADER) == 14, "a bitmap file's header is 14 bytes");
static_assert(sizeof(PALETTEENTRY) == 4, "a palette entry is 4 bytes");
static_assert(sizeof(LOGPALETTE) == 8, "a logical palette's header and one entry");

// Colours: 0x00BBGGRR; the high byte 1 names a logical palette index, 2 a palette-relative colour.
#define RGB(r, g, b)                                                                               \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(rgb) (static_cast<BYTE>(rgb))
#define GetGValue(rgb) (static_cast<BYTE>(static_cast<WORD>(rgb) >> 8))
#define GetBValue(rgb) (static_cast<BYTE>((rgb) >> 16))
#define PALETTEINDEX(i)                                                                            \
    (static_cast<COLORREF>(0x01000000 | static_cast<DWORD>(static_cast<WORD>(i))))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))

#define MAKELONG(a, b)                                                                             \
    (static_cast<LONG>(static_cast<WORD>(a) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xFFFF))
