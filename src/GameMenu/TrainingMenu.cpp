/*
 * Fills a GameMenu's item arrays and unit records from the minigame lists and the current player's
 * record, then builds the item nodes and starts their entry. StartBuild empties the layout, a page
 * setter supplies count, pictures and labels, and Build makes the nodes from the menu. FollowPath
 * and TakeChoice react to the target the item driver leaves behind. All page state lives in the
 * menu passed in.
 */
#include "GameMenu/TrainingMenu.h"

#include "Common/Assert.h"
#include "GameMenu/GameMenu.h"
#include "GameMenu/PageRes.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUDef.h"
#include "GameMenu/UIUnit.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGameListBase.h"
#include "NMPlayerMgr.h"
#include "SfxEngine/SoundPlayer.h"

#include <cstdio>
#include <cstring>

namespace TrainingMenu
{
	namespace
	{
		const PlayerRecord& Record()
		{
			return NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord();
		}

		//! The minigame's icon path, its name lower-cased, in the menu's scratch buffer.
		const char* IconPath(GameMenu& menu, int i, const std::string& name, const char* format)
		{
			NM_ASSERT(name.size()<128);
			// The zero fill supplies the terminator that the memcpy leaves out, and the loop below
			// stops at it. Only ASCII capitals change, so "AbC1" becomes "abc1".
			char lower[GameMenu::PATH_BUFFER_SIZE] = {};
			std::memcpy(lower, name.c_str(), name.size());
			for (char* c = lower; *c; ++c)
				if (*c >= 'A' && *c <= 'Z')
					*c = char(*c - 'A' + 'a');
			// The result points into slot i, so a later call for the same slot overwrites it.
			std::snprintf(menu.m_pathBuf[i], GameMenu::PATH_BUFFER_SIZE, format, lower);
			return menu.m_pathBuf[i];
		}
	}

	void SetMiniGamePage(GameMenu& menu, int category, int flagged, int link, const char* iconFormat)
	{
		MiniGameListBase& lists = MiniGameListBase::GetSingleton();
		const PlayerRecord& record = Record();
		UILayout& layout = menu.m_layout;
		// The flags must be set before the second loop, which picks each item's look from them.
		// Items from index flagged on keep the flags they already had.
		for (int i = 0; i < flagged && i < UILayout::NAVIGATOR_UNIT; ++i)
		{
			const std::string name = lists.GetMiniGame(category, (unsigned)i);
			UIUnitCore& r = layout.m_unitCores[i];
			r.link = link;
			r.flags = 0;
			// Locked wins over new, so a locked game that was never played carries UNIT_LOCKED
			// alone and passes the equality test below.
			if (!record.GetMiniGameUnlock(name))
				r.flags = UNIT_LOCKED;
			else if (record.GetMiniPlayedCntInTraining(name) == 0)
				r.flags = UNIT_NEW;
		}
		const int count = lists.GetNumMiniGames(category);
		layout.m_core.count = count;
		const int style = GetMenuColorStyle();
		// An open item writes path buffer i, hence the bound; the layout's count is not cut by it.
		for (int i = 0; i < count && i < GameMenu::PATH_BUFFERS; ++i)
		{
			if (layout.m_unitCores[i].flags == UNIT_LOCKED)
			{
				menu.m_itemBgTex[i] = PageRes[PAGERES_ITEM_BG_GREY];
				menu.m_itemIconTex[i] = PageRes[PAGERES_LOCK];
				menu.m_itemTextId[i] = TEXT_LOCKED;
				continue;
			}
			const std::string name = lists.GetMiniGame(category, (unsigned)i);
			menu.m_itemBgTex[i] = PageRes[PAGERES_ITEM_BG + style];
			menu.m_itemIconTex[i] = IconPath(menu, i, name, iconFormat);
			// A name the registry does not hold has no title to show.
			menu.m_itemTextId[i] = MiniGameDatabase::msSingleton ? MiniGameDatabase::msSingleton->GetMiniGameTxtId(name) : -1;
		}
	}

	void StartBuild(GameMenu& menu)
	{
		menu.m_layout.release();
		menu.m_layout.initSceneMgr();
		menu.ReleaseItemStr();
	}

	void EnterMiniGamePage(GameMenu& menu, int link)
	{
		for (int i = 0; i < 10; ++i)
			menu.m_layout.m_unitCores[i].link = link;
		menu.m_layout.m_unitCores[0].flags = 0;
	}

	void EnterLevelPage(GameMenu& menu)
	{
		if (menu.m_layout.IsStateJump(UIT_OPENED))
			PlayVoice(VOICE_LEVELS);
		for (int i = 0; i < 6; ++i)
		{
			// A link of -1 makes FinishItemOut report UIT_CHOSEN instead of pushing a page.
			menu.m_layout.m_unitCores[i].link = -1;
			menu.m_layout.m_unitCores[i].flags = 0;
		}
	}

	void SetLevelPage(GameMenu& menu)
	{
		menu.m_layout.m_core.count = 3;
		const int style = GetMenuColorStyle();
		for (int i = 0; i < 3; ++i)
		{
			menu.m_itemBgTex[i] = PageRes[PAGERES_ITEM_BG + style];
			menu.m_itemIconTex[i] = PageRes[PAGERES_LEVEL_ICON + i];
			menu.m_itemTextId[i] = 41 + i;
		}
	}

	void PlayVoice(int femaleId)
	{
		MiniGameServices::Play(femaleId + (MiniGameServices::IsMaleCoach() ? 1 : 0), 1);
	}

	void FollowPath(GameMenu& menu, const int& page, int* const* cursors, int pages)
	{
		if (menu.m_layout.IsStateJump(UIT_OPENED) || menu.m_layout.IsStateJump(UIT_BACK))
			menu.CreateMenuItemSceneNode(0);
		// page is a reference, so this tests its value after the build above.
		if (page < 0 || page >= pages)
			NM_ASSERT(0);
		*cursors[page] = *UILayout::getPath()->active();
	}

	void Build(GameMenu& menu, bool levelPage, const std::string& minigame)
	{
		// The drivers' ResetState derives the pitch from this width, 143 * 0.5454 = 77.99, so the
		// size has to be set first.
		menu.m_layout.m_core.itemWidth = ITEM_WIDTH;
		menu.m_layout.m_core.itemHeight = ITEM_HEIGHT;
		menu.BuildMenuNode(false, true);
		menu.m_layout.ResetState();
		if (levelPage)
		{
			const PlayerRecord& record = Record();
			for (int level = 0; level < 3; ++level)
				if (UIUIcon* unit = static_cast<UIUIcon*>(menu.m_layout.m_pUnits[level]))
				{
					// Records below 600 are shown as 600: 450 gives 600, 820 stays 820.
					const int best = record.GetMiniGameHighestRecord(minigame, level);
					unit->m_badge = best > 599 ? best : 600;
				}
		}
		menu.m_layout.reset();
	}

	bool TakeChoice(GameMenu& menu, int track)
	{
		if (!menu.m_layout.IsStateJump(UIT_CHOSEN))
			return false;
		// Looping sounds stop before the track is queued. Without a sound player the labels are
		// still released and the choice still reported.
		MiniGameServices::StopLoopingSound();
		if (SoundPlayer* sp = MiniGameServices::GetSoundPlayer())
			sp->PlayIn(500, track, 1, 1.0f, 0);
		menu.ReleaseItemStr();
		return true;
	}
}
