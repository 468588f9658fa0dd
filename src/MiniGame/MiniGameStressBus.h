// StressBus: a double-decker bus drives in and stops with two to eight passengers' faces
// in its eight windows. The player memorises who sits where and touches "ready"; the
// faces vanish, one passenger is shown in the question line, and the player touches the
// window that passenger sat in. The looks come from BusJourney's passenger list.
#ifndef CORTEX_MINIGAME_MINIGAMESTRESSBUS_H
#define CORTEX_MINIGAME_MINIGAMESTRESSBUS_H

#include "Common/AnimObject2D.h"
#include "MiniGame/AvatarBase.h"
#include "MiniGame/MiniGame.h"

#include <string>

class AnswerList;

class StressDDBus
{
public:
	enum { WINDOWS = 8 };
	StressDDBus();
	~StressDDBus();

	void SetCarriage(int windowPos, int passenger);
	//! Draws the face of the window's passenger at camera depth; nothing for an empty one.
	void ShowAvaAvatarInWindow(int window, int depth);
	//! Drives dt seconds on and advances the sprite's animation (0: only places it).
	void Step(float dt);

	int m_windows[WINDOWS];
	float m_speed;
	float m_x, m_y;
	AnimObject2D* m_pAnim;
};

class MiniGameStressBus : public MiniGame
{
public:
	enum { SOUND_BUS = 25, SOUND_READY = 53, ANIM_STAND = 5, ANIM_HAPPY = 6, ANIM_SAD = 7 };
	static const int KEY_LEVELS[7];
	static const char* const k_AvatarFile;
	static const char* const k_BusSprite;
	static const char* const k_BusImage;
	static const char* const k_ReadySprite;
	static const char* const k_ReadyImage;

	MiniGameStressBus();
	~MiniGameStressBus() override;

	bool Load() override;
	void Release() override;
	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override;
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override;
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	//! False when its level data was refused: the play then ends before the first puzzle.
	bool CanBePlayed() const override { return IsPlayable(); }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;

	//! Passengers of a level: 2 at 0..5 up to 8 from 81.
	static int PassengersAt(int level);
	void DrawReadyPrompt(int x, int y);
	bool IsPlayable() const { return m_bDataOk; }
	const irr::core::rect<int>& WindowRect(int w) const;
	const irr::core::rect<int>& ReadyRect() const;

	AnimObject2D m_readyButton;
	int m_busArriving;
	AnswerList* m_pReadyList;
	StressDDBus m_bus;
	AvatarBase m_avatarBase;
	int m_chosenWindow;
	AnswerList* m_pWindowList;
	int m_step;
	float m_faceDepth;
	float m_driveTimeLeft;
	bool m_departSoundPlayed;
	int m_stateTime;
	//! The question line and where its face is shown.
	std::wstring m_msg;
	int m_promptX;
	//! When the current step of a hook began (state ms), and the question face's depth.
	int m_stepStart;
	float m_questionDepth;
	int m_passengers;
	bool m_bDataOk;

private:
	void BuildPrompt();
	void Titles(bool background, bool name, bool title);
	void TickStateTime();
	//! Faces recede (step start stamped before); true once they are gone.
	bool Recede();
	//! The question face approaches; true once at full size.
	bool Approach();
	void ShowQuestionFace(float depth, bool advance);
	void DrawBus();
	void DrawWindowFaces();
	void DrawReady(bool pressed, bool pulse);
};

#endif
