// The screen fade on the real driver: the black cover's alpha frame by frame for 33 ms
// frames of the game clock, the mouse locked until the fade has been ended, and the
// rules for a fade nobody consumed.
#include "Draw2DFixture.h"

#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GSManager.h"
#include "Utility/UniqueTimer.h"

#include <cmath>

namespace
{
	const irr::video::SColor kClear(255, 100, 101, 140);

	class GameStateFade : public GLESDrawFixture
	{
	protected:
		void SetUp() override
		{
			GLESDrawFixture::SetUp();
			if (HasFatalFailure())
				return;
			input = new InputManager();
			mouse = static_cast<Mouse*>(input->CreateInputDevice(INPUT_DEVICE_MOUSE, "MOUSE_0"));
			timer = device->getTimer();
			timer->stop();
			timer->setTime(now);
			clock = new UniqueTimer();
			UniqueTimer::SetGameClock(clock);
			clock->Tick();
			gs = new GSManager();
			gs->ChangeGameState(tagStateParamPool(GS_DEBUG));
		}

		void TearDown() override
		{
			delete gs;
			UniqueTimer::SetGameClock(nullptr);
			delete clock;
			delete input;
			if (timer)
				timer->start();
			GLESDrawFixture::TearDown();
		}

		//! One frame of interval ms: the clock ticks, the screen is cleared and the fade
		//! painted; returns the pixel in the middle of the picture.
		Rgba Frame(unsigned int interval)
		{
			now += interval;
			timer->setTime(now);
			clock->Tick();
			driver->beginScene(true, true, kClear);
			gs->PaintFade();
			const Rgba px = ReadPixel(GLView::kSurfaceWidth / 2, GLView::kSurfaceHeight / 2);
			driver->endScene();
			return px;
		}

		//! The clear colour under black of that alpha.
		static Rgba Covered(unsigned int alpha)
		{
			auto blend = [alpha](int c) { return int(std::lround(c * (255.0 - alpha) / 255.0)); };
			return Rgba(blend(kClear.getRed()), blend(kClear.getGreen()), blend(kClear.getBlue()), 255);
		}

		static void ExpectNear(const Rgba& want, const Rgba& got, const std::string& when)
		{
			EXPECT_NEAR(want.r, got.r, 1) << when << ": " << got;
			EXPECT_NEAR(want.g, got.g, 1) << when << ": " << got;
			EXPECT_NEAR(want.b, got.b, 1) << when << ": " << got;
		}

		InputManager* input = nullptr;
		Mouse* mouse = nullptr;
		irr::ITimer* timer = nullptr;
		irr::u32 now = 1000;
		UniqueTimer* clock = nullptr;
		GSManager* gs = nullptr;
	};
}

TEST_F(GameStateFade, AStateChangeFadesOutAndInOverFourHundredMilliseconds)
{
	// The change as every state makes it: fade out, wait for it, change, fade in.
	gs->SetFade(400, GSManager::FADE_OUT);
	std::vector<unsigned int> drawn;
	float alpha = 0.0f;
	int frames = 0;
	while (!gs->IsFadeFinished())
	{
		ASSERT_LT(frames, 20);
		++frames;
		alpha = std::min(1.0f, alpha + float(33u) / float(400));
		const unsigned int a = (unsigned int)(255.0f * alpha);
		drawn.push_back(a);
		ExpectNear(Covered(a), Frame(33), "fade-out frame " + std::to_string(frames));
		EXPECT_TRUE(mouse->IsLocked());
		EXPECT_FALSE(gs->IsFadeOver(GSManager::FADE_IN)) << "another type is never over";
	}
	EXPECT_EQ(13, frames) << "12 x 33 ms stay below 400 ms";
	const std::vector<unsigned int> outSequence = { 21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231, 252, 255 };
	EXPECT_EQ(outSequence, drawn);
	ExpectNear(Rgba(0, 0, 0, 255), Frame(0) , "a finished fade-out not yet consumed stays black");
	EXPECT_EQ(GSManager::FADE_NONE, gs->GetFadeType()) << "that paint ended it";
	EXPECT_FALSE(mouse->IsLocked());

	gs->SetFade(400, GSManager::FADE_OUT);
	for (int i = 0; i < 13; ++i)
		Frame(33);
	EXPECT_TRUE(gs->IsFadeOver(GSManager::FADE_OUT));
	EXPECT_FALSE(mouse->IsLocked());
	EXPECT_EQ(GSManager::FADE_NONE, gs->GetFadeType());

	gs->ChangeGameState(tagStateParamPool(GS_IGP));
	gs->SetFade(400, GSManager::FADE_IN);
	EXPECT_TRUE(mouse->IsLocked());
	drawn.clear();
	alpha = 1.0f;
	frames = 0;
	while (!gs->IsFadeFinished())
	{
		ASSERT_LT(frames, 20);
		++frames;
		alpha = std::max(0.0f, alpha - float(33u) / float(400));
		const unsigned int a = (unsigned int)(255.0f * alpha);
		drawn.push_back(a);
		ExpectNear(Covered(a), Frame(33), "fade-in frame " + std::to_string(frames));
		EXPECT_TRUE(mouse->IsLocked());
	}
	const std::vector<unsigned int> inSequence = { 233, 212, 191, 170, 149, 128, 107, 86, 65, 44, 23, 2, 0 };
	EXPECT_EQ(inSequence, drawn);
	// Nobody waits for a fade-in: the next paint ends it, draws it once more at alpha 0
	// and gives the touches back.
	ExpectNear(Covered(0), Frame(33), "after the fade-in");
	EXPECT_EQ(GSManager::FADE_NONE, gs->GetFadeType());
	EXPECT_FALSE(mouse->IsLocked());
	ExpectNear(Covered(0), Frame(33), "no fade");
}

TEST_F(GameStateFade, OpacityBecomesAlphaByTruncation)
{
	struct Case
	{
		unsigned int interval;
		unsigned int alpha;
	};
	// 400 ms fade-outs: 200 ms give 0.5 and alpha 127, 400 ms or more give 1.0 and 255.
	for (Case c : { Case{ 200, 127 }, Case{ 400, 255 }, Case{ 500, 255 }, Case{ 100, 63 } })
	{
		gs->ResetFade();
		gs->SetFade(400, GSManager::FADE_OUT);
		ExpectNear(Covered(c.alpha), Frame(c.interval), "interval " + std::to_string(c.interval));
		EXPECT_EQ(c.interval >= 400, gs->IsFadeFinished()) << "a long frame completes the fade at once";
	}
}

TEST_F(GameStateFade, AFinishedFadeOutIgnoresAFadeInUntilItHasBeenEnded)
{
	gs->SetFade(400, GSManager::FADE_OUT);
	Frame(400);
	ASSERT_TRUE(gs->IsFadeFinished());
	gs->SetFade(400, GSManager::FADE_IN);
	EXPECT_EQ(GSManager::FADE_OUT, gs->GetFadeType());
	ExpectNear(Rgba(0, 0, 0, 255), Frame(33), "still the fade-out's black");
	EXPECT_EQ(GSManager::FADE_NONE, gs->GetFadeType());
	EXPECT_FALSE(gs->IsFadeOver(GSManager::FADE_OUT)) << "ended by the paint, not consumed";
}

TEST_F(GameStateFade, WithoutACurrentStateNothingIsDrawnAndTheFadeWaits)
{
	delete gs;
	gs = new GSManager();
	gs->SetFade(400, GSManager::FADE_OUT);
	ExpectNear(Covered(0), Frame(200), "no state");
	EXPECT_FLOAT_EQ(0.0f, GSManager::GetFadeAlpha());
	EXPECT_FALSE(gs->IsFadeFinished());
	EXPECT_TRUE(mouse->IsLocked());
	gs->ChangeGameState(tagStateParamPool(GS_DEBUG));
	ExpectNear(Covered(127), Frame(200), "with a state");
}
