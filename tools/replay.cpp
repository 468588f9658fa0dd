// Runs the game headless on a data folder, replays a file of timed touches into it and
// saves the screen at chosen frames. Without --mode the game runs from its start (the
// poster, then the main menu and wherever the touches lead); with --mode N it enters that
// game mode with its minigame the way the main menu hands it over. Prints each change of
// the game state, the main menu's sub-screen and overlay, the poster's step, the mode's
// state and the minigame the mode plays (in a training mode or the first play).
//
//   cortex_replay --data DIR --docs DIR [--mode N [--minigame NAME] [--band B]]
//                 [--unlock-all 1] [--returning-player 1 [--brain-tests N [--brain-level L]]] [--music DIR] [--seed N] --input FILE
//                 --frames N [--shot FRAME:FILE]...
//
// The input file is that of the game's --input (touches, keys and typing), but its times count game
// frames of 33 ms from the first frame after start-up (or from the mode's start), so
// that a slow machine replays the same frames. --unlock-all 1 unlocks every minigame for
// the player, as the developer cheat does. --returning-player 1 first writes the
// Documents folder of a returning player with the game's own writers: English chosen,
// the first play done, one profile that has played the first-play introduction.
// --brain-tests N gives that player N brain tests taken before this run, each recorded
// as the test's end records it, with what they unlock (the vision test after the first,
// the stress test after the second). --brain-level L (0 to 100) then sets that player's
// level in each of the brain test's five games, as the last of them would have left it,
// so that the next test's result can cross a bonus game's line.
// --music DIR is the player's own music folder, which the title bar's music panel offers;
// each change of the panel's state or of the song it plays is printed too. --seed N
// seeds the game's random numbers, so that coach questions and minigames come the same
// way on every run. The game runs on the stepped clock (each frame 33 ms of game time,
// no waiting) unless --stepped 0 asks for real time; --date YYYY-MM-DD starts its day
// there (at noon) instead of today, so that runs on different days read the same dates.
// --lang CODE (en, fr, es, de, it, ja) is the language the game picks up as on a device of
// that language: the returning player's chosen one, or the system's on a first play.
// --sound-page 1 shows the sound question's state after start-up (no screen of the game
// leads there), so that a gallery can show its words.
// --shot-dir DIR with --shot-every N saves DIR/<state>_<frame>.png a moment after each
// change of the printed state, then every N frames while the state holds, for looking
// through every screen a run passes. --answers 1 prints a line at each change of the
// playing minigame's state, its right answer or the answer it judged ("minigame StressBus
// state 6, right 2, answer 1", the answer -1 until one is judged), for runs that check a
// touch was taken as an answer.
// The game's own log shows warnings and errors, or what CORTEX_LOG asks for, as in the game.
//
// SIGTERM and SIGINT end the run as they end the game, from the first moment: held back
// until the game's window system takes them, then the run stops at the next frame and
// prints why, as it does when stopped while running. For tests, CORTEX_REPLAY_RAISE=SIG:N
// (SIG TERM or INT) raises SIG once N frames are drawn (the start-up's logo is frame 1,
// its start-up frame 2): a test stops the run at a moment it names, whatever the machine's speed.
//
// A line "at TAG" of the input file (TAG a state as the shots name it: "s4_m1-8",
// "s3_menu1-0", "s2_poster5") waits, once the events before it are sent, for the first
// frame in that state; the events after it count their times from that frame, and those
// still due when the state has been left are dropped (a touch or key already down is still
// lifted). So a run reaches the same screens whatever the length of the texts it passes.
// While the online screens are shown over the main menu, the tag ends with the screen on
// top and its view ("s3_menu0-0_online1-2": the profile's avatar grid). A line "TIME shot
// NAME" saves DIR/NAME_<frame>.png of --shot-dir at that time of its section (a held key
// that changes no state, say); a line "TIME end" ends the run at that time of its section.
#include "GSManager.h"
#include "GameMode/ModeBrainTraining.h"
#include "GameMode/ModeCrazyPlay.h"
#include "GameMode/ModeFirstPlay.h"
#include "GameMode/ModeRecords.h"
#include "GameMode/NMMode.h"
#include "GameState/GSGameMode.h"
#include "GameState/GSMainMenu.h"
#include "GameState/GSPoster.h"
#include "Game/CTavnet.h"
#include "Game/CTavnetobject.h"
#include "Game/TavnetState/TavnetStateChat.h"
#include "Game/TavnetState/TavnetStateFriends.h"
#include "Game/TavnetState/TavnetStateLogin.h"
#include "Game/TavnetState/TavnetStateMenu.h"
#include "Game/TavnetState/TavnetStateMessage.h"
#include "Game/TavnetState/TavnetStateProfile.h"
#include "Game/TavnetState/TavnetStateTrophy.h"
#include "GameModeDatabase.h"
#include "MiniGameListBase.h"
#include "MediaPlayer/MediaLibrary.h"
#include "MediaPlayer/MediaPlayer.h"
#include "MediaPlayer/MusicManager.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameDatabase.h"
#include "NMPlayerMgr.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"
#include "ReturningPlayer.h"
#include "UnlockSystem.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Lang.h"

#include <SDL.h>

#include "CGameClock.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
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
		std::fprintf(stderr, "usage: cortex_replay --data DIR --docs DIR [--mode N [--minigame NAME] [--band B]]\n"
				"                     [--unlock-all 1] [--returning-player 1 [--brain-tests N [--brain-level L]]] [--music DIR] [--seed N] --input FILE --frames N\n"
				"                     [--stepped 0|1] [--date YYYY-MM-DD] [--lang CODE] [--shot FRAME:FILE]...\n"
				"                     [--shot-dir DIR --shot-every N] [--answers 1] [--sound-page 1]\n");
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

	//! A picture a section asks for: its time in the section and the file's name.
	struct SectionShot
	{
		long ms;
		std::string name;
	};

	//! The events of an input file from one "at" line to the next, with that line's state
	//! (empty for the events before the first), and the pictures taken among them.
	struct Section
	{
		std::string state;
		std::vector<ScriptEvent> events;
		std::vector<SectionShot> shots;
		//! The time of the section at which the run ends, or -1.
		long end = -1;
	};

	bool LoadSections(const std::string& path, std::vector<Section>& sections, std::string& error)
	{
		std::ifstream file(path, std::ios::binary);
		if (!file)
		{
			error = "cannot read the input file";
			return false;
		}
		sections.assign(1, Section());
		std::vector<std::string> texts(1);
		int number = 0;
		for (std::string line; std::getline(file, line);)
		{
			++number;
			std::istringstream words(line);
			std::string first, state, more;
			words >> first;
			if (first != "at")
			{
				std::string second, name;
				if (words >> second && second == "end" && !(words >> more))
				{
					sections.back().end = std::atol(first.c_str());
					continue;
				}
				if (second == "shot")
				{
					if (!(words >> name) || (words >> more) || name.find('/') != std::string::npos)
					{
						error = "line " + std::to_string(number) + ": expected: TIME shot NAME";
						return false;
					}
					sections.back().shots.push_back({std::atol(first.c_str()), name});
					continue;
				}
				texts.back() += line + "\n";
				continue;
			}
			if (!(words >> state) || (words >> more))
			{
				error = "line " + std::to_string(number) + ": expected: at STATE";
				return false;
			}
			sections.push_back(Section());
			sections.back().state = state;
			texts.emplace_back();
		}
		for (size_t i = 0; i < sections.size(); ++i)
			if (!ParseInputScript(texts[i], sections[i].events, error))
				return false;
		return true;
	}

	NMMode* CurrentMode()
	{
		GameState* state = GSManager::msSingleton ? GSManager::GetSingleton().m_pCurrentState : nullptr;
		return state && state->GetName() == GS_GAME_MODE ? static_cast<GSGameMode*>(state)->m_gameMode : nullptr;
	}

	//! The minigame the mode plays: the training modes' and the first play's.
	std::string ModeMiniGame(NMMode* m)
	{
		const int mode = m ? m->m_gameModeName : -1;
		if (mode == GameModeDatabase::GAMEMODE_BRAIN_TRAINING || mode == GameModeDatabase::GAMEMODE_STRESS_TRAINING)
			return static_cast<ModeBrainTraining*>(m)->m_name;
		if (mode == GameModeDatabase::GAMEMODE_FIRST_PLAY)
			return static_cast<ModeFirstPlay*>(m)->m_curMiniGameName;
		return "";
	}

	//! The playing minigame's state, its right answer and the answer it judged last (-1
	//! none); empty when no minigame plays.
	std::string AnswerLine(NMMode* m)
	{
		const MiniGame* mg = m ? m->PlayingMiniGame() : nullptr;
		if (!mg)
			return "";
		char text[160];
		std::snprintf(text, sizeof(text), "minigame %s state %d, right %d, answer %d", ModeMiniGame(m).c_str(),
				(int)mg->GetMiniGameState(), mg->m_nRightAnswer, mg->m_nAnswerResult);
		return text;
	}

	//! The online screen on top and its view ("1-7" the profile loading), or "" when the
	//! online screens are not shown.
	std::string OnlineScreen()
	{
		if (!gpTavnet || !gpTavnet->isRunning() || !gpTavnet->hasTavnet())
			return "";
		TavnetState* top = gpTavnet->GetHost()->GetCurState();
		if (!top)
			return "";
		int view = -1;
		if (auto* s = dynamic_cast<TavnetStateProfile*>(top))
			view = s->GetSubState();
		else if (auto* s = dynamic_cast<TavnetStateFriends*>(top))
			view = s->GetSubState();
		else if (auto* s = dynamic_cast<TavnetStateMenu*>(top))
			view = s->GetSubState();
		else if (auto* s = dynamic_cast<TavnetStateLogin*>(top))
			view = (int)s->GetSubState();
		else if (auto* s = dynamic_cast<TavnetStateMessage*>(top))
			view = s->GetSubState();
		else if (auto* s = dynamic_cast<TavnetStateTrophy*>(top))
			view = s->GetSubState();
		else if (auto* s = dynamic_cast<TavnetStateChat*>(top))
			view = s->GetView();
		return std::to_string(top->State()) + (view < 0 ? "" : "-" + std::to_string(view));
	}

	//! What the line of a frame tells beyond the game state: the poster's step, the main
	//! menu's sub-screen and overlay (and the online screen over it), or the mode's state
	//! and minigame.
	std::string Detail()
	{
		GameState* state = GSManager::msSingleton ? GSManager::GetSingleton().m_pCurrentState : nullptr;
		char text[160] = "";
		if (NMMode* m = CurrentMode())
		{
			const int mode = m->m_gameModeName;
			const std::string name = ModeMiniGame(m);
			std::snprintf(text, sizeof(text), "mode %d state %d, minigame %s", mode, m->m_nState,
					name.empty() ? "-" : name.c_str());
		}
		else if (GSMainMenu* menu = dynamic_cast<GSMainMenu*>(state))
		{
			const std::string online = OnlineScreen();
			std::snprintf(text, sizeof(text), "sub-screen %d, overlay %d%s%s", (int)menu->m_subState, menu->m_overlay,
					online.empty() ? "" : ", online screen ", online.c_str());
		}
		else if (GSPoster* poster = dynamic_cast<GSPoster*>(state))
			std::snprintf(text, sizeof(text), "poster step %d", poster->m_step);
		return text;
	}

	//! A short name of what Detail tells, for file names: "s2" the game state, then
	//! "m3-8-Balance" a mode, its state and minigame, "menu4-0" a main menu's sub-screen
	//! and overlay, or "poster1" the poster's step.
	std::string StateTag()
	{
		GameState* state = GSManager::msSingleton ? GSManager::GetSingleton().m_pCurrentState : nullptr;
		std::string tag = "s" + std::to_string(state ? state->GetName() : -1);
		if (NMMode* m = CurrentMode())
		{
			const std::string name = ModeMiniGame(m);
			tag += "_m" + std::to_string(m->m_gameModeName) + "-" + std::to_string(m->m_nState)
				+ (name.empty() ? "" : "-" + name);
		}
		else if (GSMainMenu* menu = dynamic_cast<GSMainMenu*>(state))
		{
			const std::string online = OnlineScreen();
			tag += "_menu" + std::to_string((int)menu->m_subState) + "-" + std::to_string(menu->m_overlay)
				+ (online.empty() ? "" : "_online" + online);
		}
		else if (GSPoster* poster = dynamic_cast<GSPoster*>(state))
			tag += "_poster" + std::to_string(poster->m_step);
		return tag;
	}

	//! The music panel's state and the song it names, when the panel is enabled.
	std::string MusicPanelLine()
	{
		MusicManager* panel = MusicManager::msSingleton;
		if (!panel || !panel->IsEnabled())
			return "";
		wchar_t name[MP_NAME_MAX + 1] = {0};
		panel->m_pPlayer->GetCurrentPlayingName(name);
		std::string text = "music panel " + std::to_string(panel->m_nState)
			+ (panel->m_pPlayer->m_bPlaying ? ", playing " : ", not playing ");
		// The demo library's names are plain ASCII; others show as '?'.
		for (const wchar_t* c = name; *c; ++c)
			text += *c < 128 ? (char)*c : '?';
		return text;
	}
}

int main(int argc, char** argv)
{
	std::string data, docs, input, minigame, music;
	int mode = -1, band = 1, frames = 0, brainTests = 0, brainLevel = -1, shotEvery = 0, language = 0;
	std::string shotDir;
	bool unlockAll = false, returning = false, stepped = true, answers = false, soundPage = false;
	int year = 0, month = 0, dayOfMonth = 0;
	long seed = -1;
	std::map<int, std::string> shots;
	// Until the window system handles them, a signal would kill the run without a word.
	sigset_t stopSignals;
	sigemptyset(&stopSignals);
	sigaddset(&stopSignals, SIGTERM);
	sigaddset(&stopSignals, SIGINT);
	sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
	int raiseSignal = 0, raiseFrame = -1;
	if (const char* raiseAt = std::getenv("CORTEX_REPLAY_RAISE"))
	{
		char name[8] = "";
		char more = 0;
		if (std::sscanf(raiseAt, "%7[A-Z]:%d%c", name, &raiseFrame, &more) != 2 || raiseFrame < 0
				|| (std::string(name) != "TERM" && std::string(name) != "INT"))
		{
			std::fprintf(stderr, "cortex_replay: CORTEX_REPLAY_RAISE=%s: expected TERM:N or INT:N\n", raiseAt);
			return 2;
		}
		raiseSignal = std::string(name) == "TERM" ? SIGTERM : SIGINT;
	}
	// The game's log as in the game: warnings and errors, or what CORTEX_LOG asks for.
	std::string logError;
	if (!Logging::Configure(false, std::getenv("CORTEX_LOG"), logError))
		Logging::Warn(LogCat::Game, "cortex_replay: %s", logError.c_str());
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
		else if (a == "--answers")
			answers = v == "1";
		else if (a == "--sound-page")
			soundPage = v == "1";
		else if (a == "--seed")
			seed = std::atol(v.c_str());
		else if (a == "--returning-player")
			returning = v == "1";
		else if (a == "--brain-tests")
			brainTests = std::atoi(v.c_str());
		else if (a == "--brain-level" && std::atoi(v.c_str()) >= 0 && std::atoi(v.c_str()) <= 100)
			brainLevel = std::atoi(v.c_str());
		else if (a == "--stepped" && (v == "0" || v == "1"))
			stepped = v == "1";
		else if (a == "--date")
		{
			if (std::sscanf(v.c_str(), "%4d-%2d-%2d", &year, &month, &dayOfMonth) != 3
					|| !irr::CGameClock::setWallDay(year, month, dayOfMonth))
				return Usage();
		}
		else if (a == "--lang" && LangMgr::GetLangIdFromDeviceLanguage(v.c_str()) >= 0)
		{
			language = LangMgr::GetLangIdFromDeviceLanguage(v.c_str());
			// A first play takes the system's language.
			setenv("LANGUAGE", v.c_str(), 1);
		}
		else if (a == "--shot-dir")
			shotDir = fs::absolute(v).string();
		else if (a == "--shot-every" && std::atoi(v.c_str()) > 0)
			shotEvery = std::atoi(v.c_str());
		else if (a == "--shot" && v.find(':') != std::string::npos)
			shots[std::atoi(v.c_str())] = fs::absolute(v.substr(v.find(':') + 1)).string();
		else
			return Usage();
	}
	if (argc % 2 == 0 || data.empty() || docs.empty() || input.empty() || frames < 1
			|| shotDir.empty() != (shotEvery == 0))
		return Usage();
	// Past tests need the returning player to have taken them; their levels, past tests.
	if ((brainTests > 0 && !returning) || (brainLevel >= 0 && brainTests < 1))
		return Usage();

	std::vector<Section> sections;
	std::string error;
	if (!LoadSections(input, sections, error))
	{
		std::fprintf(stderr, "cortex_replay: %s: %s\n", input.c_str(), error.c_str());
		return 2;
	}
	for (const Section& section : sections)
		if (!section.shots.empty() && shotDir.empty())
		{
			std::fprintf(stderr, "cortex_replay: %s: its pictures need --shot-dir\n", input.c_str());
			return 2;
		}
	for (const Section& section : sections)
		for (const ScriptEvent& e : section.events)
			if (e.kind != ScriptEvent::DOWN && e.kind != ScriptEvent::MOVE && e.kind != ScriptEvent::UP
					&& e.kind != ScriptEvent::TEXT && e.kind != ScriptEvent::KEY)
			{
				std::fprintf(stderr, "cortex_replay: %s: only touches, keys and typing are replayed\n", input.c_str());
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
	irr::CGameClock::setStepped(stepped);
	if (returning && !WriteReturningPlayer(error, language))
	{
		std::fprintf(stderr, "cortex_replay: %s\n", error.c_str());
		return 1;
	}

	if (seed >= 0)
		Math::Seed(unsigned(seed));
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
		// SDL's handlers now turn a signal into a quit; one sent earlier is taken here.
		sigprocmask(SIG_UNBLOCK, &stopSignals, nullptr);
		// Runs up to frame target, one frame at a time, unless the game is asked to quit.
		const auto runTo = [&](int target) {
			while (!app.quitRequested() && app.framesDrawn() < target)
			{
				if (raiseSignal && app.framesDrawn() == raiseFrame)
				{
					std::raise(raiseSignal);
					raiseSignal = 0;
				}
				app.Run(app.framesDrawn() + 1);
			}
		};
		// The logo, the start-up and the first frame; then the mode as the main menu starts
		// it, or the game from its start. Asked to quit before, the game may have made none
		// of its players, states or unlocks: the run stops there.
		runTo(3);
		const bool started = !app.quitRequested();
		if (started && unlockAll)
		{
			PlayerRecord& record = NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord();
			for (int i = 0; i < MINIGAME_BUILTIN_COUNT; ++i)
				record.SetMiniGameUnlock(k_MiniGameInfo[i].name, true);
		}
		if (started && brainTests > 0)
			RecordBrainTests(brainTests);
		// The player's level in each of the brain test's five games, as the last past test
		// left it (the record sets the levels of the test under way: that test's, for once).
		if (started && brainLevel >= 0 && NMPlayerMgr::msSingleton)
			if (NMPlayer* player = NMPlayerMgr::msSingleton->GetPlayer(NMPlayerMgr::msSingleton->m_nCurPlayerIdx))
			{
				BrainTestRecord& past = player->GetPlayerRecord().brainTestRecord;
				--past.nTestCnt;
				for (int c = 0; c < 5; ++c)
					past.SetGameLevel(c, brainLevel);
				++past.nTestCnt;
			}
		if (started && soundPage)
			GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_SOUND_SELECTION));
		if (started && mode >= 0)
		{
			tagStateParamPool pool(GS_GAME_MODE);
			pool.nInts[0] = mode;
			GSManager::GetSingleton().ChangeGameState(pool);
			NMMode* entered = CurrentMode();
			if (!entered)
			{
				std::fprintf(stderr, "cortex_replay: mode %d not available\n", mode);
				status = 1;
			}
			else if (!minigame.empty() && (mode == 6 || mode == 7))
			{
				ModeBrainTraining* training = static_cast<ModeBrainTraining*>(entered);
				training->SetMiniGame(minigame);
				training->m_nBand = band;
			}
			// Bonus play is given its game as the bonus menu gives it.
			else if (!minigame.empty() && mode == 8)
				static_cast<ModeCrazyPlay*>(entered)->SetMiniGame(minigame);
		}
		if (status == 0)
		{
			std::string last, lastMusic, lastTag, lastAnswer;
			// The frame of the next state shot; a new state settles for a moment (its
			// pages fade and slide in) before it is shot.
			const int settle = 15;
			int nextStateShot = -1;
			int start = app.framesDrawn();
			size_t section = 0, next = 0, nextShot = 0;
			// The pictures the input asks for at this frame.
			std::vector<std::string> asked;
			bool entered = sections[0].state.empty(), touching = false;
			std::set<int> keysDown;
			// Closed or signalled (SIGTERM, SIGINT), the game draws no more frames: the run
			// ends there, as the game does.
			while (app.framesDrawn() < frames && !app.quitRequested())
			{
				// The section's state reached: its times count from here.
				const Section* current = section < sections.size() ? &sections[section] : nullptr;
				if (current && !entered && StateTag() == current->state)
				{
					entered = true;
					start = app.framesDrawn();
				}
				// The touches due by this frame, as the window would report them.
				const long now = long(app.framesDrawn() - start) * 33;
				if (current && entered && current->end >= 0 && now >= current->end)
					break;
				while (current && entered)
				{
					const std::vector<ScriptEvent>& events = current->events;
					const bool left = !current->state.empty() && StateTag() != current->state;
					for (; next < events.size() && events[next].ms <= now; ++next)
					{
						const ScriptEvent& e = events[next];
						// Typing and keys go to the view as the game's own replay gives them.
						if (e.kind == ScriptEvent::TEXT)
							app.view().insertText(e.text);
						else if (e.kind == ScriptEvent::KEY)
						{
							if (e.down)
								keysDown.insert(e.key);
							else if (!keysDown.erase(e.key))
								continue;
							app.view().keyEvent(static_cast<unsigned char>(e.key), e.down);
						}
						else
						{
							touching = e.kind == ScriptEvent::DOWN || (touching && e.kind == ScriptEvent::MOVE);
							PushTouch(e);
						}
					}
					for (; nextShot < current->shots.size() && current->shots[nextShot].ms <= now; ++nextShot)
						if (!left)
							asked.push_back(current->shots[nextShot].name);
					// Past its state: only what is held down is let go.
					if (left)
						for (; next < events.size(); ++next)
						{
							const ScriptEvent& e = events[next];
							if (e.kind == ScriptEvent::UP && touching)
							{
								touching = false;
								PushTouch(e);
							}
							else if (e.kind == ScriptEvent::KEY && !e.down && keysDown.erase(e.key))
								app.view().keyEvent(static_cast<unsigned char>(e.key), false);
						}
					if (left)
						nextShot = current->shots.size();
					if (next < events.size() || nextShot < current->shots.size() || (current->end >= 0 && !left)
							|| ++section >= sections.size())
						break;
					// The next section starts at once when it names no state.
					current = &sections[section];
					next = nextShot = 0;
					entered = current->state.empty();
					if (!entered)
						break;
					start = app.framesDrawn();
				}
				runTo(app.framesDrawn() + 1);
				const int frame = app.framesDrawn();
				const int state = GSManager::GetSingleton().m_pCurrentState->GetName();
				NMMode* m = CurrentMode();
				const int modeState = m ? m->m_nState : -1;
				const std::string name = ModeMiniGame(m);
				char line[320];
				std::snprintf(line, sizeof(line), "game state %d, mode state %d, minigame %s; %s", state, modeState,
						name.empty() ? "-" : name.c_str(), Detail().c_str());
				if (line != last)
					std::printf("frame %d: %s\n", frame, line);
				last = line;
				const std::string music = MusicPanelLine();
				if (music != lastMusic)
					std::printf("frame %d: %s\n", frame, music.c_str());
				lastMusic = music;
				const std::string answer = answers ? AnswerLine(m) : "";
				if (answer != lastAnswer && !answer.empty())
					std::printf("frame %d: %s\n", frame, answer.c_str());
				lastAnswer = answer;
				for (const std::string& name : asked)
				{
					const std::string file = shotDir + "/" + name + "_" + std::to_string(frame) + ".png";
					if (!app.view().glView().SaveScreenshot(file, error))
						std::fprintf(stderr, "cortex_replay: %s\n", error.c_str());
				}
				asked.clear();
				const auto shot = shots.find(frame);
				if (shot != shots.end() && !app.view().glView().SaveScreenshot(shot->second, error))
					std::fprintf(stderr, "cortex_replay: %s\n", error.c_str());
				if (shotEvery > 0)
				{
					const std::string tag = StateTag();
					if (tag != lastTag)
						nextStateShot = frame + settle;
					lastTag = tag;
					if (frame == nextStateShot)
					{
						const std::string file = shotDir + "/" + tag + "_" + std::to_string(frame) + ".png";
						if (!app.view().glView().SaveScreenshot(file, error))
							std::fprintf(stderr, "cortex_replay: %s\n", error.c_str());
						nextStateShot = frame + shotEvery;
					}
				}
			}
			if (app.quitRequested())
				std::printf("replay stopped after %d frames: the game was asked to quit\n", app.framesDrawn());
			else
				std::printf("replay ended after %d frames\n", app.framesDrawn());
		}
		app.Terminate();
	}
	SDL_Quit();
	return status;
}
