// Runs the game headless on a data folder, enters a game mode with its minigame the way
// the main menu hands it over (the game has no main menu yet), replays a file of timed
// touches and keys into it and saves the screen at chosen frames. Prints each change of
// the game state or the mode's state, and the minigame the mode plays.
//
//   cortex_replay --data DIR --docs DIR --mode N [--minigame NAME] [--band B]
//                 [--unlock-all 1] [--music DIR] --input FILE --frames N [--shot FRAME:FILE]...
//
// The input file is that of the game's --input (touches only), but its times count game
// frames of 33 ms from the mode's start, so that a slow machine replays the same frames.
// --unlock-all 1 unlocks every minigame for the new player, as the developer cheat does.
// --music DIR is the player's own music folder, which the title bar's music panel offers.
#include "GSManager.h"
#include "GameMode/ModeBrainTraining.h"
#include "GameMode/NMMode.h"
#include "GameState/GSGameMode.h"
#include "MediaPlayer/MediaLibrary.h"
#include "MiniGame/MiniGameDatabase.h"
#include "NMPlayerMgr.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
	int Usage()
	{
		std::fprintf(stderr, "usage: cortex_replay --data DIR --docs DIR --mode N [--minigame NAME] [--band B]\n"
				"                     [--unlock-all 1] [--music DIR] --input FILE --frames N\n"
				"                     [--shot FRAME:FILE]...\n");
		return 2;
	}

	void PushTouch(const ScriptEvent& e)
	{
		SDL_Event event{};
		if (e.kind == ScriptEvent::MOVE)
		{
			event.type = SDL_MOUSEMOTION;
			event.motion.x = int(e.x);
			event.motion.y = int(e.y);
		}
		else
		{
			event.type = e.kind == ScriptEvent::DOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
			event.button.button = SDL_BUTTON_LEFT;
			event.button.x = int(e.x);
			event.button.y = int(e.y);
		}
		SDL_PushEvent(&event);
	}

	NMMode* CurrentMode()
	{
		GameState* state = GSManager::msSingleton ? GSManager::GetSingleton().m_pCurrentState : nullptr;
		return state && state->GetName() == GS_GAME_MODE ? static_cast<GSGameMode*>(state)->m_gameMode : nullptr;
	}
}

int main(int argc, char** argv)
{
	std::string data, docs, input, minigame, music;
	int mode = -1, band = 1, frames = 0;
	bool unlockAll = false;
	std::map<int, std::string> shots;
	for (int i = 1; i + 1 < argc; i += 2)
	{
		const std::string a = argv[i], v = argv[i + 1];
		if (a == "--data")
			data = v;
		else if (a == "--docs")
			docs = v;
		else if (a == "--input")
			input = v;
		else if (a == "--minigame")
			minigame = v;
		else if (a == "--mode")
			mode = std::atoi(v.c_str());
		else if (a == "--band")
			band = std::atoi(v.c_str());
		else if (a == "--frames")
			frames = std::atoi(v.c_str());
		else if (a == "--music")
			music = fs::absolute(v).string();
		else if (a == "--unlock-all")
			unlockAll = v == "1";
		else if (a == "--shot" && v.find(':') != std::string::npos)
			shots[std::atoi(v.c_str())] = fs::absolute(v.substr(v.find(':') + 1)).string();
		else
			return Usage();
	}
	if (argc % 2 == 0 || data.empty() || docs.empty() || input.empty() || mode < 0 || frames < 1)
		return Usage();

	std::vector<ScriptEvent> events;
	std::string error;
	if (!LoadInputScript(input, events, error))
	{
		std::fprintf(stderr, "cortex_replay: %s: %s\n", input.c_str(), error.c_str());
		return 2;
	}
	for (const ScriptEvent& e : events)
		if (e.kind != ScriptEvent::DOWN && e.kind != ScriptEvent::MOVE && e.kind != ScriptEvent::UP)
		{
			std::fprintf(stderr, "cortex_replay: %s: only touches are replayed\n", input.c_str());
			return 2;
		}
	// As the game does: the data folder's parent is the application folder and the working one.
	const fs::path dir = fs::absolute(data).lexically_normal();
	const std::string docsDir = fs::absolute(docs).string();
	if (!SetAppPath((dir.parent_path().string() + "/").c_str()) || chdir(dir.parent_path().c_str()) != 0
			|| !InitDocumentPath(docsDir, error))
	{
		std::fprintf(stderr, "cortex_replay: cannot use %s or %s %s\n", data.c_str(), docs.c_str(), error.c_str());
		return 1;
	}

	MusicLibrary::SetFolder(music);
	int status = 0;
	{
		Application app;
		if (!app.Launch(true, error))
		{
			std::fprintf(stderr, "cortex_replay: %s\n", error.c_str());
			SDL_Quit();
			return 1;
		}
		// The logo, the start-up and the first frame, then the mode as the main menu starts it.
		app.Run(3);
		if (unlockAll)
		{
			PlayerRecord& record = NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord();
			for (int i = 0; i < MINIGAME_BUILTIN_COUNT; ++i)
				record.SetMiniGameUnlock(k_MiniGameInfo[i].name, true);
		}
		tagStateParamPool pool(GS_GAME_MODE);
		pool.nInts[0] = mode;
		GSManager::GetSingleton().ChangeGameState(pool);
		NMMode* entered = CurrentMode();
		if (!entered)
		{
			std::fprintf(stderr, "cortex_replay: mode %d not available\n", mode);
			status = 1;
		}
		else
		{
			if (!minigame.empty() && (mode == 6 || mode == 7))
			{
				ModeBrainTraining* training = static_cast<ModeBrainTraining*>(entered);
				training->SetMiniGame(minigame);
				training->m_nBand = band;
			}
			int lastState = -2, lastModeState = -2;
			std::string lastName;
			const int start = app.framesDrawn();
			size_t next = 0;
			while (app.framesDrawn() < frames)
			{
				// The touches due by this frame, as the window would report them.
				const long now = long(app.framesDrawn() - start) * 33;
				for (; next < events.size() && events[next].ms <= now; ++next)
					PushTouch(events[next]);
				app.Run(app.framesDrawn() + 1);
				const int frame = app.framesDrawn();
				const int state = GSManager::GetSingleton().m_pCurrentState->GetName();
				NMMode* m = CurrentMode();
				const int modeState = m ? m->m_nState : -1;
				const std::string name = m && (mode == 6 || mode == 7) ? static_cast<ModeBrainTraining*>(m)->m_name : "";
				if (state != lastState || modeState != lastModeState || name != lastName)
					std::printf("frame %d: game state %d, mode state %d, minigame %s\n", frame, state, modeState,
							name.empty() ? "-" : name.c_str());
				lastState = state;
				lastModeState = modeState;
				lastName = name;
				const auto shot = shots.find(frame);
				if (shot != shots.end() && !app.view().glView().SaveScreenshot(shot->second, error))
					std::fprintf(stderr, "cortex_replay: %s\n", error.c_str());
			}
			std::printf("replay ended after %d frames\n", app.framesDrawn());
		}
		app.Terminate();
	}
	SDL_Quit();
	return status;
}
