// Headless set-up for the game modes: the minigame fixture plus a private Documents
// folder with the current player's record file, the game lists, the player, coach and
// unlock managers and the title bar. Frame() runs one game frame with a title-bar
// button, on a stopped engine timer that advances 33 ms a frame.
#ifndef CORTEX_TESTS_GAME_MODEFIXTURE_H
#define CORTEX_TESTS_GAME_MODEFIXTURE_H

#include "MiniGameFixture.h"
#include "NMPlayerMgr.h"
#include "PlayerFiles.h"

#include "3D/CoachManager.h"
#include "CoachFiles.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIPagePath.h"
#include "GameMode/ModeCommon.h"
#include "GameMode/NMMode.h"
#include "GameMenu/PageTips.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/MiniGameTutorial.h"
#include "MiniGameListBase.h"
#include "Platform/Documents.h"
#include "UnlockSystem.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

//! The brain test's level change of a category, as a table of score ranges.
inline int TableChange(int s)
{
	static const struct { int upTo, d; } rows[] = {{0, -3}, {66, -2}, {133, -1}, {333, 0}, {466, 1},
		{599, 2}, {733, 3}, {866, 4}, {999, 5}};
	for (const auto& r : rows)
		if (s <= r.upTo)
			return r.d;
	return 6;
}

class ModeFixture : public MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		std::string error;
		ASSERT_TRUE(InitDocumentPath(mDir.string(), error)) << error;
		mLists = std::make_unique<MiniGameListBase>();
		mLists->SetGameList("Brain");
		mPlayers = std::make_unique<NMPlayerMgr>();
		ASSERT_TRUE(MountCoachFiles(mDevice));
		mCoaches = std::make_unique<CoachManager>();
		mCoaches->Init();
		mUnlock = std::make_unique<UnlockSystem>();
		mTitleBar = std::make_unique<PageTB>();
		mDevice->getTimer()->stop();
		mDevice->getTimer()->setTime(100000);
		mClock->Tick();
		mPlayers->m_nCurPlayerIdx = 0;
		// As the game-mode state does: the modes' pages use the modes' path.
		if (!NMMode::msPagePath)
		{
			NMMode::msPagePath = new UIPagePath();
			NMMode::msPagePath->setReset(true);
		}
		NMMode::msPagePath->reset();
		UILayout::mpUIPagePath = NMMode::msPagePath;
	}

	void TearDown() override
	{
		UILayout::mpUIPagePath = nullptr;
		mTitleBar.reset();
		mUnlock.reset();
		mCoaches.reset();
		mPlayers.reset();
		mLists.reset();
		delete[] g_szDocumentPath;
		g_szDocumentPath = nullptr;
		MiniGameFixture::TearDown();
	}

	PlayerRecord& Record() { return mPlayers->GetCurPlayer()->GetPlayerRecord(); }
	std::filesystem::path SaveFile(int slot = 0) const { return mDir / NMPlayerMgr::SaveFileName[slot]; }

	//! Advances the engine timer and the game clock by ms.
	void Advance(unsigned ms)
	{
		mDevice->getTimer()->setTime(mDevice->getTimer()->getTime() + ms);
		mClock->Tick();
	}

	//! One frame: the title bar reports btn released, the mode updates, 33 ms pass.
	template <class Mode>
	void Frame(Mode* mode, int btn = -1)
	{
		mInput->Update();
		mTitleBar->m_nReleasedButton = btn;
		if (btn >= 0)
		{
			mTitleBar->m_nTouchedButton = btn;
			mTitleBar->m_nTouchPhase = PageTB::TOUCH_RELEASED;
		}
		mode->Update();
		mTitleBar->m_nReleasedButton = -1;
		if (btn >= 0)
		{
			mTitleBar->m_nTouchedButton = -1;
			mTitleBar->m_nTouchPhase = PageTB::TOUCH_NONE;
		}
		Advance(33);
	}

	//! The player goes through what the coach says (the fixture loads no coach texts,
	//! and the bubble of an empty text never reports a tap).
	void SkipCoachSpeech()
	{
		if (mCoaches && mCoaches->m_pPageTips)
			mCoaches->m_pPageTips->resetText();
	}

	//! The player goes through what the coach says in state s with the confirm button
	//! (at most limit frames); the fade that opens the game-mode state unlocks the touch.
	template <class Mode>
	void ConfirmCoachWords(Mode* mode, int s, int limit = 20)
	{
		for (int i = 0; i < limit && mode->m_nState == s; ++i)
		{
			Touch().Locked(false);
			TouchAt(10, 10);
			SkipCoachSpeech();
			Frame(mode, 1);
		}
	}

	//! Frames until the mode's state is s (at most limit frames); false when it never is.
	template <class Mode>
	bool RunUntilState(Mode* mode, int s, int limit = 5000, int btn = -1)
	{
		for (int i = 0; i < limit && mode->m_nState != s; ++i)
			Frame(mode, btn);
		return mode->m_nState == s;
	}

	//! Replaces the driver's loaded minigame by a fake one the test answers with.
	FakeMiniGame* InstallFake(MiniGamePlaying* playing, const std::string& name)
	{
		const int level = playing->m_pMiniGame ? playing->m_pMiniGame->m_nCurLevel : 0;
		mFactory->DestroyMiniGame(playing->m_pMiniGame);
		mFake = std::make_unique<FakeMiniGame>(name);
		mFake->Initialize();
		mFake->m_nCurLevel = level;
		for (int i = 0; i < 12; ++i)
			mFake->m_cfg[i] = 20;
		mFake->m_cfg[12] = 100;
		mFake->m_cfg[13] = 100;
		mFake->answer = 0;
		playing->m_pMiniGame = mFake.get();
		return mFake.get();
	}

	//! The record file holds the record in memory and differs from `before` only in the
	//! brain-test record, the mode play counts and the fields the unlock system owns.
	void ExpectOnlyBrainTestFieldsChanged(const std::vector<unsigned char>& before)
	{
		const std::vector<unsigned char> after = playertest::ReadBytes(SaveFile());
		ASSERT_EQ(sizeof(PlayerRecord), after.size());
		ASSERT_EQ(after.size(), before.size());
		EXPECT_EQ(0, std::memcmp(after.data(), &Record(), sizeof(PlayerRecord)));
		struct Range { size_t from, size; } allowed[] = {
			{offsetof(PlayerRecord, brainTestRecord), sizeof(BrainTestRecord)},
			{offsetof(PlayerRecord, gameModePlayedCnt), sizeof(PlayerRecord::gameModePlayedCnt)},
			{offsetof(PlayerRecord, miniGameUnlock), sizeof(PlayerRecord::miniGameUnlock)},
			{offsetof(PlayerRecord, unlockPool), sizeof(PlayerRecord::unlockPool) + sizeof(PlayerRecord::unlockDate)
					+ sizeof(PlayerRecord::nUnlockCnt)},
			{offsetof(PlayerRecord, gameModeUnlock), sizeof(PlayerRecord::gameModeUnlock)},
			{offsetof(PlayerRecord, coachUnlock), sizeof(PlayerRecord::coachUnlock)},
			{offsetof(PlayerRecord, rankUnlock), sizeof(PlayerRecord::rankUnlock)}};
		for (size_t i = 0; i < after.size(); ++i)
		{
			bool inside = false;
			for (const Range& r : allowed)
				inside = inside || (i >= r.from && i < r.from + r.size);
			if (!inside)
				ASSERT_EQ(before[i], after[i]) << "byte " << i;
		}
	}

	//! The pause menu's card `item` comes to the front and flies out, as after a tap on it;
	//! the mode's frames run until the menu reports it (at most limit frames).
	template <class Mode>
	void ChoosePauseItem(Mode* mode, int item, int limit = 120)
	{
		MenuPause* menu = mode->m_pages.m_pMenuPause;
		ASSERT_NE(nullptr, menu);
		ASSERT_NE(nullptr, menu->m_layout.m_pDriver) << "the pause menu was not built";
		*UILayout::getPath()->active() = item;
		menu->m_layout.m_core.target = UIT_NONE;
		menu->m_layout.m_core.state = UIDS_ITEM_OUT;
		for (int i = 0; i < limit && menu->m_layout.m_core.target == UIT_NONE; ++i)
			Frame(mode);
		ASSERT_EQ(UIT_CHOSEN, menu->m_layout.m_core.target);
	}

	//! A release of the touch at (x, y) in the next snapshot.
	void TouchAt(int x, int y)
	{
		Touch().m_cursorX = x;
		Touch().m_cursorY = y;
		Touch().PressButton(0);
		Touch().ReleaseButton(0);
	}

	std::unique_ptr<MiniGameListBase> mLists;
	std::unique_ptr<NMPlayerMgr> mPlayers;
	std::unique_ptr<CoachManager> mCoaches;
	std::unique_ptr<UnlockSystem> mUnlock;
	std::unique_ptr<PageTB> mTitleBar;
	std::unique_ptr<FakeMiniGame> mFake;
};

#endif
