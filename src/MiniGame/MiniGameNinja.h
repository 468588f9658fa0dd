// Ninja: ninjas of up to four colours pop out of fifteen holes in waves. After the last
// wave the title shows one colour; the player touches the hole where the ninja of that
// colour appeared in the last wave.
#ifndef CORTEX_MINIGAME_MINIGAMENINJA_H
#define CORTEX_MINIGAME_MINIGAMENINJA_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

#include <string>
#include <vector>

class MiniGameNinja : public MiniGame
{
public:
	enum { MAX_NINJAS = 60, HOLES = 15, COLUMNS = 5, ROWS = 3 };
	static const char* const k_LevelFile;
	static const char* const k_Sprite;
	static const char* const k_Image;

	MiniGameNinja();
	~MiniGameNinja() override;

	void Release() override;
	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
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
	bool Load() override;

	void CalculateCoordinate();
	//! The hole under the design-space point, the last cell in row-major order that holds
	//! it; -1 off the board.
	int HoleAt(int x, int y) const;
	bool IsPlayable() const { return m_bPlayable; }

	float m_spriteScale;
	int m_boardX, m_boardY;
	float m_boardW, m_boardH;
	float m_cellW, m_cellH;
	AnimObject2D m_sprite;
	int* m_colors;
	int* m_holes;
	//! Ninjas per wave, display time per ninja in 33 ms units, waves.
	int m_perWave, m_timeUnits, m_waves;
	std::vector<unsigned char> m_data;
	int m_holeCentres[HOLES][2];
	int m_shown;
	int m_msPerNinja;
	int m_showClock;
	int m_popPhase;
	int m_pressed;
	int m_chosen;
	//! The x of the colour picture in the title.
	int m_promptX;

private:
	void ComputePromptX();
	void UpdatePromptTitle();
	void ScaleTitle();
	void DrawBoard();
	void DrawNinja(int i);
	void DrawPrompt();
	//! The title of the answer: text 231 with a gap where the picture goes.
	std::wstring PromptText() const;

	bool m_bPlayable;
	bool m_bReleased;
};

#endif
