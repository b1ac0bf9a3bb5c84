// Checks that say where Wine, on which the suite runs, does not do what the system's
// documentation says. The documented outcome passes anywhere, the outcome Wine is
// known to give passes only under Wine, and a failure message names both and the
// deviation; where the documentation promises nothing, Wine's outcome is checked
// under Wine alone.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testsupport {

// What Wine does instead, in a few words after "Wine": {"keeps the entries' places"}.
struct WineDeviation {
    const char* what;
};

std::ostream& operator<<(std::ostream& os, const WineDeviation& deviation);

// Whether this program runs under Wine (its ntdll exports wine_get_version).
bool RunningOnWine();

// ", nor Wine's <outcome>" under Wine, elsewhere "; Wine's <outcome> passes only under Wine".
std::string WineClause(const std::string& strWineOutcome);

template <typename TDocumented, typename TWine, typename TActual>
testing::AssertionResult DocumentedOrWine(const char*, const char*, const char* pszActual,
                                          const char*, const TDocumented& documented,
                                          const TWine& wine, const TActual& actual,
                                          const WineDeviation& deviation) {
    if (actual == documented || (RunningOnWine() && actual == wine))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << pszActual << " is " << testing::PrintToString(actual) << ", not the documented "
           << testing::PrintToString(documented) << WineClause(testing::PrintToString(wine)) << " ("
           << deviation << ")";
}

testing::AssertionResult HoldsOrWine(const char* pszDocumented, const char* pszWine, const char*,
                                     bool bDocumented, bool bWine, const WineDeviation& deviation);

testing::AssertionResult HoldsOnWine(const char* pszCondition, const char*, bool bCondition,
                                     const WineDeviation& deviation);

} // namespace testsupport

// Expects the documented value, or under Wine the value Wine gives instead.
#define EXPECT_EQ_OR_WINE(documented, wine, actual, deviation)                                     \
    EXPECT_PRED_FORMAT4(::testsupport::DocumentedOrWine, documented, wine, actual, deviation)
// Expects the documented condition, or under Wine the one Wine meets instead.
#define EXPECT_TRUE_OR_WINE(documented, wine, deviation)                                           \
    EXPECT_PRED_FORMAT3(::testsupport::HoldsOrWine, documented, wine, deviation)
// Where the documentation promises nothing: expects what Wine does, under Wine only.
#define EXPECT_ON_WINE(condition, deviation)                                                       \
    EXPECT_PRED_FORMAT2(::testsupport::HoldsOnWine, condition, deviation)
