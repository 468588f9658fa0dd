/*
 * Leads from the choice of brain or stress training through categories and minigames to a level,
 * and records which game mode to start. Update rebuilds the page after the path moved, then copies
 * the active cursor into the field of the current frame. The training's name is kept in a static
 * shared by all instances, while the list itself is selected on the MiniGameListBase singleton;
 * the two are set together on the second page, and later pages read both.
 */
#include "GameMenu/MenuTrainningRoom.h"

#include "Common/Assert.h"
#include "GameMenu/PageRes.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/TrainingMenu.h"
#include "GameMenu/UIPagePath.h"
#include "GameModeDatabase.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGameListBase.h"
#include "NMPlayerMgr.h"
#include "SfxEngine/SoundPlayer.h"

const char* ctMiniGameIconResFormat = "data/minigames/%s/icon.png";

const int MenuTrainningRoom::k_CategoryNameID[5] = {69, 70, 71, 72, 73};

namespace
{
	enum { VOICE_CATEGORIES = 76, VOICE_MINIGAMES = 80, VOICE_LEVELS = 78 };
	enum { TITLE_CHOICE = 49, TITLE_BRAIN = 50, TITLE_STRESS = 51 };
	enum { FIRST_TRACK = 139 };

	// Built on first use and kept until the program ends, so the choice outlasts each menu object;
	// it is empty until a training was chosen.
	std::string& Train()
	{
		static std::string trainName;
		return trainName;
	}

	//! The short name of category n of the brain list, whatever list is current.
	std::string BrainCategory(unsigned n)
	{
		MiniGameListBase& lists = MiniGameListBase::GetSingleton();
		// The current list is shared state, so it is remembered and put back: with
		// "TrainingStress" current, the call switches to "Brain", copies the category and switches
		// back. Nothing is restored when no list was set or it was "Brain" already.
		const std::string saved = lists.mGameListName;
		lists.SetGameList("Brain");
		const std::string category = lists.GetCategory(n);
		if (!saved.empty() && saved != "Brain")
			lists.SetGameList(saved);
		return category;
	}

	//! Cards that are not locked stand on the blue tile.
	void BlueUnlessLocked(GameMenu& menu, int count)
	{
		for (int i = 0; i < count && i < GameMenu::MAX_ITEMS; ++i)
			menu.m_itemBgTex[i] = (menu.m_layout.m_unitCores[i].flags & UNIT_LOCKED) ? PageRes[PAGERES_ITEM_BG_GREY]
																				  : PageRes[PAGERES_CATEGORY_BG];
	}
}

const std::string& MenuTrainningRoom::TrainName()
{
	return Train();
}

MenuTrainningRoom::MenuTrainningRoom()
	: m_level(0), m_category(0), m_gameIndex(0), m_levelCursor(0), m_gameMode(-1), m_frame(FRAME_CHOICE)
{
	SetName("train");
	m_layout.m_core.count = MiniGameListBase::GetSingleton().GetNumCategories();
}

MenuTrainningRoom::~MenuTrainningRoom()
{
	ReleaseItemStr();
}

int MenuTrainningRoom::CreateMenuItemSceneNode(int)
{
	std::string& trainName = Train();
	UILayout::setBasePos(0);
	TrainingMenu::StartBuild(*this);
	const PlayerRecord& record = NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord();
	MiniGameListBase& lists = MiniGameListBase::GetSingleton();
	UIPagePath* path = UILayout::getPath();
	UIUnitCore* r = m_layout.m_unitCores;

	if (path->isGo(FRAME_CHOICE, -1))
	{
		// Brain training goes on to the categories, while stress training links straight to the
		// minigames and skips that page.
		r[0].link = FRAME_CATEGORIES;
		r[0].flags = record.IsGamesPlayedInTrainByGameList("Brain", "") ? 0 : UNIT_NEW;
		r[1].link = FRAME_MINIGAMES;
		r[1].flags = 0;
		if (record.GetGameModeUnlock(GameModeDatabase::GAMEMODE_STRESS_TRAINING))
			r[1].flags = record.IsGamesPlayedInTrainByGameList("TrainingStress", "") ? 0 : UNIT_NEW;
		else
			r[1].flags = UNIT_LOCKED;
		m_frame = FRAME_CHOICE;
	}
	if (path->isGo(FRAME_CATEGORIES, -1))
	{
		// The voice is tied to opening the page, so a rebuild after going back stays silent.
		if (m_layout.IsStateJump(UIT_OPENED))
			TrainingMenu::PlayVoice(VOICE_CATEGORIES);
		for (int n = 0; n < 5; ++n)
		{
			r[n].link = FRAME_MINIGAMES;
			// BrainCategory is needed because the "Brain" list is selected further down; a direct
			// lookup here could read the list of an earlier visit.
			r[n].flags = record.IsGamesPlayedInTrainByGameList("Brain", BrainCategory((unsigned)n)) ? 0 : UNIT_NEW;
		}
		m_frame = FRAME_CATEGORIES;
	}
	if (path->isGo(FRAME_MINIGAMES, -1))
	{
		if (m_layout.IsStateJump(UIT_OPENED))
			TrainingMenu::PlayVoice(VOICE_MINIGAMES);
		TrainingMenu::EnterMiniGamePage(*this, FRAME_LEVELS);
		m_frame = FRAME_MINIGAMES;
	}
	if (path->isGo(FRAME_LEVELS, -1))
	{
		TrainingMenu::EnterLevelPage(*this);
		m_frame = FRAME_LEVELS;
	}

	// The second page of the room: the choice made on the first decides the list.
	if (path->isStep(2))
	{
		// Has to run before the switch below, whose pages read trainName and the selected list.
		if (path->isGo(path->activeFrame(), 0))
		{
			m_titleId = TITLE_BRAIN;
			trainName = "Brain";
			lists.SetGameList("Brain");
			m_gameMode = GameModeDatabase::GAMEMODE_BRAIN_TRAINING;
		}
		else if (path->isGo(path->activeFrame(), 1))
		{
			m_titleId = TITLE_STRESS;
			trainName = "TrainingStress";
			// Update copies the choice page's cursor into m_category, so it may hold the card's
			// number; stress minigames are looked up in category 0.
			m_category = 0;
			lists.SetGameList("TrainingStress");
			m_gameMode = GameModeDatabase::GAMEMODE_STRESS_TRAINING;
		}
	}

	switch (m_frame)
	{
	case FRAME_CHOICE:
		m_layout.m_core.count = 2;
		BlueUnlessLocked(*this, 2);
		m_itemIconTex[0] = PageRes[29];
		m_itemIconTex[1] = PageRes[30];
		m_itemTextId[0] = 5;
		m_itemTextId[1] = 6;
		m_titleId = TITLE_CHOICE;
		break;
	case FRAME_CATEGORIES:
		m_layout.m_core.count = lists.GetNumCategories(trainName);
		for (int n = 0; n < m_layout.m_core.count && n < 5; ++n)
		{
			// Each category has its own tile, offset by its number; a locked one gets the grey
			// tile instead.
			m_itemBgTex[n] = (r[n].flags & UNIT_LOCKED) ? PageRes[PAGERES_ITEM_BG_GREY] : PageRes[PAGERES_CATEGORY_BG + n];
			m_itemTextId[n] = 36 + n;
			m_itemIconTex[n] = PageRes[PAGERES_CATEGORY_ICON + n];
		}
		break;
	case FRAME_MINIGAMES:
	{
		const int flagged = trainName == "TrainingStress" ? lists.GetNumMiniGames(std::string("Stress::1st")) : 6;
		TrainingMenu::SetMiniGamePage(*this, m_category, flagged, FRAME_LEVELS, ctMiniGameIconResFormat);
		// Must follow SetMiniGamePage, because it looks at the cards' lock flags and the final
		// count.
		BlueUnlessLocked(*this, m_layout.m_core.count);
		// Brain categories have titles of their own, and the range test guards the five-entry
		// table; a stress page keeps the title set above.
		if (trainName == "Brain" && m_category >= 0 && m_category < 5)
			m_titleId = k_CategoryNameID[m_category];
		break;
	}
	case FRAME_LEVELS:
		TrainingMenu::SetLevelPage(*this);
		BlueUnlessLocked(*this, 3);
		m_titleId = MiniGameDatabase::GetSingleton().GetMiniGameTxtId(lists.GetMiniGame(m_category, (unsigned)m_gameIndex));
		break;
	default:
		NM_ASSERT(0);
	}

	TrainingMenu::Build(*this, m_frame == FRAME_LEVELS, lists.GetMiniGame(m_category, (unsigned)m_gameIndex));
	Init();
	return 0;
}

int MenuTrainningRoom::Update()
{
	// Runs before the cursor is read, so that m_frame already matches the page the path shows.
	if (m_layout.IsStateJump(UIT_OPENED) || m_layout.IsStateJump(UIT_BACK))
		CreateMenuItemSceneNode(0);
	UIPagePath* path = UILayout::getPath();
	const int cursor = *path->active();
	switch (m_frame)
	{
	case FRAME_CHOICE:
	case FRAME_CATEGORIES:
		m_category = cursor;
		break;
	case FRAME_MINIGAMES:
		m_gameIndex = cursor;
		break;
	case FRAME_LEVELS:
		m_levelCursor = cursor;
		break;
	default:
		NM_ASSERT(0);
	}
	// The path is one page ahead of m_frame. Going from 2 to 3 resets the level cursor, while a
	// step to 1 or 2 resets the minigame index, so the new page does not inherit an old position.
	if (m_frame < FRAME_LEVELS && path->isGo(m_frame + 1, -1))
	{
		ReleaseItemStr();
		if (m_frame + 1 == FRAME_LEVELS)
			m_levelCursor = 0;
		else
			m_gameIndex = 0;
		m_frame += 1;
	}
	// The category selects the track: category 3 passes 139 + 3 = 142.
	if (m_frame == FRAME_LEVELS && TrainingMenu::TakeChoice(*this, FIRST_TRACK + m_category))
	{
		m_miniGameName = MiniGameListBase::GetSingleton().GetMiniGame(m_category, (unsigned)m_gameIndex);
		m_level = m_levelCursor;
	}
	return UpdateController();
}

void MenuTrainningRoom::Paint()
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->Paint(0);
}
