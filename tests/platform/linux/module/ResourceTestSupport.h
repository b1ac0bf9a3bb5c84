// What the resource calls' tests share: module handles to pass, resource bytes, files.
#pragma once

#include "Win32Module.h"

#include <string>
#include <vector>

namespace restest {

// The module handle a case passes: null, the program's token, or a handle of no module.
enum class ModuleKind { Null, Program, Foreign };

HMODULE ModuleOf(ModuleKind kind);
const char* NameOf(ModuleKind kind);

// A name or type argument as a message shows it: "#123" for an integer, else "\"text\"".
std::string Shown(LPCSTR lpszArgument);

// The bytes FindResourceA, LoadResource, SizeofResource and LockResource give; empty when
// any of them fails.
std::vector<BYTE> ResourceBytes(LPCSTR lpName, LPCSTR lpType);

std::vector<BYTE> FileBytes(const std::string& path);
std::vector<BYTE> Bytes(const std::string& text);

} // namespace restest
