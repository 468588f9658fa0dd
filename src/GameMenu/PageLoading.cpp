/*
 * Draws a black screen and, in the brain form, an animated sprite, a text and a bar, while an
 * owner loads over several frames. Setup locks the mouse device and zeroes both counters; the
 * owner then passes its step to Update, advances s_loadStep itself and calls Paint, until Reset
 * unlocks the device. The counter is static, so all instances share it and two loads cannot run
 * side by side.
 */
#include "GameMenu/PageLoading.h"

#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "FontManager.h"
#include "GameMenu/PageTB.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "Platform/Shell.h"
#include "Root.h"

#include <algorithm>

using namespace irr;

int PageLoading::s_loadStep = 0;

namespace
{
	void LockTouch(bool locked)
	{
		if (!InputManager::msSingleton)
			return;
		if (InputDevice* mouse = InputManager::msSingleton->GetInputDevice("MOUSE_0"))
			mouse->Locked(locked);
	}

	video::IVideoDriver* Driver()
	{
		irr::IrrlichtDevice* device = MiniGameServices::GetDevice();
		return device ? device->getVideoDriver() : nullptr;
	}
}

PageLoading::PageLoading() : m_pBrain(new AnimObject2D), m_nShownStep(0), m_nMaxStep(20), m_type(PAGE_LOADING_PLAIN)
{
	MiniGameServices::LoadSprite(*m_pBrain, "data/menu/loading_brain.bsprite", "data/menu/loading_brain.png");
	m_pBrain->SetPosition(SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2, 0);
	m_pBrain->SetAnimation(0, 10000000);
	m_pBrain->SetScale(1.5f, 1.5f);
}

PageLoading::~PageLoading()
{
	delete m_pBrain;
}

void PageLoading::Setup(PageLoadingType type, int maxStep)
{
	LockTouch(true);
	m_type = type;
	m_nMaxStep = maxStep;
	m_nShownStep = 0;
	s_loadStep = 0;
}

void PageLoading::Reset()
{
	LockTouch(false);
	m_nShownStep = 0;
	s_loadStep = 0;
}

int PageLoading::Update(int step)
{
	m_nShownStep = step;
	if (PageTB::msSingleton)
	{
		// Clearing these each frame keeps a press noted by the title bar from outlasting the load.
		PageTB::msSingleton->m_nTouchedButton = 0;
		PageTB::msSingleton->m_nTouchPhase = 0;
	}
	if (m_type == PAGE_LOADING_BRAIN)
	{
		MiniGameServices::StopAll();
		m_pBrain->Update((float)gRealTimeInterval);
	}
	// This checks the shared counter, not the step argument. With a maximum of 10, counter values
	// up to 11 pass.
	NM_ASSERT(s_loadStep <= GetMaxStep() + 1);
	return -1;
}

int PageLoading::GetPercent() const
{
	// An empty load has nothing to show rather than a division by zero.
	if (m_nShownStep < 0 || m_nMaxStep <= 0)
		return 0;
	// Multiplying first keeps the whole-number result useful: step 7 of 20 gives 700 / 20 = 35.
	// The min holds a step beyond the maximum at 100, the most DrawLoadingBar accepts.
	return std::min(m_nShownStep, m_nMaxStep) * 100 / m_nMaxStep;
}

void PageLoading::Paint()
{
	video::IVideoDriver* driver = Driver();
	if (!driver || !Root::msSingleton || !Root::msSingleton->m_pGraphics)
		return;
	Graphics* g = Root::msSingleton->m_pGraphics;
	GFX_Start2DRender();
	g->Fill2DRect(core::rect<int>(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), video::SColor(0xFF000000));
	GFX_End2DRender();
	if (m_type != PAGE_LOADING_BRAIN)
		return;

	GFX_Start2DRender();
	if (m_pBrain->GetSprite())
	{
		m_pBrain->SetImage(driver->getTexture("data/menu/loading_brain.png"));
		m_pBrain->Draw();
	}
	if (FontManager::msSingleton)
	{
		const bool japanese = LangMgr::IsJapanese();
		Font* font = japanese ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 4, 1.5f, 0xFFFFFFFF)
							  : FontManager::msSingleton->GetFont(FontManager::FONT_T, 0, 0.5f, 0xFFFFFFFF);
		if (font)
			font->DrawText(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 206), SCREEN_WIDTH / 2, 360,
					Font::FONT_ALIGN_HCENTER);
	}
	DrawLoadingBar((float)GetPercent());
	GFX_End2DRender();
}

void PageLoading::DrawLoadingBar(float percent)
{
	NM_ASSERT(percent <= 100);
	video::IVideoDriver* driver = Driver();
	if (!driver)
		return;
	// Filled in on the first call and kept for the whole run, shared by all instances.
	static video::SMaterial material;
	static bool made = false;
	if (!made)
	{
		material.MaterialType = (video::E_MATERIAL_TYPE)14;
		material.Lighting = false;
		material.BackfaceCulling = false;
		made = true;
	}
	driver->setMaterial(material);
	const float z = 50.0f;
	// The bar runs from -150 to 150, so 50 per cent gives 150 - 150 = 0, its middle, and 0 per
	// cent gives -150, a fill without width.
	const float right = (float)((int)(percent * 300 / 100) - 150);
	const video::SColor track(0xFF454545);
	const video::SColor left(0xFF0084FF);
	// Green rises from 132 at 0 per cent, the same colour as the left end, to 228 at 100; at 50 it
	// is 180.
	const video::SColor fill(255, 0, (u32)(int)(132 + percent * 96 / 100), 255);
	// The first four corners are the full-width track and the last four the fill. The indices keep
	// that order, so the fill is drawn over the track.
	const video::S3DVertex v[8] = {
		video::S3DVertex(-150, -172, z, 0, 0, 1, track, 0, 0),
		video::S3DVertex(150, -172, z, 0, 0, 1, track, 0, 0),
		video::S3DVertex(150, -180, z, 0, 0, 1, track, 0, 0),
		video::S3DVertex(-150, -180, z, 0, 0, 1, track, 0, 0),
		video::S3DVertex(-150, -172, z, 0, 0, 1, left, 0, 0),
		video::S3DVertex(right, -172, z, 0, 0, 1, fill, 0, 0),
		video::S3DVertex(right, -180, z, 0, 0, 1, fill, 0, 0),
		video::S3DVertex(-150, -180, z, 0, 0, 1, left, 0, 0),
	};
	static const u16 indices[12] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
	driver->drawVertexPrimitiveList(v, 8, indices, 4, video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_16BIT);
}
