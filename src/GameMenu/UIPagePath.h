// The navigation record of the menus: the frames of the pages entered, each with the
// cursor of the item that was active when the page was left. A page that belongs to
// another menu object opens a level: a marker below its first frame remembers the frame
// it was entered from. One path lives for the whole run; the modes have their own.
#ifndef CORTEX_GAMEMENU_UIPAGEPATH_H
#define CORTEX_GAMEMENU_UIPAGEPATH_H

class UIPagePath
{
public:
	//! Step slots 0..39; the current slot never passes the last one.
	enum { SLOT_COUNT = 40, LAST_SLOT = SLOT_COUNT - 1 };
	//! What a frame slot holds besides a frame id.
	enum { SLOT_EMPTY = -1, SLOT_LEVEL = -2 };

	UIPagePath();

	//! Empties the path; the reset and went-back flags keep their values.
	void reset();
	void setReset(bool on) { m_bReset = on; }
	bool isReset() const { return m_bReset; }

	//! Enters frame: without newLevel the page being left keeps step as its cursor
	//! (unless step is negative); with newLevel a level marker holding step comes first.
	//! The new page starts at item 0. A push that would pass the last slot is refused.
	void push(int frame, bool newLevel, int step);
	//! Leaves the current page; true when that left a level (the went-back flag is set
	//! then). keepOpener keeps the frame the level was entered from.
	bool pop(int, bool keepOpener);

	//! The path is not empty, its current frame is frame and, for a step of 0 or more,
	//! the page was entered by choosing item step.
	bool isGo(int frame, int step) const;
	//! The path is not empty and its current level was entered from frame (the root 0
	//! at the first level).
	bool isPre(int frame) const;
	//! The path is not empty and holds n + 1 frames.
	bool isStep(int n) const;
	//! The current page's cursor, read and written in place.
	int* active() { return &m_step[m_nLength + 1]; }
	int activeFrame() const { return m_frame[m_nLength + 1]; }
	bool isDepthBack() const { return m_bDepthBack; }
	int getLength() const { return m_nLength; }
	int getLevelCount() const { return m_nLevelCount; }

	//! Frame slot 0..40 (0 the root) and step slot 0..39, for readers of the whole path.
	int getFrame(int slot) const { return m_frame[slot]; }
	int getStep(int slot) const { return m_step[slot]; }

private:
	int m_frame[SLOT_COUNT + 1];  //!< slot 0 the root (always 0), then frame id, marker or empty
	int m_step[SLOT_COUNT];
	int m_nLength;                //!< the current slot minus one; -1 when empty
	int m_nLevelCount;
	bool m_bReset;
	bool m_bDepthBack;
};

#endif
