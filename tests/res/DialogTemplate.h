// A dialog template (DLGTEMPLATE followed by its DLGITEMTEMPLATEs) read field by field.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct DialogTemplate {
    // A field that holds nothing, a 16-bit ordinal (after 0xFFFF) or a string.
    struct NameOrOrdinal {
        bool bOrdinal = false;
        WORD ordinal = 0;
        std::wstring text;
    };
    struct Item {
        DWORD style = 0;
        DWORD exStyle = 0;
        short x = 0;
        short y = 0;
        short cx = 0;
        short cy = 0;
        WORD id = 0;
        NameOrOrdinal className;
        NameOrOrdinal title;
        WORD extraBytes = 0;
    };

    DWORD style = 0;
    DWORD exStyle = 0;
    WORD count = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal className;
    std::wstring title;
    WORD pointSize = 0;
    std::wstring face;
    std::vector<Item> items;

    // False, with the reason in `error`, for an extended template or data that ends early.
    static bool Read(const std::vector<unsigned char>& bytes, DialogTemplate& dialog,
                     std::string& error);

private:
    class Reader;
};
