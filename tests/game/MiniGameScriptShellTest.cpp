// Script-driven minigames: the shell forwards its hooks to a Lua object.
#include "MiniGameFixture.h"

#include "Common/BinaryPackageManager.h"
#include "Common/LuaHelper.h"
#include "GameMode/MiniGamePlaying.h"
#include "MiniGame/MiniGameScriptShell.h"
#include "RecordingMode.h"

#include "lua_tinker/lua_tinker.h"

namespace
{
	// The class table logs every call with its arguments into the global CALLS.
	const char* const k_QuizScript = R"LUA(
CALLS = CALLS or {}
local function log(s) CALLS[#CALLS + 1] = s end
MiniGameQuiz = {}
MiniGameQuiz.__index = MiniGameQuiz
function MiniGameQuiz:Construct() log("Construct") local o = { n = 0 } setmetatable(o, MiniGameQuiz) return o end
function MiniGameQuiz:GetNumResources() log("GetNumResources") return RESOURCES and #RESOURCES or 0 end
function MiniGameQuiz:GetResourceName(i) log("GetResourceName " .. i) return RESOURCES[i] end
function MiniGameQuiz:Initialize() log("Initialize") end
function MiniGameQuiz:SetViewportPosition(x, y) log("SetViewportPosition " .. x .. " " .. y) end
function MiniGameQuiz:SetViewportSize(w, h) log("SetViewportSize " .. w .. " " .. h) end
function MiniGameQuiz:Resize() log("Resize") end
function MiniGameQuiz:UpdateOnCreatePuzzle() log("UpdateOnCreatePuzzle") end
function MiniGameQuiz:GeneratePuzzle() log("GeneratePuzzle") end
function MiniGameQuiz:UpdateOnShowPuzzle() log("UpdateOnShowPuzzle") return 0 end
function MiniGameQuiz:UpdateOnAnswer() log("UpdateOnAnswer") return ANSWER end
function MiniGameQuiz:UpdateOnCheckAnswer() log("UpdateOnCheckAnswer") self.n = self.n + 1 return self.n >= 2 end
function MiniGameQuiz:UpdateOnPause() log("UpdateOnPause") end
function MiniGameQuiz:UpdateOnQuit() log("UpdateOnQuit") end
function MiniGameQuiz:RenderOnCreatePuzzle() log("RenderOnCreatePuzzle") end
function MiniGameQuiz:RenderOnShowPuzzle() log("RenderOnShowPuzzle") end
function MiniGameQuiz:RenderOnAnswer() log("RenderOnAnswer") end
function MiniGameQuiz:RenderOnCheckAnswer() log("RenderOnCheckAnswer") end
function MiniGameQuiz:RenderOnPause() log("RenderOnPause") end
function MiniGameQuiz:RenderOnQuit() log("RenderOnQuit") end
function MiniGameQuiz:Release() log("Release") end
)LUA";

	// Gives each test a live Lua state, with the script helper and package manager beside it. The
	// quiz script logs its hooks into the Lua global CALLS, and Calls() reads and empties that
	// log, so a test compares just what happened since it last asked. Scripts are written to files
	// and mounted before a minigame is initialised, and what they return is steered through the
	// globals ANSWER and RESOURCES, set with Run().
	class MiniGameScriptShellTest : public MiniGameFixture
	{
	protected:
		void SetUp() override
		{
			// The base comes first because it provides mRoot, which holds the Lua state used by
			// everything below.
			MiniGameFixture::SetUp();
			mRoot->m_pLuaState = lua_tinker::open();
			// Lets a Lua script call the C++ registration by name, as register.lua does in the
			// first test.
			lua_tinker::def(mRoot->m_pLuaState, "RegisterScriptMiniGame", &RegisterScriptMiniGame);
			mHelper = new LuaHelper;
			mPackages = new BinaryPackageManager;
		}

		void TearDown() override
		{
			// Takes down in the reverse order of SetUp(): the helpers go while the Lua state is
			// still open, and the base, which owns the fixture's root, goes last.
			delete mPackages;
			delete mHelper;
			lua_close(mRoot->m_pLuaState);
			// Leaves no pointer to the closed state behind for the base TearDown() to find.
			mRoot->m_pLuaState = nullptr;
			MiniGameFixture::TearDown();
		}

		lua_State* L() { return mRoot->m_pLuaState; }

		void Run(const char* chunk)
		{
			// On failure Lua leaves its message on top of the stack, which becomes the failure
			// text. The assertion returns from Run() only, so the calling test goes on.
			ASSERT_EQ(0, luaL_dostring(L(), chunk)) << lua_tostring(L(), -1);
		}

		//! The logged calls, emptied.
		std::vector<std::string> Calls()
		{
			std::vector<std::string> out;
			lua_getglobal(L(), "CALLS");
			// CALLS does not exist until a script has created it; the log is then simply empty.
			if (lua_istable(L(), -1))
				for (int i = 1;; ++i)
				{
					// Lua arrays start at 1, and the first nil marks the end. Each value is popped
					// before the next read, so that index -1 is the table again.
					lua_rawgeti(L(), -1, i);
					if (lua_isnil(L(), -1))
					{
						lua_pop(L(), 1);
						break;
					}
					// The string is copied before the pop, since Lua may free its text once the
					// value has left the stack.
					out.push_back(lua_tostring(L(), -1));
					lua_pop(L(), 1);
				}
			lua_pop(L(), 1);
			// The script's log() looks CALLS up at each call, so later hooks write into this new
			// table.
			Run("CALLS = {}");
			return out;
		}

		// A global that was never set is nil and gives false, so this tells an instance that was
		// cleared to 0 from one that never existed.
		bool GlobalIsNumberZero(const std::string& name)
		{
			lua_getglobal(L(), name.c_str());
			const bool zero = lua_isnumber(L(), -1) && lua_tonumber(L(), -1) == 0;
			lua_pop(L(), 1);
			return zero;
		}

		LuaHelper* mHelper = nullptr;
		BinaryPackageManager* mPackages = nullptr;
	};
}

TEST_F(MiniGameScriptShellTest, RegisteredScriptPlaysThroughTheDriverInTheProtocolOrder)
{
	WriteText("data/minigames/Quiz/MiniGameQuiz.lua", k_QuizScript);
	WriteText("data/minigames/register.lua", "RegisterScriptMiniGame(\"MiniGameQuiz\", 500, \"quiz\", 12, 1)\n");
	WriteFile("data/minigames/Quiz/quizdata", {1, 2, 3, 4});
	Mount();
	mHelper->ExecuteScript("data/minigames/register.lua");
	// The script reads these globals when its hooks run, so they must be set before Initialize()
	// asks for the resources. The second file does not exist, and initialising must go on past it.
	Run("ANSWER = 1 RESOURCES = { 'data/minigames/Quiz/quizdata', 'data/minigames/Quiz/none.png' }");

	MiniGamePlaying playing;
	ASSERT_TRUE(playing.LoadGame("MiniGameQuiz"));
	playing.SetController(MiniGamePlaying::CONTROL_PUZZLES, 100);
	MiniGameScriptShell* shell = dynamic_cast<MiniGameScriptShell*>(playing.m_pMiniGame);
	ASSERT_NE(nullptr, shell);
	EXPECT_EQ("ScriptShell", shell->m_name);
	EXPECT_EQ(12, shell->m_nStageId);  // the stage its registration names
	// The counter is raised before it is used, so right after the creation it still holds this
	// shell's own number. Another shell made in between would break that.
	const int instance = MiniGameScriptShell::msNextInstID;
	EXPECT_EQ("Instance" + std::to_string(instance), shell->mInstanceName);

	shell->SetViewport(1, 2, 3, 4);  // before Initialize: not forwarded
	shell->Initialize();
	shell->Initialize();
	// Initialised twice, the script sees one Construct and one Initialize. The resource names are
	// asked for from 1 up, before Initialize, and the viewport follows as 854 x 480 rather than
	// the 1, 2, 3, 4 given too early.
	const std::vector<std::string> init = {"Construct", "GetNumResources", "GetResourceName 1", "GetResourceName 2",
		"Initialize", "SetViewportPosition 0 0", "SetViewportSize 854 480"};
	EXPECT_EQ(init, Calls());
	EXPECT_TRUE(mPackages->GetPackage("data/minigames/Quiz/quizdata") != nullptr);

	// Once initialised, a viewport change does reach the script, with Resize ahead of the new
	// position and size.
	shell->SetViewport(10, 20, 300, 200);
	const std::vector<std::string> viewport = {"Resize", "SetViewportPosition 10 20", "SetViewportSize 300 200"};
	EXPECT_EQ(viewport, Calls());

	GameHelper::m_stateLapse = 5000;
	// Large lapses bring the countdown to its end within six updates; the lapse is set again after
	// each one so that the next sees 5000 too.
	for (int i = 0; i < 6 && playing.m_nPhase == MiniGamePlaying::PHASE_COUNTDOWN; ++i)
	{
		playing.Update();
		GameHelper::m_stateLapse = 5000;
	}
	ASSERT_EQ(MiniGamePlaying::PHASE_CREATE, playing.m_nPhase);
	// Drops whatever the countdown logged, so that the comparison below starts with the first
	// frame of the puzzle.
	Calls();
	for (int frame = 0; frame < 5; ++frame)
	{
		playing.Update();
		playing.Paint();
	}
	// Five frames, each ending with its one Render call. Paint draws the state that Update has
	// just moved to: UpdateOnAnswer returns 1, and the same frame renders the check. The check
	// takes two frames because the script returns true only once its counter n reaches 2.
	const std::vector<std::string> puzzle = {
		"UpdateOnCreatePuzzle", "GeneratePuzzle", "UpdateOnShowPuzzle", "RenderOnShowPuzzle",
		"UpdateOnShowPuzzle", "RenderOnAnswer",
		"UpdateOnAnswer", "RenderOnCheckAnswer",
		"UpdateOnCheckAnswer", "RenderOnCheckAnswer",
		"UpdateOnCheckAnswer", "RenderOnCreatePuzzle",
	};
	EXPECT_EQ(puzzle, Calls());
	// The stage music is that of the stage the registration names (12).
	EXPECT_EQ(1, mSound.Count("Play 145 -1"));
	EXPECT_EQ(1, shell->m_nAnswerResult == ANSWER_NONE ? 1 : 0);  // a new puzzle began

	mFactory->DestroyMiniGame(shell);
	// The factory has destroyed the shell, so playing must not keep a pointer to it.
	playing.m_pMiniGame = nullptr;
	EXPECT_EQ(std::vector<std::string>{"Release"}, Calls());
	// The global named after the instance no longer refers to the script object, which leaves Lua
	// free to collect it.
	EXPECT_TRUE(GlobalIsNumberZero("Instance" + std::to_string(instance)));
}

TEST_F(MiniGameScriptShellTest, AnswerComesFromTheScriptAndSpeedStays)
{
	WriteText("MiniGameQuiz.lua", k_QuizScript);  // the top level wins over the folder
	Mount();
	// Registered straight from C++ this time; register.lua is only one way to reach the same
	// function.
	RegisterScriptMiniGame("MiniGameQuiz", 500, "quiz", 12, 1);
	MiniGame* mg = mFactory->CreateMiniGame("MiniGameQuiz");
	mg->Initialize();
	mg->m_nAnswerSpeed = ANSWER_SPEED_FAST;
	// Set to show that the verdict still follows the script's ANSWER: 1 is right and 0 is wrong,
	// and neither touches the speed set above.
	NMMode::s_resultCheatCode = 2;
	Run("ANSWER = 1");
	EXPECT_EQ(1, mg->UpdateOnAnswer());
	EXPECT_EQ(ANSWER_RIGHT, mg->m_nAnswerResult);
	Run("ANSWER = 0");
	mg->UpdateOnAnswer();
	EXPECT_EQ(ANSWER_WRONG, mg->m_nAnswerResult);
	EXPECT_EQ(ANSWER_SPEED_FAST, mg->m_nAnswerSpeed);
	// The quiz script defines no UpdateOnTutoAnswer, and the shell reports the tutorial answer as
	// over at once.
	EXPECT_EQ(1, mg->UpdateOnTutoAnswer());
	mg->Release();
	mg->Release();
	int releases = 0;
	for (const std::string& c : Calls())
		releases += c == "Release";
	// The second Release() must not reach the script again. The log is read before
	// DestroyMiniGame, so the count covers these two calls alone.
	EXPECT_EQ(1, releases);
	mFactory->DestroyMiniGame(mg);
}

TEST_F(MiniGameScriptShellTest, InstancesAreNumberedForTheWholeRun)
{
	// Shells made by earlier tests in the same process have moved the counter on, so the numbers
	// are checked relative to it: from 7, say, the next two are Instance8 and Instance9.
	const int before = MiniGameScriptShell::msNextInstID;
	MiniGameScriptShell a("MiniGameQuiz");
	MiniGameScriptShell b("MiniGameQuiz");
	EXPECT_EQ("Instance" + std::to_string(before + 1), a.mInstanceName);
	EXPECT_EQ("Instance" + std::to_string(before + 2), b.mInstanceName);
	// Never initialised: releasing calls no script.
	a.Release();
	EXPECT_TRUE(a.mIsReleased);
	EXPECT_TRUE(Calls().empty());
}

TEST_F(MiniGameScriptShellTest, ScriptNamesMustBePlain)
{
	// Letters, digits and underscores pass; path separators, dots and an empty name do not. The
	// name serves both as the script's file name and as its Lua table.
	EXPECT_TRUE(MiniGameScriptShell::IsValidScriptName("MiniGame_Quiz2"));
	EXPECT_FALSE(MiniGameScriptShell::IsValidScriptName("../../etc/passwd"));
	EXPECT_FALSE(MiniGameScriptShell::IsValidScriptName("a.b"));
	EXPECT_FALSE(MiniGameScriptShell::IsValidScriptName(""));
	// The constructor aborts on such a name. EXPECT_DEATH runs it in a child process, so this one
	// survives, and looks for the text in the child's stderr.
	EXPECT_DEATH(MiniGameScriptShell shell("../x"), "IsValidScriptName");
}

// A script that cannot be run, or that makes no object, is named in one line and the
// minigame plays on without it: no hook calls into Lua, and every state is over at once.
TEST_F(MiniGameScriptShellTest, ADamagedScriptIsNamedAndTheMinigamePlaysOnWithoutIt)
{
	struct Case
	{
		// Used as the registered name, the file name and the Lua table's name alike.
		const char* name;
		std::string script;  //!< empty: no file
		const char* reason;
	};
	const std::string quiz = k_QuizScript;
	// The ways to fail: a syntax error, a script cut off halfway, a table without Construct, a
	// script that runs but makes no table, and no file at all. The first two and the last cannot
	// be run; the others run but give no Construct.
	const Case cases[] = {
		{"MiniGameBroken0", "MiniGameBroken0 = {}\nfunction MiniGameBroken0:Construct( return {} end\n", "could not be run"},
		{"MiniGameBroken1", quiz.substr(0, quiz.size() / 2), "could not be run"},
		{"MiniGameBroken2", "MiniGameBroken2 = {}\nfunction MiniGameBroken2:Initialize() end\n",
			"gives no MiniGameBroken2.Construct"},
		{"MiniGameBroken3", "CALLS = {}\n", "gives no MiniGameBroken3.Construct"},
		{"MiniGameBroken4", "", "could not be run"},
	};
	// Skips the eight letters of "MiniGame" to get the folder: MiniGameBroken0 goes to
	// data/minigames/Broken0/MiniGameBroken0.lua. All the files are written before the single
	// Mount().
	for (const Case& c : cases)
		if (!c.script.empty())
			WriteText(std::string("data/minigames/") + (c.name + 8) + "/" + c.name + ".lua", c.script);
	Mount();
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		RegisterScriptMiniGame(c.name, 500, "quiz", 12, 1);
		MiniGame* mg = mFactory->CreateMiniGame(c.name);
		ASSERT_NE(nullptr, dynamic_cast<MiniGameScriptShell*>(mg));
		testing::internal::CaptureStderr();
		// Initialize() still reports success; the failure shows only in stderr, which is captured
		// around this call alone.
		EXPECT_TRUE(mg->Initialize());
		const std::string log = testing::internal::GetCapturedStderr();
		EXPECT_NE(std::string::npos, log.find(std::string(c.name) + ".lua")) << log;
		EXPECT_NE(std::string::npos, log.find(c.reason)) << log;
		EXPECT_TRUE(mg->Load());
		mg->SetViewport(10, 20, 300, 200);
		// A return of 1 means the state is over, so a play moves through all of them without
		// waiting for a script.
		EXPECT_EQ(1, mg->UpdateOnCreatePuzzle());
		EXPECT_EQ(1, mg->UpdateOnShowPuzzle());
		EXPECT_EQ(1, mg->UpdateOnAnswer());
		EXPECT_EQ(1, mg->UpdateOnCheckAnswer());
		EXPECT_EQ(1, mg->UpdateOnPause());
		EXPECT_EQ(1, mg->UpdateOnQuit());
		mg->RenderOnShowPuzzle();
		mg->RenderOnAnswer();
		mg->Release();
		mFactory->DestroyMiniGame(mg);
	}
	// Broken1 holds part of the logging quiz, yet nothing of it ran, and Broken3 did run but only
	// left an empty table.
	EXPECT_TRUE(Calls().empty());
}

// A minigame whose script cannot run ends its play after the countdown, whatever controls
// it, and the mode scores no answer.
TEST_F(MiniGameScriptShellTest, APlayWhoseScriptCannotRunEndsScoringNothing)
{
	WriteText("data/minigames/Broken/MiniGameBroken.lua", "MiniGameBroken = {}\nfunction MiniGameBroken:Construct( end\n");
	Mount();
	RegisterScriptMiniGame("MiniGameBroken", 500, "quiz", 12, 1);
	const MiniGamePlaying::ControlType controls[] = {MiniGamePlaying::CONTROL_TIME, MiniGamePlaying::CONTROL_PUZZLES,
		MiniGamePlaying::CONTROL_LIVES};
	for (MiniGamePlaying::ControlType control : controls)
	{
		SCOPED_TRACE(control);
		// Declared before playing, so that it is destroyed after it: playing keeps a pointer to
		// its owner. A fresh one each round also starts the score count anew.
		RecordingMode mode;
		MiniGamePlaying playing;
		playing.m_pOwner = &mode;
		ASSERT_TRUE(playing.LoadGame("MiniGameBroken"));
		playing.SetController(control, control == MiniGamePlaying::CONTROL_TIME ? 60000 : 5);
		playing.m_pMiniGame->SetCrazyLife(3);
		// Captured only to keep the expected script error out of the test output; the text is
		// dropped.
		testing::internal::CaptureStderr();
		playing.m_pMiniGame->Initialize();
		testing::internal::GetCapturedStderr();
		for (int i = 0; i < 6 && playing.m_nPhase == MiniGamePlaying::PHASE_COUNTDOWN; ++i)
		{
			GameHelper::m_stateLapse = 5000;
			playing.Update();
		}
		ASSERT_EQ(MiniGamePlaying::PHASE_CREATE, playing.m_nPhase);
		// The sound log runs on through all three controls, so the count before the play is kept
		// and one more is expected after it.
		const int timesUp = mSound.Count("Play 54 0");
		bool finished = false;
		// Stops at the first Update() that returns true, and paints once more after it, so Paint()
		// must also cope with the finished phase.
		for (int frame = 0; frame < 5 && !finished; ++frame)
		{
			finished = playing.Update();
			playing.Paint();
		}
		EXPECT_TRUE(finished);
		EXPECT_EQ(MiniGamePlaying::PHASE_FINISHED, playing.m_nPhase);
		EXPECT_EQ(0, mode.scored);
		EXPECT_EQ(timesUp + 1, mSound.Count("Play 54 0"));
	}
}
