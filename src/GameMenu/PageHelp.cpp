/*
 * Shows one help sheet at a time for the games gathered from three built-in lists. The constructor
 * fills two parallel vectors, picture paths and game names, whose entry 0 is the frame picture and
 * an empty name. CreateMenuItemSceneNode builds only the navigator and a driver; the navigator
 * moves the page path's cursor, and Paint reads that cursor through GetSheet to choose what to
 * draw. Sheet c is therefore entry c + 1 in both vectors.
 */
#include "GameMenu/PageHelp.h"

#include "Common/Font.h"
#include "Common/Graphics.h"
#include "FontManager.h"
#include "GameMenu/UIDriver.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUnit.h"
#include "3D/NMAspriteSceneNode.h"
#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGameListBase.h"
#include "Root.h"

#include <cstdio>

using namespace irr;

const char* const PageHelp::k_HelpPicTipsResFormat = "data/minigames/%s/help.png";
const char* const PageHelp::k_FramePicture = "data/menu/help_bg.png";

namespace
{
	//! The minigames of a built-in list: in category order, or taken in turns (the first of
	//! each category, then the second of each, ...). The current list is kept.
	std::vector<std::string> ListGames(const char* list, bool inTurns)
	{
		std::vector<std::string> games;
		MiniGameListBase& lists = MiniGameListBase::GetSingleton();
		// Copied before SetGameList changes the current list, so that it can be selected again at
		// the end; an empty name means there is nothing to go back to.
		const std::string previous = lists.mGameListName;
		lists.SetGameList(list);
		const int categories = lists.GetNumCategories();
		if (!inTurns)
			for (int i = 0; i < lists.GetNumMiniGames(); ++i)
				games.push_back(lists.GetMiniGame(i));
		else
			for (unsigned n = 0;; ++n)
			{
				// A category that has run out gives an empty name and is skipped; the loop ends
				// after the first round that adds no game. Categories with a1, a2 and with b1 give
				// a1, b1, a2, and the third round stops it.
				bool any = false;
				for (int c = 0; c < categories; ++c)
				{
					const std::string name = lists.GetMiniGame(c, n);
					if (name.empty())
						continue;
					games.push_back(name);
					any = true;
				}
				if (!any)
					break;
			}
		if (!previous.empty())
			lists.SetGameList(previous);
		return games;
	}

	video::ITexture* Texture(const std::string& path)
	{
		return Root::msSingleton && Root::msSingleton->m_pDriver ? Root::msSingleton->m_pDriver->getTexture(path.c_str())
																 : nullptr;
	}
}

PageHelp::PageHelp()
{
	SetName("PageHelp");
	m_pictures.push_back(k_FramePicture);
	m_names.push_back("");
	std::vector<std::string> games = ListGames("Brain", true);
	const std::vector<std::string> stress = ListGames("Stress", false);
	const std::vector<std::string> bonus = ListGames("Bonus", false);
	// At most five stress games are taken: a list of 3 adds 3, a list of 8 adds 5. The bound keeps
	// the end iterator inside a shorter list.
	games.insert(games.end(), stress.begin(), stress.begin() + (stress.size() < 5 ? stress.size() : 5));
	games.insert(games.end(), bonus.begin(), bonus.end());
	for (const std::string& name : games)
	{
		char path[GameMenu::PATH_BUFFER_SIZE];
		std::snprintf(path, sizeof(path), k_HelpPicTipsResFormat, name.c_str());
		// Only the path is put in lower case, and only A to Z; m_names keeps the original
		// spelling, which Paint uses for the database lookup.
		for (char* c = path; *c; ++c)
			if (*c >= 'A' && *c <= 'Z')
				*c = char(*c - 'A' + 'a');
		m_pictures.push_back(path);
		m_names.push_back(name);
	}
}

PageHelp::~PageHelp()
{
	ReleaseItemStr();
}

int PageHelp::CreateMenuItemSceneNode(int)
{
	UILayout::setBasePos(1);
	m_layout.release();
	m_layout.initSceneMgr();
	ReleaseItemStr();
	UILayoutCore& core = m_layout.m_core;
	// One less for the empty entry 0: 39 names make 38 sheets.
	core.count = (int)m_names.size() - 1;
	core.root = core.smgr->addEmptySceneNode(nullptr, -1);
	core.root->setPosition(UILayout::mUnitCoreBasePos);

	UIUNavigator* navigator = new UIUNavigator;
	navigator->m_arrowSprite = m_arrowSprite;
	navigator->m_arrowImage = m_arrowImage;
	navigator->build(m_layout, UILayout::NAVIGATOR_UNIT);
	for (scene::ISceneNode* piece : {(scene::ISceneNode*)navigator->m_centre, (scene::ISceneNode*)navigator->m_left,
			 (scene::ISceneNode*)navigator->m_right})
	{
		core::vector3df p = piece->getPosition();
		p.Y += 10.0f;
		piece->setPosition(p);
	}
	m_layout.attach(new UIDStaticSlider);
	// Clicks and drags on the layout are off, which leaves the navigator's arrows as the way to
	// change the sheet.
	core.clickEnabled = false;
	core.dragEnabled = false;
	return 0;
}

int PageHelp::Update()
{
	UpdateController();
	return -1;
}

int PageHelp::GetSheet()
{
	return *UILayout::getPath()->active();
}

void PageHelp::Paint()
{
	const int c = GetSheet();
	Graphics* g = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	// c + 1 must stay inside m_names: with 39 names, 37 is the last sheet, and 38 would draw the
	// navigator alone.
	if (g && c >= 0 && c + 1 < (int)m_names.size())
	{
		const int W = SCREEN_WIDTH, H = SCREEN_HEIGHT;
		const u32 centred = Graphics::ANCHOR_HCENTER | Graphics::ANCHOR_VCENTER;
		g->Start2DRender();
		// A picture missing from the data is left out.
		if (video::ITexture* frame = Texture(m_pictures[0]))
			g->DrawImagePerspective(frame, W / 2, H / 2 + 55, 0.0f, false, 1.5f, 1.6f, centred, nullptr, 0, 0);
		if (video::ITexture* picture = Texture(m_pictures[c + 1]))
			g->DrawImagePerspective(picture, W / 2, H / 2 + 10, 0.0f, false, 1.5f, 1.5f, centred, nullptr, 0, 0);
		MiniGameRecord record;
		// Without a record the name and the text stay null, and the sheet shows only its pictures.
		const bool known = MiniGameDatabase::GetSingleton().GetMiniGameRecord(m_names[c + 1], record);
		const bool japanese = LangMgr::IsJapanese();
		FontManager& fonts = FontManager::GetSingleton();
		Font* heading = japanese ? fonts.GetFont(FontManager::FONT_JAPANESE, 0, 1.2f, 0xFF000000)
				: fonts.GetFont(FontManager::FONT_NO_BOUND, 2, 1.05f, 0xFFFFFFFF);
		const wchar_t* name = known ? LangMgr::GetString(LangMgr::TEXT_GAMESTRING, record.nameTextId) : nullptr;
		if (heading && name)
			heading->DrawText(name, W / 2, H / 2 - 100, Font::FONT_ALIGN_CENTER, -1, 2);
		Font* body = japanese ? fonts.GetFont(FontManager::FONT_JAPANESE, 0, 1.2f, 0xFF000000)
				: fonts.GetFont(FontManager::FONT_NO_BOUND, 2, 0.95f, 0xFFFFFFFF);
		const wchar_t* text = known ? LangMgr::GetString(LangMgr::TEXT_GAMESTRING, record.secondTextId) : nullptr;
		if (body && text)
			body->DrawText(text, 185, H - 120, Font::FONT_ALIGN_LEFT, japanese ? 23 : 39, 2);
		g->End2DRender();
	}
	// Kept outside the sheet's block, so the navigator is drawn even when no sheet is.
	m_layout.render();
}
