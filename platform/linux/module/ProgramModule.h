// The program's one module: the instance token that stands for it, and its file.
#pragma once

#include "Win32Types.h"

#include <string>

namespace resources {

// What GetModuleHandleA(nullptr) gives; the same for the program's life.
HINSTANCE ProgramInstance();
// Null or the program's token: the calls take both as the program.
bool IsProgramModule(HMODULE hModule);
// The program file's absolute path; empty when the system does not tell it.
std::string ProgramPath();

} // namespace resources
