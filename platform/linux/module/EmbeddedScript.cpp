#include "module/EmbeddedScript.h"
#include "module/ResourceTable.h"

#include <cstdio>

namespace resources {

EmbeddedScript::EmbeddedScript(const unsigned char* pBytes, std::size_t nSize,
                               const char* pszScript) {
    if (!RegisterScript(pBytes, nSize))
        std::fprintf(stderr, "resources: the compiled script %s is damaged; none of it is used\n",
                     pszScript);
}

} // namespace resources
