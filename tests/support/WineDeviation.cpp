#include "WineDeviation.h"

#include "Object.h"

namespace testsupport {

std::ostream& operator<<(std::ostream& os, const WineDeviation& deviation) {
    return os << "a Wine deviation: Wine " << deviation.what;
}

bool RunningOnWine() {
#ifdef _WIN32
    HMODULE hNtdll = GetModuleHandleA("ntdll.dll");
    return hNtdll != nullptr && GetProcAddress(hNtdll, "wine_get_version") != nullptr;
#else
    return false; // a native build runs on the graphics layer of our own
#endif
}

std::string WineClause(const std::string& strWineOutcome) {
    if (RunningOnWine())
        return ", nor Wine's " + strWineOutcome;
    return "; Wine's " + strWineOutcome + " passes only under Wine";
}

testing::AssertionResult HoldsOrWine(const char* pszDocumented, const char* pszWine, const char*,
                                     bool bDocumented, bool bWine, const WineDeviation& deviation) {
    if (bDocumented || (RunningOnWine() && bWine))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the documented " << pszDocumented << " does not hold"
                                       << WineClause(pszWine) << " (" << deviation << ")";
}

testing::AssertionResult HoldsOnWine(const char* pszCondition, const char*, bool bCondition,
                                     const WineDeviation& deviation) {
    if (!RunningOnWine() || bCondition)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << pszCondition << " does not hold under Wine (" << deviation
                                       << "; the documentation promises nothing)";
}

} // namespace testsupport
