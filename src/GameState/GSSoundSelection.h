// Asks whether the game should play sound, with the buttons "Yes" and "No", switches
// the sound player accordingly and hands over to the poster.
#ifndef CORTEX_GAMESTATE_GSSOUNDSELECTION_H
#define CORTEX_GAMESTATE_GSSOUNDSELECTION_H

#include "Common/AnimObject2D.h"
#include "GameState/GameState.h"

class GSSoundSelection : public GameState
{
public:
	enum { BUTTON_NO = 0, BUTTON_YES = 1, BUTTON_COUNT = 2 };

	explicit GSSoundSelection(GameStateName name);
	~GSSoundSelection() override;

	void Update() override;
	void Paint() override;

	//! The button under the logical point (x, y), bounds included; -1 none.
	static int HitButton(int x, int y);

	struct ButtonRect
	{
		int left, top, right, bottom;
	};
	//! In logical coordinates: "No" then "Yes".
	static const ButtonRect k_Buttons[BUTTON_COUNT];

	AnimObject2D m_button;
	//! The confirmed button, -1 until one is confirmed.
	int m_nChoice;
	//! The button under the finger when it came down, -1 none.
	int m_nPressed;
};

#endif
