// Hohiha: one to five avatars stand side by side and, one after another, call out "ho",
// "hi" or "ha". The player then touches the avatars in the order in which they called;
// each touch makes that avatar call again. Levels come from "hohiha.bin", the looks from
// the minigame's own avatar list.
#ifndef CORTEX_MINIGAME_MINIGAMEHOHIHA_H
#define CORTEX_MINIGAME_MINIGAMEHOHIHA_H

#include "Common/AnimObject2D.h"
#include "MiniGame/AvatarBase.h"
#include "MiniGame/MiniGame.h"

#include <vector>

//! The looks of "hohiha/custom_avatars.xml": the bus minigames' list format.
class HohihaAvatarBase : public AvatarBase
{
};

class MiniGameHohiha : public MiniGame
{
public:
	enum
	{
		LEVELS = 100,
		RECORD = 10,
		MAX_AVATARS = 5,
		MAX_STEPS = 9,
		CALLS_PER_AVATAR = 6,
		SOUND_FEMALE = 116,
		SOUND_MALE = 119,
		ANIM_SAD = 7,
		ANIM_IDLE = 11,
		ANIM_HAPPY = 17,
		TALK_MS = 300
	};
	static const char* const k_LevelFile;
	static const char* const k_AvatarFile;
	static const char* const k_IconSprite;
	static const char* const k_IconImage;
	//! Row n: the places (x, y, depth) of n avatars.
	static float AVATAR_POS[6][6][3];

	MiniGameHohiha();
	~MiniGameHohiha() override;

	bool Load() override;
	void Release() override;
	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override { RenderOnAnswer(); }
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override { RenderOnAnswer(); }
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

	//! Reads the 100 records, bringing each into what the avatars and calls can hold
	//! (with a log line); false for a short file.
	bool LoadFile(const std::vector<unsigned char>& bytes);
	void RenderAvatar();
	void RenderFace();
	bool IsPlayable() const { return m_bDataOk; }
	//! Avatar a calls: its next sound, if any is left.
	void Call(int a);
	//! The avatar whose hit rectangle holds (x, y), the lowest index first; -1 none.
	int AvatarAt(int x, int y) const;
	//! The centre of avatar a's hit rectangle.
	irr::core::position2d<int> HitCentre(int a) const;
	const float* Point(int a) const { return AVATAR_POS[m_avatarNum][m_avatars[a].slot]; }

	AnimObject2D m_iconSprite;
	int m_iconPitch, m_iconX0, m_iconY;
	float m_iconScale;
	unsigned short m_levels[LEVELS][RECORD];
	HohihaAvatarBase m_avatarBase;
	int m_avatarNum, m_stepNum;
	struct Avatar
	{
		int talkTime;
		int slot;
	} m_avatars[6];
	struct Step
	{
		int avatar;
		int pause;
	} m_steps[MAX_STEPS];
	int m_sounds[6][CALLS_PER_AVATAR];
	int m_soundPos[6];
	int m_gender[6];
	int m_curStep;
	int m_nextTime;
	int m_showTime;
	bool m_bDataOk;

private:
	void Titles();
	void Place(int a, float x, float y, float depth);
	void QueueTutorialMove(bool stay);
};

#endif
