/*
 * Draws a row of five game icons with the next one lit, and prepares the picture, music and arrow
 * that go with the next game. The owner sets m_strMiniGameName and m_nGameIndex; the next Update
 * runs SetUp once, and m_bLoaded holds it off until reset or a released button clears the flag.
 * Paint derives the look of each position from m_nGameIndex and takes the geometry from Position.
 */
#include "GameMenu/PageDTProgress.h"

#include "3D/NMStageManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "GameMenu/PageTB.h"
#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameServices.h"
#include "Platform/Shell.h"
#include "Root.h"

#include <cstdio>

using namespace irr;

const char* const k_ProgressResFormat = "data/minigames/%s/loading.png";

const char* const PageDTProgress::mResource[RESOURCE_COUNT] = {
	"INDEX 0 LEFT UNUSED",
	"data/menu/menu_interface.bsprite",
	"data/menu/menu_interface.png",
	"data/menu/scene_blue.png",
	"data/menu/confirm.png",
	"data/menu/arrow_blue.bsprite",
	"data/menu/arrow_blue.png",
	"data/menu/arrow_green.png",
	"data/menu/arrow_purple.png",
	"data/menu/arrow_red.png",
	"data/menu/arrow_yellow.png",
	"data/menu/arrow_autumn.png",
	"data/menu/progress_icon.bsprite",
	"data/menu/progress_icon.png",
	"data/menu/progress_icon_gray.png",
	"data/menu/gameprogress_text.bsprite",
	"data/menu/gameprogress_text.png",
	"data/menu/gameprogress_text_fr.bsprite",
	"data/menu/gameprogress_text_fr.png",
	"data/menu/gameprogress_text_sp.bsprite",
	"data/menu/gameprogress_text_sp.png",
	"data/menu/gameprogress_text_de.bsprite",
	"data/menu/gameprogress_text_de.png",
	"data/menu/gameprogress_text_it.bsprite",
	"data/menu/gameprogress_text_it.png",
	"data/menu/gameprogress_text_jp.bsprite",
	"data/menu/gameprogress_text_jp.png",
};

namespace
{
	enum { ARROW_MARKER = 10, PULSE_MS = 3600 };

	AnimObject2D* LoadSprite(const char* sprite, const char* image)
	{
		AnimObject2D* a = new AnimObject2D;
		MiniGameServices::LoadSprite(*a, sprite, image);
		return a;
	}

	video::ITexture* Texture(const char* path)
	{
		return Root::msSingleton && Root::msSingleton->m_pDriver ? Root::msSingleton->m_pDriver->getTexture(path)
																 : nullptr;
	}

	//! The height of icon frame 0 at a scale; the icons keep that scale.
	int IconHeight(AnimObject2D* icons, float scale)
	{
		icons->SetScale(scale, scale);
		return icons->GetSprite() ? icons->GetFrameHeight(0) : 0;
	}
}

PageDTProgress::PageDTProgress()
	: m_nGameIndex(-1), m_bLoaded(false), m_pPicture(nullptr), m_pArrow(nullptr), m_pIcons(nullptr),
	  m_pGreyIcons(nullptr), m_pCaptions(nullptr), m_nMusic(-1), m_nArrowStyle(0)
{
	// Both icon sets share one sprite file and differ only in the image, so a frame number means
	// the same icon in either. The arrow waits for SetUp, as its image depends on the stage.
	m_pIcons = LoadSprite(mResource[12], mResource[13]);
	m_pGreyIcons = LoadSprite(mResource[12], mResource[14]);
	m_pCaptions = LoadSprite(mResource[15], mResource[16]);
}

PageDTProgress::~PageDTProgress()
{
	delete m_pIcons;
	delete m_pGreyIcons;
	delete m_pArrow;
	delete m_pCaptions;
}

void PageDTProgress::reset()
{
	m_bLoaded = false;
	m_pPicture = nullptr;
}

int PageDTProgress::StageMusic(int stage)
{
	static const int kMusic[20] = {-1, -1, 129, 148, 137, 138, 130, 157, 147, 141, 146, 134, 145, 152, 154, 150, 156,
		128, 132, 140};
	// Stages 0 and 1 and any number outside 0 to 19 give -1; stage 2 gives 129.
	return stage >= 0 && stage < 20 ? kMusic[stage] : -1;
}

void PageDTProgress::Position(int i, int& x, int& y, float& scale)
{
	const int yb = (int)(SCREEN_HEIGHT * 3.0 / 5.0);
	// Each gap shrinks with the scale of the position before it. For a SCREEN_WIDTH of 800 the
	// first gap would be 800 * 1.35 / 6.5 - 10, cut to 156, and the fourth 82. The scale falls
	// from 1.35 at i = 1 to 0.55 at i = 5.
	x = (int)(SCREEN_WIDTH / 6.0) + 50;
	for (int k = 1; k < i; ++k)
		x += (int)(SCREEN_WIDTH * ((5 - k) * 0.2 + 0.55) / 6.5 - 10.0);
	y = yb - 8 - 6 * (i - 1);
	scale = (5 - i) * 0.2f + 0.55f;
}

void PageDTProgress::SetUp()
{
	if (m_strMiniGameName.size() >= 32)
		::NmAssertFail("mMGName.size()<32", __FILE__, __LINE__, __func__);
	std::string lower = m_strMiniGameName;
	for (char& c : lower)
		if (c >= 'A' && c <= 'Z')
			c = (char)(c - 'A' + 'a');
	char path[128];
	std::snprintf(path, sizeof(path), k_ProgressResFormat, lower.c_str());
	m_strPicturePath = path;
	m_pPicture = Texture(path);

	// Without a database or a record the stage stays -1: the old music still stops, no new one
	// starts and the arrow is blue.
	int stage = -1;
	MiniGameRecord record;
	if (MiniGameDatabase::msSingleton && MiniGameDatabase::msSingleton->GetMiniGameRecord(m_strMiniGameName, record))
		stage = record.stageId;
	m_nMusic = StageMusic(stage);
	MiniGameServices::StopLoopingSound();
	if (m_nMusic >= 0)
		MiniGameServices::Play(m_nMusic, -1);

	// A stage without scene style takes the blue arrow.
	const int style = stage >= 0 && stage < STAGE_ID_MAX ? k_MapScene2Style[stage] : -1;
	// Styles 0 to 5 pick mResource[6] to mResource[11], so anything else must become 0 before it
	// serves as an index.
	m_nArrowStyle = style >= 0 && style <= 5 ? style : 0;
	delete m_pArrow;
	m_pArrow = LoadSprite(mResource[5], mResource[6 + m_nArrowStyle]);
	m_pArrow->SetAnimation(0, -1);
	m_pArrow->SetEnabled(true);
	// Once per reset or released button, whether the picture was found or not.
	m_bLoaded = true;
}

int PageDTProgress::Update()
{
	if (!m_bLoaded)
		SetUp();
	if (m_pArrow)
		m_pArrow->Update((float)gRealTimeInterval);
	const int button = PageTB::msSingleton ? PageTB::msSingleton->m_nReleasedButton : -1;
	// The following Update then sets up whatever name the owner has stored by that time.
	if (button != -1)
		m_bLoaded = false;
	return button;
}

void PageDTProgress::Paint()
{
	Graphics* g = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	if (m_pPicture && g)
	{
		g->Start2DRender();
		g->DrawImagePerspective(m_pPicture, (SCREEN_WIDTH - 3 * LOGIC_SCREEN_WIDTH / 2) / 2, 0, 0.0f, false, 1.5f, 1.5f, 4);
		g->End2DRender();
	}
	else if (NMStageManager::msSingleton)
		NMStageManager::msSingleton->RenderAnimBackGround();

	GFX_Start2DRender();
	// A minigame's unloading empties the texture cache: every image is taken again.
	m_pIcons->SetImage(Texture(mResource[13]));
	m_pGreyIcons->SetImage(Texture(mResource[14]));
	m_pCaptions->SetImage(Texture(mResource[16]));
	if (m_pArrow)
		m_pArrow->SetImage(Texture(mResource[6 + m_nArrowStyle]));
	const int n = m_nGameIndex;
	const int yb = (int)(SCREEN_HEIGHT * 3.0 / 5.0);
	const int lang = (int)LangMgr::GetLangId();
	int arrowX = 0;
	for (int i = 1; i <= POSITIONS; ++i)
	{
		int x, y;
		float s;
		Position(i, x, y, s);
		if (i == n + 1)
			arrowX = x;
		// Position i stands for game i - 1. With m_nGameIndex 1, position 2 is the game just
		// played and position 3 the next; with -1 position 1 is next, and with 4 no position is.
		const bool next = i == n + 2;
		AnimObject2D* icons = next ? m_pIcons : m_pGreyIcons;
		m_pIcons->SetScale(s, s);
		m_pGreyIcons->SetScale(s, s);
		icons->PaintFrame(i + 4, (float)x, (float)y, 0);
		if (next)
		{
			const int h = IconHeight(m_pIcons, s);
			m_pCaptions->SetScale(1.0f, 1.0f);
			// There are six language frames per position: position 3 with language id 2 takes
			// frame 14.
			m_pCaptions->PaintFrame(6 * (i - 1) + lang, (float)x, (float)(yb + 20 + h / 2), 0);
			// The pulse is held in the sprite's render effects, so it is reset before the same
			// sprite draws another frame.
			GameHelper::SetPulse(m_pIcons->GetRenderFX(), PULSE_MS, 0);
			m_pIcons->PaintFrame(i - 1, (float)x, (float)y, 0);
			GameHelper::ResetPulse(m_pIcons->GetRenderFX());
		}
		else
			m_pGreyIcons->PaintFrame(i - 1, (float)x, (float)y, 0);
		// Markers stand over positions 1 to 4 except the one just played, where the large arrow
		// goes; only those still ahead pulse.
		if (i <= 4 && i != n + 1 && m_pArrow)
		{
			m_pArrow->SetScale(s, s);
			if (i > n + 1)
				GameHelper::SetPulse(m_pArrow->GetRenderFX(), PULSE_MS, 0);
			m_pArrow->PaintFrame(ARROW_MARKER, (float)x, (float)(yb - 50), 0);
			GameHelper::ResetPulse(m_pArrow->GetRenderFX());
		}
	}
	if (n >= 0 && m_pArrow && n + 1 <= POSITIONS)
	{
		int x, y;
		float s;
		// The arrow takes the scale of its position, such as 1.15 for m_nGameIndex 1, but stays at
		// 1 over the last one.
		float a = 1.0f;
		if (n + 2 <= POSITIONS)
		{
			Position(n + 1, x, y, s);
			a = s;
		}
		float s5;
		Position(5, x, y, s5);
		const int h5 = IconHeight(m_pIcons, s5);
		m_pArrow->SetScale(a, a);
		m_pArrow->SetPosition(arrowX, (int)((yb - 20) - 0.5 * a * h5 - 10.0), 0);
		m_pArrow->Draw();
	}
	GFX_End2DRender();
	if (PageTB* tb = PageTB::msSingleton)
	{
		tb->Paint(0);
		tb->PaintConfirm();
	}
}
