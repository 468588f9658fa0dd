// The minigame set-up of MiniGameFixture on the real OpenGL ES driver (Mesa, SDL's
// offscreen video driver), with the sprite manager and Graphics, working from the
// fixture's folder as the game works from its application folder (textures are opened
// by their path from there). For minigames whose sprites need real textures.
#ifndef CORTEX_TESTS_MINIGAME_GL_FIXTURE_H
#define CORTEX_TESTS_MINIGAME_GL_FIXTURE_H

#include "MiniGameFixture.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "Common/ASpriteManager.h"
#include "Common/ASpriteWriter.h"
#include "Common/Graphics.h"
#include "Platform/GLView.h"

class MiniGameGLFixture : public MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		if (HasFatalFailure())
			return;
		mRoot->m_pDriver = mDevice->getVideoDriver();
		InitVideoDriver(mRoot->m_pDriver);
		mRoot->m_pGraphics = new Graphics();
		mSprites = new ASpriteManager;
		mPreviousCwd = std::filesystem::current_path();
		std::filesystem::current_path(mDir);
	}

	void TearDown() override
	{
		std::filesystem::current_path(mPreviousCwd);
		delete mSprites;
		mSprites = nullptr;
		if (mRoot)
		{
			delete mRoot->m_pGraphics;
			mRoot->m_pGraphics = nullptr;
		}
		MiniGameFixture::TearDown();
		mView.Destroy();
	}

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
		return irr::createDeviceEx(p);
	}

	//! The number pad's sprite: keys of keyW x keyH, frame 0 the pad, 1..11 the keys.
	void WriteCalculatorSprite(int keyW, int keyH)
	{
		ASpriteWriter w(128, 128);
		const int pad = w.AddModule(0, 0, 3 * keyW, 4 * keyH);
		const int key = w.AddModule(100, 100, keyW, keyH);
		w.AddFrame({{pad, -3 * keyW / 2, -2 * keyH, 0}});
		for (int k = 0; k < 11; ++k)
			w.AddFrame({{key, -keyW / 2, -keyH / 2, 0}});
		WriteFile("data/2d/calculator.bsprite", w.Build());
		SpriteImage img(128, 128);
		img.FillRect(0, 0, 128, 128, 0xFF808080);
		std::string error;
		ASSERT_TRUE(img.WritePng((mDir / "data/2d/calculator.png").string(), error)) << error;
	}

	GLView mView;
	ASpriteManager* mSprites = nullptr;
	std::filesystem::path mPreviousCwd;
};

#endif
