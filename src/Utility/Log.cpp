/*
 * Filters text by a threshold per category and prints what passes to the console. The printf-style
 * functions lead through VPrint, which formats, to Write, which picks the stream; engine events
 * reach Write through RouteEngineLog. The thresholds in g_level are the shared state: Configure
 * and SetLevel change them, Enabled reads them, and Scope saves and restores them. Each is atomic
 * on its own, but a change across categories is not one step.
 */
#include "Utility/Log.h"

#include "ILogger.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Logging
{
	namespace
	{
		const int kCount = static_cast<int>(Cat::Count);

		// Indexed by the value of Cat, so the order must match the enum. A category added without
		// a name would leave a null pointer here, which FindCat would compare against.
		const char* const kNames[kCount] = {
			"game", "engine", "platform", "sound", "minigame", "avatar", "script", "online", "catalogue",
		};

		const char* const kLevelNames[] = {"error", "warning", "info", "debug"};

		// The online client and the catalogue print from their own threads.
		std::atomic<int> g_level[kCount] = {
			{1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1},
		};

		bool FindLevel(const std::string& word, Level& level)
		{
			for (int i = 0; i < 4; ++i)
				if (word == kLevelNames[i])
				{
					level = static_cast<Level>(i);
					return true;
				}
			return false;
		}

		bool FindCat(const std::string& word, Cat& cat)
		{
			for (int i = 0; i < kCount; ++i)
				if (word == kNames[i])
				{
					cat = static_cast<Cat>(i);
					return true;
				}
			return false;
		}

		void VPrint(Cat cat, Level level, const char* format, va_list args)
		{
			if (!Enabled(cat, level))
				return;
			char small[512];
			va_list copy;
			// The first vsnprintf uses up its list; args must stay unread for the second one.
			va_copy(copy, args);
			const int n = std::vsnprintf(small, sizeof(small), format, copy);
			va_end(copy);
			if (n < 0)
				return;
			// n leaves out the terminator: 511 characters still fit into small, 512 take the
			// second pass.
			if (static_cast<size_t>(n) < sizeof(small))
			{
				Write(cat, level, small);
				return;
			}
			std::string big(static_cast<size_t>(n) + 1, '\0');
			std::vsnprintf(&big[0], big.size(), format, args);
			big.resize(static_cast<size_t>(n));
			Write(cat, level, big.c_str());
		}
	}

	const char* CategoryName(Cat cat)
	{
		const int i = static_cast<int>(cat);
		return i >= 0 && i < kCount ? kNames[i] : "";
	}

	// A smaller value is more severe: with a threshold of 2, levels 0 to 2 pass and Debug (3) does
	// not. A category out of range is never shown.
	bool Enabled(Cat cat, Level level)
	{
		const int i = static_cast<int>(cat);
		return i >= 0 && i < kCount && static_cast<int>(level) <= g_level[i].load(std::memory_order_relaxed);
	}

	void SetLevel(Cat cat, Level level)
	{
		const int i = static_cast<int>(cat);
		if (i >= 0 && i < kCount)
			g_level[i] = static_cast<int>(level);
	}

	void SetLevel(Level level)
	{
		for (int i = 0; i < kCount; ++i)
			g_level[i] = static_cast<int>(level);
	}

	Level GetLevel(Cat cat)
	{
		const int i = static_cast<int>(cat);
		return i >= 0 && i < kCount ? static_cast<Level>(g_level[i].load()) : Level::Warning;
	}

	bool Configure(bool verbose, const char* list, std::string& error)
	{
		// Starts from the default each time, so nothing of an earlier call remains.
		SetLevel(verbose ? Level::Debug : Level::Warning);
		error.clear();
		if (!list)
			return true;
		const std::string text = list;
		size_t start = 0;
		// A start equal to the size gives one last empty item, which is skipped; that covers an
		// empty list and a trailing comma.
		while (start <= text.size())
		{
			size_t end = text.find(',', start);
			if (end == std::string::npos)
				end = text.size();
			std::string item = text.substr(start, end - start);
			start = end + 1;
			while (!item.empty() && (item.front() == ' ' || item.front() == '\t'))
				item.erase(0, 1);
			while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
				item.pop_back();
			if (item.empty())
				continue;
			Level level = Level::Debug;
			Cat cat = Cat::Game;
			const size_t eq = item.find('=');
			// Items apply from left to right: "error,sound=debug" leaves sound at debug, while
			// "sound=debug,error" sets it back to error. Spaces around '=' are not trimmed, so
			// "sound = debug" counts as unknown.
			if (eq == std::string::npos && FindLevel(item, level))
				SetLevel(level);
			else if (eq == std::string::npos && FindCat(item, cat))
				SetLevel(cat, Level::Debug);
			else if (eq != std::string::npos && FindCat(item.substr(0, eq), cat) && FindLevel(item.substr(eq + 1), level))
				SetLevel(cat, level);
			else
			{
				if (!error.empty())
					error += ", ";
				error += "'" + item + "'";
			}
		}
		if (error.empty())
			return true;
		error = "CORTEX_LOG: unknown " + error + " (levels: error, warning, info, debug; categories: game, engine, "
			"platform, sound, minigame, avatar, script, online, catalogue)";
		return false;
	}

	void Write(Cat cat, Level level, const char* text)
	{
		if (!text || !Enabled(cat, level))
			return;
		std::FILE* out = level <= Level::Warning ? stderr : stdout;
		// The information lines before it come first where both streams go to one place.
		if (out == stderr)
			std::fflush(stdout);
		const size_t length = std::strlen(text);
		// One call a line, so lines of different threads do not mix.
		if (length && text[length - 1] == '\n')
			std::fputs(text, out);
		else
			std::fprintf(out, "%s\n", text);
	}

	void Print(Cat cat, Level level, const char* format, ...)
	{
		va_list args;
		va_start(args, format);
		VPrint(cat, level, format, args);
		va_end(args);
	}

// Variadic arguments cannot be handed on to Print, only a va_list can; hence each function opens
// its own list and calls VPrint.
#define CORTEX_LOG_AT(name, level)                                                                                     \
	void name(Cat cat, const char* format, ...)                                                                        \
	{                                                                                                                  \
		va_list args;                                                                                                  \
		va_start(args, format);                                                                                        \
		VPrint(cat, level, format, args);                                                                              \
		va_end(args);                                                                                                  \
	}
	CORTEX_LOG_AT(Error, Level::Error)
	CORTEX_LOG_AT(Warn, Level::Warning)
	CORTEX_LOG_AT(Info, Level::Info)
	CORTEX_LOG_AT(Debug, Level::Debug)
#undef CORTEX_LOG_AT

	int EngineLogLevel()
	{
		switch (GetLevel(Cat::Engine))
		{
		case Level::Error:
			return irr::ELL_ERROR;
		case Level::Warning:
			return irr::ELL_WARNING;
		default:
			// The kept engine files' debug chatter stays below every threshold.
			return irr::ELL_INFORMATION;
		}
	}

	bool RouteEngineLog(const irr::SEvent& event)
	{
		if (event.EventType != irr::EET_LOG_TEXT_EVENT)
			return false;
		// Irrlicht's levels rise with severity while these fall, so a cast would not do.
		Level level = Level::Debug;
		if (event.LogEvent.Level >= irr::ELL_ERROR)
			level = Level::Error;
		else if (event.LogEvent.Level == irr::ELL_WARNING)
			level = Level::Warning;
		else if (event.LogEvent.Level == irr::ELL_INFORMATION)
			level = Level::Info;
		Write(Cat::Engine, level, event.LogEvent.Text);
		// True even for a hidden line: the event counts as handled, and Irrlicht does not print it
		// by itself.
		return true;
	}

	EngineReceiver* TheEngineReceiver()
	{
		// Created at the first call and kept until the program ends; callers must not delete it.
		static EngineReceiver receiver;
		return &receiver;
	}

	Scope::Scope()
	{
		for (int i = 0; i < kCount; ++i)
			m_saved[i] = static_cast<Level>(g_level[i].load());
	}

	// Undoes each threshold change made during its life, also one from another thread.
	Scope::~Scope()
	{
		for (int i = 0; i < kCount; ++i)
			g_level[i] = static_cast<int>(m_saved[i]);
	}
}
