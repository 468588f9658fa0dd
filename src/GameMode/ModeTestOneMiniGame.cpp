/*
 * Runs minigames without the usual game flow, either one full screen or four side by side, for
 * developers. Names come from the state-change strings, and the first update creates each game, so
 * painting before that must cope with null pointers. Each game then cycles through puzzle, show,
 * answer and check under the TEST_ states, and Backspace moves it to the paused state. The single
 * mode also sets the minigame's own state at each step and raises the level after a right answer.
 */
#include "GameMode/ModeTestOneMiniGame.h"

#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "GSManager.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameFactory.h"

#include <cstdio>

namespace
{
	enum
	{
		TEST_CREATE = 0,
		TEST_PAUSED = 2,
		TEST_PUZZLE = 7,
		TEST_SHOW = 8,
		TEST_ANSWER = 9,
		TEST_CHECK = 10,
		TEST_NEXT = 11,
		TEST_IDLE = 12
	};

	bool BackspacePressed()
	{
		if (!InputManager::msSingleton)
			return false;
		Keyboard* kb = static_cast<Keyboard*>(InputManager::msSingleton->GetInputDevice("KEYBOARD_0"));
		// Key code 8 is Backspace.
		return kb && kb->WasKeyPressed(8);
	}

	MiniGame* CreateTestMiniGame(const std::string& name)
	{
		MiniGame* mg = MiniGameFactory::GetSingleton().CreateMiniGame(name);
		// The negated string literal is false, so the assertion depends on mg alone and the text
		// appears in its message.
		NM_ASSERT(!"ModeTestOneMiniGame: Fail to create mini-game." || mg);
		return mg;
	}

	//! The minigame names come with the change to the game-mode state, in its strings.
	std::string RequestedName(int i)
	{
		// An empty name when there is no state manager. The index is not checked; callers here
		// pass 0 to 3.
		return GSManager::msSingleton ? GSManager::msSingleton->m_stateParamPool.strs[i] : std::string();
	}
}

ModeTestOneMiniGame::ModeTestOneMiniGame(GameModeDatabase::GameModeName name)
	: NMMode(name), m_pMiniGame(nullptr), m_nSavedState(0)
{
	m_miniGameName = RequestedName(0);
}

ModeTestOneMiniGame::~ModeTestOneMiniGame()
{
	if (MiniGameFactory::msSingleton)
		MiniGameFactory::msSingleton->DestroyMiniGame(m_pMiniGame);
	m_pMiniGame = nullptr;
}

void ModeTestOneMiniGame::Update()
{
	// The minigames time their states with the state time.
	GameHelper::UpdateTimer();
	MiniGame* m = m_pMiniGame;
	switch (m_nState)
	{
	case TEST_CREATE:
		// Sets the local copy as well, since it was read as null before the game existed and the
		// next lines use it.
		m_pMiniGame = m = CreateTestMiniGame(m_miniGameName);
		m->Initialize();
		m_nSavedState = 0;
		m_nState = TEST_PUZZLE;
		m->SetMiniGameState(MiniGame::MGS_CreatePuzzle);
		break;
	case TEST_PAUSED:
		// No pause menu is made for the test modes: the pause only holds the game.
		break;
	case TEST_PUZZLE:
		if (m->UpdateOnCreatePuzzle() == 1)
		{
			m_nSavedState = TEST_PUZZLE;
			m_nState = TEST_SHOW;
			m->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
		}
		break;
	case TEST_SHOW:
		if (m->UpdateOnShowPuzzle() == 1)
		{
			m_nSavedState = TEST_SHOW;
			m_nState = TEST_ANSWER;
			m->SetMiniGameState(MiniGame::MGS_Answer);
		}
		break;
	case TEST_ANSWER:
		// Both are needed: the step must report that it is done and an answer must have been
		// given, or the check would have nothing to judge.
		if (m->UpdateOnAnswer() == 1 && m->m_nAnswerResult != ANSWER_NONE)
		{
			m_nState = TEST_CHECK;
			m->SetMiniGameState(MiniGame::MGS_CheckAnswer);
		}
		break;
	case TEST_CHECK:
		if (m->UpdateOnCheckAnswer() == 1)
		{
			// A right answer at level 4 makes the next puzzle level 5; any other result keeps the
			// level.
			if (m->m_nAnswerResult == ANSWER_RIGHT)
				m->SetCurrentLevel(m->m_nCurLevel + 1);
			m_nState = TEST_PUZZLE;
			m->SetMiniGameState(MiniGame::MGS_CreatePuzzle);
		}
		break;
	case TEST_NEXT:
		break;
	default:
		NM_ASSERT(0);
	}
	// Backspace holds the game (there is no pause menu to show).
	if (BackspacePressed() && m_nState != TEST_PAUSED)
	{
		m_nSavedState = m_nState;
		m_nState = TEST_PAUSED;
	}
	UpdateMiniCheat(nullptr);
}

void ModeTestOneMiniGame::Paint()
{
	// Null until the first update has run. Creation, puzzle and paused states draw nothing of the
	// game itself.
	if (m_pMiniGame)
		switch (m_nState)
		{
		case TEST_SHOW:
			m_pMiniGame->RenderOnShowPuzzle();
			break;
		case TEST_ANSWER:
			m_pMiniGame->RenderOnAnswer();
			break;
		case TEST_CHECK:
			m_pMiniGame->RenderOnCheckAnswer();
			break;
		default:
			break;
		}
	if (m_pMiniGame)
		PaintMiniDebugInfo(m_pMiniGame);
}

// ---------------------------------------------------------------- four minigames

ModeTestFourMiniGames::ModeTestFourMiniGames(GameModeDatabase::GameModeName name)
	: NMMode(name)
{
	for (int i = 0; i < 4; ++i)
	{
		m_miniGameNames[i] = RequestedName(i);
		m_pMiniGames[i] = nullptr;
		m_nSavedStates[i] = 0;
		m_nStates[i] = 0;
	}
}

ModeTestFourMiniGames::~ModeTestFourMiniGames()
{
	// Taken by reference so that the null is written back to the array.
	for (MiniGame*& m : m_pMiniGames)
	{
		if (MiniGameFactory::msSingleton)
			MiniGameFactory::msSingleton->DestroyMiniGame(m);
		m = nullptr;
	}
}

void ModeTestFourMiniGames::Update()
{
	const float W = (float)SCREEN_WIDTH;
	const float H = (float)SCREEN_HEIGHT;
	// A margin of a tenth of the screen on each side leaves four cells of 40 percent each way. At
	// 800 x 600 the margins are 80 and 60 and a cell is 320 x 240, so game 3 (column 1, row 1)
	// starts at 400, 300.
	const int ox = (int)(W * 0.2f * 0.5f);
	const int oy = (int)(H * 0.2f * 0.5f);
	const int w = (int)(W * 0.8f * 0.5f);
	const int h = (int)(H * 0.8f * 0.5f);
	for (int i = 0; i < 4; ++i)
	{
		MiniGame*& m = m_pMiniGames[i];
		// A reference, so each assignment below changes this game's entry; the four games advance
		// independently.
		int& state = m_nStates[i];
		switch (state)
		{
		case TEST_CREATE:
			m = CreateTestMiniGame(m_miniGameNames[i]);
			m->Initialize();
			m->SetViewport(ox + (i % 2) * w, oy + (i / 2) * h, w, h);
			state = TEST_PUZZLE;
			break;
		case TEST_PAUSED:
			break;
		case TEST_PUZZLE:
			m->GeneratePuzzle();
			state = TEST_SHOW;
			break;
		case TEST_SHOW:
			if (m->UpdateOnShowPuzzle() == 0)
				state = TEST_ANSWER;
			break;
		case TEST_ANSWER:
			m->UpdateOnAnswer();
			if (m->m_nAnswerResult != ANSWER_NONE)
				state = TEST_CHECK;
			break;
		case TEST_CHECK:
			if (m->UpdateOnCheckAnswer() == 1)
				state = TEST_NEXT;
			break;
		// Spends one frame between the check and a new puzzle. The result is not looked at, so the
		// level stays as it is.
		case TEST_NEXT:
			state = TEST_PUZZLE;
			break;
		case TEST_IDLE:
			break;
		default:
			NM_ASSERT(0);
		}
	}
	// One press holds all four games, each with its own saved state; those already paused keep the
	// state saved earlier.
	if (BackspacePressed())
		for (int i = 0; i < 4; ++i)
			if (m_nStates[i] != TEST_PAUSED)
			{
				m_nSavedStates[i] = m_nStates[i];
				m_nStates[i] = TEST_PAUSED;
			}
}

void ModeTestFourMiniGames::Paint()
{
	for (int i = 0; i < 4; ++i)
	{
		MiniGame* m = m_pMiniGames[i];
		if (!m)
			continue;
		switch (m_nStates[i])
		{
		case TEST_SHOW:
			m->RenderOnShowPuzzle();
			break;
		case TEST_ANSWER:
			m->RenderOnAnswer();
			break;
		case TEST_CHECK:
			m->RenderOnCheckAnswer();
			break;
		default:
			break;
		}
	}
}
