// The poster between the start-up states and the game: two story texts typed out letter
// by letter, a title screen that waits for a touch, then the way in: the first-play
// introduction, the profile editor, a question of the coach, or the main menu.
#ifndef CORTEX_GAMESTATE_GSPOSTER_H
#define CORTEX_GAMESTATE_GSPOSTER_H

#include "Common/AnimObject2D.h"
#include "GameState/GameState.h"

#include <string>

class Font;
class PageCheckText;
class PageProfile;

class GSPoster : public GameState
{
public:
	enum Step
	{
		STEP_TEXT_1 = 1,
		STEP_TEXT_2 = 2,
		STEP_TITLE = 3,
		STEP_PROFILE = 4,
		STEP_QUESTION = 5,
		STEP_LEAVE = 6,
		STEP_CHECK_TEXT = 7
	};
	enum { MAX_LINES = 15, RESOURCE_COUNT = 19, TEXT_1 = 361, TEXT_2 = 362 };
	enum { LETTER_MS = 100, NEXT_TEXT_MS = 1000, LEAVE_MS = 600 };
	static const char* const mResource[RESOURCE_COUNT];
	static const int mNumResources = 18;
	//! The profile editor has finished; the way on waits for the fade.
	static bool bChangeState;

	explicit GSPoster(GameStateName name);
	~GSPoster() override;

	void Update() override;
	void Paint() override;

	//! Resource entry i, or null beyond the used ones.
	static const char* Resource(int i);
	//! The part of line i shown now (whole lines before the current one).
	std::wstring ShownLine(int i) const;

	int m_step;
	long long m_lastTime;
	const wchar_t* m_text;
	std::wstring m_textCopy;
	Font* m_font;
	AnimObject2D m_touch;
	AnimObject2D m_title;
	AnimObject2D m_head;
	int m_tapped;
	int m_blinkClock;
	int m_tapClock;
	PageProfile* m_pProfile;
	int m_letterInterval;
	int m_curLine;
	int m_revealed;
	int m_lineStart[MAX_LINES];
	int m_lineEnd[MAX_LINES];
	int m_lineX[MAX_LINES];
	int m_lineCount;
	PageCheckText* m_pCheckText;

private:
	void PrepareText(int id);
	void UpdateTyping(unsigned int now);
	void UpdateTitle();
	void LeaveTitle();
	void UpdateProfile();
	//! The coach asks its question; false when it has none for the hour.
	bool AskQuestion();
	void Leave();
	void OpenCheckText();
	Font* TextFont() const;
};

#endif
