/*
 * Turns the command line into an Options value and supplies the usage text. ParseOptions starts
 * from defaults, with the documents folder from DefaultDocsDir, then walks the arguments once, so
 * a repeated value option keeps its last value. The first bad argument ends the walk with false
 * and a message, leaving the options read so far in place.
 */
#include "Platform/Options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace
{
	// frames is written only on success, so a refused value leaves the earlier setting.
	bool ParseFrameCount(const char* text, int& frames)
	{
		if (!*text || *text == '-' || *text == '+')
			return false;
		errno = 0;
		char* end = nullptr;
		const long value = std::strtol(text, &end, 10);
		if (errno || *end || value < 1 || value > INT_MAX)
			return false;
		frames = static_cast<int>(value);
		return true;
	}

	bool ParseSeed(const char* text, long& seed)
	{
		// strtoul accepts a minus sign and negates in unsigned arithmetic, so a leading sign is
		// refused before converting.
		if (!*text || *text == '-' || *text == '+')
			return false;
		errno = 0;
		char* end = nullptr;
		const unsigned long value = std::strtoul(text, &end, 10);
		if (errno || *end || value > UINT_MAX)
			return false;
		seed = static_cast<long>(value);
		return true;
	}
}

std::string DefaultDocsDir()
{
	// The XDG rules ignore relative paths in these variables.
	const char* xdg = std::getenv("XDG_DATA_HOME");
	if (xdg && xdg[0] == '/')
		return std::string(xdg) + "/cortex";
	const char* home = std::getenv("HOME");
	if (!home || !*home)
	{
		// Without a usable HOME the password database gives the folder; with no entry there
		// either, the path starts at the current directory.
		const passwd* pw = getpwuid(getuid());
		home = pw ? pw->pw_dir : ".";
	}
	return std::string(home) + "/.local/share/cortex";
}

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error)
{
	options = Options();
	// Set before the walk so that --docs can replace it.
	options.docsDir = DefaultDocsDir();

	for (int i = 1; i < argc; ++i)
	{
		const std::string arg = argv[i];
		if (arg == "--headless")
		{
			options.headless = true;
			continue;
		}
		if (arg == "--stepped")
		{
			options.stepped = true;
			continue;
		}
		if (arg == "--verbose")
		{
			options.verbose = true;
			continue;
		}
		if (arg == "--help" || arg == "-h")
		{
			// Parsing goes on after a help request, so a bad argument later in the line still
			// makes the call fail.
			options.help = true;
			continue;
		}
		// The final else below stands for --docs, so a name added to this list needs its own
		// branch before it, or its value lands in docsDir.
		if (arg == "--frames" || arg == "--screenshot" || arg == "--data" || arg == "--docs" || arg == "--input"
			|| arg == "--music" || arg == "--seed")
		{
			if (i + 1 >= argc || argv[i + 1][0] == '\0')
			{
				error = arg + " needs a value";
				return false;
			}
			// Advancing i consumes the value, whatever it looks like: "--docs --headless" names a
			// folder "--headless" and does not switch headless on.
			const char* value = argv[++i];
			if (arg == "--frames")
			{
				if (!ParseFrameCount(value, options.frames))
				{
					error = "--frames needs a whole number of at least 1, not '" + std::string(value) + "'";
					return false;
				}
			}
			else if (arg == "--screenshot")
				options.screenshot = value;
			else if (arg == "--data")
				options.dataDir = value;
			else if (arg == "--input")
				options.inputScript = value;
			else if (arg == "--music")
				options.musicDir = value;
			else if (arg == "--seed")
			{
				if (!ParseSeed(value, options.seed))
				{
					error = "--seed needs a whole number from 0 to " + std::to_string(UINT_MAX) + ", not '"
						+ std::string(value) + "'";
					return false;
				}
			}
			else
				options.docsDir = value;
			continue;
		}
		error = "unknown option '" + arg + "'";
		return false;
	}
	return true;
}

void PrintUsage(std::FILE* out, const char* program)
{
	// The text is a format string whose one conversion takes program; a literal percent sign added
	// here must be doubled.
	std::fprintf(out,
		"usage: %s [options]\n"
		"  --headless         render offscreen, with no window on the display\n"
		"  --frames N         stop after N frames\n"
		"  --screenshot FILE  write the last frame to FILE as a 480x320 PNG\n"
		"  --data DIR         game data folder, named data; its parent stands for the\n"
		"                     application folder (default: the folder data beside the program)\n"
		"  --input FILE       replay the timed touches and keys of FILE\n"
		"  --stepped          each frame moves the game's clocks by 33 ms and the next\n"
		"                     frame follows at once: as fast as the machine allows, and\n"
		"                     with --seed the same on every run (input times count it)\n"
		"  --seed N           start the game's random numbers from N\n"
		"  --docs DIR         folder for profiles and saved files\n"
		"                     (default: $XDG_DATA_HOME/cortex or ~/.local/share/cortex)\n"
		"  --music DIR        the player's own music (default: the desktop's music folder)\n"
		"  --verbose          print every log line, not only warnings and errors\n"
		"                     (CORTEX_LOG=debug, or a list of categories, does too)\n"
		"  --help             show this text\n",
		program);
}
