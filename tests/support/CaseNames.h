#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// A valid test name made from any text: letters and digits kept, every other run as one '_'.
inline std::string CaseIdentifier(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out.push_back(c);
        else if (!out.empty() && out.back() != '_')
            out.push_back('_');
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "empty" : out;
}

// Names parameterised cases by their `name` field, so a failing case names itself in the test list.
struct ByCaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseIdentifier(info.param.name);
    }
};
