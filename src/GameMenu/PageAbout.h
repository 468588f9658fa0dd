// The credits: the lines of the credits table scrolling upwards through a clipped window
// over a framed background, headings in white, other lines in yellow, a separator before
// each heading, the game's version after line 5. The player can hold and drag the text.
#ifndef CORTEX_GAMEMENU_PAGEABOUT_H
#define CORTEX_GAMEMENU_PAGEABOUT_H

#include "GameMenu/GameMenu.h"

#include <string>
#include <vector>

class AnimObject2D;

class PageAbout : public GameMenu
{
public:
	enum { HEADING_COUNT = 32, TITLE = 68, WAIT_MS = 3000 };
	static const char* const mResource[2];
	static const int k_Headings[HEADING_COUNT];
	static const wchar_t* const k_Version;

	PageAbout();
	~PageAbout() override;

	//! Nothing to build.
	int CreateMenuItemSceneNode(int) override { return 0; }
	//! The scroll and the drag; the title bar's released button.
	int Update() override;
	//! The title bar, the frame and the lines in the window.
	void Paint() override;

	//! One line as it is drawn.
	struct Line
	{
		int index;
		int y;
		bool separator;  //!< the separator picture instead of the text
		bool heading;
	};
	//! The lines Paint draws at the current scroll, in order; the index of the heading
	//! that would come next.
	std::vector<Line> VisibleLines(int* nextHeading = nullptr) const;
	//! The text of credits line i (line 5 with the version).
	static std::wstring LineText(int i);

	AnimObject2D* m_sprite;
	int m_clip[4];
	double m_scroll;
	int m_scrollEnd;
	double m_speed;
	int m_headings[HEADING_COUNT];
	int m_heading;
	int m_elapsed;
};

#endif
