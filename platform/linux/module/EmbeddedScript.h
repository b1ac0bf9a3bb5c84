// What the sources generated from the program's resource scripts use: a static object of
// this class hands the compiled script's bytes to the resource table as the program starts.
#pragma once

#include <cstddef>

namespace resources {

class EmbeddedScript {
public:
    // A damaged script is reported on the standard error and adds nothing.
    EmbeddedScript(const unsigned char* pBytes, std::size_t nSize, const char* pszScript);
};

} // namespace resources
