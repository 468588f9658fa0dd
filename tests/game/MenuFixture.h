// The menus on the real OpenGL ES driver, turned a quarter as on the phone: a data folder
// of plain-coloured cards and the title bar's sprites made with our writers, the input
// devices, the game clock (stopped; 33 ms a frame), the title bar, the player manager
// with a private Documents folder, the minigame registry and lists, the coach, a sound
// player that records what it is asked, and a page path of the test's own. Frame() runs
// one frame as the game does: input, title bar, the menu's update, its drawing.
#ifndef CORTEX_TESTS_GAME_MENUFIXTURE_H
#define CORTEX_TESTS_GAME_MENUFIXTURE_H

#include "Draw2DFixture.h"
#include "MiniGameFixture.h"
#include "PageSheets.h"

#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "Common/DataFolderArchive.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "Common/TouchPad.h"
#include "GameMenu/GameMenu.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIDriver.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUnit.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGameListBase.h"
#include "NMPlayerMgr.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"
#include "Utility/UniqueTimer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

//! Keeps the volumes it is given as well.
class VolumeSoundPlayer : public RecordingSoundPlayer
{
public:
	void SetMusicVolume(int v) override { music = v; }
	void SetSoundEffectVolume(int v) override { effects = v; }
	int music = -1000;
	int effects = -1000;
};

//! A menu of count plain cards with the given links, built at base position 1.
class TestMenu : public GameMenu
{
public:
	explicit TestMenu(int count, int symmetric = 1, int link = -1) : m_count(count), m_symmetric(symmetric), m_link(link) {}
	~TestMenu() override { ReleaseItemStr(); }
	int Update() override { return UpdateController(); }
	void Paint() override {}
	int CreateMenuItemSceneNode(int) override
	{
		m_layout.release();
		m_layout.initSceneMgr();
		UILayout::setBasePos(1);
		m_layout.m_core.count = m_count;
		m_layout.m_core.symmetric = m_symmetric;
		for (int i = 0; i < m_count; ++i)
		{
			m_itemBgTex[i] = "data/menu/bgblue.png";
			m_layout.m_unitCores[i].link = m_link;
		}
		m_layout.m_core.itemWidth = 143;
		m_layout.m_core.itemHeight = 126;
		BuildMenuNode(false, true);
		m_layout.ResetState();
		return 0;
	}

	int m_count, m_symmetric, m_link;
};

class MenuFixture : public GLESDrawFixture
{
protected:
	//! The cards' colours.
	static constexpr irr::u32 kBlue = 0xFF2040C0, kGrey = 0xFF808080, kRed = 0xFFC02020;

	void SetUp() override
	{
		GLESDrawFixture::SetUp();
		if (HasFatalFailure())
			return;
		const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
		mDir = std::filesystem::path(CORTEX_TEST_TMP) / (std::string("menu_") + info->test_suite_name() + "_" + info->name());
		std::filesystem::remove_all(mDir);
		WriteData();
		irr::io::IFileSystem* fs = device->getFileSystem();
		fs->addFileArchive(new DataFolderArchive(fs, (mDir / "data").string().c_str()));

		device->getTimer()->stop();
		device->getTimer()->setTime(100000);
		mClock = std::make_unique<UniqueTimer>();
		UniqueTimer::SetGameClock(mClock.get());
		// The first frame takes no time; every later one 33 ms.
		mClock->Tick();
		mClock->Tick();
		gRealTimeInterval = 33;
		mInput = std::make_unique<InputManager>();
		mInput->CreateInputDevice(0, "KEYBOARD_0");
		mInput->CreateInputDevice(1, "MOUSE_0");
		TouchPad::Init();
		MiniGameServices::SetSoundPlayer(&mSound);

		std::string error;
		ASSERT_TRUE(InitDocumentPath((mDir / "docs").string(), error)) << error;
		mDatabase = std::make_unique<MiniGameDatabase>();
		mDatabase->Initialize();
		mLists = std::make_unique<MiniGameListBase>();
		mLists->SetGameList("Brain");
		mPlayers = std::make_unique<NMPlayerMgr>();
		mPlayers->m_nCurPlayerIdx = 0;
		mCoaches = std::make_unique<CoachManager>();
		mAvatars = std::make_unique<AvatarManager>();
		mTitleBar = std::make_unique<PageTB>();
		mTitleBar->CreateMenuItemSceneNode(0);

		mPath.setReset(true);
		mPath.reset();
		UILayout::mpUIPagePath = &mPath;
	}

	void TearDown() override
	{
		UILayout::mpUIPagePath = nullptr;
		mMenu.reset();
		mTitleBar.reset();
		mAvatars.reset();
		mCoaches.reset();
		mPlayers.reset();
		mLists.reset();
		mDatabase.reset();
		delete[] g_szDocumentPath;
		g_szDocumentPath = nullptr;
		MiniGameServices::SetSoundPlayer(nullptr);
		mInput.reset();
		UniqueTimer::SetGameClock(nullptr);
		mClock.reset();
		GLESDrawFixture::TearDown();
	}

	// ------------------------------------------------------------------ data

	void WritePng(const std::string& name, const SpriteImage& img)
	{
		std::filesystem::create_directories((mDir / "data" / name).parent_path());
		std::string error;
		ASSERT_TRUE(img.WritePng((mDir / "data" / name).string(), error)) << error;
	}

	typedef pagesheets::Box Box;

	//! A sprite of plain boxes, frame i the box i.
	void WriteSheet(const std::string& name, const std::vector<Box>& boxes)
	{
		std::string error;
		ASSERT_TRUE(pagesheets::Write(mDir / "data", name, boxes, {}, error)) << error;
	}

	virtual void WriteData()
	{
		SpriteImage card(143, 126);
		card.FillRect(0, 0, 143, 126, kBlue);
		for (const char* name : {"bgblue", "bggreen", "bgpurple", "bgred", "bgyellow", "bgautumn", "og_bgblue",
				 "og_bgred", "og_bgyellow", "og_bggreen", "og_bgpurple"})
			WritePng(std::string("menu/") + name + ".png", card);
		card.FillRect(0, 0, 143, 126, kGrey);
		WritePng("menu/og_bggrey.png", card);
		// icon_misc: new, off, bubble, grey knob and bar, then knob and bar of each style.
		std::vector<Box> misc = {{20, 10, kRed, false}, {10, 10, kRed, false}, {40, 12, kRed, false},
			{10, 16, kGrey, false}, {143, 8, kGrey, false}};
		for (int s = 0; s < 6; ++s)
		{
			misc.push_back({10, 16, kRed, false});
			misc.push_back({143, 8, kBlue, false});
		}
		WriteSheet("menu/icon_misc", misc);
		WriteSheet("menu/confirm", {{80, 36, 0xFF20C020, false}, {80, 36, kRed, false}});
		WriteSheet("menu/g_i", {{40, 30, kBlue, false}, {40, 30, kBlue, false}, {60, 30, kBlue, false}, {60, 30, kBlue, false}});
		std::vector<Box> bar(17, Box{8, 8, kGrey, false});
		bar[0] = {8, 64, kGrey, false};
		bar[13] = {480, 40, kGrey, true};
		bar[16] = {480, 40, kGrey, true};
		WriteSheet("menu/menu_interface", bar);
		WriteSheet("menu/interface", {{76, 26, kGrey, false}, {4, 4, kGrey, false}, {26, 26, kGrey, false},
			{4, 4, kGrey, false}, {480, 36, kGrey, false}, {480, 36, kGrey, false}});
		std::filesystem::copy_file(mDir / "data/menu/interface.png", mDir / "data/menu/interface_blue.png");
		std::filesystem::copy_file(mDir / "data/menu/interface.png", mDir / "data/menu/interface_red.png");
		WriteSheet("menu/red_clock", {{30, 30, kRed, false}, {30, 30, kGrey, false}});
	}

	// ------------------------------------------------------------------ frames

	Mouse& Touch() { return *static_cast<Mouse*>(mInput->GetInputDevice("MOUSE_0")); }

	//! One frame: input, title bar, the menu's update and drawing; 33 ms pass.
	int Frame()
	{
		mInput->Update();
		TouchPad::Update();
		mTitleBar->Update();
		const int result = mMenu ? mMenu->Update() : -1;
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		if (mMenu)
		{
			mMenu->DrawUIU();
			mMenu->Paint();
		}
		driver->endScene();
		device->getTimer()->setTime(device->getTimer()->getTime() + 33);
		mClock->Tick();
		return result;
	}

	//! Frames until the menu's driver rests (at most limit); the last result that was not -1.
	int Settle(int limit = 120)
	{
		int result = -1;
		for (int i = 0; i < limit; ++i)
		{
			const int r = Frame();
			if (r != -1)
				result = r;
			if (mMenu->m_layout.m_core.state == UIDS_STABLE && i > 10)
				break;
		}
		return result;
	}

	//! A finger down at the design-space point in one frame and up in the next.
	int Tap(int x, int y)
	{
		Touch().m_cursorX = x;
		Touch().m_cursorY = y;
		Touch().PressButton(0);
		int result = Frame();
		Touch().ReleaseButton(0);
		const int r = Frame();
		return r != -1 ? r : result;
	}

	//! Where the point x units right of item i's centre shows, in the design space.
	irr::core::position2d<int> ItemAt(int i, float x = 0.0f)
	{
		UILayout& layout = mMenu->m_layout;
		irr::scene::ISceneNode* node = layout.m_unitCores[i].node;
		node->updateAbsolutePosition();
		irr::core::vector3df point(x, 0.0f, 0.0f);
		node->getAbsoluteTransformation().transformVect(point);
		irr::core::position2d<irr::s32> p = layout.m_core.smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
				point, layout.m_core.smgr->getActiveCamera());
		return irr::core::position2d<int>(p.X * 720 / 480 + 67, p.Y * 720 / 480);
	}

	//! The title bar's back button released.
	void Back()
	{
		const PageTB::Button& b = mTitleBar->m_buttons[0];
		Tap(b.cx, b.cy);
	}

	int Cursor() { return *mPath.active(); }

	//! As the modes open a page from an item of their pause menu: the path at that item, a
	//! level of the page's own on cursor, the page made, base position 1, the page built,
	//! the title bar's buttons.
	template <class Page>
	Page& OpenFromPause(int pauseItem, int cursor, int mask)
	{
		mPath.reset();
		mPath.push(0, false, pauseItem);
		mPath.push(0, true, 0);
		*mPath.active() = cursor;
		mMenu.reset();
		Page* page = new Page;
		mMenu.reset(page);
		UILayout::setBasePos(1);
		page->CreateMenuItemSceneNode(0);
		mTitleBar->setState(mask);
		return *page;
	}

	std::filesystem::path mDir;
	std::unique_ptr<UniqueTimer> mClock;
	std::unique_ptr<InputManager> mInput;
	VolumeSoundPlayer mSound;
	std::unique_ptr<MiniGameDatabase> mDatabase;
	std::unique_ptr<MiniGameListBase> mLists;
	std::unique_ptr<NMPlayerMgr> mPlayers;
	std::unique_ptr<CoachManager> mCoaches;
	std::unique_ptr<AvatarManager> mAvatars;
	std::unique_ptr<PageTB> mTitleBar;
	UIPagePath mPath;
	std::unique_ptr<GameMenu> mMenu;
};

#endif
