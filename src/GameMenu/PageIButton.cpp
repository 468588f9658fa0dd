/*
 * Runs an information menu as a small state machine: three cards, or the one sub page that a card
 * opened. A tapped card moves the page path to the frame numbered like its sub state, which Update
 * detects with isGo and answers by switching to that state. From then on the sub page is updated
 * and painted in place of the cards until the title bar reports its back button released. Coming
 * back rebuilds the cards through CreateMenuItemSceneNode; the back button on the cards themselves
 * makes Update return 0.
 */
#include "GameMenu/PageIButton.h"

#include "3D/CoachManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Font.h"
#include "Common/Graphics.h"
#include "FontManager.h"
#include "GameMenu/PageAbout.h"
#include "GameMenu/PageHelp.h"
#include "GameMenu/PageRes.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUDef.h"
#include "Lang.h"
#include "Platform/Shell.h"
#include "Platform/SocialLink.h"

const int PageIButton::k_Label[PageIButton::ITEM_COUNT] = {28, 29, 30};

namespace
{
	enum { ITEM_WIDTH = 143, ITEM_HEIGHT = 126, TITLE_FLAGS = 5, MAIN_MENU_MASK = 480 };
	// The values equal SUB_HELP, SUB_LINK and SUB_ABOUT in item order; the isGo tests in Update
	// rely on this.
	const int k_Link[PageIButton::ITEM_COUNT] = {1, 2, 3};
	const int k_Icon[PageIButton::ITEM_COUNT] = {42, 43, 44};

	PageTB* TitleBar()
	{
		return PageTB::msSingleton;
	}

	//! The title bar's back button was released in this frame.
	bool BackReleased()
	{
		PageTB* tb = TitleBar();
		return tb && tb->m_nTouchedButton == 0 && tb->m_nTouchPhase == PageTB::TOUCH_RELEASED;
	}

	void SetTitle(int textId)
	{
		if (PageTB* tb = TitleBar())
			tb->SetTitle(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, textId), 0, TITLE_FLAGS);
	}

	void SetHeads(bool on)
	{
		if (PageTB* tb = TitleBar())
			tb->SetHeadEnable(on);
	}

	// Ends the release that closed a sub page. Otherwise the next Update could read the same
	// release on the cards and close the whole page as well.
	void ClearPressed()
	{
		if (PageTB* tb = TitleBar())
		{
			tb->m_nTouchedButton = 0;
			tb->m_nTouchPhase = PageTB::TOUCH_NONE;
		}
	}

	//! The title bar's selected button cleared; the back button, which the cards' driver
	//! held while the cards flew out, free again for the page that takes over.
	void ClearSelected()
	{
		if (PageTB* tb = TitleBar())
		{
			tb->m_nReleasedButton = -1;
			tb->m_nBlockedButton = -1;
		}
	}

	void ShowCoach(bool on)
	{
		if (CoachManager::msSingleton)
			CoachManager::msSingleton->m_bRender = on;
	}
}

PageIButton::PageIButton() : m_subState(SUB_CARDS), m_about(nullptr), m_help(nullptr), m_errorSprite(nullptr), m_spinner(nullptr)
{
	SetName("PageIButton");
}

PageIButton::~PageIButton()
{
	ReleaseItemStr();
	delete m_about;
	delete m_help;
	delete m_errorSprite;
	delete m_spinner;
}

// Also the way back from a sub page, so it frees the earlier layout and strings before it builds
// the cards.
int PageIButton::CreateMenuItemSceneNode(int)
{
	// PageHelp sets base position 1 for its own layout, so the cards have to set theirs again.
	UILayout::setBasePos(0);
	m_layout.release();
	m_layout.initSceneMgr();
	ReleaseItemStr();
	m_subState = SUB_CARDS;
	for (int i = 0; i < ITEM_COUNT; ++i)
	{
		UIUnitCore& r = m_layout.m_unitCores[i];
		r.link = k_Link[i];
		r.flags = 0;
		m_itemBgTex[i] = PageRes[PAGERES_CATEGORY_BG];
		m_itemIconTex[i] = PageRes[k_Icon[i]];
		m_itemTextId[i] = k_Label[i];
	}
	m_titleId = TITLE;
	m_layout.m_core.count = ITEM_COUNT;
	m_layout.m_core.itemWidth = ITEM_WIDTH;
	m_layout.m_core.itemHeight = ITEM_HEIGHT;
	BuildMenuNode(false, true);
	Init();
	SetHeads(false);
	return 0;
}

int PageIButton::Update()
{
	// When a sub page opens, control goes on to the switch below, so the new state gets its first
	// update in the same frame. While the cards stay, this branch returns by itself.
	if (m_subState == SUB_CARDS)
	{
		UIPagePath* path = UILayout::getPath();
		if (path->isGo(SUB_ABOUT, -1))
		{
			m_subState = SUB_ABOUT;
			delete m_about;
			m_about = new PageAbout;
			SetTitle(TITLE_ABOUT);
			ClearSelected();
			SetHeads(false);
		}
		else if (path->isGo(SUB_HELP, -1))
		{
			m_layout.reset();
			m_subState = SUB_HELP;
			delete m_help;
			m_help = new PageHelp;
			m_help->CreateMenuItemSceneNode(0);
			SetTitle(TITLE_HELP);
			ShowCoach(false);
			SetHeads(false);
		}
		else if (path->isGo(SUB_LINK, -1))
		{
			ClearSelected();
			SetHeads(false);
			m_subState = SUB_LINK;
			// After a success the link is not asked for again.
			if (!s_bTwitterOK)
				startTwitter();
		}
		else
		{
			UpdateController();
			if (!BackReleased())
				return -1;
			// On leaving, the title bar gets the main menu's state, title and heads back before
			// the 0 tells the owner to close the page.
			if (PageTB* tb = TitleBar())
				tb->setState(MAIN_MENU_MASK);
			SetTitle(TITLE_MAIN_MENU);
			SetHeads(true);
			return 0;
		}
	}

	switch (m_subState)
	{
	case SUB_HELP:
		m_help->Update();
		if (BackReleased())
		{
			m_subState = SUB_CARDS;
			ShowCoach(true);
			UILayout::setBasePos(0);
			CreateMenuItemSceneNode(0);
			ClearPressed();
			SetHeads(true);
		}
		return -1;
	case SUB_LINK:
	case SUB_ABOUT:
		// The link's panel and the about page leave their frame on the path themselves.
		if (m_subState == SUB_LINK)
		{
			// The link has no page object, so its wait and the title bar, whose fields
			// BackReleased reads, are driven from here.
			TwitterWaited(gRealTimeInterval);
			if (PageTB* tb = TitleBar())
				tb->Update();
		}
		else
			m_about->Update();
		if (BackReleased())
		{
			if (m_subState == SUB_LINK)
				ShowCoach(true);
			m_subState = SUB_CARDS;
			CreateMenuItemSceneNode(0);
			ClearPressed();
			m_layout.reset();
			// Takes the sub page's frame off the path; if it stayed, isGo could match again and
			// reopen the page.
			UILayout::getPath()->pop(1, false);
			SetHeads(true);
		}
		return -1;
	default:
		UpdateController();
		return -1;
	}
}

void PageIButton::PaintIndicator()
{
	// Once the link was asked for, the indicator keeps turning, whatever the answer.
	if (!IsTwitterIndicatorShown())
		return;
	// Loaded at first use; a failed load leaves the pointer null and is tried again at the next
	// paint.
	if (!m_spinner)
	{
		m_spinner = NewMenuSprite("data/2d/circular_small.bsprite", "data/2d/circular_small.png", 1.5f);
		if (!m_spinner)
			return;
		m_spinner->SetAnimation(0, -1);
	}
	m_spinner->SetPosition(400, 220, 0);
	// The animation advances here by the real time passed, so it moves only while it is painted.
	m_spinner->Update((float)gRealTimeInterval);
	GFX_Start2DRender();
	m_spinner->Draw();
	GFX_End2DRender();
}

void PageIButton::Paint()
{
	switch (m_subState)
	{
	case SUB_CARDS:
		m_layout.render();
		break;
	case SUB_HELP:
		if (m_help)
			m_help->Paint();
		break;
	case SUB_ABOUT:
		if (m_about)
			m_about->Paint();
		break;
	case SUB_LINK:
		PaintIndicator();
		// This leaves only the switch, so the title bar below is still painted.
		if (s_bTwitterOK)
			break;
		if (!m_errorSprite)
			m_errorSprite = NewMenuSprite("data/menu/profiles.bsprite", "data/menu/profiles.png", 1.5f);
		GFX_Start2DRender();
		if (m_errorSprite)
		{
			m_errorSprite->SetScale(1.4f, 2.0f);
			m_errorSprite->PaintFrame(19, 200.0f, 130.0f, 0);
		}
		if (FontManager::msSingleton)
		{
			const bool japanese = LangMgr::IsJapanese();
			Font* font = japanese ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.8f, 0xFFFFFFFF)
					: FontManager::msSingleton->GetFont(FontManager::FONT_ARIALNARROW_24, 0, 1.5f, 0xFFFFFFFF);
			const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, TEXT_LINK_FAILED);
			if (font && text)
			{
				font->SetVerGap(0);
				font->DrawText(text, 400, 170, Font::FONT_ALIGN_HCENTER, japanese ? 13 : 22, 2);
			}
		}
		GFX_End2DRender();
		break;
	default:
		break;
	}
	if (PageTB* tb = TitleBar())
		tb->Paint(0);
}
