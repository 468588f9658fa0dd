/*
 * Checks how command lines become an Options value, which ones are refused, and how the default
 * documents folder follows from the environment. The tests build argument lists without a program
 * name and pass them through one helper to ParseOptions, then compare the filled fields or the
 * error text. Since that default depends on XDG_DATA_HOME and HOME, tests that compare it hold the
 * variables in ScopedEnv objects that must outlive the parse.
 */
#include "Platform/Options.h"

#include <gtest/gtest.h>

#include "ScopedEnv.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
	bool Parse(std::vector<const char*> args, Options& options, std::string& error)
	{
		// Options start at argv[1], so a program name fills slot 0; args is a by-value copy, which
		// leaves the caller's table unchanged.
		args.insert(args.begin(), "cortex");
		return ParseOptions(static_cast<int>(args.size()), args.data(), options, error);
	}

	struct GoodCase
	{
		std::vector<const char*> args;
		bool headless;
		int frames;
		std::string screenshot;
		std::string dataDir;
		std::string docsDir;
		bool help;
	};

	// Must stay the XDG_DATA_HOME value set in AcceptedCommandLines plus "/cortex", or each case
	// without --docs fails.
	const std::string kDocs = "/xdg/cortex";
}

TEST(Options, AcceptedCommandLines)
{
	ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
	// A repeated option keeps its last value (2, then 1000000 gives 1000000), and --screenshot
	// takes the next argument even when it begins with dashes.
	const GoodCase cases[] = {
		{{}, false, 0, "", "", kDocs, false},
		{{"--headless", "--frames", "3", "--screenshot", "out.png"}, true, 3, "out.png", "", kDocs, false},
		{{"--data", "/srv/d", "--docs", "/home/p/docs"}, false, 0, "", "/srv/d", "/home/p/docs", false},
		{{"--frames", "2", "--frames", "1000000"}, false, 1000000, "", "", kDocs, false},
		{{"--screenshot", "--odd-name.png"}, false, 0, "--odd-name.png", "", kDocs, false},
		{{"--help"}, false, 0, "", "", kDocs, true},
	};
	for (const GoodCase& c : cases)
	{
		std::string line;
		for (const char* a : c.args)
			line += std::string(a) + " ";
		SCOPED_TRACE(line);
		Options options;
		// A preset no case expects: where --frames is absent the result must be 0, so the parser
		// has to reset the field itself.
		options.frames = -7;
		std::string error;
		ASSERT_TRUE(Parse(c.args, options, error)) << error;
		EXPECT_EQ(options.headless, c.headless);
		EXPECT_EQ(options.frames, c.frames);
		EXPECT_EQ(options.screenshot, c.screenshot);
		EXPECT_EQ(options.dataDir, c.dataDir);
		EXPECT_EQ(options.docsDir, c.docsDir);
		EXPECT_EQ(options.help, c.help);
	}
}

TEST(Options, RejectedCommandLinesSayWhy)
{
	// 4294967296 is one above the largest seed accepted below; --stepped and --verbose take no
	// value, so the "1" after them is a stray argument.
	const std::vector<std::vector<const char*>> cases = {
		{"--bogus"},
		{"stray"},
		{"-headless"},
		{"--frames"},
		{"--frames", "0"},
		{"--frames", "-1"},
		{"--frames", "3x"},
		{"--frames", ""},
		{"--frames", "99999999999"},
		{"--headless", "--screenshot"},
		{"--data"},
		{"--docs", ""},
		{"--seed"},
		{"--seed", "-3"},
		{"--seed", "4294967296"},
		{"--seed", "7x"},
		{"--stepped", "1"},
		{"--verbose", "1"},
		{"-v"},
	};
	for (const auto& args : cases)
	{
		// The quotes keep an empty argument visible in the failure trace.
		std::string line;
		for (const char* a : args)
			line += std::string("'") + a + "' ";
		SCOPED_TRACE(line);
		Options options;
		std::string error;
		EXPECT_FALSE(Parse(args, options, error));
		EXPECT_FALSE(error.empty());
	}
}

TEST(Options, VerboseAsksForEveryLogLine)
{
	for (const auto& c : std::vector<std::pair<std::vector<const char*>, bool>>{
			 {{}, false}, {{"--verbose"}, true}, {{"--headless", "--verbose", "--frames", "3"}, true}})
	{
		Options options;
		std::string error;
		ASSERT_TRUE(Parse(c.first, options, error)) << error;
		EXPECT_EQ(c.second, options.verbose);
	}
}

TEST(Options, SteppedClockAndSeed)
{
	const struct
	{
		std::vector<const char*> args;
		bool stepped;
		// -1 stands for no seed given, since 0 is a valid seed; the type must be wider than 32
		// bits to hold 4294967295.
		long seed;
	} cases[] = {
		{{}, false, -1},
		{{"--stepped"}, true, -1},
		{{"--seed", "0", "--stepped"}, true, 0},
		{{"--seed", "4294967295"}, false, 4294967295L},
	};
	for (const auto& c : cases)
	{
		Options options;
		std::string error;
		ASSERT_TRUE(Parse(c.args, options, error)) << error;
		EXPECT_EQ(c.stepped, options.stepped);
		EXPECT_EQ(c.seed, options.seed);
	}
}

TEST(Options, DocumentsFolderFollowsTheDesktopConventions)
{
	struct Case
	{
		const char* xdg;
		const char* home;
		std::string expected;
	};
	const Case cases[] = {
		{"/data/home", "/home/p", "/data/home/cortex"},
		{nullptr, "/home/p", "/home/p/.local/share/cortex"},
		{"", "/home/p", "/home/p/.local/share/cortex"},
		// Relative values are invalid under the desktop conventions and ignored.
		{"relative/share", "/home/p", "/home/p/.local/share/cortex"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.expected);
		ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
		ScopedEnv home("HOME", c.home);
		EXPECT_EQ(DefaultDocsDir(), c.expected);
		Options options;
		std::string error;
		// With no --docs, parsing must yield the same folder as DefaultDocsDir.
		ASSERT_TRUE(Parse({}, options, error));
		EXPECT_EQ(options.docsDir, c.expected);
	}
}
