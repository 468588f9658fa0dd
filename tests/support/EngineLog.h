// Keeps the engine's log lines and swallows them, so test output stays quiet.
#ifndef CORTEX_TESTS_SUPPORT_ENGINELOG_H
#define CORTEX_TESTS_SUPPORT_ENGINELOG_H

#include "irrlicht.h"

#include <string>
#include <vector>

//! Levels as the game's log reads them: 0 information, 1 warning, 2 error.
class EngineLog : public irr::IEventReceiver
{
public:
	struct Line
	{
		int level;
		std::string text;
	};

	bool OnEvent(const irr::SEvent& event) override
	{
		if (event.EventType != irr::EET_LOG_TEXT_EVENT)
			return false;
		lines.push_back({ (int)event.LogEvent.Level, event.LogEvent.Text });
		return true;
	}

	//! Lines of that level whose text is exactly text.
	int Count(int level, const std::string& text) const
	{
		int n = 0;
		for (const Line& l : lines)
			if (l.level == level && l.text == text)
				++n;
		return n;
	}

	int CountLevel(int level) const
	{
		int n = 0;
		for (const Line& l : lines)
			if (l.level == level)
				++n;
		return n;
	}

	std::vector<Line> lines;
};

#endif
