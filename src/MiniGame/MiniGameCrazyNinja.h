// CrazyNinja, a bonus game played with lives: ninjas rise out of the cells of a 3 x 5
// board in waves, stand for a while (shaking at the end) and escape unless tapped. A hit
// scores 10; an escape or a tap that hits no standing ninja costs a life. Every wave
// raises the level, so the waves come faster until no life is left.
#ifndef CORTEX_MINIGAME_MINIGAMECRAZYNINJA_H
#define CORTEX_MINIGAME_MINIGAMECRAZYNINJA_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

#include <vector>

//! One cell of the board.
struct CrazyNinjaSlot
{
	enum { EMPTY = 0, RISING = 1, UP = 2, ESCAPING = 3, HIT = 4, MISSED = 5 };
	int kind;   //!< look 0..3; 4 while escaping
	int state;
	int frame;  //!< animation frame while rising or escaping
	int time;   //!< ms in the state
	int life;   //!< ms left while up
	float vx, vy;  //!< flight of a hit ninja, px per ms
};

class MiniGameCrazyNinja : public MiniGame
{
public:
	enum { SLOTS = 15, COLUMNS = 5, ROWS = 3, LEVELS = 100, FILE_SIZE = 800 };
	static const char* const k_LevelFile;
	static const char* const k_Sprite;
	static const char* const k_Image;

	//! One level: wave interval (ms), fewest and most ninjas a wave, up time - 2000 ms.
	struct Level
	{
		int interval, least, most, upTime;
	};

	MiniGameCrazyNinja();
	~MiniGameCrazyNinja() override;

	void Release() override;
	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override { RenderOnAnswer(); }
	int UpdateOnShowPuzzle() override { return 1; }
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
	bool CanBePlayed() const override { return m_bLoaded; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;
	bool Load() override;

	//! Reads the 100 levels of the level file's bytes; false when they are too short.
	static bool ParseLevels(const std::vector<unsigned char>& bytes, Level levels[LEVELS]);
	void CalculateCoordinate();
	void ClearSlots();
	//! The centre of a cell in design space.
	int CellX(int slot) const;
	int CellY(int slot) const;
	//! The cell under (x, y), the last that holds it; -1 off the board.
	int CellAt(int x, int y) const;

	AnimObject2D m_ninjaSprite;
	AnimObject2D m_commonSprite;
	Level m_levels[LEVELS];
	float m_boardScale;
	int m_boardX, m_boardY;
	float m_boardW, m_boardH;
	float m_cellW, m_cellH;
	CrazyNinjaSlot m_slots[SLOTS];
	int m_now;
	int m_lastWave;
	int m_touchSlot;
	int m_tappedSlot;
	bool m_bLoaded;

private:
	//! A wave when the level's interval has passed; rising with it when raise is set.
	void MaybeWave(bool raise);
	//! One frame of the slots; false when an escape took the last life.
	bool UpdateSlots(int t, bool tutorial);
	//! Sends a standing ninja flying off its cell.
	void Hit(int slot);
	//! The tutorial hand goes for the first standing ninja.
	void GoForNextNinja();
	void DrawAnswers();
};

#endif
