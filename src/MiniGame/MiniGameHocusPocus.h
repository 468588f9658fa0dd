// HocusPocus: a row of coloured symbols fades in above a row of magic rings and drops
// through them; while they pass one symbol vanishes and the row closes up. The player
// picks the vanished symbol among up to six candidates. Puzzles come from
// "data/minigames/hocuspocus/minigame.bin".
#ifndef CORTEX_MINIGAME_MINIGAMEHOCUSPOCUS_H
#define CORTEX_MINIGAME_MINIGAMEHOCUSPOCUS_H

#include "MiniGame/MiniGame.h"

class AnimObject2D;
class AnswerList;
class CFileStream;

class MiniGameHocusPocus : public MiniGame
{
public:
	enum { COLOUR_SPRITES = 7, MAX_KINDS = 8, MAX_CHOICES = 6, PATTERNS = 54, BANDS = 20 };

	MiniGameHocusPocus();
	~MiniGameHocusPocus() override;

	bool Initialize() override;
	void Release() override;
	bool Load() override;
	void Resize() override;

	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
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
	bool CanBePlayed() const override { return m_bDataOk; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;

	//! Reads the level file; false (with a log line) when it is unusable. Band starts
	//! outside the 54 patterns and patterns that cannot be laid out are clamped.
	bool LoadFile(void*, CFileStream* file);
	void DrawPuzzle();
	void DrawMask();
	void DrawAnswers();
	//! The candidates' places and their answer rectangles (part of play, not drawing).
	void LayoutAnswers();

	//! The rim sprite's frame 0 size at the item scale.
	float RimWidth() const;
	float RimHeight() const;
	int CentreX() const { return m_viewportX + m_viewportW / 2; }
	int CentreY() const { return m_viewportY + m_viewportH / 2; }
	int RimsY() const;
	unsigned int RealTime() const;

	AnswerList* m_pAnswerList;
	AnimObject2D** m_pColourSprites;
	AnimObject2D* m_pHocusRimSprite;
	bool m_bSpritesOk;
	bool m_bDataOk;
	float m_fItemScaleBase;
	float m_fItemScaleX, m_fItemScaleY;
	int m_nBand;
	int m_nShown;     //!< symbols shown N
	int m_nKinds;     //!< kinds K
	int m_nAskedKind;
	int m_nAskedId;
	int m_nChoices;   //!< candidates C
	int m_nChoiceKinds; //!< kinds among the candidates M
	int m_nDropY;
	unsigned char m_bandStart[21];
	unsigned short m_patterns[PATTERNS];
	int m_copies[MAX_KINDS];
	int m_shape[MAX_KINDS];
	int m_colour[MAX_KINDS];
	int m_choiceIds[MAX_CHOICES];
	int m_choiceX[MAX_CHOICES];
	int m_choiceY;
	float m_fRimW, m_fRimH;
	unsigned int m_nStartTime;
	float m_fElapsed;
	//! Milliseconds of frames too short to move the symbols, kept for the next frame.
	int m_nCarryMs;
	bool m_bRectsDone;
};

#endif
