// The top-level state machine: state changes through the parameter pool, the previous
// state kept for one more change, the delete flag, the title bar's unconsumed release,
// and the fade's start and end rules (its drawing is in GameStateFadeTest).
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GSManager.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameMode/NMMode.h"
#include "GameModeDatabase.h"
#include "GameState/GSGameMode.h"
#include "Root.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

namespace
{
	// Runs the state manager against a null video driver, so state changes, fades and title bar
	// handling are checked without a picture. The fixture builds a device, root, input, title bar
	// and manager afresh for each test. The tests then change states or set public fields directly
	// and read the outcome from the state pointers, the live-state count, the title bar's touch
	// fields and the mouse lock. Several of these are reached through singletons or statics
	// instead of being passed in, so the objects must exist before the manager is used and outlive
	// it.
	class GSManagerTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			irr::SIrrlichtCreationParameters p;
			p.DriverType = irr::video::EDT_NULL;
			device = irr::createDeviceEx(p);
			ASSERT_NE(nullptr, device);
			root = new Root(device);
			root->m_pDriver = device->getVideoDriver();
			input = new InputManager();
			mouse = static_cast<Mouse*>(input->CreateInputDevice(INPUT_DEVICE_MOUSE, "MOUSE_0"));
			titleBar = new PageTB();
			gs = new GSManager();
			// The count is static and carries over between tests, so it has to start at 0 for the
			// later expectations of 1 and 2 to be exact.
			ASSERT_EQ(0, GameState::GetLiveCount());
		}

		void TearDown() override
		{
			// The manager goes first because it deletes its states, while the title bar, input and
			// root still exist. The device goes last, since the root holds its driver.
			delete gs;
			EXPECT_EQ(0, GameState::GetLiveCount()) << "the manager deletes both states";
			delete titleBar;
			delete input;
			delete root;
			// The device is null if SetUp stopped at its assertion. Deleting the other null
			// pointers is harmless, but drop() needs an object.
			if (device)
				device->drop();
		}

		static tagStateParamPool Pool(GameStateName state, bool deleteCurrent = false)
		{
			tagStateParamPool pool(state);
			pool.bDeleteCurrent = deleteCurrent;
			return pool;
		}

		irr::IrrlichtDevice* device = nullptr;
		Root* root = nullptr;
		InputManager* input = nullptr;
		Mouse* mouse = nullptr;
		PageTB* titleBar = nullptr;
		GSManager* gs = nullptr;
	};
}

TEST_F(GSManagerTest, StartsWithoutStatesAndTheMainMenuPool)
{
	EXPECT_EQ(nullptr, gs->m_pCurrentState);
	EXPECT_EQ(nullptr, gs->m_pPreviousState);
	// The name has a value even though there is no previous state yet, so only the pointer tells
	// whether one exists.
	EXPECT_EQ(GS_LANGUAGE_SELECTION, gs->m_ePreviousStateName);
	EXPECT_EQ(GS_MAIN_MENU, gs->m_stateParamPool.state);
	EXPECT_EQ(0, gs->m_stateParamPool.nValue);
	EXPECT_FALSE(gs->m_stateParamPool.bDeleteCurrent);
	for (int i = 0; i < tagStateParamPool::INT_COUNT; ++i)
		EXPECT_EQ(0, gs->m_stateParamPool.nInts[i]);
	EXPECT_EQ(GSManager::FADE_NONE, gs->GetFadeType());
	EXPECT_EQ(0, gs->GetFadeTime());
	EXPECT_FALSE(gs->IsIgm());
	// Without a current state these do nothing.
	gs->Update();
	gs->Paint();
	gs->SetPauseState();
}

TEST_F(GSManagerTest, ThePreviousStateLivesForOneMoreChange)
{
	gs->ChangeGameState(Pool(GS_DEBUG));
	GameState* first = gs->m_pCurrentState;
	ASSERT_NE(nullptr, first);
	EXPECT_EQ(GS_DEBUG, first->GetName());
	EXPECT_EQ(1, GameState::GetLiveCount());

	gs->ChangeGameState(Pool(GS_IGP));
	GameState* second = gs->m_pCurrentState;
	EXPECT_EQ(first, gs->m_pPreviousState) << "kept, not deleted";
	EXPECT_EQ(GS_DEBUG, gs->m_ePreviousStateName);
	EXPECT_EQ(2, GameState::GetLiveCount());

	// Two states are alive here. The change adds one and deletes the older, so the count stays 2.
	// From here on the pointer first dangles and must not be used.
	gs->ChangeGameState(Pool(GS_DEBUG));
	EXPECT_EQ(2, GameState::GetLiveCount()) << "the first state is gone, the current and the one before remain";
	EXPECT_EQ(second, gs->m_pPreviousState);
	EXPECT_EQ(GS_IGP, gs->m_ePreviousStateName);
	EXPECT_EQ(GS_DEBUG, gs->m_pCurrentState->GetName());
}

TEST_F(GSManagerTest, TheDeleteFlagDeletesTheCurrentStateAtOnce)
{
	gs->ChangeGameState(Pool(GS_DEBUG));
	gs->ChangeGameState(Pool(GS_IGP));
	ASSERT_EQ(2, GameState::GetLiveCount());

	// With the flag set, neither old state survives: two alive, both deleted, one made, which
	// leaves 1 and an empty previous slot.
	gs->ChangeGameState(Pool(GS_DEBUG, true));
	EXPECT_EQ(1, GameState::GetLiveCount());
	EXPECT_EQ(nullptr, gs->m_pPreviousState);
	EXPECT_EQ(GS_IGP, gs->m_ePreviousStateName) << "the name is recorded even when the state is deleted";
	EXPECT_EQ(GS_DEBUG, gs->m_pCurrentState->GetName());
}

TEST_F(GSManagerTest, EveryStateNameMakesItsStateWithThatName)
{
	// Language and sound selection, the poster, the main menu and the game mode need
	// their resources and are covered by their own tests.
	for (GameStateName name : { GS_IGP, GS_DEBUG })
	{
		gs->ChangeGameState(Pool(name, true));
		ASSERT_NE(nullptr, gs->m_pCurrentState);
		EXPECT_EQ(name, gs->m_pCurrentState->GetName());
		EXPECT_FALSE(gs->IsIgm());
	}
}

TEST_F(GSManagerTest, ThePoolIsKeptWhole)
{
	tagStateParamPool pool(GS_POSTER);
	pool.nValue = -7;
	for (int i = 0; i < tagStateParamPool::INT_COUNT; ++i)
		pool.nInts[i] = 100 + i;
	for (int i = 0; i < tagStateParamPool::STRING_COUNT; ++i)
		pool.strs[i] = "text " + std::to_string(i);
	gs->ChangeGameState(pool);
	// One number and one string are altered after the change, so a pool that was merely referenced
	// would show up in the loops below.
	pool.nInts[0] = 0;  // the manager holds its own copy
	pool.strs[9] = "changed";

	const tagStateParamPool& kept = gs->m_stateParamPool;
	EXPECT_EQ(GS_POSTER, kept.state);
	EXPECT_EQ(-7, kept.nValue);
	EXPECT_FALSE(kept.bDeleteCurrent);
	for (int i = 0; i < tagStateParamPool::INT_COUNT; ++i)
		EXPECT_EQ(100 + i, kept.nInts[i]);
	for (int i = 0; i < tagStateParamPool::STRING_COUNT; ++i)
		EXPECT_EQ("text " + std::to_string(i), kept.strs[i]);
}

TEST_F(GSManagerTest, UnknownStateNumbersStopTheProgram)
{
	// The threadsafe style runs the test again from its start in a child process, so SetUp is
	// repeated there and the parent's manager is left untouched.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(gs->ChangeGameState(Pool(GameStateName(7))), "Assertion failed: 0, file .*GSManager\\.cpp");
	EXPECT_DEATH(gs->ChangeGameState(Pool(GameStateName(-1))), "Assertion failed: 0, file .*GSManager\\.cpp");
}

TEST_F(GSManagerTest, AnUnconsumedReleaseOfTitleBarButtonOneIsDropped)
{
	struct Case
	{
		int touched, phase, mask;
		bool cleared;
	};
	// Bit 3 of the mask (0x8) decides for button 1. 0x1FFC covers bits 2 to 12 and so includes it,
	// while 0x4 is bit 2 alone. A release is dropped only if button, phase and mask all match.
	const Case cases[] = {
		{ 1, PageTB::TOUCH_RELEASED, 0x8, true },
		{ 1, PageTB::TOUCH_RELEASED, 0x1FFC, true },
		{ 1, PageTB::TOUCH_RELEASED, 0x4, false },   // button 1 disabled
		{ 1, PageTB::TOUCH_DOWN, 0x8, false },       // still held
		{ 0, PageTB::TOUCH_RELEASED, 0x8, false },   // another button
		{ -1, PageTB::TOUCH_NONE, 0x8, false },
	};
	gs->ChangeGameState(Pool(GS_DEBUG));
	for (const Case& c : cases)
	{
		// Each row sets the three fields anew, because the update of an earlier row may have
		// zeroed them.
		titleBar->m_nTouchedButton = c.touched;
		titleBar->m_nTouchPhase = c.phase;
		titleBar->m_nButtonMask = c.mask;
		gs->Update();
		SCOPED_TRACE(testing::Message() << "touched " << c.touched << " phase " << c.phase << " mask " << c.mask);
		// A dropped touch leaves button 0, not -1. The row that already starts with button 0 can
		// therefore show only by its phase that it was left alone.
		EXPECT_EQ(c.cleared ? 0 : c.touched, titleBar->m_nTouchedButton);
		EXPECT_EQ(c.cleared ? 0 : c.phase, titleBar->m_nTouchPhase);
	}
}

TEST_F(GSManagerTest, TheMaskIsReadBeforeTheStateUpdates)
{
	// A state that enables button 1 during its update does not make the manager clear
	// a release it saw while the button was disabled.
	class EnablingState : public GameState
	{
	public:
		EnablingState() : GameState(GS_POSTER) {}
		void Update() override { PageTB::GetSingleton().m_nButtonMask = 0x8; }
	};
	// The state is put in place directly, without ChangeGameState, but the manager still owns it
	// and deletes it in TearDown.
	gs->m_pCurrentState = new EnablingState();
	titleBar->m_nButtonMask = 0;
	titleBar->m_nTouchedButton = 1;
	titleBar->m_nTouchPhase = PageTB::TOUCH_RELEASED;
	// The manager sees mask 0, then the state sets 0x8. If the mask were read after the state's
	// update, the release would be cleared and both fields would be 0.
	gs->Update();
	EXPECT_EQ(1, titleBar->m_nTouchedButton);
	EXPECT_EQ(PageTB::TOUCH_RELEASED, titleBar->m_nTouchPhase);
}

TEST_F(GSManagerTest, AFadeLocksTheMouseAndIgnoresFurtherFades)
{
	gs->SetFade(400, GSManager::FADE_OUT);
	EXPECT_TRUE(mouse->IsLocked());
	EXPECT_EQ(GSManager::FADE_OUT, gs->GetFadeType());
	EXPECT_EQ(400, gs->GetFadeTime());
	EXPECT_FLOAT_EQ(0.0f, GSManager::GetFadeAlpha());

	gs->SetFade(100, GSManager::FADE_IN);
	EXPECT_EQ(GSManager::FADE_OUT, gs->GetFadeType()) << "a running fade ignores SetFade";
	EXPECT_EQ(400, gs->GetFadeTime());
	// A fade-in would have set the opacity to 1, so 0 shows that the ignored call did not touch it
	// either.
	EXPECT_FLOAT_EQ(0.0f, GSManager::GetFadeAlpha());

	EXPECT_FALSE(gs->IsFadeOver(GSManager::FADE_OUT)) << "not finished yet";
	EXPECT_FALSE(gs->IsFadeOver(GSManager::FADE_IN));
	// Asking whether an unfinished fade is over must not end it or unlock the mouse, even when the
	// type matches.
	EXPECT_TRUE(mouse->IsLocked());

	gs->ResetFade();
	EXPECT_EQ(GSManager::FADE_NONE, gs->GetFadeType());
	EXPECT_FALSE(mouse->IsLocked());

	gs->SetFade(400, GSManager::FADE_IN);
	EXPECT_FLOAT_EQ(1.0f, GSManager::GetFadeAlpha()) << "a fade-in starts from black";
	gs->ResetFade();
	EXPECT_FLOAT_EQ(1.0f, GSManager::GetFadeAlpha()) << "ending a fade keeps the opacity";
}

TEST_F(GSManagerTest, AFadeWithoutLengthStopsWhenPainted)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// Without a current state PaintFade leaves the fade waiting, so one is needed to get the fade
	// painted.
	gs->ChangeGameState(Pool(GS_DEBUG));
	for (GSManager::FadeType type : { GSManager::FADE_OUT, GSManager::FADE_IN })
	{
		// The death happens in the child process, so in the parent the zero-length fade-out is
		// still pending and would make SetFade ignore the fade-in of the second round.
		gs->ResetFade();
		gs->SetFade(0, type);
		EXPECT_DEATH(gs->PaintFade(), "Assertion failed: m_nFadeTime > 0");
	}
}

namespace
{
	//! A mode that only keeps its state.
	class StateOnlyMode : public NMMode
	{
	public:
		explicit StateOnlyMode(GameModeDatabase::GameModeName name) : NMMode(name) {}
		void Update() override { ++updates; }
		void Paint() override { ++paints; }
		void OnMessage(NMMessage*) override {}
		void* GetMessenger() override { return nullptr; }
		// Stores the number as given, so a test can read from m_nState exactly what the pause
		// request asked for.
		void SetState(int state) override { m_nState = state; }
		int updates = 0;
		int paints = 0;
	};
}

TEST_F(GSManagerTest, TheGameModeStateMakesThePoolsModeAndSwitchesThePagePath)
{
	// The database is never handed to the manager, yet making a state updates its m_lastCreated,
	// so it has to exist before the first change to the game mode.
	GameModeDatabase modes;
	delete new StateOnlyMode(GameModeDatabase::GAMEMODE_BRAIN_TEST);  // the first mode makes the modes' path
	ASSERT_NE(nullptr, NMMode::msPagePath);
	// Both values are set to the opposite of what is expected below, so a pass cannot come from
	// leftovers of an earlier test.
	NMMode::msPagePath->setReset(false);
	UILayout::mpUIPagePath = nullptr;

	// The mode number travels in nInts[0]. Starting with 8 tells a number that was really read
	// from the pool's default of 0.
	for (int mode : { 8, 0 })
	{
		tagStateParamPool pool(GS_GAME_MODE);
		pool.nInts[0] = mode;
		gs->ChangeGameState(pool);
		EXPECT_EQ(mode, modes.m_lastCreated);
		EXPECT_EQ(GS_GAME_MODE, gs->m_pCurrentState->GetName());
	}
	EXPECT_EQ(NMMode::msPagePath, UILayout::mpUIPagePath);
	EXPECT_EQ(-1, NMMode::msPagePath->getLength());
	EXPECT_TRUE(NMMode::msPagePath->isReset());
}

TEST_F(GSManagerTest, TheGameModeStateForwardsToItsMode)
{
	GameModeDatabase modes;
	GSGameMode state(GS_GAME_MODE);
	// The state's own mode is deleted before the pointer is overwritten, otherwise it would leak.
	delete state.m_gameMode;
	StateOnlyMode* mode = new StateOnlyMode(GameModeDatabase::GAMEMODE_BRAIN_TRAINING);
	state.m_gameMode = mode;
	// The state lives on the stack while the manager deletes its current state, so the pointer is
	// taken back at the end of the test.
	gs->m_pCurrentState = &state;

	gs->Update();
	gs->Paint();
	EXPECT_EQ(1, mode->updates);
	EXPECT_EQ(1, mode->paints);

	mode->m_nState = NMMode::STATE_PLAYING;
	EXPECT_FALSE(gs->IsIgm()) << "playing";
	gs->SetPauseState();
	EXPECT_EQ(NMMode::STATE_PAUSE, mode->m_nState);
	EXPECT_TRUE(gs->IsIgm()) << "paused with the in-game menu";
	// The mode is still paused here, so the in-game menu depends on both the paused state and the
	// active flag.
	mode->m_bActive = false;
	EXPECT_FALSE(gs->IsIgm()) << "the music panel is over the mode";
	mode->m_bActive = true;
	gs->SetPauseState();
	EXPECT_EQ(NMMode::STATE_PAUSE, mode->m_nState) << "a paused mode stays as it is";

	gs->m_pCurrentState = nullptr;
}

TEST_F(GSManagerTest, TheGameModeStateWithoutAModeStops)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	GameModeDatabase modes;
	GSGameMode state(GS_GAME_MODE);
	delete state.m_gameMode;
	state.m_gameMode = nullptr;
	// Each call dies in its own child process, so the four checks are independent and one failing
	// assertion does not hide the next.
	EXPECT_DEATH(state.Update(), "Assertion failed: m_gameMode");
	EXPECT_DEATH(state.Paint(), "Assertion failed: m_gameMode");
	EXPECT_DEATH(state.SetPauseState(), "Assertion failed: m_gameMode");
	EXPECT_DEATH(state.IsIgm(), "Assertion failed: m_gameMode");
}
