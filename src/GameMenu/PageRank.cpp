/*
 * Plays a rank reveal as a small state machine. The constructor opens the scene and builds two
 * node groups, one for the picture and one for the name. Update then sets both to scale zero and
 * moves the picture, then the name, through Grow and Bounce, one step per call. Both groups share
 * m_fScale and m_nZoomState, so only one of them can be moving at a time.
 */
#include "GameMenu/PageRank.h"

#include "3D/CoachManager.h"
#include "3D/NM2DSceneNode.h"
#include "3D/NMTextSceneNode.h"
#include "3D/ParticleFXManager.h"
#include "Common/Graphics.h"
#include "FontManager.h"
#include "GameMenu/EffectFireWorks.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageTips.h"
#include "GameMenu/ShowScene.h"
#include "Lang.h"
#include "Platform/Shell.h"
#include "Root.h"

#include <cstdio>

using namespace irr;

// Five points make one rank: 1 to 5 give 0, 6 gives 1 and 96 gives 19. Zero or less also gives 0,
// while 101 works out at 20 and is held at 19.
int PageRank::CalRank(int usage)
{
	const int rank = (usage - 1 > 0 ? usage - 1 : 0) / 5;
	return rank < RANK_COUNT ? rank : RANK_COUNT - 1;
}

PageRank::PageRank(int rank, int previousRank, int flag)
	: m_pParticles(nullptr), m_pFireworks(nullptr), m_nRank(rank), m_nPreviousRank(previousRank), m_nFlag(flag),
	  m_nState(STATE_PLACE), m_nTitleTxtId(TITLE), m_fScale(0.0f), m_nZoomState(0)
{
	SetName("rank");
	m_titleId = TITLE;
	ShowScene::Open(m_layout, m_pParticles, m_pFireworks);
	if (Scene())
		BuildIconNode(rank, PICTURE_ID, NAME_ID);
	if (CoachManager::msSingleton && CoachManager::msSingleton->m_pPageTips)
		CoachManager::msSingleton->m_pPageTips->pushText(COACH_TEXT, true, 1);
}

PageRank::~PageRank()
{
	if (Scene())
		Scene()->getRootSceneNode()->removeAll();
	delete m_pFireworks;
	delete m_pParticles;
}

void PageRank::BuildIconNode(int rank, int pictureId, int nameId)
{
	scene::ISceneManager* smgr = Scene();
	scene::ISceneNode* pictures = smgr->addEmptySceneNode(smgr->getRootSceneNode(), pictureId);
	char path[64];
	std::snprintf(path, sizeof(path), "data/2d/rank%d.png", rank);
	ShowScene::AddPicture(smgr, pictures, -1, path, core::vector3df(0, 0, 0), 1.5f, false);
	scene::ISceneNode* names = smgr->addEmptySceneNode(smgr->getRootSceneNode(), nameId);
	NMTextSceneNode* text = new NMTextSceneNode(names, smgr, -1, core::vector3df(0, 0, 0), core::quaternion(),
			core::vector3df(1, 1, 1));
	// Sorted after the rank picture, whatever their distances, so the picture never covers it.
	text->setCameraOffset(-10000.0f);
	if (FontManager::msSingleton)
	{
		const bool japanese = LangMgr::IsJapanese();
		Font* font = japanese ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
							  : FontManager::msSingleton->GetFont(FontManager::FONT_RANK, -12, 1.4f, 0xFFFFFFFF);
		if (japanese && font)
			font->SetFontColor(0xFF008AF3);
		// The names are consecutive strings, so rank 3 takes string 461 + 3 = 464 to go with
		// rank3.png.
		const wchar_t* name = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, FIRST_RANK_TEXT + rank);
		if (font && name)
			font->DrawTextOnNode(text, name, 0, japanese ? 50 : 20, Font::FONT_ALIGN_CENTER, -1);
	}
	// The group took its own reference when the text became its child, so this gives up only the
	// creator's.
	text->drop();
}

// The scale goes from 0 to 1 over 1500 units of dt. The closing call returns before setScale, so
// the node keeps its last size while m_fScale is already 1, the value Bounce starts from.
bool PageRank::Grow(scene::ISceneNode* group, float dt)
{
	m_fScale += dt / 1500.0f;
	if (m_fScale >= 1.0f)
	{
		m_fScale = 1.0f;
		m_nZoomState = 0;
		return true;
	}
	if (group)
		group->setScale(core::vector3df(m_fScale));
	return false;
}

bool PageRank::Bounce(scene::ISceneNode* group, float dt)
{
	switch (m_nZoomState)
	{
	case 0:
		m_fScale += dt / 300.0f;
		if (m_fScale >= 1.4f)
		{
			m_fScale = 1.4f;
			m_nZoomState = 1;
		}
		break;
	case 1:
		m_fScale += dt * 5.0f / -100.0f;
		if (m_fScale <= 1.0f)
		{
			m_fScale = 1.0f;
			m_nZoomState = 2;
		}
		break;
	default:
		m_fScale = 0.0f;
		m_nZoomState = 0;
		return true;
	}
	if (group)
		group->setScale(core::vector3df(m_fScale));
	return false;
}

int PageRank::Update()
{
	if (CoachManager::msSingleton && CoachManager::msSingleton->m_pPageTips)
		CoachManager::msSingleton->m_pPageTips->Update();
	const float dt = float(gRealTimeInterval);
	scene::ISceneManager* smgr = Scene();
	// The groups are looked up on each call. A missing one is passed on as null, and its steps
	// still take their usual time.
	scene::ISceneNode* picture = smgr ? smgr->getSceneNodeFromId(PICTURE_ID) : nullptr;
	scene::ISceneNode* name = smgr ? smgr->getSceneNodeFromId(NAME_ID) : nullptr;
	switch (m_nState)
	{
	case STATE_PLACE:
		if (picture)
		{
			picture->setPosition(core::vector3df(-130, 30, 330));
			picture->setScale(core::vector3df(0, 0, 0));
		}
		if (name)
		{
			name->setPosition(core::vector3df(-130, -80, 330));
			name->setScale(core::vector3df(0, 0, 0));
		}
		m_nState = STATE_PICTURE_GROW;
		break;
	case STATE_PICTURE_GROW:
		if (Grow(picture, dt))
			m_nState = STATE_PICTURE_BOUNCE;
		break;
	case STATE_PICTURE_BOUNCE:
		if (Bounce(picture, dt))
			m_nState = STATE_NAME_GROW;
		break;
	case STATE_NAME_GROW:
		if (Grow(name, dt))
			m_nState = STATE_NAME_BOUNCE;
		break;
	case STATE_NAME_BOUNCE:
		if (Bounce(name, dt))
			m_nState = STATE_DONE;
		break;
	case STATE_DONE:
		if (m_pParticles)
			m_pParticles->Update();
		return ShowScene::Confirm(m_pFireworks);
	default:
		break;
	}
	return -1;
}

void PageRank::Paint()
{
	ShowScene::Paint(*this, m_pParticles, m_nState == STATE_DONE);
}
