// Names a parameterised test's case after its own `name` field, never after
// a printed value: INSTANTIATE_TEST_SUITE_P(Rows, SomeTest, ValuesIn(rows),
// CaseName()) gives Rows/SomeTest.Run/TheRowsName.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& testCase) const {
    return std::string(testCase.param.name);
  }
};
