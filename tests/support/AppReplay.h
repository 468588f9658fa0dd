// Replayed input on the running game: an input script's events, then one frame of the
// application's own loop.
#ifndef CORTEX_TESTS_APPREPLAY_H
#define CORTEX_TESTS_APPREPLAY_H

#include "Platform/Application.h"
#include "Platform/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline void ReplayOneFrame(Application& app, const std::string& script)
{
	std::vector<ScriptEvent> events;
	std::string error;
	ASSERT_TRUE(ParseInputScript(script, events, error)) << error;
	app.SetInputScript(events);
	app.Run(app.framesDrawn() + 1);
}

#endif
