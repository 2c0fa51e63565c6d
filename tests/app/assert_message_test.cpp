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

TEST(AssertMessage, AFailedAssertionLogsItsMessage) {
  TestEngine engine;
  CommonFunctions::myassert(true, "not logged");
  CommonFunctions::myassert(false, "the level has no words");
  EXPECT_FALSE(engine.LogLines().Contains("not logged"));
  EXPECT_TRUE(engine.LogLines().Contains("the level has no words"));
}

}  // namespace
