// Headless set-up for the minigame framework: a null-driver device with a camera, Root,
// a fresh folder mounted as the file system's root, the minigame registry and factory,
// the input devices, the avatar manager, the game clock and a sound player that records
// what it is asked to play. A FakeMiniGame answers each hook as a test tells it and
// logs the calls.
#ifndef CORTEX_TESTS_MINIGAME_FIXTURE_H
#define CORTEX_TESTS_MINIGAME_FIXTURE_H

#include "3D/AvatarManager.h"
#include "Common/GameHelper.h"
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "Common/Mouse.h"
#include "GameMode/NMMode.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameFactory.h"
#include "MiniGame/MiniGameServices.h"
#include "Root.h"
#include "Platform/Shell.h"
#include "SfxEngine/SoundPlayer.h"
#include "Utility/UniqueTimer.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

//! Keeps every request; a sound "plays" from Play until Stop (of it, or of all).
class RecordingSoundPlayer : public SoundPlayer
{
public:
	int Init() override { return 0; }
	void InternalUpdate() override {}
	bool IsRealPlaying(int id) override { return playing.count(id) != 0; }
	int Play(int id, int loop, float, int) override
	{
		calls.push_back("Play " + std::to_string(id) + " " + std::to_string(loop));
		if (id >= 0)
			playing.insert(id);
		return 0;
	}
	void Stop(int id) override
	{
		calls.push_back("Stop " + std::to_string(id));
		playing.erase(id);
	}
	void StopAll() override
	{
		calls.push_back("StopAll");
		playing.clear();
	}
	void StopLoopingSound() override
	{
		calls.push_back("StopLooping");
		for (auto it = playing.begin(); it != playing.end();)
			it = (*it < 8 || *it > 127) ? playing.erase(it) : std::next(it);
	}
	void PauseAll() override {}
	void UnpauseAll() override {}
	void SetEnabled(bool) override {}
	bool IsEnabled() override { return true; }
	void SetMusicVolume(int) override {}
	void SetSoundEffectVolume(int) override {}
	int GetMusicVolume() override { return 100; }
	int GetSoundEffectVolume() override { return 100; }
	void LoadSFX(int id) override { calls.push_back("Load " + std::to_string(id)); }

	int Count(const std::string& call) const { return (int)std::count(calls.begin(), calls.end(), call); }

	std::vector<std::string> calls;
	std::set<int> playing;
};

//! A minigame whose hooks return what the test sets and log their calls.
class FakeMiniGame : public MiniGame
{
public:
	explicit FakeMiniGame(std::string name = "Balance") : MiniGame(name) {}

	void RenderOnCreatePuzzle() override { log.push_back("R2"); }
	int UpdateOnCreatePuzzle() override { log.push_back("U2"); return create; }
	void RenderOnShowPuzzle() override { log.push_back("R3"); }
	int UpdateOnShowPuzzle() override { log.push_back("U3"); return show; }
	void RenderOnAnswer() override { log.push_back("R4"); }
	int UpdateOnAnswer() override
	{
		log.push_back("U4");
		if (answer == 1 && answerRight >= 0)
			SetAnswerResult(answerRight == 1, CalcAnswerSpeed());
		return answer;
	}
	void RenderOnTutoAnswer() override { log.push_back("R5"); }
	int UpdateOnTutoAnswer() override { log.push_back("U5"); return tuto; }
	void RenderOnCheckAnswer() override { log.push_back("R6"); }
	int UpdateOnCheckAnswer() override { log.push_back("U6"); return check; }
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	void OnMessage() override {}
	void GeneratePuzzle() override { log.push_back("Generate"); }

	int create = 1, show = 1, answer = 1, tuto = 1, check = 1;
	//! 1 right, 0 wrong, -1 records nothing.
	int answerRight = 1;
	std::vector<std::string> log;
};

class MiniGameFixture : public testing::Test
{
protected:
	void SetUp() override
	{
		const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
		mDir = std::filesystem::path(CORTEX_TEST_TMP) / (std::string("mg_") + info->test_suite_name() + "_" + info->name());
		std::filesystem::remove_all(mDir);
		std::filesystem::create_directories(mDir);

		mDevice = CreateEngineDevice();
		ASSERT_NE(nullptr, mDevice);
		mDevice->getSceneManager()->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, -100),
				irr::core::vector3df(0, 0, 0));
		mRoot = new Root(mDevice);
		mClock = new UniqueTimer;
		UniqueTimer::SetGameClock(mClock);

		mDatabase = new MiniGameDatabase;
		mDatabase->Initialize();
		mFactory = new MiniGameFactory;
		mInput = new InputManager;
		mInput->CreateInputDevice(0, "KEYBOARD_0");
		mInput->CreateInputDevice(1, "MOUSE_0");
		mAvatars = new AvatarManager;
		MiniGameServices::SetSoundPlayer(&mSound);

		NMMode::s_lockLvl = -1;
		NMMode::s_resultCheatCode = 0;
		NMMode::s_InARowLelvel = 0;
		GameHelper::ResetTimer();
		gRealTimeInterval = 33;
	}

	void TearDown() override
	{
		MiniGameServices::SetSoundPlayer(nullptr);
		delete mAvatars;
		delete mInput;
		delete mFactory;
		delete mDatabase;
		UniqueTimer::SetGameClock(nullptr);
		delete mClock;
		delete mRoot;
		if (mDevice)
			mDevice->drop();
	}

	//! The engine device of the test; the null driver unless a fixture needs another.
	virtual irr::IrrlichtDevice* CreateEngineDevice()
	{
		irr::SIrrlichtCreationParameters p;
		p.DriverType = irr::video::EDT_NULL;
		return irr::createDeviceEx(p);
	}

	//! Every file must be written before Mount: the mount lists the folder once.
	void WriteFile(const std::string& name, const std::vector<unsigned char>& bytes)
	{
		const std::filesystem::path path = mDir / name;
		std::filesystem::create_directories(path.parent_path());
		std::FILE* f = std::fopen(path.string().c_str(), "wb");
		ASSERT_NE(nullptr, f);
		if (!bytes.empty())
			std::fwrite(bytes.data(), 1, bytes.size(), f);
		std::fclose(f);
	}

	void WriteText(const std::string& name, const std::string& text)
	{
		WriteFile(name, std::vector<unsigned char>(text.begin(), text.end()));
	}

	void Mount()
	{
		ASSERT_TRUE(mDevice->getFileSystem()->addFileArchive(mDir.c_str(), true, false, irr::io::EFAT_FOLDER));
	}

	Keyboard& Keys() { return *static_cast<Keyboard*>(mInput->GetInputDevice("KEYBOARD_0")); }
	Mouse& Touch() { return *static_cast<Mouse*>(mInput->GetInputDevice("MOUSE_0")); }

	//! A touch released at (x, y), seen in the next snapshot.
	void TapAt(int x, int y)
	{
		Touch().m_cursorX = x;
		Touch().m_cursorY = y;
		Touch().PressButton(0);
		Touch().ReleaseButton(0);
		mInput->Update();
	}

	//! Makes the next puzzle of mg at that level, as the driver does.
	static void NewPuzzle(MiniGame& mg, int level)
	{
		mg.SetCurrentLevel(level);
		mg.SetMiniGameState(MiniGame::MGS_CreatePuzzle);
		ASSERT_EQ(1, mg.UpdateOnCreatePuzzle());
	}

	//! A minigame without usable data: every state ends at once and nothing is recorded.
	static void ExpectEveryStateEndsAtOnce(MiniGame& mg)
	{
		mg.SetMiniGameState(MiniGame::MGS_CreatePuzzle);
		EXPECT_EQ(1, mg.UpdateOnCreatePuzzle());
		EXPECT_EQ(1, mg.UpdateOnShowPuzzle());
		mg.SetMiniGameState(MiniGame::MGS_Answer);
		EXPECT_EQ(1, mg.UpdateOnAnswer());
		EXPECT_EQ(ANSWER_NONE, mg.m_nAnswerResult);
		EXPECT_EQ(1, mg.UpdateOnCheckAnswer());
	}

	//! A key pressed (and let go) before the next snapshot.
	void PressKey(unsigned char k)
	{
		Keys().PressKey(k);
		mInput->Update();
		Keys().ReleaseKey(k);
	}

	std::filesystem::path mDir;
	irr::IrrlichtDevice* mDevice = nullptr;
	Root* mRoot = nullptr;
	UniqueTimer* mClock = nullptr;
	MiniGameDatabase* mDatabase = nullptr;
	MiniGameFactory* mFactory = nullptr;
	InputManager* mInput = nullptr;
	AvatarManager* mAvatars = nullptr;
	RecordingSoundPlayer mSound;
};

#endif
