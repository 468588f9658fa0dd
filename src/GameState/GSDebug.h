// The debug state: sample lines in each of the game's fonts, the next font on the
// down-arrow key.
#ifndef CORTEX_GAMESTATE_GSDEBUG_H
#define CORTEX_GAMESTATE_GSDEBUG_H

#include "GameState/GameState.h"

class Font;

class GSDebug : public GameState
{
public:
	enum { FONT_LOOP_COUNT = 7 };

	explicit GSDebug(GameStateName name);
	virtual ~GSDebug() {}

	virtual void Update();
	virtual void Paint();

	//! The font types the down arrow steps through, and the names it prints.
	static const int font_type_loop[FONT_LOOP_COUNT];
	static const char* const font_name_loop[FONT_LOOP_COUNT];
	//! The index into font_type_loop; kept across debug states.
	static int fontTypeIdx;

	Font* m_pFont;
};

#endif
