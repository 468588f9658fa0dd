// Release builds define NDEBUG; the game's assertions must stay on regardless.
#ifndef NDEBUG
#define NDEBUG
#endif

#include "Common/Assert.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace
{
	// Checks that NM_ASSERT still works under NDEBUG, names its place, aborts, and evaluates its
	// condition once. The + 3 counts down to the NM_ASSERT in Fails, so no line may be added
	// between them.
	const int kAssertLine = __LINE__ + 3;
	int Fails(int a, int b)
	{
		NM_ASSERT(a + b == 3);
		return a + b;
	}
}

TEST(Assert, FailureNamesExpressionFileLineAndFunctionThenAborts)
{
	// The threadsafe style runs the test program anew for the child.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const std::string pattern = "^Assertion failed: a \\+ b == 3, file tests/game/AssertTest\\.cpp, line "
		+ std::to_string(kAssertLine) + ", function Fails\n$";
	EXPECT_EXIT(Fails(1, 1), testing::KilledBySignal(SIGABRT), pattern);
}

TEST(Assert, HoldingConditionIsEvaluatedOnceAndPassesThrough)
{
	int evaluations = 0;
	NM_ASSERT(++evaluations == 1);
	EXPECT_EQ(evaluations, 1);
	EXPECT_EQ(Fails(1, 2), 3);
}
