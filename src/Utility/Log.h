// The game's console log: every line the game, the engine, the online client and the
// catalogue print goes through here, with a level and the subsystem it comes from.
// By default only warnings and errors show; --verbose or CORTEX_LOG shows the rest.
#ifndef CORTEX_UTILITY_LOG_H
#define CORTEX_UTILITY_LOG_H

#include "IEventReceiver.h"

#include <string>

namespace Logging
{
	enum class Level
	{
		Error = 0,
		Warning = 1,
		Info = 2,
		Debug = 3
	};

	//! One category a subsystem: CORTEX_LOG names them to show one subsystem's lines.
	enum class Cat
	{
		Game,      //!< start-up, profiles, saved files, pages and modes
		Engine,    //!< the engine's own log
		Platform,  //!< window, overlay, documents, links
		Sound,     //!< sound effects, voices and music
		MiniGame,  //!< the minigames and their data files
		Avatar,    //!< avatars and their textures
		Script,    //!< Lua scripts
		Online,    //!< the online client
		Catalogue, //!< the catalogue of other games
		Count
	};

	//! The name CORTEX_LOG uses for a category ("game", "engine", ...).
	const char* CategoryName(Cat cat);

	//! Whether a line of this level and category is shown.
	bool Enabled(Cat cat, Level level);

	//! Sets the threshold of one category, or of every category.
	void SetLevel(Cat cat, Level level);
	void SetLevel(Level level);
	Level GetLevel(Cat cat);

	//! Sets the thresholds from the command line and the environment: the default shows
	//! warnings and errors; verbose shows everything. The list is CORTEX_LOG's value, a
	//! comma-separated list of a level ("error", "warning", "info", "debug") for every
	//! category, category names (shown down to debug) or "category=level". Returns false
	//! and says why in error when the list has an unknown word; the known words still apply.
	bool Configure(bool verbose, const char* list, std::string& error);

	//! Prints one line (a newline is added when the text lacks one): errors and warnings
	//! on stderr, the rest on stdout.
	void Write(Cat cat, Level level, const char* text);
	void Print(Cat cat, Level level, const char* format, ...) __attribute__((format(printf, 3, 4)));

	void Error(Cat cat, const char* format, ...) __attribute__((format(printf, 2, 3)));
	void Warn(Cat cat, const char* format, ...) __attribute__((format(printf, 2, 3)));
	void Info(Cat cat, const char* format, ...) __attribute__((format(printf, 2, 3)));
	void Debug(Cat cat, const char* format, ...) __attribute__((format(printf, 2, 3)));

	//! The engine's own threshold (an irr::ELOG_LEVEL) that matches the engine category's,
	//! so the engine does not even build the lines that would not show.
	int EngineLogLevel();

	//! Prints an engine log event through this log; false for any other event.
	bool RouteEngineLog(const irr::SEvent& event);

	//! The engine's receiver until the game sets its own, which routes the log the same way.
	class EngineReceiver : public irr::IEventReceiver
	{
	public:
		bool OnEvent(const irr::SEvent& event) override { return RouteEngineLog(event); }
	};

	//! The one engine receiver of the program, for the device before and after the game's.
	EngineReceiver* TheEngineReceiver();

	//! Keeps the thresholds of the moment and puts them back when it goes.
	class Scope
	{
	public:
		Scope();
		~Scope();
		Scope(const Scope&) = delete;
		Scope& operator=(const Scope&) = delete;

	private:
		Level m_saved[static_cast<int>(Cat::Count)];
	};
}

using LogCat = Logging::Cat;

#endif
