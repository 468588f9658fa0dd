// The coach's speech bubble: breaks one text into lines and pages that fit a fixed box,
// reveals it word by word, grows a bubble with a tail around it, turns pages on a tap
// or the title bar's confirm button and offers up to three answer buttons. Everything
// is drawn as quads of one text node in a scene of its own.
#ifndef CORTEX_COMMON_BOXTEXT_H
#define CORTEX_COMMON_BOXTEXT_H

#include "Common/BoxTextConfirm.h"

#include <irrlicht.h>
#include <string>

class Font;
class NMAspriteSceneNode;
class NMTextSceneNode;

struct Rect2d
{
	int left, top, right, bottom;
};

class BoxText
{
public:
	//! The confirm button every box reads; null: none (a box then needs one to update).
	static void SetConfirm(BoxTextConfirm* confirm) { s_pConfirm = confirm; }
	static BoxTextConfirm* GetConfirm() { return s_pConfirm; }

	enum kt_Tips_Dir
	{
		TIPS_DIR_RIGHT = 0,
		TIPS_DIR_DOWN = 1
	};
	//! Lines and pages a text may take.
	static const int MAX_LINES = 35;
	//! The default text colour; codes '#' '0' to '#' '7' switch to the special ones.
	static const irr::u32 k_DefaultColor = 0xFF004E87;
	static const irr::u32 k_ColorSpecial[8];

	BoxText();
	virtual ~BoxText();

	void BuildRes();
	void ClearRes();
	//! Starts showing text (null: nothing) with its tail on that side; the flag is not used.
	void Parse(wchar_t* text, int direction, bool);
	//! Answer option index (0..2) becomes text; an empty or null text is no option.
	BoxText* SetOptions(wchar_t* text, int index);
	//! One frame. 0 nothing; 2..4 option 0..2 chosen (once, after the buttons slid out);
	//! 5 the bubble tapped on the last page; 6 the confirm button on the last page of a
	//! text without options.
	int Update();
	void Paint();
	void Refresh();
	void RefreshBox(const Rect2d* target, kt_Tips_Dir dir);
	void RefreshOption();
	void DrawTextLine(const wchar_t* text, Rect2d rect, int line, int len, bool);

	int GetPage() const { return m_nPage; }
	int GetPageCount() const { return m_nPageCount; }
	int GetLineCount() const { return m_nLineCount; }
	int GetCursor() const { return m_nCursor; }
	int GetDirection() const { return m_eDir; }
	const wchar_t* GetText() const { return m_pText; }
	const Rect2d& GetTextRect() const { return m_textRect; }
	const Rect2d& GetOptionRect(int i) const { return m_optionRect[i]; }
	int GetOptionState(int i) const { return m_optionState[i]; }
	//! Option i's text; never null.
	const wchar_t* OptionText(int i) const;
	//! Answer buttons on show.
	int GetOptionCount() const { return m_nOptionCount; }
	NMTextSceneNode* GetTextNode() const { return m_pTextNode; }
	irr::scene::ISceneManager* GetSceneManager() const { return m_pSceneMgr; }
	//! The bubble drawn this frame, box space (shared by every box).
	static const Rect2d& GetTipsRect();

private:
	static BoxTextConfirm* s_pConfirm;
	//! A box-space point in design space, through the box's camera.
	irr::core::position2d<int> ToScreen(int x, int y) const;

	int m_nMargin;
	int m_nLineGap;
	irr::scene::ISceneManager* m_pSceneMgr;
	Font* m_pFont;
	int m_nCursor;
	int m_lineStart[MAX_LINES];
	int m_lineEnd[MAX_LINES];
	int m_nLineCount;
	int m_nPageCount;
	int m_nPage;
	int m_pageLastLine[MAX_LINES];
	int m_nCharHeight;
	irr::u32 m_nTick;
	bool m_bRestart;
	float m_fOptionAlpha;
	NMAspriteSceneNode* m_pBubbleNode;
	NMAspriteSceneNode* m_pButtonNode;
	NMTextSceneNode* m_pTextNode;
	Rect2d m_boxRect;
	kt_Tips_Dir m_eDir;
	Rect2d m_textRect;
	Rect2d m_optionRect[3];
	wchar_t* m_pOption[3];
	int m_nTouchX, m_nTouchY;
	int m_nOptionSlide;
	int m_nChoice;
	int m_nChoiceDelay;
	int m_nMaxLines;
	Rect2d m_boxTouchRect;
	wchar_t* m_pText;
	//! A text was given but it is empty: no bubble, yet the confirm still passes it.
	bool m_bEmptyText = false;
	// The box's own copies of its words: a language change frees the string tables while
	// a box may still be typing or offering them.
	std::wstring m_textCopy;
	std::wstring m_optionCopy[3];
	int m_optionState[3];
	int m_nOptionCount;
};

//! A box-space rectangle in design space, wider by m on both sides and lower by m at
//! top and bottom.
Rect2d transform2Oz(Rect2d r, int m, irr::scene::ISceneManager* smgr);

#endif
