/*
 * Joins an item layout's records, its drawing units, its animation driver and a private scene, and
 * runs them once per frame. The driver gets pointers into the layout's own arrays, so what it
 * writes to a record is what the units read later in the same frame. The scene manager, the base
 * position and the item sizes have to be set before attach, which copies the first and works out
 * the touch rectangle once from the others. Drawing goes through the scene first and then through
 * the units.
 */
#include "GameMenu/UILayout.h"

#include "3D/NMSceneNodeAnimatorFactory.h"
#include "3D/NMSceneNodeFactory.h"
#include "3D/NMTextSceneNode.h"
#include "Common/Graphics.h"
#include "Common/Assert.h"
#include "GameMenu/UIDriver.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUnit.h"
#include "MiniGame/MiniGameServices.h"
#include "Root.h"
#include "Utility/UniqueTimer.h"

#include <cstring>

using namespace irr;

UIPagePath* UILayout::mpUIPagePath = nullptr;
core::vector3df UILayout::mUnitCoreBasePos(0.0f, 0.0f, 0.0f);
const core::vector3df UILayout::k_UnitCoreBasePos[3] = {
	core::vector3df(-60.0f, -5.0f, 220.0f), core::vector3df(0.0f, -15.0f, 220.0f), core::vector3df(-70.0f, -10.0f, 220.0f)};

UILayout::UILayout() : m_name(), m_unitCores(), m_core(), m_pUnits(), m_pDriver(nullptr)
{
	for (int n = 0; n < k_UnitRootMaxNum; ++n)
	{
		// Each unit owns a block of eleven ids that overlaps no other: unit 2 has 122 to 132, unit
		// 3 starts at 133.
		m_unitCores[n].nodeId = 100 + NODE_IDS_PER_UNIT * n;
		if (n == NAVIGATOR_UNIT)
			m_unitCores[n].link = 0;
	}
	// The base position is static, so constructing a layout resets it for all of them; setBasePos
	// belongs after construction and before attach.
	mUnitCoreBasePos = k_UnitCoreBasePos[0];
}

UILayout::~UILayout()
{
	release();
}

void UILayout::initSceneMgr()
{
	Root& root = Root::GetSingleton();
	scene::ISceneManager* smgr = root.m_pDevice->getSceneManager()->createNewSceneManager(false);
	InitSceneNodeFactory(smgr);
	InitSceneNodeAnimatorFactory(smgr);
	scene::ICameraSceneNode* camera =
			smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100), 255);
	camera->setNearValue(30.0f);
	camera->setFarValue(1000.0f);
	m_core.smgr = smgr;
}

void UILayout::setBasePos(int n)
{
	// n has to be 0, 1 or 2, the entries of the table.
	mUnitCoreBasePos = k_UnitCoreBasePos[n];
}

UIPagePath* UILayout::getPath()
{
	NM_ASSERT(mpUIPagePath);
	return mpUIPagePath;
}

void UILayout::attach(UIDriver* driver)
{
	m_pDriver = driver;
	for (int n = 0; n < k_UnitRootMaxNum; ++n)
		driver->m_records[n] = &m_unitCores[n];
	driver->m_core = &m_core;
	// The path is copied as it is now; a later change of mpUIPagePath does not reach the driver.
	driver->m_path = mpUIPagePath;
	driver->m_units = m_pUnits;
	driver->m_smgr = m_core.smgr;
	const int bx = (int)mUnitCoreBasePos.X;
	const int by = (int)mUnitCoreBasePos.Y;
	const int cx = SCREEN_WIDTH / 2 + bx;
	// Scene y grows upwards and screen y downwards, hence the minus: a base y of -15 puts the
	// centre 15 pixels below the middle.
	const int cy = SCREEN_HEIGHT / 2 - by;
	// The rectangle spans all columns and one and a half item heights: width 100 with 4 columns
	// gives 200 to each side, height 100 gives 75 up and down.
	const int hw = (m_core.itemWidth * m_core.columns) / 2;
	const int hh = ((int)((float)m_core.itemHeight * 1.5f)) / 2;
	driver->m_left = cx - hw;
	driver->m_top = cy - hh;
	driver->m_right = cx + hw;
	driver->m_bottom = cy + hh;
}

void UILayout::Attach(int n, scene::ISceneNode* node, int)
{
	m_unitCores[n].node = node;
}

void UILayout::AttachExtend(int n, NMTextSceneNode* node)
{
	m_unitCores[n].textNode = node;
}

NMTextSceneNode* UILayout::GetUnitExtendNodeFromIndex(int nIndex)
{
	NM_ASSERT(nIndex < k_UnitRootMaxNum);
	return m_unitCores[nIndex].textNode;
}

void UILayout::setUnitState(int n, int flags)
{
	if (!m_pUnits[n])
		return;
	m_pUnits[n]->m_dirty = true;
	if (flags == 0)
		m_unitCores[n].flags = 0;
	else
		m_unitCores[n].flags |= flags;
}

bool UILayout::IsStateJump(int s) const
{
	if (s == UIT_BACK)
		return m_core.state == UIDS_ITEM_IN && m_core.target == UIT_BACK;
	return m_core.target == s;
}

void UILayout::ResetState()
{
	if (m_pDriver)
		m_pDriver->ResetState();
}

int UILayout::Update()
{
	// Results of a single frame, cleared before the driver can set them again.
	m_core.moveSound = false;
	m_core.clicked = -1;
	NM_ASSERT(Root::msSingleton);
	const int dt = (int)UniqueTimer::GetGameClock().GetIntervalTime();
	UIDriver::mUIEvent.kind = UIDriver::KIND_NONE;
	if (m_pUnits[NAVIGATOR_UNIT])
		m_pUnits[NAVIGATOR_UNIT]->update();
	const int result = m_pDriver ? m_pDriver->Update(dt) : -1;
	// These units run after the driver so that they show the records it has just written.
	for (int n = 0; n < NAVIGATOR_UNIT; ++n)
		if (m_pUnits[n])
			m_pUnits[n]->update();
	if (m_core.moveSound)
	{
		MiniGameServices::Stop(52);
		MiniGameServices::Play(52, 1);
	}
	return result;
}

void UILayout::render()
{
	if (!m_core.renderEnabled || !m_core.smgr)
		return;
	m_core.smgr->update(-123456.0f, false);
	m_core.smgr->drawAll();
	for (int n = 0; n < k_UnitRootMaxNum; ++n)
		if (m_pUnits[n])
			m_pUnits[n]->render();
}

void UILayout::release()
{
	for (int n = 0; n < k_UnitRootMaxNum; ++n)
	{
		delete m_pUnits[n];
		m_pUnits[n] = nullptr;
	}
	if (m_core.smgr)
	{
		m_core.smgr->getRootSceneNode()->removeAll();
		// The layout must hold the last reference here, or the drop below would leave the scene
		// manager alive.
		NM_ASSERT(m_core.smgr->getReferenceCount() == 1);
		m_core.smgr->drop();
		m_core.smgr = nullptr;
		m_core.root = nullptr;
	}
	// The nodes went with the scene.
	for (UIUnitCore& r : m_unitCores)
	{
		// Cleared pointers make a second release harmless, such as the destructor's after an
		// explicit one.
		r.node = nullptr;
		r.textNode = nullptr;
	}
	delete m_pDriver;
	m_pDriver = nullptr;
}
