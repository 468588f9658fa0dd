// Set-up for playing a built-in minigame on the real OpenGL ES driver (Mesa, SDL's
// offscreen video driver): the minigame fixture on a GL device, plus Graphics, the sprite manager and the stage manager (stages load without
// their scenes), title bars for every colour style, and small writers of the sprites and
// meshes a minigame's fixture folder needs. Frame() runs one frame of a minigame state
// as the playing driver does, on a stopped engine timer advanced by the frame.
#ifndef CORTEX_TESTS_MINIGAME_STAGE_FIXTURE_H
#define CORTEX_TESTS_MINIGAME_STAGE_FIXTURE_H

#include "EngineLog.h"
#include "MeshFixtureWriters.h"
#include "MiniGameFixture.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "Platform/GLView.h"

#include "3D/NMStageManager.h"
#include "Common/ASpriteManager.h"
#include "Common/ASpriteWriter.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/TouchPad.h"
#include "FontManager.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Math.h"

#include <string>
#include <vector>

class MiniGameStageFixture : public MiniGameFixture
{
protected:
	irr::IrrlichtDevice* CreateEngineDevice() override
	{
		std::string error;
		if (!mView.Create(true, error))
		{
			ADD_FAILURE() << error;
			return nullptr;
		}
		irr::SIrrlichtCreationParameters p;
		p.DriverType = irr::video::EDT_OPENGL;
		p.WindowSize = irr::core::dimension2d<irr::u32>(GLView::kSurfaceWidth, GLView::kSurfaceHeight);
		p.EventReceiver = &mLog;
		irr::IrrlichtDevice* device = irr::createDeviceEx(p);
		// The game turns its 3-D a quarter for the landscape screen before anything makes a
		// camera; a camera takes the turn into its projection when it is made.
		if (device)
			device->getVideoDriver()->setOrientation3D(irr::video::EOO_QUARTER_TURN);
		return device;
	}

	void SetUp() override
	{
		MiniGameFixture::SetUp();
		if (HasFatalFailure())
			return;
		mRoot->m_pDriver = mDevice->getVideoDriver();
		InitVideoDriver(mRoot->m_pDriver);
		mRoot->m_pGraphics = new Graphics();
		mSprites = new ASpriteManager();
		mStage = new NMStageManager();
		mDevice->getTimer()->stop();
		mDevice->getTimer()->setTime(100000);
		mClock->Tick();
		// Textures are opened by their path from the working folder, as in the game.
		mOldDir = mDevice->getFileSystem()->getWorkingDirectory();
		mDevice->getFileSystem()->changeWorkingDirectoryTo(mDir.c_str());
		for (const char* bar : MINIGAME_TITLE_BAR_COLORS)
			WriteImage(bar, 8, 8);
		Math::Seed(1234);
		TouchPad::Init();
	}

	void TearDown() override
	{
		mFactory->DestroyMiniGame(mGame);
		mGame = nullptr;
		delete mStage;
		delete mSprites;
		delete mRoot->m_pGraphics;
		mRoot->m_pGraphics = nullptr;
		mDevice->getFileSystem()->changeWorkingDirectoryTo(mOldDir);
		MiniGameFixture::TearDown();
		mView.Destroy();
	}

	//! name is relative to the data folder's parent, as "data/minigames/x/y.png".
	void WriteImage(const std::string& name, int w, int h)
	{
		SpriteImage img(w, h);
		img.FillRect(0, 0, w, h, 0xFFFFFFFF);
		std::filesystem::create_directories((mDir / name).parent_path());
		std::string error;
		ASSERT_TRUE(img.WritePng((mDir / name).string(), error)) << error;
	}

	//! A sprite of frames frames, frame i a w x h rectangle centred on its paint point
	//! (w and h grow by 2 per frame so sizes tell frames apart when sizes are given
	//! per frame), and anims animations of animFrames frames each; plus its image.
	void WriteSprite(const std::string& sprite, const std::string& image, int frames, int w, int h,
			int anims = 0, int animFrames = 1, const std::vector<std::pair<int, int>>& sizes = {})
	{
		ASpriteWriter writer(64, 64);
		for (int i = 0; i < frames; ++i)
		{
			const int fw = i < (int)sizes.size() ? sizes[i].first : w;
			const int fh = i < (int)sizes.size() ? sizes[i].second : h;
			const int m = writer.AddModule(0, 0, std::min(fw, 64), std::min(fh, 64));
			writer.AddFrame({{m, -fw / 2, -fh / 2, 0}}, -fw / 2, -fh / 2, fw - fw / 2, fh - fh / 2);
		}
		for (int a = 0; a < anims; ++a)
		{
			std::vector<ASpriteWriter::AFrame> af;
			for (int k = 0; k < animFrames; ++k)
				af.push_back({k % frames, 1, 0, 0, 0});
			writer.AddAnim(af);
		}
		std::filesystem::create_directories((mDir / sprite).parent_path());
		std::string error;
		ASSERT_TRUE(writer.Write((mDir / sprite).string(), error)) << error;
		WriteImage(image, 64, 64);
	}

	//! The game font the balls' numbers are written in: the digits and "M", 8 x 16 glyphs
	//! of one colour (ARGB).
	void WriteBallFont(unsigned colour)
	{
		const wchar_t glyphs[] = L"0123456789M";
		ASpriteWriter w(11 * 9, 16);
		SpriteImage img(11 * 9, 16);
		for (int i = 0; i < 11; ++i)
		{
			w.AddGlyph(glyphs[i], i * 9, 0, 8, 16);
			img.FillRect(i * 9, 0, 8, 16, colour);
		}
		std::filesystem::create_directories((mDir / FontManager::GetSpriteFile(FontManager::FONT_T)).parent_path());
		std::string error;
		ASSERT_TRUE(w.Write((mDir / FontManager::GetSpriteFile(FontManager::FONT_T)).string(), error)) << error;
		ASSERT_TRUE(img.WritePng((mDir / FontManager::GetImageFile(FontManager::FONT_T)).string(), error)) << error;
	}

	//! A small flat mesh, or one with a bone and skin weights when skinned.
	void WriteMesh(const std::string& name, float size = 10.0f, bool skinned = false)
	{
		XOptions o;
		if (skinned)
		{
			o.frame = "Bone01";
			o.bone = "Bone01";
		}
		WriteText(name, WriteXMesh(FixtureMesh::Quad(size), o));
	}

	//! The minigame made by the factory, initialised (its Load runs) in the stage of its
	//! registry row.
	template <class T>
	T* Create(const std::string& name)
	{
		mGame = mFactory->CreateMiniGame(name);
		mStage->SetMiniGameSceneMgr(mGame->m_pSceneMgr);
		mGame->Initialize();
		return dynamic_cast<T*>(mGame);
	}

	//! Advances the clocks by ms: engine timer, game clock, state time, frame interval.
	void Advance(int ms)
	{
		gRealTimeInterval = ms;
		mDevice->getTimer()->setTime(mDevice->getTimer()->getTime() + ms);
		mClock->Tick();
		GameHelper::UpdateTimer();
	}

	//! One frame of the current state: input snapshot and touch gestures, the update
	//! hook, the render hook, then ms pass. The update hook's result.
	int Frame(int ms = 33)
	{
		mInput->Update();
		TouchPad::Update();
		int r = 0;
		irr::video::IVideoDriver* driver = mDevice->getVideoDriver();
		driver->beginScene(true, true, irr::video::SColor(0xFF64658C));
		switch (mGame->GetMiniGameState())
		{
		case MiniGame::MGS_CreatePuzzle:
			r = mGame->UpdateOnCreatePuzzle();
			mGame->RenderOnCreatePuzzle();
			break;
		case MiniGame::MGS_ShowPuzzle:
			r = mGame->UpdateOnShowPuzzle();
			mGame->RenderOnShowPuzzle();
			break;
		case MiniGame::MGS_Answer:
			r = mGame->UpdateOnAnswer();
			mGame->RenderOnAnswer();
			break;
		case MiniGame::MGS_TutoAnswer:
			r = mGame->UpdateOnTutoAnswer();
			mGame->RenderOnTutoAnswer();
			mGame->m_pTutoCursor->Update();
			break;
		case MiniGame::MGS_CheckAnswer:
			r = mGame->UpdateOnCheckAnswer();
			mGame->RenderOnCheckAnswer();
			break;
		default:
			r = 1;
			break;
		}
		driver->endScene();
		Advance(ms);
		return r;
	}

	//! Frames until the hook reports its state done; false after limit frames.
	bool RunState(MiniGame::MiniGameState s, int limit = 2000)
	{
		mGame->SetMiniGameState(s);
		for (int i = 0; i < limit; ++i)
			if (Frame() == 1)
				return true;
		return false;
	}

	//! Create and show a puzzle at level, then enter the answer state.
	bool NewPuzzle(int level)
	{
		mGame->SetCurrentLevel(level);
		return RunState(MiniGame::MGS_CreatePuzzle) && RunState(MiniGame::MGS_ShowPuzzle);
	}

	//! A touch released at (x, y) before the next frame's snapshot.
	void Release(int x, int y)
	{
		Touch().m_cursorX = x;
		Touch().m_cursorY = y;
		Touch().PressButton(0);
		Touch().ReleaseButton(0);
	}

	//! Answer frames after a touch at (x, y) until the hook is done; the answer result.
	int AnswerWithTouch(int x, int y, int limit = 2000)
	{
		mGame->SetMiniGameState(MiniGame::MGS_Answer);
		Release(x, y);
		for (int i = 0; i < limit; ++i)
			if (Frame() == 1)
				return mGame->m_nAnswerResult;
		return -2;
	}

	//! A minigame that cannot be played (its level file is missing or unusable) ends
	//! every state in its first frame.
	void ExpectEveryStateEndsAtOnce()
	{
		for (MiniGame::MiniGameState s : {MiniGame::MGS_CreatePuzzle, MiniGame::MGS_ShowPuzzle, MiniGame::MGS_Answer,
					 MiniGame::MGS_TutoAnswer, MiniGame::MGS_CheckAnswer})
			EXPECT_TRUE(RunState(s, 1)) << s;
	}

	GLView mView;
	//! The engine's log lines, kept instead of printed.
	EngineLog mLog;
	irr::io::path mOldDir;
	ASpriteManager* mSprites = nullptr;
	NMStageManager* mStage = nullptr;
	MiniGame* mGame = nullptr;
};

#endif
