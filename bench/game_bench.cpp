// The real game, headless, on a demo data folder: the start-up (process start to the first
// frame of the language page), then each screen reachable today for a few hundred frames,
// paced by the game's own frame timer. Prints, per screen, the median and 90th percentile
// CPU time of a frame for the whole process (Mesa's rasteriser threads included) and for
// the game thread, the start-up time, the peak resident memory and the peak anonymous memory.
//
// Each screen runs in a child process of its own (this program run again with --child), so
// that every figure comes from a fresh start with a fresh Documents folder, a screen that
// stops the program costs only its own row, and the peak memory is that screen's.
//
// Usage: cortex_game_bench [--data DIR] [--frames N] [--warmup N] [--screens all|a,b,...]
//                          [--minigame NAME] [--screenshots DIR] [--verbose]
// --help lists every screen.
// Without --data the demo data are generated into a temporary folder first.
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GSManager.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/PageIButton.h"
#include "GameState/GSMainMenu.h"
#include "GameMenu/UIPagePath.h"
#include "GameMode/ModeCommon.h"
#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "GameState/GameState.h"
#include "GameMode/NMMode.h"
#include "GameMode/ModeBrainTraining.h"
#include "GameMode/ModeCrazyPlay.h"
#include "GameState/GSGameMode.h"
#include "MediaPlayer/MediaPlayer.h"
#include "MediaPlayer/MusicFolderWriter.h"
#include "MediaPlayer/MusicManager.h"
#include "NMGame.h"
#include "Platform/Application.h"
#include "CGameClock.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"
#include "Root.h"

#include "Game/CTavnet.h"
#include "Game/CTavnetobject.h"
#include "OnlineDemoScreen.h"
#include "IGP/IGPSendInfo.h"
#include "OnlineBenchScreens.h"
#include "PagesBenchState.h"
#include "ProfilePagesBenchState.h"
#include "StandinServer.h"
#include "LeaderboardBench.h"

#include "irrlicht.h"

#include <GLES/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace
{

// The per-frame budget the figures are compared with: median process CPU of a frame.
const double kTargetMs = 4.0;
// The memory budget: anonymous memory; the code of the system's libraries does not count.
const double kTargetAnonMb = 48.0;

double NowMs(clockid_t clock)
{
	timespec ts;
	clock_gettime(clock, &ts);
	return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

double Percentile(std::vector<double> v, double p)
{
	if (v.empty())
		return 0.0;
	std::sort(v.begin(), v.end());
	size_t i = static_cast<size_t>(p * (v.size() - 1) + 0.5);
	return v[std::min(i, v.size() - 1)];
}

//! A field of /proc/self/status in KiB: VmRSS the resident set, RssAnon its anonymous part
//! (heap, GL buffers, JIT code: the memory no file backs). Cheap enough to read every frame.
long StatusKb(const char* field)
{
	std::ifstream in("/proc/self/status");
	std::string line;
	const std::string prefix = std::string(field) + ":";
	while (std::getline(in, line))
		if (line.rfind(prefix, 0) == 0)
			return std::atol(line.c_str() + prefix.size());
	return 0;
}

//! The resident set now, in KiB, for the split of the peak.
long CurrentRssKb()
{
	return StatusKb("VmRSS");
}

//! A field of /proc/self/smaps_rollup in KiB (Anonymous: the memory no file backs).
long RollupKb(const char* field)
{
	std::ifstream in("/proc/self/smaps_rollup");
	std::string line;
	const std::string prefix = std::string(field) + ":";
	while (std::getline(in, line))
		if (line.rfind(prefix, 0) == 0)
			return std::atol(line.c_str() + prefix.size());
	return 0;
}

//! The largest resident mappings now, by file (anonymous memory as [anon]), "name KiB" each.
std::string TopMappings(size_t count)
{
	std::ifstream in("/proc/self/smaps");
	std::map<std::string, long> kb;
	std::string line, name;
	while (std::getline(in, line))
	{
		if (line.empty())
			continue;
		// A mapping's header starts with its address range; its fields are "Name:  value kB".
		const size_t colon = line.find(':');
		const size_t space = line.find(' ');
		if (space != std::string::npos && (colon == std::string::npos || colon > space))
		{
			std::istringstream fields(line);
			std::string range, perms, offset, dev, inode;
			fields >> range >> perms >> offset >> dev >> inode;
			std::getline(fields, name);
			name.erase(0, name.find_first_not_of(' '));
			if (name.empty())
				name = "[anon]";
			else if (name[0] == '/')
				name = fs::path(name).filename().string();
		}
		else if (line.rfind("Rss:", 0) == 0)
			kb[name] += std::atol(line.c_str() + 4);
	}
	std::vector<std::pair<long, std::string>> sorted;
	for (const auto& kv : kb)
		sorted.push_back({kv.second, kv.first});
	std::sort(sorted.rbegin(), sorted.rend());
	std::string out;
	for (size_t i = 0; i < sorted.size() && i < count; ++i)
		out += (i ? ", " : "") + sorted[i].second + " " + std::to_string(sorted[i].first / 1024) + " MB";
	return out;
}

long PeakRssKb()
{
	rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	return usage.ru_maxrss;
}

//! A screen of the game and how to reach it from the language page.
struct Screen
{
	std::string key;
	std::string label;
	//! -1: stay on the language page; otherwise the state to change to.
	int state;
	//! Game mode for GS_GAME_MODE.
	int mode;
	std::vector<std::string> minigames;
	//! A page the mode opens from its pause menu: that item of the pause menu, -1 none,
	//! PAUSE_ONLY the pause menu itself.
	int pauseItem = -1;
	//! GS_MAIN_MENU: the sub-screen shown (GSMainMenu::ShowMenu_State), or one of
	//! MAIN_INFO, MAIN_HELP and MAIN_ABOUT for the information page and what it opens.
	int mainSub = -1;
};

enum { PAUSE_ONLY = -2, MAIN_INFO = 10, MAIN_HELP = 11, MAIN_ABOUT = 12 };

std::vector<Screen> AllScreens(const std::vector<std::string>& extraMinigames)
{
	std::vector<Screen> screens = {
		// Nothing painted: the cost of the frame itself (clear, scene, present, Mesa's threads).
		{"empty", "baseline: empty state (poster)", GS_POSTER, 0, {}},
		{"language", "language selection page", -1, 0, {}},
		{"sound", "sound selection question", GS_SOUND_SELECTION, 0, {}},
		{"minigame", "test mode 4: placeholder minigame", GS_GAME_MODE, 4, {""}},
		{"four", "test mode 5: four minigames", GS_GAME_MODE, 5, {"", "", "", ""}},
		{"braintest", "mode 0: brain test", GS_GAME_MODE, 0, {}},
		{"stresstest", "mode 1: stress test", GS_GAME_MODE, 1, {}},
		{"visiontest", "mode 2: vision test", GS_GAME_MODE, 2, {}},
		{"firstplay", "mode 3: first play", GS_GAME_MODE, 3, {}},
		// The trainings and bonus play are given their minigame as the main menu does.
		{"braintraining", "mode 6: brain training", GS_GAME_MODE, 6, {"Balance"}},
		{"stresstraining", "mode 7: stress training", GS_GAME_MODE, 7, {"BugCounter"}},
		{"crazyplay", "mode 8: crazy play", GS_GAME_MODE, 8, {"CrazyDrive"}},
		// The trainings' pages of their pause menu: the other-minigame menus and the options.
		{"brainmenu", "mode 6: brain training menu", GS_GAME_MODE, 6, {"Balance"}, 4},
		{"stressmenu", "mode 7: stress training menu", GS_GAME_MODE, 7, {"BugCounter"}, 4},
		{"options", "mode 6: in-game options", GS_GAME_MODE, 6, {"Balance"}, 2},
		// The online client's host over the language page, with a screen that fetches a rank
		// list from the stand-in server through CTavnetProcess as the leaderboard page does.
		{"online", "online client: rank list through CTavnetProcess", -1, 0, {}},
		// The online client's own screens over the stand-in service, each on top of the login
		// screen after the requests that feed it were answered.
		{"online:login", "online client: login screen", -1, 0, {}},
		{"online:menu", "online client: online menu", -1, 0, {}},
		{"online:chat", "online client: chat room", -1, 0, {}},
		{"online:profile", "online client: profile", -1, 0, {}},
		{"online:friends", "online client: friends", -1, 0, {}},
		{"online:compare", "online client: games compared with a friend", -1, 0, {}},
		{"online:avatars", "online client: avatar grid in edit mode", -1, 0, {}},
		{"online:messages", "online client: messages", -1, 0, {}},
		{"online:trophies", "online client: trophies", -1, 0, {}},
		// The leaderboard page showing 100 rows with photos from the stand-in's table.
		{"leaderboard", "leaderboard page: 100 rows with photos", -1, 0, {}},
		// The coach and the four player avatars drawn over the language page.
		{"avatars", "coach and four avatars", -1, 0, {}},
		// The native text overlay over the language page: the profile page's four name
		// labels and the text field with a name typed in.
		{"nativetext", "native labels and text field", -1, 0, {}},
		// The main menu's state: the main menu, its sub-screens and the information page with
		// its help and about pages; the brain training's pause menu.
		{"mainmenu", "main menu", GS_MAIN_MENU, 0, {}, -1, GSMainMenu::SMS_MAIN},
		{"trainingroom", "main menu: training room", GS_MAIN_MENU, 0, {}, -1, GSMainMenu::SMS_TRAINING},
		{"bonus", "main menu: bonus games", GS_MAIN_MENU, 0, {}, -1, GSMainMenu::SMS_BONUS},
		{"information", "main menu: information page", GS_MAIN_MENU, 0, {}, -1, MAIN_INFO},
		{"help", "main menu: help page", GS_MAIN_MENU, 0, {}, -1, MAIN_HELP},
		{"about", "main menu: about page", GS_MAIN_MENU, 0, {}, -1, MAIN_ABOUT},
		{"catalogue", "promotion catalogue: covers of the top games", GS_IGP, 0, {}},
		{"pause", "mode 6: pause menu", GS_GAME_MODE, 6, {"Balance"}, PAUSE_ONLY},
		// The first minigames, each played in the brain training as the menu starts it.
		{"balance", "brain training: Balance", GS_GAME_MODE, 6, {"Balance"}},
		{"numberhunter", "brain training: NumberHunter", GS_GAME_MODE, 6, {"NumberHunter"}},
		{"racer", "brain training: Racer", GS_GAME_MODE, 6, {"Racer"}},
		{"hocuspocus", "brain training: HocusPocus", GS_GAME_MODE, 6, {"HocusPocus"}},
		{"catchfly", "brain training: CatchFly", GS_GAME_MODE, 6, {"CatchFly"}},
		{"openseason", "brain training: OpenSeason", GS_GAME_MODE, 6, {"OpenSeason"}},
		// The music panel in the in-game menu of Balance, a song of the player's own
		// playing, and its list page of 40 songs (the play panel closes itself after 8 s
		// without a button).
		{"musicpanel", "music panel, a song playing (Balance)", GS_GAME_MODE, 6, {"Balance"}},
		{"musiclist", "music panel's list page (Balance)", GS_GAME_MODE, 6, {"Balance"}},
		// The pages between the minigames, each owned by a bench state as its mode owns it.
		{"page:loading", "loading screen", -1, 0, {}},
		{"page:dialog", "question box", -1, 0, {}},
		{"page:progress", "daily test progress screen", -1, 0, {}},
		{"page:chart", "daily test chart", -1, 0, {}},
		{"page:brain", "brain test result", -1, 0, {}},
		{"page:stress", "stress test result", -1, 0, {}},
		{"page:vision", "vision test result", -1, 0, {}},
		{"page:coach", "coach question", -1, 0, {}},
		{"page:training_chart", "training chart", -1, 0, {}},
		// The profile editor and its avatar page, the change-coach page, the brain charts and
		// statistics, the rank and unlock shows, and the main menu's charts and options.
		{"profiles:profile", "profile editor: preview", -1, 0, {}},
		{"profiles:edit", "profile editor: avatar page, hair tab", -1, 0, {}},
		{"profiles:coach", "change-coach page", -1, 0, {}},
		{"profiles:brain", "brain charts: bars", -1, 0, {}},
		{"profiles:stats", "brain charts: statistics", -1, 0, {}},
		{"profiles:rank", "rank page", -1, 0, {}},
		{"profiles:unlock", "unlock page: five tiles", -1, 0, {}},
		{"charts", "main menu: charts", GS_MAIN_MENU, 0, {}, -1, GSMainMenu::SMS_CHARTS},
		{"mainoptions", "main menu: options", GS_MAIN_MENU, 0, {}, -1, GSMainMenu::SMS_OPTIONS},
	};
	// The first set's minigames Domino to PushOver, each in test mode 4.
	for (const char* name : {"Domino", "MissingAnimal", "Ascending", "Balls", "CasinoChips", "Ninja", "SailorFrog",
			 "PushOver"})
		if (std::find(extraMinigames.begin(), extraMinigames.end(), name) == extraMinigames.end())
			screens.push_back({std::string("minigame:") + name, std::string("test mode 4: ") + name, GS_GAME_MODE, 4,
					{name}});
	// The counting minigames NumberOrder, AnimalCounter, Cube and Triangles, in test mode 4.
	for (const std::string name : {"NumberOrder", "AnimalCounter", "Cube", "Triangles"})
		if (std::count(extraMinigames.begin(), extraMinigames.end(), name) == 0)
			screens.push_back({"minigame:" + name, "test mode 4: " + name, GS_GAME_MODE, 4, {name}});
	// MathLogic, Snowflake, BusJourney, Traveling and TroutRoute, each in test mode 4.
	for (const char* name : {"MathLogic", "Snowflake", "BusJourney", "Traveling", "TroutRoute"})
		if (std::find(extraMinigames.begin(), extraMinigames.end(), name) == extraMinigames.end())
			screens.push_back({std::string("minigame:") + name, std::string("test mode 4: ") + name, GS_GAME_MODE, 4,
					{name}});
	// The stress games of the third set in test mode 4; the bonus games in crazy play.
	for (const char* name : {"StressPushOver", "BugCounter", "BallMaster", "LogicHunter", "CrazyShapes"})
		if (std::find(extraMinigames.begin(), extraMinigames.end(), name) == extraMinigames.end())
			screens.push_back({std::string("minigame:") + name, std::string("test mode 4: ") + name, GS_GAME_MODE, 4,
					{name}});
	// (listed before --minigame's own rows, so a bonus game named there runs in crazy play)
	for (const char* name : {"CrazyNinja", "CrazyCatch", "CrazyDrive"})
		screens.push_back({std::string("minigame:") + name, std::string("crazy play: ") + name, GS_GAME_MODE, 8, {name}});
	// Square, CubeCompare, StressBus, Hohiha, SnowGazer, FinishLine and BallGazer, in test mode 4.
	for (const std::string name : {"Square", "CubeCompare", "StressBus", "Hohiha", "SnowGazer", "FinishLine", "BallGazer"})
		if (std::count(extraMinigames.begin(), extraMinigames.end(), name) == 0)
			screens.push_back({"minigame:" + name, "test mode 4: " + name, GS_GAME_MODE, 4, {name}});
	for (const std::string& name : extraMinigames)
		screens.push_back({"minigame:" + name, "test mode 4: " + name, GS_GAME_MODE, 4, {name}});
	return screens;
}

// ---- coach and avatars: a state that draws the coach and four custom-look avatars
class AvatarBenchState : public GameState
{
public:
	AvatarBenchState() : GameState(GS_LANGUAGE_SELECTION)
	{
		AvatarManager& avatars = AvatarManager::GetSingleton();
		for (int slot = 0; slot < 4; ++slot)
		{
			CContestantSettings& look = avatars.m_profiles.m_profiles[slot];
			look.m_customLook = 1;
			look.m_hair = slot;
			look.m_hairColor = slot;
			look.m_upperBodyColor = slot + 1;
			look.m_lowerBodyColor = 5 - slot;
			if (CActorContestant* actor = avatars.m_profileActors[slot])
				avatars.Repaint(*actor);
			avatars.SetAvatarPos(irr::core::vector3df(-60.0f + 28.0f * slot, -10, 200), slot);
			avatars.SetAvatarRot(irr::core::vector3df(-90, 70, 0), slot);
			avatars.SetAvatarEnable(true, slot);
			avatars.SetAvatarAnim(slot == 0 ? 0 : 4 + slot, true, slot);
		}
	}
	void Paint() override
	{
		CoachManager::GetSingleton().Render();
		AvatarManager::GetSingleton().RenderAll();
	}
};

struct Config
{
	std::string data;
	int frames = 300;
	int warmup = 30;
	std::vector<std::string> screens;
	std::vector<std::string> minigames;
	bool verbose = false;
	bool realTime = false;
	// Child only.
	std::string child;
	std::string docs;
	std::string out;
	std::string screenshots;
};

bool ParseArgs(int argc, char** argv, Config& c, std::string& error)
{
	for (int i = 1; i < argc; ++i)
	{
		const std::string a = argv[i];
		auto value = [&](std::string& v) {
			if (i + 1 >= argc)
			{
				error = a + " needs a value";
				return false;
			}
			v = argv[++i];
			return true;
		};
		std::string v;
		if (a == "--data")
		{
			if (!value(c.data))
				return false;
		}
		else if (a == "--frames" || a == "--warmup")
		{
			if (!value(v))
				return false;
			const int n = std::atoi(v.c_str());
			if (n < (a == "--frames" ? 10 : 0) || n > 100000)
			{
				error = "bad " + a + " " + v;
				return false;
			}
			(a == "--frames" ? c.frames : c.warmup) = n;
		}
		else if (a == "--screens")
		{
			if (!value(v))
				return false;
			std::stringstream in(v);
			std::string item;
			while (std::getline(in, item, ','))
				if (!item.empty())
					c.screens.push_back(item);
		}
		else if (a == "--minigame")
		{
			if (!value(v))
				return false;
			c.minigames.push_back(v);
		}
		else if (a == "--verbose")
			c.verbose = true;
		else if (a == "--real-time")
			c.realTime = true;
		else if (a == "--child")
		{
			if (!value(c.child))
				return false;
		}
		else if (a == "--docs")
		{
			if (!value(c.docs))
				return false;
		}
		else if (a == "--out")
		{
			if (!value(c.out))
				return false;
		}
		else if (a == "--screenshots")
		{
			if (!value(c.screenshots))
				return false;
		}
		else if (a == "--help" || a == "-h")
		{
			error = "";
			return false;
		}
		else
		{
			error = "unknown option " + a;
			return false;
		}
	}
	return true;
}

void Usage(FILE* out)
{
	std::fprintf(out,
			"usage: cortex_game_bench [--data DIR] [--frames N] [--warmup N] [--screens all|a,b,...]\n"
			"                         [--minigame NAME] [--screenshots DIR] [--real-time] [--verbose]\n"
			"  --data DIR      a data folder named data (default: generate the demo data in a temporary folder)\n"
			"  --frames N      measured frames per screen (default 300), after --warmup N frames (default 30)\n"
			"  --screens LIST  the screens to run, by name, or all (the default); rows over a target\n"
			"                  (%.1f ms median CPU a frame, %.0f MB anonymous memory) are marked\n"
			"  --minigame NAME also run the test mode on this minigame (repeatable)\n"
			"  --screenshots DIR  write each screen's last frame there as <screen>.png\n"
			"  --real-time     pace frames by the real frame timer; by default the game runs on the\n"
			"                  stepped clock (33 ms of game time a frame, no waiting between frames)\n"
			"  --verbose       show the game's own output\n",
			kTargetMs, kTargetAnonMb);
	const std::vector<Screen> screens = AllScreens({});
	std::fprintf(out, "screens (%zu):\n", screens.size());
	for (const Screen& s : screens)
		std::fprintf(out, "  %-26s %s\n", s.key.c_str(), s.label.c_str());
}

// ---------------------------------------------------------------------------------------
// Child: one start-up and one screen.

struct Frames
{
	std::vector<double> process, thread, wall;
	std::vector<double> drawCalls, drawCalls2D, textureBindings;
};

//! One frame as the application loop runs it: wait for the frame timer, then the frame.
//! The frame is measured up to the end of GL's work on it.
void PacedFrame(Application& app, Frames* frames)
{
	EAGLView& view = app.view();
	if (view.isTimerPending())
		std::this_thread::sleep_until(view.timerDue());
	SDL_Event event;
	while (SDL_PollEvent(&event))
	{
	}
	const double p0 = NowMs(CLOCK_PROCESS_CPUTIME_ID);
	const double t0 = NowMs(CLOCK_THREAD_CPUTIME_ID);
	const double w0 = NowMs(CLOCK_MONOTONIC);
	view.stopAnimation();
	view.drawView();
	glFinish();
	if (frames)
	{
		frames->process.push_back(NowMs(CLOCK_PROCESS_CPUTIME_ID) - p0);
		frames->thread.push_back(NowMs(CLOCK_THREAD_CPUTIME_ID) - t0);
		frames->wall.push_back(NowMs(CLOCK_MONOTONIC) - w0);
		// The driver keeps the counts of the frame it ended last.
		irr::video::IVideoDriver* driver = Root::GetSingleton().m_pDriver;
		frames->drawCalls.push_back(driver->getDrawCallCount());
		frames->drawCalls2D.push_back(driver->getDrawCall2DCount());
		frames->textureBindings.push_back(driver->getTextureBindingCount());
	}
}

//! Loads the mode, pauses it and taps the pause menu's item: the page opens and its items
//! fly in. False when the mode does not get there.
bool OpenPausePage(Application& app, NMMode* mode, int item)
{
	// Loaded, and the fade that follows has given the touch back.
	Mouse* touch = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	for (int i = 0; i < 300
			&& ((mode->m_nState != NMMode::STATE_PLAYING && mode->m_nState != NMMode::STATE_TUTORIAL) || touch->IsLocked());
			++i)
		PacedFrame(app, nullptr);
	// The player pauses a running game: past the tutorial first.
	if (item == PAUSE_ONLY && mode->m_nState == NMMode::STATE_TUTORIAL)
	{
		mode->SetState(NMMode::STATE_PLAYING);
		for (int i = 0; i < 60; ++i)
			PacedFrame(app, nullptr);
	}
	mode->BuildPauseMenu();
	mode->SetState(NMMode::STATE_PAUSE);
	PacedFrame(app, nullptr);
	if (item == PAUSE_ONLY)
	{
		for (int i = 0; i < 40; ++i)
			PacedFrame(app, nullptr);
		return mode->m_nState == NMMode::STATE_PAUSE;
	}
	// The item comes to the front and flies out, as after a tap on it.
	MenuPause* menu = mode->GetPageSlots()->m_pMenuPause;
	*UILayout::getPath()->active() = item;
	menu->m_layout.m_core.target = UIT_NONE;
	menu->m_layout.m_core.state = UIDS_ITEM_OUT;
	for (int i = 0; i < 60 && mode->m_nState == NMMode::STATE_PAUSE; ++i)
		PacedFrame(app, nullptr);
	for (int i = 0; i < 20; ++i)
		PacedFrame(app, nullptr);
	return mode->m_nState == NMMode::STATE_OPTIONS || mode->m_nState == ModeBrainTraining::ST_CHANGE_GAME;
}

// ---- the music panel: a library of 40 songs of 5 s, the panel made over it, the play
// reached and paused, a song started from the panel and, for the list page, the library
// button.
void TapMusicButton(Application& app, int button)
{
	Mouse* touch = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	const MusicManager::HitRect& r = MusicManager::GetSingleton().m_rects[button];
	touch->m_cursorX = (r.left + r.right) / 2;
	touch->m_cursorY = (r.top + r.bottom) / 2;
	touch->PressButton(0);
	PacedFrame(app, nullptr);
	touch->ReleaseButton(0);
	PacedFrame(app, nullptr);
}

bool OpenMusicPanel(Application& app, NMMode* mode, const std::string& docs, bool list)
{
	const fs::path music = fs::path(docs) / "music";
	for (int i = 0; i < 40; ++i)
	{
		MusicFolderWriter::Song song;
		song.title = "A song of the bench number " + std::to_string(i + 1);
		song.artist = "Artist " + std::to_string(i % 7);
		song.album = "Album " + std::to_string(i % 5);
		song.tone.frequency = 220 + 10 * i;
		song.tone.frames = 5 * song.tone.sampleRate;
		if (!MusicFolderWriter::WriteSong((music / ("song" + std::to_string(i) + ".wav")).string(), song))
			return false;
	}
	MusicLibrary::SetFolder(music.string());
	delete static_cast<MusicManager*>(MusicManager::msSingleton);
	new MusicManager();
	Mouse* touch = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	for (int i = 0; i < 300 && (mode->m_nState != NMMode::STATE_PLAYING || touch->IsLocked()); ++i)
		PacedFrame(app, nullptr);
	// The panel over the in-game menu, where it stands 28 px lower.
	mode->SetState(NMMode::STATE_PAUSE);
	PacedFrame(app, nullptr);
	MusicManager& panel = MusicManager::GetSingleton();
	TapMusicButton(app, MusicManager::MUSIC_BTN_TRIGGER);
	for (int i = 0; i < 60 && panel.m_nState != MusicManager::MUSIC_PANEL_PLAY; ++i)
		PacedFrame(app, nullptr);
	TapMusicButton(app, MusicManager::MUSIC_BTN_PLAYPAUSE);
	if (list)
		TapMusicButton(app, MusicManager::MUSIC_BTN_LIBRARY);
	return panel.m_pPlayer->m_bPlaying
		&& panel.m_nState == (list ? MusicManager::MUSIC_PANEL_LIST : MusicManager::MUSIC_PANEL_PLAY);
}

//! The main menu's sub-screen, or its information page and what that opens, as after the
//! player's taps; the cards fly in. False when the screen is not up.
bool OpenMainMenuScreen(Application& app, int sub)
{
	GSMainMenu* menu = dynamic_cast<GSMainMenu*>(GSManager::GetSingleton().m_pCurrentState);
	if (!menu)
		return false;
	for (int i = 0; i < 30; ++i)
		PacedFrame(app, nullptr);
	if (sub < MAIN_INFO)
		menu->SetSubState(static_cast<GSMainMenu::ShowMenu_State>(sub));
	else
	{
		menu->OpenInfo();
		PacedFrame(app, nullptr);
		// The card's driver pushes the card's link and index: help 1 at 0, about 3 at 2.
		if (sub == MAIN_HELP)
			UILayout::getPath()->push(PageIButton::SUB_HELP, false, 0);
		else if (sub == MAIN_ABOUT)
			UILayout::getPath()->push(PageIButton::SUB_ABOUT, false, 2);
	}
	for (int i = 0; i < 30; ++i)
		PacedFrame(app, nullptr);
	if (sub < MAIN_INFO)
		return menu->m_subState == sub;
	const int want = sub == MAIN_HELP ? PageIButton::SUB_HELP : sub == MAIN_ABOUT ? PageIButton::SUB_ABOUT : PageIButton::SUB_CARDS;
	return menu->m_overlay == GSMainMenu::OVERLAY_INFO && menu->m_pInfo && menu->m_pInfo->m_subState == want;
}

int CurrentState()
{
	if (!GSManager::msSingleton || !GSManager::GetSingleton().m_pCurrentState)
		return -1;
	return GSManager::GetSingleton().m_pCurrentState->GetName();
}

int RunChild(const Config& c, double mainStartMs)
{
	std::map<std::string, std::string> result;
	auto put = [&](const std::string& k, double v) {
		char buf[64];
		std::snprintf(buf, sizeof(buf), "%.6f", v);
		result[k] = buf;
	};
	auto write = [&]() {
		std::ofstream out(c.out);
		for (const auto& kv : result)
			out << kv.first << "=" << kv.second << "\n";
	};

	std::vector<std::string> extra;
	if (c.child.rfind("minigame:", 0) == 0)
		extra.push_back(c.child.substr(9));
	std::vector<Screen> screens = AllScreens(extra);
	const auto it = std::find_if(screens.begin(), screens.end(), [&](const Screen& s) { return s.key == c.child; });
	if (it == screens.end())
	{
		result["error"] = "unknown screen";
		write();
		return 1;
	}
	const Screen& screen = *it;

	// As main does: the data folder's parent is the application folder and the working one.
	const fs::path data = fs::absolute(c.data).lexically_normal();
	std::string error;
	if (!SetAppPath((data.parent_path().string() + "/").c_str()) || chdir(data.parent_path().c_str()) != 0
		|| !InitDocumentPath(c.docs, error))
	{
		result["error"] = "cannot use the data or docs folder " + error;
		write();
		return 1;
	}

	put("rss_main_kb", double(CurrentRssKb()));
	result["mappings_main"] = TopMappings(12);
	// The anonymous memory's peak: no counter keeps it, so it is sampled after every step
	// and frame, outside the timed part.
	long anonPeakKb = 0;
	auto sampleAnon = [&]() { anonPeakKb = std::max(anonPeakKb, StatusKb("RssAnon")); };
	int status = 0;
	{
		Application app;
		const double launch0 = NowMs(CLOCK_MONOTONIC);
		if (!app.Launch(true, error))
		{
			result["error"] = "launch: " + error;
			write();
			SDL_Quit();
			return 1;
		}
		put("launch_ms", NowMs(CLOCK_MONOTONIC) - launch0);
		put("rss_launch_kb", double(CurrentRssKb()));
		sampleAnon();

		// The logo frame, the start-up frame and the first game frame, through the
		// application's own loop and timer.
		const char* const kStartFrames[3] = {"logo_frame_ms", "startup_frame_ms", "first_frame_ms"};
		double waits = 0.0;
		for (int i = 0; i < 3; ++i)
		{
			// The part of the step spent waiting for the frame timer is not the frame's work.
			const auto now = std::chrono::steady_clock::now();
			const double wait = app.view().isTimerPending()
				? std::max(0.0, std::chrono::duration<double, std::milli>(app.view().timerDue() - now).count())
				: 0.0;
			waits += wait;
			const double w0 = NowMs(CLOCK_MONOTONIC);
			app.Run(i + 1);
			if (i == 2)
				glFinish();
			put(kStartFrames[i], NowMs(CLOCK_MONOTONIC) - w0 - wait);
			sampleAnon();
		}
		put("timer_wait_ms", waits);
		const double firstFrame = NowMs(CLOCK_MONOTONIC);
		put("first_frame_abs_ms", firstFrame);
		put("from_main_ms", firstFrame - mainStartMs);
		put("startup_rss_kb", double(CurrentRssKb()));
		if (CurrentState() != GS_LANGUAGE_SELECTION)
		{
			result["error"] = "the first screen is not the language page (state " + std::to_string(CurrentState()) + ")";
			status = 1;
		}
		else
		{
			// The catalogue opens only after the install notice has dated the install.
			if (screen.key == "catalogue")
				IGPSendInfo::InstallDate();
			if (screen.state >= 0)
			{
				tagStateParamPool pool(static_cast<GameStateName>(screen.state));
				pool.nInts[0] = screen.mode;
				for (size_t i = 0; i < screen.minigames.size() && i < tagStateParamPool::STRING_COUNT; ++i)
					pool.strs[i] = screen.minigames[i];
				GSManager::GetSingleton().ChangeGameState(pool);
			}
			if (screen.state == GS_MAIN_MENU && !OpenMainMenuScreen(app, screen.mainSub))
			{
				result["error"] = "the main menu's screen did not open";
				status = 1;
			}
			if (screen.key == "avatars")
			{
				GSManager& states = GSManager::GetSingleton();
				delete states.m_pCurrentState;
				states.m_pCurrentState = new AvatarBenchState();
			}
			if (screen.key.compare(0, 9, "profiles:") == 0)
			{
				GSManager& states = GSManager::GetSingleton();
				delete states.m_pCurrentState;
				states.m_pCurrentState = new ProfilePagesBenchState(screen.key);
			}
			if (screen.key.compare(0, 5, "page:") == 0)
			{
				GSManager& states = GSManager::GetSingleton();
				delete states.m_pCurrentState;
				states.m_pCurrentState = new PagesBenchState(screen.key);
			}
			if (screen.key == "nativetext")
			{
				// As the profile page lays its names out: screen (63 + 118 i, 64), width 100,
				// font size 16, centred.
				const wchar_t* const names[4] = {L"Anna", L"Bernard", L"Chlo\u00e9", L"\u65e5\u672c"};
				for (int i = 0; i < 4; ++i)
					NMGame::addLabel(names[i], 63 + 118 * i, 64, 100, 16, nullptr, NMGame::FONT_ALIGN_CENTER);
				NMGame::setKeyboardInputVisible(true);
				NMGame::setTextKeyboard(L"Player one");
			}
			NMMode* entered = screen.state == GS_GAME_MODE
					? static_cast<GSGameMode*>(GSManager::GetSingleton().m_pCurrentState)->m_gameMode
					: nullptr;
			if (entered && !screen.minigames.empty() && (screen.mode == 6 || screen.mode == 7))
			{
				ModeBrainTraining* training = static_cast<ModeBrainTraining*>(entered);
				training->SetMiniGame(screen.minigames[0]);
				training->m_nBand = 1;
			}
			else if (entered && !screen.minigames.empty() && screen.mode == 8)
				static_cast<ModeCrazyPlay*>(entered)->SetMiniGame(screen.minigames[0]);
			if (entered && screen.key.rfind("music", 0) == 0
				&& !OpenMusicPanel(app, entered, c.docs, screen.key == "musiclist"))
			{
				result["error"] = "the music panel did not open";
				status = 1;
			}
			else if (entered && screen.pauseItem != -1 && !OpenPausePage(app, entered, screen.pauseItem))
			{
				result["error"] = "the pause menu's page did not open";
				status = 1;
			}
			else if (screen.state == GS_GAME_MODE && !entered)
			{
				result["error"] = "mode not available";
				status = 1;
			}
			else
			{
				const int target = screen.state >= 0 ? screen.state : GS_LANGUAGE_SELECTION;
				std::string path;
				int last = -2, lastMode = -2;
				auto note = [&]() {
					// The screens and mode states the run went through, for the table's notes.
					int mode = -1;
					if (CurrentState() == GS_GAME_MODE)
					{
						NMMode* m = static_cast<GSGameMode*>(GSManager::GetSingleton().m_pCurrentState)->m_gameMode;
						mode = m ? m->m_nState : -1;
					}
					if (CurrentState() != last || mode != lastMode)
					{
						last = CurrentState();
						lastMode = mode;
						if (path.size() < 200)
							path += (path.empty() ? "" : ">") + std::to_string(last)
								+ (mode >= 0 ? "." + std::to_string(mode) : "");
					}
				};
				// The online client: the stand-in at the demo data's port (one already
				// listening there serves as well), the host made by a frame, the screen on it.
				StandinServer standin;
				if (screen.key == "online")
				{
					std::string ignored;
					standin.Start(StandinServer::kDefaultPort, ignored);
					gpTavnet->startRun();
					PacedFrame(app, nullptr);
					if (gpTavnet->GetHost())
						gpTavnet->GetHost()->PushTavnetState(new OnlineDemoScreen(gpTavnet->GetHost()));
				}
				else if (screen.key.rfind("online:", 0) == 0)
				{
					std::string ignored;
					standin.Start(StandinServer::kDefaultPort, ignored);
					gpTavnet->startRun();
					PacedFrame(app, nullptr);
					PushOnlineBenchScreen(screen.key.substr(7), [&] { PacedFrame(app, nullptr); });
				}
				static StandinLeaderboard leaderboardTable;
				if (screen.key == "leaderboard")
				{
					// The page at the stand-in's table, run until every photo has arrived.
					LeaderboardBenchState::FillTable(leaderboardTable);
					leaderboardTable.Install(standin);
					std::string ignored;
					standin.Start(StandinServer::kDefaultPort, ignored);
					GSManager& states = GSManager::GetSingleton();
					delete states.m_pCurrentState;
					LeaderboardBenchState* page = new LeaderboardBenchState();
					states.m_pCurrentState = page;
					for (int i = 0; i < 3000 && !page->Ready(); ++i)
					{
						app.view().drawView();
						std::this_thread::sleep_for(std::chrono::milliseconds(1));
					}
					if (!page->Ready())
						result["error"] = "the leaderboard's photos did not all arrive";
				}
				for (int i = 0; i < c.warmup; ++i)
				{
					PacedFrame(app, nullptr);
					note();
					sampleAnon();
				}
				Frames frames;
				int inTarget = 0;
				for (int i = 0; i < c.frames; ++i)
				{
					PacedFrame(app, &frames);
					note();
					sampleAnon();
					inTarget += CurrentState() == target;
				}
				put("p50_ms", Percentile(frames.process, 0.5));
				put("p90_ms", Percentile(frames.process, 0.9));
				put("max_ms", Percentile(frames.process, 1.0));
				put("thread_p50_ms", Percentile(frames.thread, 0.5));
				put("thread_p90_ms", Percentile(frames.thread, 0.9));
				put("wall_p50_ms", Percentile(frames.wall, 0.5));
				put("in_target", double(inTarget) / c.frames);
				put("draw_calls", Percentile(frames.drawCalls, 0.5));
				put("draw_calls_2d", Percentile(frames.drawCalls2D, 0.5));
				put("texture_bindings", Percentile(frames.textureBindings, 0.5));
				result["states"] = path;
				if (!c.screenshots.empty())
				{
					std::string file = screen.key;
					std::replace(file.begin(), file.end(), ':', '_');
					file = (fs::path(c.screenshots) / (file + ".png")).string();
					if (!app.view().glView().SaveScreenshot(file, error))
						result["screenshot_error"] = error;
				}
			}
		}
		put("rss_end_kb", double(CurrentRssKb()));
		put("anon_end_kb", double(RollupKb("Anonymous")));
		sampleAnon();
		put("anon_peak_kb", double(anonPeakKb));
		result["mappings"] = TopMappings(12);
		put("rss_kb", double(PeakRssKb()));
		app.Terminate();
	}
	SDL_Quit();
	write();
	return status;
}

// ---------------------------------------------------------------------------------------
// Parent: the data, one child a screen, the table.

//! Runs args[0] with args and waits: its exit status, 1000 + the signal that stopped it,
//! or -1. Its output goes to log when not empty.
int Spawn(const std::vector<std::string>& args, const std::string& log, rusage* usage)
{
	std::vector<char*> argv;
	for (const std::string& a : args)
		argv.push_back(const_cast<char*>(a.c_str()));
	argv.push_back(nullptr);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	if (!log.empty())
	{
		posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		posix_spawn_file_actions_adddup2(&actions, 1, 2);
	}
	pid_t pid = 0;
	const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	if (rc != 0)
		return -1;
	int status = 0;
	rusage ru{};
	while (wait4(pid, &status, 0, &ru) < 0 && errno == EINTR)
	{
	}
	if (usage)
		*usage = ru;
	if (WIFSIGNALED(status))
		return 1000 + WTERMSIG(status);
	return WEXITSTATUS(status);
}

//! The last line of a stopped child's output that says why (an assertion), else its last line.
std::string LastWords(const fs::path& log)
{
	std::ifstream in(log);
	std::string line, last, assertion;
	while (std::getline(in, line))
	{
		if (line.empty())
			continue;
		last = line;
		if (line.find("ssert") != std::string::npos)
			assertion = line;
	}
	const std::string& why = assertion.empty() ? last : assertion;
	return why.empty() ? std::string() : " (" + why.substr(0, 160) + ")";
}

std::map<std::string, std::string> ReadResult(const fs::path& file)
{
	std::map<std::string, std::string> r;
	std::ifstream in(file);
	std::string line;
	while (std::getline(in, line))
	{
		const size_t eq = line.find('=');
		if (eq != std::string::npos)
			r[line.substr(0, eq)] = line.substr(eq + 1);
	}
	return r;
}

double Num(const std::map<std::string, std::string>& r, const char* key)
{
	const auto it = r.find(key);
	return it == r.end() ? 0.0 : std::atof(it->second.c_str());
}

std::string SelfPath(const char* argv0)
{
	std::error_code ec;
	const fs::path self = fs::read_symlink("/proc/self/exe", ec);
	return ec ? std::string(argv0) : self.string();
}

int RunParent(const Config& cIn, const char* argv0)
{
	Config c = cIn;
	const std::string self = SelfPath(argv0);

	char tmpl[] = "/tmp/cortex_game_bench.XXXXXX";
	if (!mkdtemp(tmpl))
	{
		std::perror("cortex_game_bench: mkdtemp");
		return 1;
	}
	const fs::path work = tmpl;

	if (c.data.empty())
	{
		c.data = (work / "data").string();
		std::printf("generating the demo data in %s ...\n", c.data.c_str());
		std::fflush(stdout);
		const int rc = Spawn({CORTEX_DATAGEN, c.data}, c.verbose ? "" : (work / "datagen.log").string(), nullptr);
		if (rc != 0)
		{
			std::fprintf(stderr, "cortex_game_bench: %s failed (%d)\n", CORTEX_DATAGEN, rc);
			fs::remove_all(work);
			return 1;
		}
	}
	if (!c.screenshots.empty())
	{
		std::error_code ec;
		c.screenshots = fs::absolute(c.screenshots).lexically_normal().string();
		fs::create_directories(c.screenshots, ec);
	}
	c.data = fs::absolute(c.data).lexically_normal().string();
	while (c.data.size() > 1 && c.data.back() == '/')
		c.data.pop_back();
	// The game finds its files as "data/..." beside the folder's parent.
	if (fs::path(c.data).filename() != "data" || !fs::is_directory(c.data))
	{
		std::fprintf(stderr, "cortex_game_bench: %s is not a folder named data\n", c.data.c_str());
		fs::remove_all(work);
		return 2;
	}

	const std::vector<Screen> all = AllScreens(c.minigames);
	std::vector<Screen> run;
	const bool everyScreen = c.screens.empty() || std::count(c.screens.begin(), c.screens.end(), "all");
	if (everyScreen)
	{
		run = all;
		c.screens.clear();
	}
	else
		for (const std::string& key : c.screens)
		{
			const auto it = std::find_if(all.begin(), all.end(), [&](const Screen& s) { return s.key == key; });
			if (it == all.end())
			{
				std::fprintf(stderr, "cortex_game_bench: unknown screen %s\n", key.c_str());
				fs::remove_all(work);
				return 2;
			}
			run.push_back(*it);
		}
	for (const std::string& name : c.minigames)
		if (c.screens.size() && std::find(c.screens.begin(), c.screens.end(), "minigame:" + name) == c.screens.end())
			run.push_back(*std::find_if(all.begin(), all.end(), [&](const Screen& s) { return s.key == "minigame:" + name; }));

	// An unsupported language makes the first play show the language page; the null
	// audio device keeps the figures independent of the machine's sound set-up.
	setenv("LANGUAGE", "xx", 1);
	setenv("ALSOFT_DRIVERS", "null", 0);

	std::printf("cortex_game_bench: %d measured frames per screen after %d warm-up frames, paced by the game's timer\n",
			c.frames, c.warmup);
	std::printf("data %s\n\n", c.data.c_str());
	char ratioHeader[16];
	std::snprintf(ratioHeader, sizeof(ratioHeader), "/%.1fms", kTargetMs);
	std::printf("%-5s %-36s %8s %8s %8s %8s %8s %7s %9s %8s %8s  %s\n", "over", "screen", "p50 ms", "p90 ms", "thr p50",
			"thr p90", "wall p50", ratioHeader, "start ms", "peak MB", "anon MB", "notes");
	std::fflush(stdout);

	std::vector<double> startups, fromMain;
	long peakKb = 0;
	long anonKb = 0;
	std::string anonScreen;
	int failures = 0;
	int overTime = 0, overMemory = 0;
	for (const Screen& s : run)
	{
		const fs::path docs = work / ("docs-" + std::to_string(&s - run.data()));
		const fs::path out = work / ("result-" + std::to_string(&s - run.data()));
		const fs::path log = work / ("log-" + std::to_string(&s - run.data()));
		fs::remove_all(docs);
		fs::remove(out);
		timespec t;
		clock_gettime(CLOCK_MONOTONIC, &t);
		const double spawnMs = t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
		rusage ru{};
		std::vector<std::string> args{self, "--child", s.key, "--data", c.data, "--docs", docs.string(), "--out",
				out.string(), "--frames", std::to_string(c.frames), "--warmup", std::to_string(c.warmup), "--screenshots",
				c.screenshots};
		if (c.realTime)
			args.push_back("--real-time");
		const int rc = Spawn(args, c.verbose ? "" : log.string(), &ru);
		const auto r = ReadResult(out);
		const long rssKb = ru.ru_maxrss;
		std::string notes;
		const bool started = r.count("first_frame_abs_ms") != 0;
		const double startMs = started ? Num(r, "first_frame_abs_ms") - spawnMs : 0.0;
		if (started)
		{
			startups.push_back(startMs);
			fromMain.push_back(Num(r, "from_main_ms"));
		}
		peakKb = std::max(peakKb, rssKb);
		// The screen's anonymous peak; "-" when the child stopped before reporting it.
		char anon[16] = "-";
		bool memoryOver = false;
		if (r.count("anon_peak_kb"))
		{
			const long kb = static_cast<long>(Num(r, "anon_peak_kb"));
			memoryOver = kb / 1024.0 > kTargetAnonMb;
			overMemory += memoryOver;
			std::snprintf(anon, sizeof(anon), "%.1f", kb / 1024.0);
			if (kb > anonKb)
			{
				anonKb = kb;
				anonScreen = s.label;
			}
		}
		if (r.count("error"))
			notes = "skipped: " + r.at("error");
		else if (rc >= 1000)
			notes = "skipped: stopped by signal " + std::to_string(rc - 1000);
		else if (rc != 0)
			notes = "skipped: exit status " + std::to_string(rc);
		if (rc != 0 && !c.verbose)
			notes += LastWords(log);
		if (!notes.empty() || !r.count("p50_ms"))
		{
			++failures;
			if (notes.empty())
				notes = "skipped: no result";
			const char* mark = memoryOver ? "MB" : "";
			if (started)
				std::printf("%-5s %-36s %8s %8s %8s %8s %8s %7s %9.0f %8.1f %8s  %s\n", mark, s.label.c_str(), "-", "-", "-",
						"-", "-", "-", startMs, rssKb / 1024.0, anon, notes.c_str());
			else
				std::printf("%-5s %-36s %8s %8s %8s %8s %8s %7s %9s %8.1f %8s  %s\n", mark, s.label.c_str(), "-", "-", "-",
						"-", "-", "-", "-", rssKb / 1024.0, anon, notes.c_str());
			std::fflush(stdout);
			continue;
		}
		const double p50 = Num(r, "p50_ms");
		const double inTarget = Num(r, "in_target");
		char counts[96];
		std::snprintf(counts, sizeof(counts), "draws %.0f, binds %.0f; ", Num(r, "draw_calls") + Num(r, "draw_calls_2d"),
				Num(r, "texture_bindings"));
		notes = counts + ("states " + (r.count("states") ? r.at("states") : std::string("?")));
		if (inTarget < 0.999)
		{
			char buf[64];
			std::snprintf(buf, sizeof(buf), "; on the screen %.0f%% of frames", inTarget * 100.0);
			notes += buf;
		}
		const bool timeOver = p50 > kTargetMs;
		overTime += timeOver;
		const char* mark = timeOver ? (memoryOver ? "ms,MB" : "ms") : (memoryOver ? "MB" : "");
		std::printf("%-5s %-36s %8.3f %8.3f %8.3f %8.3f %8.3f %7.2f %9.0f %8.1f %8s  %s\n", mark, s.label.c_str(), p50,
				Num(r, "p90_ms"), Num(r, "thread_p50_ms"), Num(r, "thread_p90_ms"), Num(r, "wall_p50_ms"),
				p50 / kTargetMs, startMs, rssKb / 1024.0, anon, notes.c_str());
		if (s.key == run.front().key)
		{
			std::printf("%-5s %-36s before main %.0f ms, launch (GL, device, logo) %.0f ms, logo frame %.0f ms, start-up"
						" frame %.0f ms, first page frame %.0f ms, frame timer waits %.0f ms\n",
					"", "  start-up split (wall):", startMs - Num(r, "from_main_ms"), Num(r, "launch_ms"),
					Num(r, "logo_frame_ms"), Num(r, "startup_frame_ms"), Num(r, "first_frame_ms"),
					Num(r, "timer_wait_ms"));
			std::printf("%-5s %-36s at main %.1f MB, after launch %.1f MB, after start-up %.1f MB, after the frames %.1f MB\n",
					"", "  resident memory:", Num(r, "rss_main_kb") / 1024.0, Num(r, "rss_launch_kb") / 1024.0,
					Num(r, "startup_rss_kb") / 1024.0, Num(r, "rss_end_kb") / 1024.0);
			if (c.verbose)
				std::printf("%-5s %-36s largest at main: %s\n", "", "", r.count("mappings_main") ? r.at("mappings_main").c_str() : "?");
			std::printf("%-5s %-36s of which anonymous (heap, GL buffers) %.1f MB, file-backed (code of the libraries) %.1f MB\n",
					"", "", Num(r, "anon_end_kb") / 1024.0, (Num(r, "rss_end_kb") - Num(r, "anon_end_kb")) / 1024.0);
			std::printf("%-5s %-36s largest now: %s\n", "", "", r.count("mappings") ? r.at("mappings").c_str() : "?");
		}
		std::fflush(stdout);
	}

	std::printf("\n");
	if (!startups.empty())
		std::printf("start-up to the first frame of the language page: median %.0f ms from process start (%.0f ms from"
					" the top of main) over %zu runs; target 1000 ms\n",
				Percentile(startups, 0.5), Percentile(fromMain, 0.5), startups.size());
	std::printf("peak resident memory: %.1f MB (largest of the runs, the libraries' mapped code included)\n",
			peakKb / 1024.0);
	if (anonScreen.empty())
		std::printf("anonymous memory: no screen reported it; target %.0f MB\n", kTargetAnonMb);
	else
		std::printf("largest anonymous memory: %.1f MB on %s; target %.0f MB: %s\n", anonKb / 1024.0,
				anonScreen.c_str(), kTargetAnonMb, anonKb / 1024.0 <= kTargetAnonMb ? "met" : "NOT met");
	std::printf("over a target: %d of %zu screens over %.1f ms median CPU a frame, %d over %.0f MB anonymous memory\n",
			overTime, run.size(), kTargetMs, overMemory, kTargetAnonMb);
	std::printf("columns: over = the targets the row misses (ms: median CPU a frame, MB: anonymous memory),\n"
				"p50/p90 = process CPU per frame (Mesa's threads included), thr = game thread CPU,\n"
				"wall = wall time of the frame, %s = p50 over the %.1f ms target, peak = peak resident memory,\n"
				"anon = peak anonymous memory (no file behind it: heap, GL buffers, compiled shaders); states =\n"
				"screen.mode-state numbers the run went through\n", ratioHeader, kTargetMs);
	fs::remove_all(work);
	return failures == static_cast<int>(run.size()) ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
	const double mainStart = NowMs(CLOCK_MONOTONIC);
	Config config;
	std::string error;
	if (!ParseArgs(argc, argv, config, error))
	{
		if (!error.empty())
			std::fprintf(stderr, "cortex_game_bench: %s\n", error.c_str());
		Usage(error.empty() ? stdout : stderr);
		return error.empty() ? 0 : 2;
	}
	if (!config.child.empty())
	{
		if (config.data.empty() || config.docs.empty() || config.out.empty())
		{
			std::fprintf(stderr, "cortex_game_bench: --child needs --data, --docs and --out\n");
			return 2;
		}
		// The screens' game time moves 33 ms a frame either way; stepped, nothing waits for it.
		irr::CGameClock::setStepped(!config.realTime);
		return RunChild(config, mainStart);
	}
	return RunParent(config, argv[0]);
}
