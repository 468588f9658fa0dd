// Bonus play: one bonus minigame played with three lives until they are lost; a life
// display with the score and the record to beat while playing, then a game-over screen
// with retry and quit. Keeps one bonus record per bonus minigame.
#ifndef CORTEX_GAMEMODE_MODECRAZYPLAY_H
#define CORTEX_GAMEMODE_MODECRAZYPLAY_H

#include "Common/AnimObject2D.h"
#include "GameMode/ModeCommon.h"
#include "GameMode/NMMode.h"

#include <string>

class PageLoading;
class PageMenuBonus;

class ModeCrazyPlay : public NMMode
{
public:
	explicit ModeCrazyPlay(GameModeDatabase::GameModeName name);
	~ModeCrazyPlay() override;

	void OnMessage(NMMessage*) override {}
	void* GetMessenger() override { return nullptr; }
	void SetState(int n) override;
	void ModifyGameLevel(MiniGame* game) override;

	void SetMiniGame(std::string name);
	void ReleaseResource() override;
	void LoadRightRecordStyle();
	void UpdateGameOver();
	void DrawLifeRecord();
	void DrawGameOver();

	enum
	{
		ST_CHANGE_GAME = 7,
		ST_END_OF_RUN = 8,
		ST_GAME_OVER = 9,
		ST_QUIT_FROM_GAME_OVER = 11
	};
	enum { SLOT_ALIVE = 0, SLOT_LOST = 1, SLOT_LOSING = 2 };
	enum { RECORD_FLOOR = 200 };

	struct Rect
	{
		int left, top, right, bottom;
		bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
	};
	struct LifeSlot
	{
		int state;
		int counter;
	};

	std::string m_name;
	PageMenuBonus* m_pChangePage;
	LifeSlot m_lifes[3];
	//! 0 "CrazyDrive", 1 "CrazyNinja", 2 "CrazyCatch"; -1 none yet; 3 after a change
	//! of minigame.
	int m_nBonusIndex;
	int m_nRecordToBeat;
	int m_nShownLives;
	bool m_bNewRecord;
	AnimObject2D m_lifeSprite;
	AnimObject2D m_recordSprite;
	Rect m_retryRect;
	Rect m_quitRect;
	//! -1 none, 0 retry, 1 quit.
	int m_nChosenButton;
	ModePageSlots* GetPageSlots() override { return &m_pages; }

	static const int k_ModeCrazyPlay_Pause_ItemStrID[7];

private:
	void EnterOwnState(int n) override;
	bool IsHomeState(int state) const override;
	void UpdateOwnState(int state, int btn) override;
	void PaintOwnState() override;
	void PaintAbove() override;
	void LoadStep(int step) override;
	void LoadingDone() override;
	const std::string& LoadingMiniGame() const override { return m_name; }
	void UpdatePause() override;
	void UpdateUnloading();
	void UpdateBonusIndex();
	bool LoadSprite(AnimObject2D& sprite, const char* file, const char* image);

	bool m_bFading;
};

#endif
