// The navigation record of the menus: the frames of the pages entered, each with the
// cursor of the item that was active when the page was left.
#ifndef CORTEX_GAMEMENU_UIPAGEPATH_H
#define CORTEX_GAMEMENU_UIPAGEPATH_H

class UIPagePath
{
public:
	enum { SLOT_COUNT = 40 };

	UIPagePath();

	//! Empties the path; the reset and went-back flags keep their values.
	void reset();
	void setReset(bool on) { m_bReset = on; }
	bool isReset() const { return m_bReset; }
	//! Enters a page: with newLevel a level marker comes first.
	void push(int frame, bool newLevel, int step);
	//! Leaves n pages; leaving a level marker sets the went-back flag.
	void pop(int n, bool keep);
	//! True when the last pop left a level.
	bool isDepthBack() const { return m_bDepthBack; }
	//! -1 when the path is empty.
	int getLength() const { return m_nLength; }

private:
	int m_root;  //!< frame slot 0, always 0
	int m_frames[SLOT_COUNT];  //!< frame slots 1 to 40: frame id, -2 level marker, -1 empty
	int m_steps[SLOT_COUNT];   //!< step slots 0 to 39
	int m_nLength;
	int m_nLevelCount;
	bool m_bReset;
	bool m_bDepthBack;
};

#endif
