// The developer cheat menu: sixteen commands over every screen, opened by a hidden
// tap gesture. A chosen command is reported for one game update only.
#ifndef CORTEX_GAMEMENU_MENUCHEAT_H
#define CORTEX_GAMEMENU_MENUCHEAT_H

#include "GameMenu/GameMenu.h"

#include <string>

class MenuCheat : public GameMenu
{
public:
	enum CheatCommand
	{
		CHEAT_SHOW_DEBUG_INFO = 0,
		CHEAT_UNLOCK_ALL,
		CHEAT_CHECK_ALL_TEXT,
		CHEAT_BRAIN_USAGE_UP_1,
		CHEAT_BRAIN_USAGE_UP_10,
		CHEAT_BRAIN_USAGE_DOWN_1,
		CHEAT_BRAIN_USAGE_DOWN_10,
		CHEAT_LOCK_LEVEL_1,
		CHEAT_LOCK_LEVEL_100,
		CHEAT_LOCK_LEVEL_NONE,
		CHEAT_TIME_9999,
		CHEAT_TIME_0,
		CHEAT_SCORE_1200,
		CHEAT_RESULT_NORMAL,
		CHEAT_RESULT_ALWAYS_CORRECT,
		CHEAT_RESULT_ALWAYS_WRONG,
		CHEAT_COUNT
	};

	enum { ROWS_PER_PAGE = 6, MESSAGE_TIME = 1000 };

	MenuCheat();
	virtual ~MenuCheat();

	//! Takes this frame's choice, scrolling and "BACK"; returns the chosen command or -1.
	virtual int Update();
	virtual void Paint();
	virtual int CreateMenuItemSceneNode(int) { return 0; }

	//! That command was chosen in this frame.
	bool IsInputCommand(CheatCommand command) const { return m_nCommand != -1 && m_nCommand == command; }

	unsigned char m_bShow;
	GameMenuList m_list;
	std::string m_strCommand[CHEAT_COUNT];
	int m_nCommand;
	int m_nMessageTime;
	std::string m_strMessage;
};

#endif
