// A vertical wheel of numbers or month names turned with a finger: a drag moves it, a
// fling keeps it going with falling speed, a released wheel springs back into its range
// or settles on one item, and every item passing the selection line clicks.
#ifndef CORTEX_COMMON_ROLLINGSELECTOR_H
#define CORTEX_COMMON_ROLLINGSELECTOR_H

#include <irrTypes.h>

class AnimObject2D;
class Font;

class RollingSelector
{
public:
	enum SelectorType { ST_NUMBER = 0, ST_MONTH = 1 };
	//! The click of an item passing the line.
	enum { SND_TICK = 61 };

	RollingSelector();
	virtual ~RollingSelector();
	RollingSelector(const RollingSelector&) = delete;
	RollingSelector& operator=(const RollingSelector&) = delete;

	//! The values shown; the scroll offset stays.
	void SetRange(int min, int max);
	//! Months also take the range 0..11.
	void SetType(SelectorType type);
	void SetPos(int x, int y);
	//! Back on the first item; the sprite and font are fetched on first use.
	void Load();
	//! The index of the item on the line, -1 between items.
	int GetValue() const;
	//! One frame of touch and motion.
	void Update();
	//! The item column (the owner draws the wheel and clips).
	void Paint(bool unused);
	void DrawItem(int index, int x, int y);
	//! The text of item index: the number ("1." in German, with the day sign for a font
	//! without a character table) or the month name; false for other kinds.
	bool ItemText(int index, wchar_t* out, int size, bool daySign) const;

	AnimObject2D* m_pWheelSprite;
	Font* m_pFont;
	int m_nWidth;
	int m_nHeight;
	int m_nPosX, m_nPosY;
	int m_nMin, m_nMax;
	int m_nItemHeight;
	int m_nOffsetX, m_nOffsetY;
	int m_nScroll;
	int m_nSpeed;
	int m_nLastTick;
	SelectorType m_eType;
	irr::u8 m_bLoop;
	irr::u8 m_bTouched;

private:
	int Low() const { return -m_nItemHeight * (m_nMax - m_nMin); }
	int Span() const { return m_nItemHeight * (m_nMax - m_nMin + 1); }
	void Tick();
	//! The click of a drag or a fling in the direction of speed.
	void TickInDirection(int speed);
	void FetchFont();
};

#endif
