/*
 * Builds the three test cards and writes a number under the first two. CreateMenuItemSceneNode
 * sets the flags from the player's record, picks textures by those flags, builds the nodes and
 * then calls refreshBrainVolume, which needs the cards' text nodes. The digit sprites belong to
 * the page and outlive each rebuild of the layout.
 */
#include "GameMenu/PageMenuTest.h"

#include "3D/NMAspriteSceneNode.h"
#include "3D/NMTextSceneNode.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "GameMenu/GradeStamp.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIPagePath.h"
#include "MiniGameListBase.h"
#include "NMPlayerMgr.h"

const char* const PageMenuTest::mBGTex[PageMenuTest::TABLE_SIZE] = {
	"data/menu/og_bgblue.png", "data/menu/og_bggrey.png", "", "", "", "", "", "", "", ""};
const char* const PageMenuTest::mIconTex[PageMenuTest::TABLE_SIZE] = {"data/menu/icon_dailytest.png",
	"data/menu/icon_stress_test.png", "data/menu/icon_vision_training.png", "", "", "", "", "", "", ""};
const char* const PageMenuTest::mResource[PageMenuTest::RESOURCE_COUNT] = {"INDEX 0 LEFT UNUSED",
	"data/menu/og_bgblue.png", "data/menu/icon_dailytest.png", "data/menu/icon_stress_test.png",
	"data/menu/icon_vision_training.png", "data/2d/font_brain_num.bsprite", "data/2d/font_brain_num.png"};

namespace
{
	enum { ITEM_COUNT = 3, ITEM_WIDTH = 143, ITEM_HEIGHT = 126 };
}

PageMenuTest::PageMenuTest() : m_pNumber{nullptr, nullptr}
{
	SetName("test");
}

PageMenuTest::~PageMenuTest()
{
	ReleaseItemStr();
	// The page holds the last reference to each number node, so the drop frees it. A number that
	// was never shown is still null and is skipped.
	for (NMAspriteSceneNode*& node : m_pNumber)
		if (node)
		{
			NM_ASSERT(node->getReferenceCount() == 1);
			node->drop();
			node = nullptr;
		}
}

int PageMenuTest::CreateMenuItemSceneNode(int)
{
	MiniGameListBase& lists = MiniGameListBase::GetSingleton();
	m_layout.m_core.count = lists.GetNumCategories();
	UIPagePath* path = UILayout::getPath();
	UILayout::setBasePos(0);
	lists.SetGameList("Brain");
	m_layout.release();
	m_layout.initSceneMgr();
	ReleaseItemStr();
	// When this test fails, the flags, textures and labels keep their earlier values, but the
	// nodes are still built below.
	if (path->isGo(0, -1))
	{
		const PlayerRecord& record = NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord();
		for (int i = 0; i < 5; ++i)
		{
			m_layout.m_unitCores[i].link = -1;
			if (i < ITEM_COUNT)
				m_layout.m_unitCores[i].flags = 0;
		}
		// Counting starts at 1 because card 0 is never locked or marked new.
		for (int mode = 1; mode < ITEM_COUNT; ++mode)
		{
			if (!record.GetGameModeUnlock(mode))
				m_layout.m_unitCores[mode].flags = UNIT_LOCKED;
			else if (record.GetGameModePlayedCnt(mode) == 0)
				m_layout.m_unitCores[mode].flags = UNIT_NEW;
		}
		m_layout.m_core.count = ITEM_COUNT;
		for (int i = 0; i < ITEM_COUNT; ++i)
		{
			m_itemBgTex[i] = (m_layout.m_unitCores[i].flags & UNIT_LOCKED) ? mBGTex[1] : mBGTex[0];
			m_itemIconTex[i] = mIconTex[i];
			m_itemTextId[i] = 1 + i;
		}
		m_titleId = TITLE;
	}
	m_layout.m_core.itemWidth = ITEM_WIDTH;
	m_layout.m_core.itemHeight = ITEM_HEIGHT;
	BuildMenuNode(false, true);
	Init();
	refreshBrainVolume(0);
	// A locked stress card gets no number.
	if (!(m_layout.m_unitCores[1].flags & UNIT_LOCKED))
		refreshBrainVolume(1);
	return 0;
}

// Paints a number into the card's text node from right to left, the sign first and then the digits
// from the lowest up. The sprite node is made on the first call for each number and reused;
// without a scene manager, text node or sprite the call changes no text.
void PageMenuTest::refreshBrainVolume(int which)
{
	if (which < 0 || which > 1)
		return;
	if (!m_pNumber[which])
	{
		if (!m_layout.m_core.smgr)
			return;
		NMAspriteSceneNode* node = GradeStamp::NewSpriteNode(nullptr, m_layout.m_core.smgr, mResource[5], mResource[6]);
		if (!node)
			return;
		node->getMaterial(0).MaterialType = (irr::video::E_MATERIAL_TYPE)14;
		node->setMaterialFlag(irr::video::EMF_ZBUFFER, false);
		node->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
		m_pNumber[which] = node;
	}
	NMTextSceneNode* text = m_layout.GetUnitExtendNodeFromIndex(which);
	AnimObject2D* digits = m_pNumber[which]->GetAnimObject();
	if (!text || !digits || !digits->GetSprite())
		return;
	text->ClearMeshBuffers();
	int value = 0;
	if (NMPlayer* player = NMPlayerMgr::GetSingleton().GetCurPlayer())
	{
		const PlayerRecord& record = player->GetPlayerRecord();
		// The capacity is read as a signed byte. A value below 0 would count no digits below and
		// leave the sign alone.
		value = which == 1 ? record.GetCurStressDegree() : (int)(signed char)record.brainTestRecord.GetCurBrainCap();
	}
	digits->GetRenderFX().SetScale(0.8f, 0.8f);
	digits->BeginOnNode(text);
	const auto width = [digits](int frame) { return digits->GetFrameWidth(frame); };
	int count = 0;
	// Counts decimal digits: 105 gives 3, and 0 still gives 1, so a zero is painted.
	for (int v = value; v >= 0;)
	{
		++count;
		v /= 10;
		if (v == 0)
			break;
	}
	int total = 0;
	for (int i = 0, v = value; i < count; ++i, v /= 10)
		total += width(v % 10);
	// Frames 0 to 9 are the digits; the brain number ends in frame 11 and the stress number in
	// frame 10.
	const int sign = which == 0 ? 11 : 10;
	const int signWidth = width(sign);
	total += signWidth;
	digits->PaintFrame(sign, (float)(total / 2 - signWidth), 6.0f, 0);
	// The cursor is the width used so far from the right edge. With a sign 20 wide and two digits
	// of 16, total is 52: the sign goes to 26 - 20 = 6, the units to 26 - 36 = -10 and the tens to
	// 26 - 52 = -26, which centres the whole on 0.
	int cursor = signWidth;
	for (int i = 0, v = value; i < count; ++i, v /= 10)
	{
		cursor += width(v % 10);
		digits->PaintFrame(v % 10, (float)(total / 2 - cursor), 6.0f, 0);
	}
	digits->EndOnNode();
	// The sprite is kept for the next call, so its scale is put back.
	digits->GetRenderFX().SetScale(1.0f, 1.0f);
	text->setMaterialFlag(irr::video::EMF_ZBUFFER, false);
	text->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
}

void PageMenuTest::Paint()
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->Paint(0);
}
