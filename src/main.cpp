#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "MediaPlayer/MediaLibrary.h"
#include "Platform/Options.h"
#include "Platform/Shell.h"
#include "Utility/Log.h"
#include "Utility/Math.h"

#include "CGameClock.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	bool IsFolder(const std::string& path)
	{
		struct stat st;
		return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
	}

	//! appPath from the data folder: the game finds its files as "data/..." under appPath,
	//! so the folder must be called data and its parent stands for the application folder.
	bool UseDataFolder(const std::string& dataDir, std::string& error)
	{
		std::string dir = dataDir;
		while (dir.size() > 1 && dir.back() == '/')
			dir.pop_back();
		const size_t slash = dir.rfind('/');
		const std::string name = slash == std::string::npos ? dir : dir.substr(slash + 1);
		if (name != "data")
		{
			error = "the data folder must be named data, not '" + name + "'";
			return false;
		}
		if (!IsFolder(dir))
		{
			error = "no data folder at " + dir + " (make one with cortex_datagen, or pass --data DIR)";
			return false;
		}
		const std::string parent = slash == std::string::npos ? "" : dir.substr(0, slash + 1);
		if (!parent.empty() && !SetAppPath(parent.c_str()))
		{
			error = "the data folder's path is too long";
			return false;
		}
		if (parent.empty())
			appPath[0] = '\0';
		// The engine names files by their absolute path from the working folder, and
		// files are asked for as "data/...": work from the application folder.
		if (!parent.empty() && chdir(parent.c_str()) != 0)
		{
			error = "cannot enter the application folder " + parent;
			return false;
		}
		return true;
	}
}

int main(int argc, char** argv)
{
	// The application folder is where the program lies.
	SetAppPathFromArgv0(argv[0]);

	Options options;
	std::string error;
	if (!ParseOptions(argc, argv, options, error))
	{
		Logging::Error(LogCat::Game, "cortex: %s\n", error.c_str());
		PrintUsage(stderr, "cortex");
		return 2;
	}
	if (!Logging::Configure(options.verbose, std::getenv("CORTEX_LOG"), error))
		Logging::Warn(LogCat::Game, "cortex: %s", error.c_str());
	if (options.help)
	{
		PrintUsage(stdout, "cortex");
		return 0;
	}

	std::vector<ScriptEvent> script;
	if (!options.inputScript.empty() && !LoadInputScript(options.inputScript, script, error))
	{
		Logging::Error(LogCat::Game, "cortex: %s\n", error.c_str());
		return 2;
	}
	// Paths of the command line keep their meaning after the move into the application folder.
	const auto absolute = [](std::string& path) {
		if (!path.empty())
			path = std::filesystem::absolute(path).lexically_normal().string();
	};
	if (options.dataDir.empty())
		options.dataDir = std::string(appPath) + "data";
	absolute(options.dataDir);
	absolute(options.docsDir);
	absolute(options.screenshot);
	absolute(options.musicDir);
	MusicLibrary::SetFolder(options.musicDir);
	MusicLibrary::ReadAhead();
	if (!UseDataFolder(options.dataDir, error))
	{
		Logging::Error(LogCat::Game, "cortex: %s\n", error.c_str());
		return 1;
	}
	if (!InitDocumentPath(options.docsDir, error))
	{
		Logging::Error(LogCat::Game, "cortex: %s\n", error.c_str());
		return 1;
	}

	if (options.seed >= 0)
		Math::Seed(unsigned(options.seed));
	irr::CGameClock::setStepped(options.stepped);

	int status = 0;
	{
		Application app;
		if (!app.Launch(options.headless, error))
		{
			Logging::Error(LogCat::Game, "cortex: %s\n", error.c_str());
			if (!options.headless)
				Logging::Error(LogCat::Game, "cortex: with no display, try --headless\n");
			SDL_Quit();
			return 1;
		}
		app.SetInputScript(script);
		app.Run(options.frames);

		if (!options.screenshot.empty() && !app.view().glView().SaveScreenshot(options.screenshot, error))
		{
			Logging::Error(LogCat::Game, "cortex: %s\n", error.c_str());
			status = 1;
		}
		app.Terminate();
	}
	SDL_Quit();
	return status;
}
