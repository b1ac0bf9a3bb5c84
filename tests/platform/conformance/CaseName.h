// Table cases name their tests: the case's name member becomes the test's name.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace conformance {

struct CaseName {
    template <class TCase>
    std::string operator()(const testing::TestParamInfo<TCase>& param) const {
        return param.param.name;
    }
};

} // namespace conformance
