// The drivers of a layout: each frame a driver reads the touch, runs the operation of
// its state (items flying in, at rest, dragged, stepping to a tapped item, held, flying
// out) and fades the items by depth. UIDSymmetric fans the items around a centred
// cursor item; UIDUnilateral lines them up behind it; UIDStaticSlider shows one item at
// a time without flights.
#ifndef CORTEX_GAMEMENU_UIDRIVER_H
#define CORTEX_GAMEMENU_UIDRIVER_H

#include "GameMenu/UILayout.h"

class UIDriver
{
public:
	//! The touch shared by all drivers; only one layout is updated at a time.
	struct UIEvent
	{
		int index;    //!< item on which the last touch went down
		int kind;     //!< 2 a finger drags the items, 3 a neighbour was tapped, -1 neither
		int dx;       //!< the drag step of this frame, or what remains to a tapped item
		float speed;  //!< 2 dx / dt of the last drag, kept for the momentum
	};
	enum { KIND_NONE = -1, KIND_DRAG = 2, KIND_TAP = 3 };
	static const float K;  //!< S = W x K, the spacing of the fan

	UIDriver();
	virtual ~UIDriver() {}

	virtual void ResetState() = 0;
	virtual void UpdateItemIn(int dt) = 0;
	virtual void UpdateStable(int dt) = 0;
	virtual void UpdateVibrating(int) = 0;
	virtual void UpdateMoving(int dt) = 0;
	virtual void UpdateClicked(int dt) = 0;
	virtual int UpdateItemOut(int dt) = 0;

	//! The frame: input, the state's operation, fading. -1 except when an item-out ends.
	int Update(int dt);
	//! The fading by depth alone.
	void UpdateAlpha(int);
	void UpdateInput(int dt);

	UIUnitCore* m_records[UILayout::k_UnitRootMaxNum];
	UILayoutCore* m_core;
	UIPagePath* m_path;
	UIUnit** m_units;
	irr::scene::ISceneManager* m_smgr;
	bool m_bSettle;
	float m_fOffset;
	unsigned int m_nTimer;
	int m_left, m_top, m_right, m_bottom;

	static UIEvent mUIEvent;

protected:
	int Count() const { return m_core->count; }
	int Cursor();
	//! getOff(i, cursor, count).
	int Off(int i);
	UIUnitCore& Rec(int i) { return *m_records[i]; }
	//! The node's rotation and position from the record at once.
	void ApplyToNode(int i);
	void SetNodeVisible(int i, bool visible);
	//! A release of the touch starts the items easing to their rest; whether they are.
	bool SettleOnRelease();
	//! Timer and pulse of an item-out, the same for every driver.
	void UpdateItemOutTimer(int dt);
	//! The end of an item-out: what was chosen happens and the result is returned (-1 when
	//! a locked item stops it).
	int FinishItemOut();
};

class UIDSymmetric : public UIDriver
{
public:
	void ResetState() override;
	void UpdateItemIn(int dt) override;
	void UpdateStable(int dt) override;
	void UpdateVibrating(int) override;
	void UpdateMoving(int dt) override;
	void UpdateClicked(int dt) override;
	int UpdateItemOut(int dt) override;

private:
	//! The item nearest to the eye; the direction factor of the strip.
	int Nearest(int& direction);
	//! Sides from the new cursor after a step.
	void SetSides();
	//! The strip at offset; travel tells on which side hidden items come back.
	void LayOut(int travel, int direction);
	//! Moves the cursor to the item nearest to the eye; the steps taken and the
	//! direction factor.
	int StepToNearest(int& direction);
};

class UIDUnilateral : public UIDriver
{
public:
	UIDUnilateral() : m_fExitOffset(0.0f) {}

	void ResetState() override;
	void UpdateItemIn(int dt) override;
	void UpdateStable(int dt) override;
	void UpdateVibrating(int) override;
	void UpdateMoving(int dt) override;
	void UpdateClicked(int dt) override;
	int UpdateItemOut(int dt) override;

	//! Only decreases: a second item-out starts where the first ended.
	float m_fExitOffset;

private:
	void LayOut(float step);
};

class UIDStaticSlider : public UIDriver
{
public:
	void ResetState() override;
	void UpdateItemIn(int dt) override;
	void UpdateStable(int dt) override;
	void UpdateVibrating(int) override {}
	void UpdateMoving(int dt) override;
	void UpdateClicked(int dt) override;
	int UpdateItemOut(int dt) override;
};

#endif
