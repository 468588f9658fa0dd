// The main menu as a top-level state: the hub of the sub-screens (main menu, daily tests,
// training room, brain charts, options, bonus games), one shown at a time, with the menu
// music, the coach's greeting, the title bar's information, online and leaderboard
// buttons and the overlays they open, and the way into the game modes.
#ifndef CORTEX_GAMESTATE_GSMAINMENU_H
#define CORTEX_GAMESTATE_GSMAINMENU_H

#include "GameState/GameState.h"

class GameMenu;
class MenuMain;
class MenuTrainningRoom;
class PageBrainCharts;
class PageIButton;
class PageLeaderboard;
class PageMenuBonus;
class PageMenuTest;
class PageOptions;
class UIPagePath;

class GSMainMenu : public GameState
{
public:
	enum ShowMenu_State
	{
		SMS_MAIN = 0,
		SMS_TEST = 1,
		SMS_TRAINING = 2,
		SMS_CHARTS = 3,
		SMS_OPTIONS = 4,
		SMS_BONUS = 5
	};
	enum Overlay { OVERLAY_NONE = 0, OVERLAY_INFO = 1, OVERLAY_ONLINE = 2, OVERLAY_LEADERBOARD = 3 };
	enum { MUSIC_MENU = 144, MUSIC_CHART = 131, FADE_MS = 400 };
	enum { BUTTON_INFO = 4, BUTTON_ONLINE = 5, BUTTON_LEADERBOARD = 6 };

	explicit GSMainMenu(GameStateName name);
	~GSMainMenu() override;

	void Update() override;
	void Paint() override;

	//! (Re)builds and shows a sub-screen.
	void SetSubState(ShowMenu_State s);
	//! The page of the sub-screen shown; null for none.
	GameMenu* CurrentPage() const;
	//! The information page over the sub-screen, as the title bar's information button
	//! opens it.
	void OpenInfo();

	int m_overlay;
	ShowMenu_State m_subState;
	MenuMain* m_pMainMenu;
	PageMenuTest* m_pTest;
	MenuTrainningRoom* m_pTrainingRoom;
	PageBrainCharts* m_pBrainCharts;
	PageOptions* m_pOptions;
	PageMenuBonus* m_pBonus;
	PageIButton* m_pInfo;
	PageLeaderboard* m_pLeaderboard;

	//! The main menu's own page path, made by the first main-menu state and kept for the run.
	static UIPagePath* msPagePath;
	//! Until the first update of any main-menu state: the coach greets the player then.
	static bool s_bFirst;
	//! The test chosen on the test page, -1 none.
	static int s_curSelected;

private:
	//! The greeting of the first main menu of the run.
	void Greet();
	//! The overlay's frame; false when no overlay is up.
	bool UpdateOverlay();
	void UpdateSubScreen();
	//! A state change to a game mode happened: nothing of this state may run on.
	bool m_bLeft;
	//! The title bar's buttons 4 to 6 and the developer's unlock-all command.
	void UpdateTitleBarActions();
	void StartOnline();
	void UnlockAll();
	//! Deletes the page of sub-screen s and shows the main menu.
	void BackToMainMenu();
};

#endif
