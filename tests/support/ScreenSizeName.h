#pragma once
// The name a test run at one screen size gets in the test list: 320x480.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Types.h"

inline std::string screenSizeName(const ::testing::TestParamInfo<eng::Size>& size) {
    return std::to_string(static_cast<int>(size.param.width)) + "x" +
           std::to_string(static_cast<int>(size.param.height));
}
