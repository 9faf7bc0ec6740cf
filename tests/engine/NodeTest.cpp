#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/support/StageFixture.h"

namespace {
using NodeTest = eng::test::StageFixture;
TEST_F(NodeTest, Builds) { EXPECT_NE(eng::Node::create(), nullptr); }
}  // namespace
