// The layout engine inside every menu: one record per item that says where the item
// stands in 3-D, a core record with the layout's settings and state, the units that
// turn the records into scene nodes, the driver that animates them and turns touches
// into navigation, and a scene manager of its own in which the items are drawn.
#ifndef CORTEX_GAMEMENU_UILAYOUT_H
#define CORTEX_GAMEMENU_UILAYOUT_H

#include "irrlicht.h"

class NMTextSceneNode;
class UIDriver;
class UIPagePath;
class UIUnit;

//! Bits of an item's flags.
enum UIUnitFlag
{
	UNIT_LOCKED = 1,   //!< cannot be chosen
	UNIT_PRESSED = 2,  //!< the touch went down on it
	UNIT_NEW = 4,      //!< the new mark
	UNIT_OFF = 8       //!< the switched-off look
};

//! What the last item-out leads to.
enum UILayoutTarget
{
	UIT_BACK = -2,    //!< back one page
	UIT_LEAVE = -1,   //!< back from the root frame
	UIT_NONE = 0,
	UIT_CHOSEN = 1,   //!< an item without link was chosen
	UIT_OPENED = 2    //!< the chosen item's link was pushed on the page path
};

//! The driver's state.
enum UIDriverState
{
	UIDS_ITEM_IN = 0,
	UIDS_STABLE = 1,
	UIDS_MOVING = 2,
	UIDS_CLICKED = 3,
	UIDS_HELD = 4,
	UIDS_ITEM_OUT = 5
};

//! One item's record; the driver writes it, the unit applies it to its nodes.
struct UIUnitCore
{
	int width = 0;               //!< scene units, from the unit's background picture
	int height = 0;
	float pos[3] = {0, 0, 0};    //!< relative to the layout's root node; z is depth
	float rot[3] = {0, 0, 0};    //!< Euler angles in radians
	float alpha = 255.0f;        //!< opacity of the label node
	int hidden = 0;              //!< the driver made the node invisible
	int link = -1;               //!< frame opened when chosen; -1 none, -2 never opens
	int flags = 0;               //!< UIUnitFlag bits
	int nodeId = 0;              //!< first of the item's eleven scene-node ids
	bool pulse = true;           //!< pulses while being chosen
	unsigned char spare = 1;
	bool mirror = false;         //!< the unit draws a reflection under the item
	irr::scene::ISceneNode* node = nullptr;
	NMTextSceneNode* textNode = nullptr;
	int side = 0;                //!< +1 at or right of the cursor, -1 left of it
};

//! The layout's settings and state.
struct UILayoutCore
{
	int itemWidth = 0;           //!< W, which every distance of the drivers follows
	int itemHeight = 0;
	int count = 0;               //!< at most 39; record 39 belongs to the navigator
	int columns = 4;             //!< item positions that stay fully opaque
	bool clickEnabled = true;
	bool dragEnabled = true;
	bool moveSound = false;      //!< the cursor moved this frame
	int symmetric = 1;           //!< 1: a UIDSymmetric driver, else a UIDUnilateral one
	int state = UIDS_ITEM_IN;
	int clicked = 0;             //!< item released on this frame, -1 none
	bool wrap = true;            //!< the items form a ring
	bool renderEnabled = true;
	int target = UIT_NONE;
	float pitch = 0.0f;          //!< spacing in depth
	irr::scene::ISceneNode* root = nullptr;
	irr::scene::ISceneManager* smgr = nullptr;
};

class UILayout
{
public:
	enum { k_UnitRootMaxNum = 40, NAVIGATOR_UNIT = 39, NODE_IDS_PER_UNIT = 11 };

	UILayout();
	virtual ~UILayout();

	//! A scene manager of the device's, with the game's factories and a camera at the
	//! origin looking along +z.
	void initSceneMgr();
	//! The base position of every layout's items: entry n of k_UnitCoreBasePos.
	static void setBasePos(int n);
	//! The page path of the running state; a bug to ask before one was chosen.
	static UIPagePath* getPath();
	//! Takes the driver and gives it the records, the path, the units and the touch
	//! rectangle. A driver attached before is not deleted.
	void attach(UIDriver* driver);
	void Attach(int n, irr::scene::ISceneNode* node, int);
	void AttachExtend(int n, NMTextSceneNode* node);
	//! Record n's label node.
	NMTextSceneNode* GetUnitExtendNodeFromIndex(int nIndex);
	//! Marks unit n for redrawing and adds the flags to its record (0 clears them all);
	//! nothing when unit n does not exist.
	void setUnitState(int n, int flags);
	//! -2: back one page has brought the items in again; else the target is s.
	bool IsStateJump(int s) const;
	//! The items back to their start positions; the state becomes item-in.
	void ResetState();
	//! Target back to UIT_NONE.
	void reset() { m_core.target = UIT_NONE; }
	//! One frame: the driver, then the units. -1 while nothing was chosen, else
	//! (link << 16) | cursor, 0xFFFF0000 | cursor when leaving from the root frame.
	int Update();
	void render();
	//! Deletes the units, the scene manager with its nodes and the driver.
	void release();

	char m_name[16];
	UIUnitCore m_unitCores[k_UnitRootMaxNum];
	UILayoutCore m_core;
	UIUnit* m_pUnits[k_UnitRootMaxNum];
	UIDriver* m_pDriver;

	static UIPagePath* mpUIPagePath;
	static irr::core::vector3df mUnitCoreBasePos;
	static const irr::core::vector3df k_UnitCoreBasePos[3];

private:
	UILayout(const UILayout&) = delete;
	UILayout& operator=(const UILayout&) = delete;
};

#endif
