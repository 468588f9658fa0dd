/*
 * Shows newly unlocked games as tiles that change from locked to unlocked one after another.
 * Initialize packs the names that are not empty, picks a layout by their number and builds the
 * scene nodes; a tile keeps node ids, not pointers, and looks a node up when it needs it. Update
 * feeds the frame time to the one tile that animates, a small state machine, and steps on when it
 * reports 1; after the last tile ShowScene::Confirm takes over. The page owns the tiles, the
 * particles and the fireworks, while the tiles borrow the scene and the particle manager.
 */
#include "GameMenu/PageUnlock.h"

#include "3D/CoachManager.h"
#include "3D/NM2DSceneNode.h"
#include "3D/NMSceneNodeAnimatorFactory.h"
#include "3D/NMTextSceneNode.h"
#include "3D/ParticleFXManager.h"
#include "Common/Assert.h"
#include "Common/Graphics.h"
#include "FontManager.h"
#include "GameMenu/EffectFireWorks.h"
#include "GameMenu/PageRes.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/ShowScene.h"
#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGameListBase.h"
#include "Platform/Shell.h"
#include "Root.h"

#include <cstdio>

using namespace irr;

int UnlockAnimNode::s_nodeId = PageUnlock::FIRST_NODE_ID;

namespace
{
	// These tables are read as [layout][tile]. Layout 2 has places 0 and 1 at y 80 and places 2 to
	// 4 at y -60, so three games fill the top row and one place below it, and only the lower row
	// has shadows.
	const bool kHasShadow[3][5] = {{1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {0, 0, 1, 1, 1}};
	const float kItemPos[3][5][3] = {
		{{-120, 20, 330}},
		{{-160, 30, 330}, {-10, 30, 330}},
		{{-160, 80, 330}, {-10, 80, 330}, {-240, -60, 330}, {-90, -60, 330}, {60, -60, 330}}};
	const float kParticlePos[3][5][3] = {
		{{-12, 5, 40}},
		{{-17, 6, 40}, {1, 6, 40}},
		{{-16, 10, 40}, {2, 10, 40}, {-25, -6, 40}, {-7, -6, 40}, {11, -6, 40}}};

	void AddPicture(scene::ISceneManager* smgr, scene::ISceneNode* parent, int id, const char* path,
			const core::vector3df& pos, bool shadow)
	{
		ShowScene::AddPicture(smgr, parent, id, path, pos, 1.0f, shadow);
	}

	int TextureHeight(scene::ISceneManager* smgr, const char* path)
	{
		// A picture that can't be had counts as height 0, which puts the text at the tile's
		// centre.
		video::ITexture* tex = smgr->getVideoDriver()->getTexture(path);
		return tex ? int(tex->getOriginalSize().Height) : 0;
	}

	void AddText(scene::ISceneManager* smgr, scene::ISceneNode* parent, int id, float y, int textId, bool caption)
	{
		NMTextSceneNode* node = new NMTextSceneNode(parent, smgr, id, core::vector3df(0, y, -1), core::quaternion(),
				core::vector3df(1, 1, 1));
		// Text sits below its tile's centre, so by plain distance a bottom-row tile would count
		// as nearer and cover it; the offset keeps every text after the tiles.
		node->setCameraOffset(-10000.0f);
		const bool japanese = LangMgr::IsJapanese();
		Font* font = nullptr;
		if (FontManager::msSingleton)
			font = japanese ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, caption ? 3 : 1, caption ? 1.1f : 1.2f, 0xFFFFFFFF)
							: FontManager::msSingleton->GetFont(FontManager::FONT_NO_BOUND, 2, caption ? 0.8f : 0.7f, 0xFFFFFFFF);
		const wchar_t* text = textId >= 0 ? LangMgr::GetString(LangMgr::TEXT_GAMESTRING, textId) : nullptr;
		if (font && text)
			font->DrawTextOnNode(node, text, 0, japanese ? (caption ? -4 : -1) : 0, Font::FONT_ALIGN_HCENTER, -1);
		node->drop();
	}

	//! One step of a bounce to 1.5 and back to 1.
	void Bounce(float& scale, int& state, float dt)
	{
		// At 16 ms a frame a scale of 1 goes 1.16, 1.32, 1.48 and is then capped at 1.5; the way
		// back takes 0.8 a frame, so it ends in the next one. State 2 holds 1.
		switch (state)
		{
		case 0:
			scale += dt / 100.0f;
			if (scale >= 1.5f)
			{
				scale = 1.5f;
				state = 1;
			}
			break;
		case 1:
			scale += dt * 5.0f / -100.0f;
			if (scale <= 1.0f)
			{
				scale = 1.0f;
				state = 2;
			}
			break;
		default:
			scale = 1.0f;
			break;
		}
	}
}

scene::ISceneNode* UnlockAnimNode::Node(int n) const
{
	// Null without a scene or when no node has the id, so callers test the result.
	return sceneManager ? sceneManager->getSceneNodeFromId(nodeIds[n]) : nullptr;
}

void UnlockAnimNode::BuildNode(const char* name, bool shadow)
{
	// Ids run on from tile to tile: 1000 to 1007 for the first, 1008 to 1015 for the second. Node
	// searches by id, so they must not repeat within the scene.
	for (int n = 0; n < NODE_COUNT; ++n)
		nodeIds[n] = s_nodeId + n;
	s_nodeId += NODE_COUNT;
	scene::ISceneManager* smgr = sceneManager;
	scene::ISceneNode* root = smgr->getRootSceneNode();

	scene::ISceneNode* locked = smgr->addEmptySceneNode(root, nodeIds[LOCKED]);
	AddPicture(smgr, locked, nodeIds[GREY], "data/menu/og_bggrey.png", core::vector3df(0, 0, 0), shadow);
	AddText(smgr, locked, nodeIds[CAPTION], float(-(TextureHeight(smgr, "data/menu/og_bggrey.png") / 3)), CAPTION_TEXT, true);
	AddPicture(smgr, locked, nodeIds[LOCK], "data/menu/icon_lock.png", core::vector3df(0, 0, -1), shadow);

	char lower[32];
	// A name is cut to 31 characters to fit; the icon path needs it in lower case.
	std::snprintf(lower, sizeof(lower), "%s", name);
	for (char* c = lower; *c; ++c)
		if (*c >= 'A' && *c <= 'Z')
			*c = char(*c - 'A' + 'a');
	char icon[150];
	std::snprintf(icon, sizeof(icon), "data/minigames/%s/icon.png", lower);

	scene::ISceneNode* unlocked = smgr->addEmptySceneNode(root, nodeIds[UNLOCKED]);
	const int k = MiniGameListBase::msSingleton ? MiniGameListBase::msSingleton->GetCategoryIdx(name) : -1;
	// A category of -1 falls back to the first category's tile.
	const char* tile = PageRes[PAGERES_CATEGORY_BG + (k < 0 ? 0 : k)];
	AddPicture(smgr, unlocked, nodeIds[COLOUR], tile, core::vector3df(0, 0, 0), shadow);
	const int txt = MiniGameDatabase::msSingleton ? MiniGameDatabase::msSingleton->GetMiniGameTxtId(name) : -1;
	AddText(smgr, unlocked, nodeIds[NAME], float(-(TextureHeight(smgr, tile) / 3)), txt, false);
	AddPicture(smgr, unlocked, nodeIds[ICON], icon, core::vector3df(0, 0, -1), shadow);
}

void UnlockAnimNode::SetPulse(int n, int periodMs, float peak)
{
	scene::ISceneNode* node = Node(n);
	// Factory 1 is cast without a check, so it has to be the NMSceneNodeAnimatorFactory.
	NMSceneNodeAnimatorFactory* f =
			sceneManager ? static_cast<NMSceneNodeAnimatorFactory*>(sceneManager->getSceneNodeAnimatorFactory(1)) : nullptr;
	if (!node || !f)
		return;
	scene::ISceneNodeAnimator* pulse = f->createAnimatorPulse(u32(periodMs), peak);
	node->addAnimator(pulse);
	pulse->drop();
}

namespace
{
	void Show(scene::ISceneNode* node, bool on)
	{
		if (node)
			node->setVisible(on);
	}
	void Scale(scene::ISceneNode* node, float s)
	{
		if (node)
			node->setScale(core::vector3df(s, s, s));
	}
}

int UnlockAnimNode::UpdateAnim(int dt)
{
	// The state only moves forward, 0 to 4. A wait ends in the first call that finds elapsed above
	// the limit: with 16 ms frames state 0 ends in the eighth call, at 112.
	switch (state)
	{
	case 0:
		if (elapsed > 100)
		{
			// The lock and caption stay visible with the colour tile; the icon and name are held
			// back for later states.
			Show(Node(GREY), false);
			Show(Node(UNLOCKED), true);
			Show(Node(ICON), false);
			Show(Node(NAME), false);
			Show(Node(COLOUR), true);
			SetPulse(LOCK, 150, 0.22f);
			elapsed = 0;
			state = 1;
		}
		break;
	case 1:
		if (elapsed > 600)
		{
			Show(Node(LOCK), false);
			Show(Node(ICON), true);
			Scale(Node(ICON), 0.0f);
			elapsed = 0;
			if (particles)
			{
				tagParticleParam p = {};
				p.fWidth = p.fHeight = 8;
				p.posX = particlePos[0];
				p.posY = particlePos[1];
				p.posZ = particlePos[2];
				p.scaleX = p.scaleY = p.scaleZ = 1;
				p.dirX = p.dirY = p.dirZ = -1000;
				p.nLife = 1200;
				p.nEmitTime = 5;
				p.nMaxParticlesPerSecond = 180;
				p.nMinParticlesPerSecond = 120;
				p.bGravity = false;
				p.emitRotX = p.emitRotY = p.emitRotZ = -1;
				particles->EmitParticle(particleType, p);
			}
			state = 2;
		}
		break;
	case 2:
		if (elapsed > 100)
		{
			elapsed = 0;
			zoomState = 0;
			scale = 0;
			state = 3;
		}
		break;
	case 3:
		// The icon grows to full size in 1500 ms, timed by the scale itself and not by elapsed.
		scale += float(dt) / 1500.0f;
		if (scale >= 1.0f)
		{
			scale = 1.0f;
			zoomState = 0;
			Show(Node(CAPTION), false);
			Show(Node(NAME), true);
			Scale(Node(NAME), 0.0f);
			state = 4;
		}
		else
			Scale(Node(ICON), scale);
		break;
	case 4:
		// Both bounces run at once, but the icon starts at 1 and the name at 0, so the name needs
		// about 150 ms to its peak against 50, and the tile waits for it.
		Bounce(nameScale, nameZoomState, float(dt));
		Bounce(scale, zoomState, float(dt));
		Scale(Node(ICON), scale);
		Scale(Node(NAME), nameScale);
		if (zoomState == 2 && nameZoomState == 2)
		{
			// The nodes already have scale 1, so clearing these doesn't show. The state stays 4,
			// so another call would start the bounce again; PageUnlock moves to the next tile on
			// the 1.
			scale = nameScale = 0;
			zoomState = nameZoomState = 0;
			return 1;
		}
		break;
	default:
		break;
	}
	// Added after the switch, so a state entered in this call already counts this frame.
	elapsed += dt;
	return 0;
}

PageUnlock::PageUnlock()
	: m_pParticles(nullptr), m_pFireworks(nullptr), m_tiles(), m_nPhase(0), m_nLayout(-1), m_nTile(0), m_nTitleTxtId(TITLE)
{
	SetName("unlock");
	m_titleId = TITLE;
	ShowScene::Open(m_layout, m_pParticles, m_pFireworks);
	UnlockAnimNode::s_nodeId = FIRST_NODE_ID;
	if (MiniGameListBase::msSingleton)
		MiniGameListBase::msSingleton->SetGameList("Brain");
}

PageUnlock::~PageUnlock()
{
	// Deleting a tile leaves its nodes alone; removeAll below takes them out of the scene.
	for (UnlockAnimNode*& tile : m_tiles)
	{
		delete tile;
		tile = nullptr;
	}
	if (Scene())
		Scene()->getRootSceneNode()->removeAll();
	delete m_pFireworks;
	delete m_pParticles;
}

int PageUnlock::LayoutOf(int count)
{
	if (count == 1)
		return 0;
	if (count == 2)
		return 1;
	return count >= 3 && count <= 5 ? 2 : -1;
}

void PageUnlock::Initialize(std::string a, std::string b, std::string c, std::string d, std::string e)
{
	m_names.clear();
	for (const std::string* s : {&a, &b, &c, &d, &e})
		if (!s->empty())
			m_names.push_back(*s);
	const int n = int(m_names.size());
	// The names "a", "", "c" give two entries, layout 1 and tiles 0 and 1. No names at all give -1
	// and fail the assert.
	const int constantIdx = LayoutOf(n);
	NM_ASSERT(constantIdx != -1);
	m_nLayout = constantIdx;
	for (int i = 0; i < n; ++i)
	{
		// The parentheses zero the members, which UpdateAnim depends on: state, elapsed and both
		// scales have to start at 0, and nothing else sets them.
		UnlockAnimNode* tile = new UnlockAnimNode();
		for (int& id : tile->nodeIds)
			id = -1;
		tile->sceneManager = Scene();
		tile->particles = m_pParticles;
		for (int k = 0; k < 3; ++k)
			tile->particlePos[k] = kParticlePos[m_nLayout][i][k];
		tile->particleType = UnlockAnimNode::PARTICLE_TYPE;
		m_tiles[i] = tile;
		// Without a scene the tile finds no nodes, yet its states still run in time, so the page
		// still reaches phase 1.
		if (!Scene())
			continue;
		tile->BuildNode(m_names[i].c_str(), kHasShadow[m_nLayout][i]);
		const core::vector3df pos(kItemPos[m_nLayout][i][0], kItemPos[m_nLayout][i][1], kItemPos[m_nLayout][i][2]);
		for (int g : {UnlockAnimNode::LOCKED, UnlockAnimNode::UNLOCKED})
			if (scene::ISceneNode* group = tile->Node(g))
				group->setPosition(pos);
		// Hidden until the tile's state 0 ends, so a waiting tile shows only its locked group.
		if (scene::ISceneNode* unlocked = tile->Node(UnlockAnimNode::UNLOCKED))
			unlocked->setVisible(false);
	}
}

int PageUnlock::Update()
{
	if (m_pParticles)
		m_pParticles->Update();
	if (m_nPhase == 0)
	{
		const int count = int(m_names.size());
		if (m_nTile < count && m_tiles[m_nTile] && m_tiles[m_nTile]->UpdateAnim(gRealTimeInterval) == 1)
			++m_nTile;
		// The call that ends the last tile still returns -1; Confirm is first asked in the next
		// one.
		if (m_nTile >= count)
		{
			m_nTile = 0;
			m_nPhase = 1;
		}
		return -1;
	}
	return ShowScene::Confirm(m_pFireworks);
}

void PageUnlock::Paint()
{
	ShowScene::Paint(*this, m_pParticles, m_nPhase == 1);
}
