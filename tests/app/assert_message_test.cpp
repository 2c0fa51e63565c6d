// An assertion says what went wrong: an empty literal message does not compile, and a failed
// assertion logs its message and nothing when it holds.
#include <gtest/gtest.h>

#include <string>

#include "shared/CommonFunctions.h"
#include "support/TestEngine.h"

namespace {

template <class Message>
concept AssertTakes = requires(const Message& message) {
  CommonFunctions::myassert(false, message);
};

static_assert(!AssertTakes<char[1]>, "an empty literal message must not compile");
static_assert(AssertTakes<char[5]>);
static_assert(AssertTakes<std::string>);

TEST(AssertMessage, AFailedAssertionLogsItsMessageAsAWarningWithWhereItFailed) {
  TestEngine engine;
  EXPECT_TRUE(CommonFunctions::myassert(true, "not logged"));
  const int line = __LINE__ + 1;
  EXPECT_FALSE(CommonFunctions::myassert(false, "the level has no words"));
  EXPECT_FALSE(engine.LogLines().Contains("not logged"));
  const auto& entries = engine.LogLines().entries;
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(entries[0].line, "tests/app/assert_message_test.cpp:" + std::to_string(line) + ": the level has no words");
}

}  // namespace
