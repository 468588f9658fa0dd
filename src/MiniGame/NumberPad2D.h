// The on-screen calculator pad through which counting minigames take a number from 0
// to 99: the owner places and scales it, sets the expected number per puzzle, feeds it
// one UpdateNumberPad a frame while the answer is open and draws it. A key counts when
// the finger is lifted inside the key it last pressed; the pad judges the entry itself.
#ifndef CORTEX_MINIGAME_NUMBERPAD2D_H
#define CORTEX_MINIGAME_NUMBERPAD2D_H

#include "Common/AnimObject2D.h"

#include "irrlicht.h"

class MiniGame;

const int k_MAX_NUM_RECT_2D = 11;

class Numberpad2D
{
public:
	//! Keys 0..9 are the digits, key 10 deletes.
	enum { KEY_DELETE = 10 };

	explicit Numberpad2D(MiniGame* owner);
	~Numberpad2D();

	//! The pad's centre in the design space; the key rectangles follow at the next scale
	//! change.
	void SetPosition(int x, int y);
	//! Scales the pad and lays its keys out again; the same scale changes nothing.
	void SetScale(float scale);
	float GetScale() const { return m_fScale; }
	//! The key shown as pressed, -1 none.
	void SetFocusIndex(int index) { m_nFocusIdx = index; }
	int GetFocusIndex() const { return m_nFocusIdx; }
	//! The rectangle of key num (0..10).
	irr::core::rect<int>& GetNumRect(int num);
	//! A new entry expecting num (0..99).
	void SetCheckingNumber(int num);
	int GetCheckingNumber() const { return m_nCheckNum; }
	//! One frame of input: -1 no entry completed, 1 the entry equals the expected
	//! number, 0 it differs.
	int UpdateNumberPad();
	//! The touch handling of one frame: the focused key and the key released on it.
	void Update();
	void DrawAnswerNumberPad();
	void DrawPrompt();

	//! The number shown above the keys, -1 none.
	int GetShownNumber() const { return m_nShowNum; }
	void SetShownNumber(int n) { m_nShowNum = n; }
	int GetLastKey() const { return m_nLastKey; }
	int GetTypedCount() const { return m_nTypedCount; }
	void SetTypedCount(int n) { m_nTypedCount = n; }
	int GetCentreX() const { return m_nCentreX; }
	int GetCentreY() const { return m_nCentreY; }

	//! Each key's cell (column, row) from the pad's centre, in key sizes.
	static const float k_CALCULATOR_ORIGNAL[k_MAX_NUM_RECT_2D][2];

private:
	//! The key size at the current scale; 0 without a sprite.
	int KeyWidth() const;
	int KeyHeight() const;

	int m_bOneDigit;
	int m_nLastKey;
	int m_nTypedCount;
	int m_nDigits[2];
	int m_nShowNum;
	MiniGame* m_pOwner;
	AnimObject2D m_calculator;
	bool m_bLoaded;
	int m_nCentreX;
	int m_nCentreY;
	float m_fScale;
	wchar_t m_prompt[40];
	int m_nCheckNum;
	int m_nFocusIdx;
	int m_nReleasedKey;
	irr::core::rect<int> m_rects[k_MAX_NUM_RECT_2D];
	//! Whether touch button 0 was up at the end of the previous Update: a press that
	//! begins clicks. Each pad keeps its own, so pads in several viewports do not mix.
	bool m_bWasButtonUp;
};

#endif
