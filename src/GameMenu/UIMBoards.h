// The leaderboard page's boards: the menu and minigame picker, the rank boards, the login
// form and the wait board.
#ifndef CORTEX_GAMEMENU_UIMBOARDS_H
#define CORTEX_GAMEMENU_UIMBOARDS_H

#include "GameMenu/UIObject.h"

#include <string>
#include <vector>

enum { UIM_ROW_CHARS = 128, UIM_ROWS = 101 };

//! The add-friend question of a rank board: opened from a tapped row of another player.
class RankQuestion
{
public:
	~RankQuestion();
	//! True while the box is open; result is then the box's answer (0 sends the request).
	bool Update(int& result);
	//! Opens the question for the row unless it is the player's own.
	void Ask(UITextLeaderboard* row);
	void Paint();
	bool IsOpen() const { return m_box != nullptr; }

	UIMsgBox* m_box = nullptr;
	wchar_t m_text[UIM_ROW_CHARS] = {};
};

//! The rank list sprite ("data/menu/leaderboard") at scale 1.5.
AnimObject2D* LoadRankSprite();

//! A scrolling rank list: header row, then one row per text, on the rank sprite.
class RankListBuilder
{
public:
	//! Appends the header (row text 0) and rows 1..n to the page, which lies at its final
	//! place, then makes it scrollable.
	//! The rows take the Japanese font in Japanese only when japaneseRows is set.
	static void Build(UIPage* page, AnimObject2D* sprite, wchar_t (*rows)[UIM_ROW_CHARS], int n, int photoList,
		int thirdColumnText, bool japaneseRows = false);
	//! Formats the header text from texts 402, 273 and the third column's.
	static void Header(wchar_t* out, int thirdColumnText);
};

//! The rank board of one list (brain, stress, vision test and single-list minigames).
class UIMRankBoard : public UIMenu
{
public:
	UIMRankBoard(UIMenuStack& stack, int kind, const wchar_t* title, int thirdColumnText, bool japaneseRows = false);
	~UIMRankBoard() override;
	void update() override;
	void paint() override;

	AnimObject2D* m_sprite;
	UIPage* m_page;
	wchar_t m_rows[UIM_ROWS][UIM_ROW_CHARS];
	RankQuestion m_question;
};

class UIMBraintestboard : public UIMRankBoard
{
public:
	UIMBraintestboard(UIMenuStack& stack, int kind);
};

class UIMStresstestboard : public UIMRankBoard
{
public:
	UIMStresstestboard(UIMenuStack& stack, int kind);
};

class UIMVisiontestboard : public UIMRankBoard
{
public:
	UIMVisiontestboard(UIMenuStack& stack, int kind);
};

//! The one list of a bonus minigame.
class UIMSingleBoard : public UIMRankBoard
{
public:
	UIMSingleBoard(UIMenuStack& stack, int kind);
};

//! A minigame's three lists, one tab per difficulty level.
class UIMSquareboard : public UIMenu
{
public:
	UIMSquareboard(UIMenuStack& stack, int kind);
	~UIMSquareboard() override;
	void update() override;
	void paint() override;

	AnimObject2D* m_sprite;
	UITable* m_table;
	wchar_t m_rows[3][UIM_ROWS][UIM_ROW_CHARS];
	RankQuestion m_question;
};

class UIMLeaderboard : public UIMenu
{
public:
	UIMLeaderboard(UIMenuStack& stack, int kind);
	~UIMLeaderboard() override;
	void update() override;
	void paint() override;

	AnimObject2D* m_sprite;
	UIPage* m_page;
};

class UIMMinigames : public UIMenu
{
public:
	static const int page_CategoryName[7];
	static const int stress_GameName[5];
	static const int bouns_GameName[3];

	UIMMinigames(UIMenuStack& stack, int kind);
	~UIMMinigames() override;
	void update() override;
	void paint() override;

	AnimObject2D* m_sprite;
	UITable* m_table;
	std::vector<std::string> m_icons;
};

class UIMLogin : public UIMenu
{
public:
	UIMLogin(UIMenuStack& stack, int kind);
	~UIMLogin() override;
	void update() override;
	void paint() override;
	void exit() override;

	void UpdateNamePage();
	void PaintNamePage();
	void RenderNamePad();
	void AdjustInputTextFieldToTavnet();
	void RecoverInputTextFieldToGame();

	unsigned char m_adjusted = 0;
	AnimObject2D* m_namePad = nullptr;
	AnimObject2D* m_interface;
	int m_step = 0;
	UIMsgBox* m_msgBox = nullptr;

	static int backKeyboardType;
};

class UIMProcessing : public UIMenu
{
public:
	UIMProcessing(UIMenuStack& stack, int kind);
	~UIMProcessing() override;
	void update() override;
	void paint() override;

	AnimObject2D* m_spinner;
};

#endif
