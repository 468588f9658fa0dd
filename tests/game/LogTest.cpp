// The console log: thresholds from --verbose and CORTEX_LOG, the stream of each level,
// and the engine's own log routed through it.
#include "Utility/Log.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	using Logging::Level;

	struct Spec
	{
		// Passed to Configure together with spec. Alone it lowers every threshold to Debug, but a
		// level named in the spec wins: the row with true and "error" expects Error throughout.
		bool verbose;
		// Null stands for an unset variable and is not the same input as "", though both leave
		// every category at Warning.
		const char* spec;
		// Expected twice over: as Configure's result and as an empty error text.
		bool ok;
		Level game, sound, engine, online;
	};

	// A bare level sets all categories, a bare category goes to Debug, and category=level sets
	// just that one. In " engine=error , sound=info" the blanks around the items do not count. A
	// bad item makes the call fail but the good ones still apply: "bogus,sound" returns false and
	// yet puts Sound at Debug.
	const Spec kSpecs[] = {
		{ false, nullptr, true, Level::Warning, Level::Warning, Level::Warning, Level::Warning },
		{ true, nullptr, true, Level::Debug, Level::Debug, Level::Debug, Level::Debug },
		{ false, "debug", true, Level::Debug, Level::Debug, Level::Debug, Level::Debug },
		{ false, "info", true, Level::Info, Level::Info, Level::Info, Level::Info },
		{ false, "", true, Level::Warning, Level::Warning, Level::Warning, Level::Warning },
		{ false, "sound,online", true, Level::Warning, Level::Debug, Level::Warning, Level::Debug },
		{ false, " engine=error , sound=info", true, Level::Warning, Level::Info, Level::Error, Level::Warning },
		{ true, "error", true, Level::Error, Level::Error, Level::Error, Level::Error },
		{ false, "info,engine=warning", true, Level::Info, Level::Info, Level::Warning, Level::Info },
		{ false, "bogus,sound", false, Level::Warning, Level::Debug, Level::Warning, Level::Warning },
		{ false, "sound=loud", false, Level::Warning, Level::Warning, Level::Warning, Level::Warning },
		{ false, "=debug", false, Level::Warning, Level::Warning, Level::Warning, Level::Warning },
	};

	TEST(Log, ConfigureSetsEachCategorysThreshold)
	{
		Logging::Scope keep;
		// The rows run in one process without a reset, so Configure has to start from the defaults
		// each time. "bogus,sound" leaves Sound at Debug, and the row after it expects Warning
		// again.
		for (const Spec& s : kSpecs)
		{
			// A null spec cannot go into a std::string, so the trace shows a placeholder.
			SCOPED_TRACE(std::string(s.verbose ? "--verbose " : "") + (s.spec ? s.spec : "(unset)"));
			std::string error;
			EXPECT_EQ(s.ok, Logging::Configure(s.verbose, s.spec, error));
			EXPECT_EQ(s.ok, error.empty()) << error;
			EXPECT_EQ(s.game, Logging::GetLevel(LogCat::Game));
			EXPECT_EQ(s.sound, Logging::GetLevel(LogCat::Sound));
			EXPECT_EQ(s.engine, Logging::GetLevel(LogCat::Engine));
			EXPECT_EQ(s.online, Logging::GetLevel(LogCat::Online));
			// No row names Game or Catalogue, so both must follow the general level.
			EXPECT_EQ(s.game, Logging::GetLevel(LogCat::Catalogue));
		}
		std::string error;
		// Both bad items are gathered into one message, in the order of the spec.
		Logging::Configure(false, "bogus,sound=loud", error);
		EXPECT_NE(error.find("CORTEX_LOG: unknown 'bogus', 'sound=loud'"), std::string::npos) << error;
	}

	TEST(Log, WarningsAndErrorsGoToStderrTheRestToStdout)
	{
		Logging::Scope keep;
		Logging::SetLevel(Level::Warning);
		// MiniGame alone is opened to Info, so the two Info calls below differ only by category:
		// Sound's is dropped and MiniGame's is printed.
		Logging::SetLevel(LogCat::MiniGame, Level::Info);
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		// The format has no line end, yet the expected text has one: the log adds it when missing
		// and does not double it on the next line.
		Logging::Error(LogCat::Game, "cortex: %s", "gone");
		Logging::Warn(LogCat::Sound, "Unknown sound id: %d\n", 1000);
		Logging::Info(LogCat::Sound, "play music: %s\n", "a.m4a");          // below the threshold
		Logging::Info(LogCat::MiniGame, "Traveling: %d\n", 3);
		Logging::Debug(LogCat::MiniGame, "NumFactor:%d\tSpeedFactor:%d\n", 1, 2); // below it too
		Logging::Print(LogCat::Catalogue, Level::Error, "Error while trying to connect\n");
		const std::string err = testing::internal::GetCapturedStderr();
		const std::string out = testing::internal::GetCapturedStdout();
		EXPECT_EQ("cortex: gone\nUnknown sound id: 1000\nError while trying to connect\n", err);
		EXPECT_EQ("Traveling: 3\n", out);
	}

	TEST(Log, LongLinesArePrintedWhole)
	{
		Logging::Scope keep;
		// Long enough to overflow a small formatting buffer; a cut would lose the ": cut short" at
		// the end.
		const std::string path(3000, 'p');
		testing::internal::CaptureStderr();
		Logging::Warn(LogCat::Platform, "refused %s: %s\n", path.c_str(), "cut short");
		EXPECT_EQ("refused " + path + ": cut short\n", testing::internal::GetCapturedStderr());
	}

	TEST(Log, EngineLinesGoThroughTheLogAtTheEnginesLevel)
	{
		struct Case
		{
			Level level;
			irr::ELOG_LEVEL engine;
		};
		// Info and Debug share one engine level, so the mapping cannot be turned back.
		const Case cases[] = { { Level::Error, irr::ELL_ERROR }, { Level::Warning, irr::ELL_WARNING },
			{ Level::Info, irr::ELL_INFORMATION }, { Level::Debug, irr::ELL_INFORMATION } };
		Logging::Scope keep;
		for (const Case& c : cases)
		{
			// The general level stays at Error, so the result can follow the row only if it is
			// read from the Engine category.
			Logging::SetLevel(Level::Error);
			Logging::SetLevel(LogCat::Engine, c.level);
			EXPECT_EQ(c.engine, Logging::EngineLogLevel());
		}

		// A real device with the game's receiver: what its logger lets through is printed
		// once, on the stream of its level.
		Logging::SetLevel(Level::Warning);
		// Static, so the receiver outlives the device that holds a pointer to it.
		static Logging::EngineReceiver receiver;
		irr::SIrrlichtCreationParameters p;
		// The null driver renders nothing, so the test needs no graphics hardware.
		p.DriverType = irr::video::EDT_NULL;
		p.EventReceiver = &receiver;
		irr::IrrlichtDevice* device = irr::createDeviceEx(p);
		ASSERT_NE(device, nullptr);
		irr::ILogger* logger = device->getLogger();
		// The engine's logger filters by its own level before it sends an event, so a changed
		// threshold has to be handed over again, as is done below for Info.
		logger->setLogLevel(static_cast<irr::ELOG_LEVEL>(Logging::EngineLogLevel()));
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		logger->log("Loaded texture", "data/2d/country.png", irr::ELL_INFORMATION);
		logger->log("Could not open file of texture", "data/2d/none.png", irr::ELL_WARNING);
		logger->log("FBO error", irr::ELL_ERROR);
		std::string err = testing::internal::GetCapturedStderr();
		std::string out = testing::internal::GetCapturedStdout();
		// The logger prints a line itself unless the receiver reports the event as handled, so the
		// empty stdout also shows that nothing is printed twice.
		EXPECT_EQ("Could not open file of texture: data/2d/none.png\nFBO error\n", err);
		EXPECT_EQ("", out);

		Logging::SetLevel(LogCat::Engine, Level::Info);
		logger->setLogLevel(static_cast<irr::ELOG_LEVEL>(Logging::EngineLogLevel()));
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		logger->log("Loaded texture", "data/2d/country.png", irr::ELL_INFORMATION);
		err = testing::internal::GetCapturedStderr();
		out = testing::internal::GetCapturedStdout();
		EXPECT_EQ("Loaded texture: data/2d/country.png\n", out);
		EXPECT_EQ("", err);

		irr::SEvent key = {};
		key.EventType = irr::EET_KEY_INPUT_EVENT;
		// Events other than log lines must come back as not handled, or input would be swallowed
		// here.
		EXPECT_FALSE(receiver.OnEvent(key));
		// Detached first, so that nothing logged while the device shuts down reaches the receiver.
		device->setEventReceiver(nullptr);
		device->drop();
	}
}
