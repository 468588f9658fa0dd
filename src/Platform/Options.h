// Command-line options of the desktop build.
#ifndef CORTEX_PLATFORM_OPTIONS_H
#define CORTEX_PLATFORM_OPTIONS_H

#include <cstdio>
#include <string>

struct Options
{
	bool headless = false;   //!< render with SDL's offscreen video driver
	int frames = 0;          //!< stop after this many frames; 0 runs until the window closes
	std::string screenshot;  //!< PNG written from the last frame, when not empty
	std::string dataDir;     //!< read-only game data; empty: the application's own "data"
	std::string inputScript; //!< timed touches and keys to replay, when not empty
	std::string docsDir;     //!< the player's saved files
	std::string musicDir;    //!< the player's own music; empty: the desktop's music folder
	bool stepped = false;    //!< each frame moves the clocks by 33 ms and nothing waits
	long seed = -1;          //!< the game's random numbers start from this seed; -1: from the time
	bool verbose = false;    //!< print every log line, not only warnings and errors
	bool help = false;
};

//! Fills options from argv. On a bad command line returns false with a reason in error.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

//! $XDG_DATA_HOME/cortex, else ~/.local/share/cortex.
std::string DefaultDocsDir();

void PrintUsage(std::FILE* out, const char* program);

#endif
