#include "module/ProgramModule.h"

#include <unistd.h>

#include <vector>

namespace win {

// The program's module. Nothing is kept in it: its address is the token.
class Instance {};

} // namespace win

namespace resources {

HINSTANCE ProgramInstance() {
    static win::Instance instance;
    return &instance;
}

bool IsProgramModule(HMODULE hModule) {
    return hModule == nullptr || hModule == ProgramInstance();
}

std::string ProgramPath() {
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t nLength = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (nLength < 0)
            return std::string();
        if (static_cast<size_t>(nLength) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(nLength));
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace resources
