// The frame pacing, the frame-time clamp, the frames-per-second window, the
// application folder and the input script of the platform shell.
#include "Platform/InputScript.h"
#include "Platform/Shell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
	TEST(FramePacing, NextIntervalAroundTheLimits)
	{
		struct Case
		{
			int d;         // the game frame's own duration in ms
			double wantMs; // the next timer interval
		};
		const Case cases[] = {
			{0, 33}, {1, 32}, {28, 5}, {29, 4}, {30, 3}, {31, 3}, {500, 3},
			{-1, 34}, {-67, 100}, {-68, 3}, {-1000, 3},
		};
		for (const Case& c : cases)
			EXPECT_NEAR(NextFrameInterval(c.d) * 1000.0, c.wantMs, 1e-3) << "d = " << c.d;
		// Single-precision constants widened, as the timer receives them.
		EXPECT_EQ(NextFrameInterval(29), double(4.0f / 1000.0f));
		EXPECT_EQ(NextFrameInterval(30), double(0.003f));
		EXPECT_EQ(StartUpFrameInterval(), double(0.033f));
	}

	TEST(FramePacing, FrameTimeClamp)
	{
		struct Case
		{
			int measured;
			int used;
		};
		const Case cases[] = {
			{1, 33}, {2, 2}, {3, 3}, {33, 33}, {198, 198}, {199, 199}, {200, 33}, {0, 33}, {-5, 33}, {100000, 33},
		};
		for (const Case& c : cases)
			EXPECT_EQ(ClampFrameInterval(c.measured), c.used) << "measured " << c.measured;
	}

	TEST(FramePacing, FramesPerSecondWindow)
	{
		ResetShellGlobals();
		// Steady 33 ms frames: the first window closes at its 31st frame with 30 counted.
		for (int i = 0; i < 30; ++i)
			CountFrame(33);
		EXPECT_EQ(gFps, 0.0f);
		CountFrame(33);
		EXPECT_NEAR(gFps, 30 * 1000.0 / 1023.0, 1e-3);
		EXPECT_EQ(gFrameElapsed, 1);
		EXPECT_EQ(gFrameTimeElapsed, 0);
		// Every later window: 31 frames over 1023 ms.
		for (int i = 0; i < 31; ++i)
			CountFrame(33);
		EXPECT_NEAR(gFps, 31 * 1000.0 / 1023.0, 1e-3);
		ResetShellGlobals();
	}

	TEST(ApplicationFolder, CutAfterTheLastSlash)
	{
		SetAppPathFromArgv0("/opt/cortex/bin/cortex");
		EXPECT_STREQ(appPath, "/opt/cortex/bin/");
		SetAppPathFromArgv0("cortex");
		EXPECT_STREQ(appPath, "");
		SetAppPathFromArgv0("./cortex");
		EXPECT_STREQ(appPath, "./");

		// A path that does not fit leaves the folder empty rather than cut short.
		std::string longPath(2000, 'a');
		longPath += "/cortex";
		SetAppPathFromArgv0(longPath.c_str());
		EXPECT_STREQ(appPath, "");
		EXPECT_FALSE(SetAppPath(std::string(1100, 'b').c_str()));
		EXPECT_TRUE(SetAppPath("/srv/game"));
		EXPECT_STREQ(appPath, "/srv/game/");
		EXPECT_TRUE(SetAppPath("/srv/game/"));
		EXPECT_STREQ(appPath, "/srv/game/");
		appPath[0] = '\0';
	}

	TEST(InputScript, ParsesEveryEvent)
	{
		const std::string text =
			"# a tap and a key\n"
			"\n"
			"100 down 240 160\n"
			"120 move 241.5 162\n"
			"140 up 242 163\n"
			"140 cancel\n"
			"200 key 76 down\n"
			"210 key 76 up\n"
			"300 accel -0.6 0 0.1\n"
			"400 resign\n"
			"500 active\n"
			"600 quit\n";
		std::vector<ScriptEvent> events;
		std::string error;
		ASSERT_TRUE(ParseInputScript(text, events, error)) << error;
		ASSERT_EQ(events.size(), 10u);
		EXPECT_EQ(events[0].kind, ScriptEvent::DOWN);
		EXPECT_EQ(events[0].ms, 100);
		EXPECT_EQ(events[1].x, 241.5f);
		EXPECT_EQ(events[3].kind, ScriptEvent::CANCEL);
		EXPECT_EQ(events[4].key, 76);
		EXPECT_TRUE(events[4].down);
		EXPECT_FALSE(events[5].down);
		EXPECT_EQ(events[6].x, -0.6f);
		EXPECT_EQ(events[9].kind, ScriptEvent::QUIT);
	}

	TEST(InputScript, RejectsBadLinesWithTheirNumber)
	{
		const char* const bad[] = {
			"down 1 2",          // no time
			"10 down 1",         // missing y
			"10 down 1 2 3",     // extra word
			"10 key 256 down",   // key out of range
			"10 key 7 pressed",  // not down/up
			"10 jump",           // unknown event
			"-5 quit",           // negative time
			"10 down nan 2",     // not a number
			"20 quit\n10 quit",  // back in time
		};
		for (const char* text : bad)
		{
			std::vector<ScriptEvent> events;
			std::string error;
			EXPECT_FALSE(ParseInputScript(text, events, error)) << text;
			EXPECT_NE(error.find("line "), std::string::npos) << text;
		}
		std::vector<ScriptEvent> events;
		std::string error;
		EXPECT_FALSE(LoadInputScript(std::string(CORTEX_TEST_TMP) + "/no-such-script.txt", events, error));
		EXPECT_NE(error.find("cannot read"), std::string::npos);
	}
}
