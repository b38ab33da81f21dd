#pragma once
// Readable test names for value-parameterised tables whose rows carry a `name`.
#include <gtest/gtest.h>

namespace esd::test {

struct CaseName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};

}  // namespace esd::test
