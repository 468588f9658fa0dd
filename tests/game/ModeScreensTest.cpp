// What the game modes draw, read back from the window on the real driver: the loading
// page of the shared states, the backgrounds and pages of the modes' own states, the bonus
// play's texts, the training's badge, the coach's places, the depth range of a paint.
#include "ModeScreensFixture.h"

#include "GameMenu/PageChangeCoach.h"
#include "GameMenu/PageBrain.h"
#include "Common/AnimObject2D.h"
#include "3D/NMAspriteSceneNode.h"
#include "GameMenu/PageChart.h"
#include "GameMenu/PageCoachTips.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageTips.h"
#include "GameMenu/PageUnlock.h"
#include "GameMenu/PageDailyTestChart.h"
#include "GameMenu/PageLoading.h"
#include "Common/Graphics.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageHelp.h"
#include "FontManager.h"
#include "Common/Font.h"
#include "GameMenu/PageProfile.h"
#include "GameMenu/UIPagePath.h"
#include "GameState/GSSoundSelection.h"
#include "GameMenu/PageRank.h"
#include "GameMode/DailyTestPlan.h"
#include "GameMode/ModeBrainTest.h"
#include "GameMode/ModeBrainTraining.h"
#include "GameMode/ModeCrazyPlay.h"
#include "3D/CoachManager.h"
#include "GameMode/MiniGamePlaying.h"
#include "Common/BoxText.h"
#include "Common/GameHelper.h"
#include "MiniGame/MiniGame.h"
#include "GameMode/ModeFirstPlay.h"
#include "GameMode/ModeStressTest.h"
#include "GameMode/ModeStressTraining.h"
#include "MediaPlayer/MusicManager.h"
#include "NMGame.h"

#include "COpenGLESFunctions.h"
#include "FingerTap.h"
#include "PixelContrast.h"

#include "irrlicht.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace
{
	//! The loading bar's track and its blue fill.
	bool Track(const modescreens::Rgb& c) { return c == modescreens::Rgb{0x45, 0x45, 0x45}; }
	bool Fill(const modescreens::Rgb& c) { return c.r == 0 && c.b == 255 && c.g >= 132; }

	//! The bar's row in the design space (below the loading text), -1 when no bar shows.
	int BarRow(const std::vector<unsigned char>& rgba)
	{
		int top = -1, bottom = -1;
		for (int y = 300; y < 480; ++y)
		{
			const modescreens::Rgb c = modescreens::At(rgba, 300, y);
			if (Track(c) || Fill(c))
			{
				if (top < 0)
					top = y;
				bottom = y;
			}
		}
		return top < 0 ? -1 : (top + bottom) / 2;
	}

	//! The animated menu background's two lines cross the rows 170 and 250 of the screen:
	//! the first a faint glow of 0xC0D8FF (at most a fifth of it) over the demo's background
	//! picture, 0x283878, fading towards its ends.
	bool LinePixel(const modescreens::Rgb& c)
	{
		const double t = (c.b - 0x78) / double(0xFF - 0x78);
		return t >= 0.03 && t <= 0.25 && std::abs(c.r - (0x28 + t * (0xC0 - 0x28))) <= 3
			&& std::abs(c.g - (0x38 + t * (0xD8 - 0x38))) <= 3;
	}

	int LinePixels(const std::vector<unsigned char>& rgba, int row)
	{
		return modescreens::CountIn(rgba, 67, row, 787, row + 1, LinePixel);
	}

	//! The share of the bar's length that the fill covers, in per cent.
	int FillPercent(const std::vector<unsigned char>& rgba, int row)
	{
		int left = -1, right = -1, fillRight = -1;
		for (int x = 67; x < 787; ++x)
		{
			const modescreens::Rgb c = modescreens::At(rgba, x, row);
			if (!Track(c) && !Fill(c))
				continue;
			if (left < 0)
				left = x;
			right = x;
			if (Fill(c))
				fillRight = x;
		}
		if (left < 0 || right <= left)
			return -1;
		return fillRight < 0 ? 0 : (fillRight - left + 1) * 100 / (right - left + 1);
	}
}

TEST_F(ModeScreens, TheLoadingPageShowsItsBarWhileAMinigameLoadsAndWhileTheModeQuits)
{
	NMMode* mode = EnterSettled(GameModeDatabase::GAMEMODE_BRAIN_TEST);
	ASSERT_NE(nullptr, mode);
	// The progress screen's confirm leads here; the steps run one a frame.
	mode->SetState(NMMode::STATE_LOADING);
	ASSERT_TRUE(RunUntil([]() { return PageLoading::s_loadStep > 10; }, 40));
	ASSERT_EQ(NMMode::STATE_LOADING, mode->m_nState);
	std::vector<unsigned char> picture = Picture();
	int row = BarRow(picture);
	ASSERT_GE(row, 0) << "no loading bar while the minigame loads";
	// Step 10 of 20 shown: half the bar.
	EXPECT_NEAR(50, FillPercent(picture, row), 3);

	// Quitting from the pause unloads behind the same page.
	ASSERT_TRUE(RunUntil([mode]() { return mode->m_nState != NMMode::STATE_LOADING; }, 40));
	SettleFade();
	mode->SetState(NMMode::STATE_UNLOADING);
	Frame();
	Frame();
	ASSERT_EQ(NMMode::STATE_UNLOADING, mode->m_nState);
	picture = Picture();
	row = BarRow(picture);
	ASSERT_GE(row, 0) << "no loading bar while the mode quits";
	EXPECT_NEAR(5, FillPercent(picture, row), 3);
}


TEST_F(ModeScreens, TheBrainResultAndTheBrainChartsStandOnTheMenuBackgroundAndTheChartsShowTheirCards)
{
	NMMode* mode = EnterSettled(GameModeDatabase::GAMEMODE_BRAIN_TEST);
	ASSERT_NE(nullptr, mode);
	mode->SetState(12);
	for (int i = 0; i < 30; ++i)
		Frame();
	std::vector<unsigned char> picture = Picture();
	EXPECT_GT(LinePixels(picture, 176), 20) << "no background behind the brain result";

	mode->SetState(17);
	for (int i = 0; i < 60; ++i)
		Frame();
	picture = Picture();
	EXPECT_GT(LinePixels(picture, 176), 5) << "no background behind the brain charts";
	// The charts' card: its white sheet on the left half of the screen.
	const auto sheet = [](const modescreens::Rgb& c) { return c == modescreens::Rgb{240, 244, 250}; };
	EXPECT_GT(modescreens::CountIn(picture, 67, 120, 427, 400, sheet), 1000) << "the charts' cards are not drawn";
}

TEST_F(ModeScreens, TheModesOwnStatesStandOnTheMenuBackground)
{
	struct Case
	{
		int mode, state;
	} cases[] = {
		{GameModeDatabase::GAMEMODE_FIRST_PLAY, 7}, {GameModeDatabase::GAMEMODE_FIRST_PLAY, 9},
		{GameModeDatabase::GAMEMODE_FIRST_PLAY, 12}, {GameModeDatabase::GAMEMODE_STRESS_TEST, 8},
		{GameModeDatabase::GAMEMODE_STRESS_TEST, 11}, {GameModeDatabase::GAMEMODE_STRESS_TEST, 12},
		{GameModeDatabase::GAMEMODE_VISION_TEST, 9}, {GameModeDatabase::GAMEMODE_VISION_TEST, 10},
		{GameModeDatabase::GAMEMODE_VISION_TEST, 12}, {GameModeDatabase::GAMEMODE_BRAIN_TRAINING, 9}};
	for (const Case& c : cases)
	{
		NMMode* mode = Enter(c.mode);
		ASSERT_NE(nullptr, mode) << c.mode;
		Frame();
		SettleFade();
		ChartData result = {0, 3, 1, 500, 3};
		if ((c.mode == GameModeDatabase::GAMEMODE_STRESS_TEST && c.state == 11)
				|| (c.mode == GameModeDatabase::GAMEMODE_VISION_TEST && c.state == 10))
		{
			// The chart follows the play without an entry action.
			ModeStressTest* test = static_cast<ModeStressTest*>(mode);
			test->m_pChart = new PageDailyTestChart;
			test->m_pChart->CreateMenuItemSceneNode(0);
			test->m_pChart->setScoreBoardData(&result);
			mode->m_nState = c.state;
		}
		else if (c.mode == GameModeDatabase::GAMEMODE_BRAIN_TRAINING)
		{
			ModeBrainTraining* training = static_cast<ModeBrainTraining*>(mode);
			training->SetMiniGame("Balance");
			training->m_pChart = new PageChart;
			training->m_pChart->CreateMenuItemSceneNode(0);
			training->m_pChart->setScoreBoardData(&result);
			mode->SetState(c.state);
		}
		else
			mode->SetState(c.state);
		for (int i = 0; i < 4; ++i)
			Frame();
		const std::vector<unsigned char> picture = Picture();
		EXPECT_GT(LinePixels(picture, 176), 5)
				<< "mode " << c.mode << " state " << c.state << " has no background";
		GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
		Frame();
	}
}

namespace
{
	//! A page that notes the depth range in force while the mode paints it.
	template <class Page>
	class DepthProbe : public Page
	{
	public:
		int Update() override { return -1; }
		void Paint() override
		{
			irr::video::GL.glGetFloatv(GL_DEPTH_RANGE, range);
			++paints;
		}
		float range[2] = {-1, -1};
		int paints = 0;
	};
}

TEST_F(ModeScreens, TheModesPaintInTheNearHalfOfTheDepthRangeAndGiveItAllBack)
{
	const auto expectRanges = [this](const float* during, int paints, const char* what) {
		EXPECT_GT(paints, 0) << what;
		EXPECT_EQ(0.0f, during[0]) << what;
		EXPECT_EQ(0.5f, during[1]) << what;
		float after[2] = {-1, -1};
		irr::video::GL.glGetFloatv(GL_DEPTH_RANGE, after);
		EXPECT_EQ(0.0f, after[0]) << what;
		EXPECT_EQ(1.0f, after[1]) << what;
	};
	{
		ModeBrainTest* test = static_cast<ModeBrainTest*>(EnterSettled(GameModeDatabase::GAMEMODE_BRAIN_TEST));
		auto* probe = new DepthProbe<PageCoachTips>;
		delete test->m_pCoachTips;
		test->m_pCoachTips = probe;
		test->m_pPlan->nPlayedIndex = -1;
		test->m_nState = 8;
		Frame();
		expectRanges(probe->range, probe->paints, "brain test");
	}
	{
		ModeFirstPlay* first = static_cast<ModeFirstPlay*>(Enter(GameModeDatabase::GAMEMODE_FIRST_PLAY));
		Frame();
		auto* probe = new DepthProbe<PageUnlock>;
		delete first->m_pUnlockPage;
		first->m_pUnlockPage = probe;
		first->m_nState = 11;
		Frame();
		expectRanges(probe->range, probe->paints, "first play");
	}
	{
		ModeStressTest* stress = static_cast<ModeStressTest*>(Enter(GameModeDatabase::GAMEMODE_STRESS_TEST));
		Frame();
		auto* probe = new DepthProbe<PageDailyTestChart>;
		delete stress->m_pChart;
		stress->m_pChart = probe;
		stress->m_nState = 11;
		Frame();
		expectRanges(probe->range, probe->paints, "stress test");
	}
	{
		ModeBrainTraining* training = static_cast<ModeBrainTraining*>(Enter(GameModeDatabase::GAMEMODE_BRAIN_TRAINING));
		Frame();
		auto* probe = new DepthProbe<PageChart>;
		delete training->m_pChart;
		training->m_pChart = probe;
		training->m_nState = ModeBrainTraining::ST_CHART;
		Frame();
		expectRanges(probe->range, probe->paints, "brain training");
	}
}

namespace
{
	//! The centre of a box of text.
	int MidX(const modescreens::Box& b) { return (b.left + b.right) / 2; }
	int MidY(const modescreens::Box& b) { return (b.top + b.bottom) / 2; }
}

TEST_F(ModeScreens, BonusPlayWritesItsScoreRecordScoreLineAndButtonLabelsInTheGamesFont)
{
	Record().SetMiniPlayedCntInTraining("CrazyDrive", 1);
	ModeCrazyPlay* bonus = static_cast<ModeCrazyPlay*>(Enter(GameModeDatabase::GAMEMODE_CRAZY_PLAY));
	ASSERT_NE(nullptr, bonus);
	bonus->SetMiniGame("CrazyDrive");
	ASSERT_TRUE(RunUntil([bonus]() { return bonus->m_nState == NMMode::STATE_PLAYING; }, 60));
	SettleFade();
	MiniGame* mg = bonus->m_pPlaying->m_pMiniGame;
	ASSERT_NE(nullptr, mg);
	bonus->m_pPlaying->m_nPhase = MiniGamePlaying::PHASE_CREATE;
	// The texts are where the frames of two scores and records differ.
	mg->m_nBonusScore = 1;
	bonus->m_nRecordToBeat = 1;
	Frame();
	const std::vector<unsigned char> ones = Picture();
	mg->m_nBonusScore = 8888;
	bonus->m_nRecordToBeat = 8888;
	Frame();
	std::vector<unsigned char> picture = Picture();
	const auto changedBox = [&](int top, int bottom) {
		Box b{-1, -1, -1, -1};
		for (int y = top; y < bottom; ++y)
			for (int x = 600; x < 787; ++x)
				if (modescreens::At(ones, x, y) != modescreens::At(picture, x, y))
				{
					b.left = b.left < 0 ? x : std::min(b.left, x);
					b.top = b.top < 0 ? y : std::min(b.top, y);
					b.right = std::max(b.right, x);
					b.bottom = std::max(b.bottom, y);
				}
		return b;
	};
	// Centred on their points: the score at (742, 104), the record at (752, 148).
	const Box score = changedBox(86, 126);
	const Box record = changedBox(130, 170);
	ASSERT_GE(score.left, 0) << "no score";
	ASSERT_GE(record.left, 0) << "no record";
	EXPECT_NEAR(742, MidX(score), 3);
	EXPECT_NEAR(104, MidY(score), 4);
	EXPECT_NEAR(752, MidX(record), 3);
	EXPECT_NEAR(148, MidY(record), 4);
	// The same four digits: the score at scale 1.2, the record at 1.0.
	const int scoreWidth = score.right - score.left, recordWidth = record.right - record.left;
	EXPECT_NEAR(12 * recordWidth, 10 * scoreWidth, 12 * recordWidth / 10);

	// The game over: the score line grows to scale 2.0 at (410, 260), then the buttons'
	// labels come at 2000 ms.
	bonus->SetState(ModeCrazyPlay::ST_END_OF_RUN);
	ASSERT_TRUE(RunUntil([]() { return GameHelper::m_stateLapse > 2100; }, 100));
	ASSERT_EQ(ModeCrazyPlay::ST_GAME_OVER, bonus->m_nState);
	picture = Picture();
	const Box line = modescreens::BoxOf(picture, 67, 255, 787, 330, modescreens::White);
	ASSERT_GE(line.left, 0) << "no score line";
	EXPECT_NEAR(410, MidX(line), 4);
	EXPECT_NEAR(260, line.top, 6);
	// Each label is centred on its button, its line a little above the button's middle;
	// the demo's two labels are as wide as each other and wider than the buttons, so
	// together they are centred between the buttons' centres.
	const ModeCrazyPlay::Rect& retry = bonus->m_retryRect;
	const ModeCrazyPlay::Rect& quit = bonus->m_quitRect;
	const int top = (retry.top + retry.bottom) / 2 - 11;
	const Box labels = modescreens::BoxOf(picture, 67, top - 10, 787, top + 30, modescreens::White);
	ASSERT_GE(labels.left, 0) << "no labels on the buttons";
	EXPECT_NEAR((retry.left + retry.right + quit.left + quit.right) / 4, MidX(labels), 4);
	EXPECT_NEAR(top, labels.top, 9);
	// Each label reads on its button at 4.5 to 1 at least: its ink against the button's
	// commonest colour, within the button.
	const auto at = [&picture](int x, int y) {
		return &picture[((size_t)(y * 2 / 3) * GLView::kWindowWidth + (x - 67) * 2 / 3) * 4];
	};
	for (const ModeCrazyPlay::Rect* r : {&retry, &quit})
	{
		unsigned char button[3] = {0, 0, 0};
		pixelcontrast::Commonest(r->left, r->top, r->right, r->bottom, at, button);
		size_t ink = 0;
		const double contrast = pixelcontrast::InkContrast(r->left, r->top, r->right, r->bottom, at,
				[&button](int, int) { return button; }, 1.0 / 6.0, &ink);
		EXPECT_GT(ink, 100u) << (r == &retry ? "retry" : "quit") << ": no label";
		EXPECT_GE(contrast, 4.5) << (r == &retry ? "retry" : "quit");
	}

	// A finger held on retry makes it pulse; quit stays as it was.
	const std::vector<unsigned char> before = Picture();
	Touch().m_cursorX = bonus->m_retryRect.left + 4;
	Touch().m_cursorY = bonus->m_retryRect.top + 4;
	Touch().PressButton(0);
	Frame();
	Frame();
	const std::vector<unsigned char> held = Picture();
	Touch().ReleaseButton(0);
	const auto changed = [&](const ModeCrazyPlay::Rect& r) {
		int n = 0;
		for (int y = r.top; y <= r.bottom; y += 3)
			for (int x = r.left; x <= r.right; x += 3)
				n += modescreens::At(before, x, y) != modescreens::At(held, x, y);
		return n;
	};
	EXPECT_GT(changed(bonus->m_retryRect), 20);
	EXPECT_EQ(0, changed(bonus->m_quitRect));
}

namespace
{
	//! The training's chart of one answer of that score, as the unloading leaves it.
	ModeBrainTraining* TrainingChart(NMMode* mode, int score)
	{
		ModeBrainTraining* training = static_cast<ModeBrainTraining*>(mode);
		training->SetMiniGame("Balance");
		training->m_evaluations.Add({1, 1, 1000, score, 10});
		training->m_pChart = new PageChart;
		training->m_pChart->CreateMenuItemSceneNode(0);
		ChartData data = {0, 1, 0, score, PlayEvaluationCollection::CalculateGrade(score)};
		training->m_pChart->setScoreBoardData(&data);
		training->SetState(ModeBrainTraining::ST_CHART);
		return training;
	}
}

TEST_F(ModeScreens, TheTrainingsCoachReactsToTheGradeWhenTheChartHasShown)
{
	struct Case
	{
		int score, anim;
	} cases[] = {{1000, 8}, {900, 6}, {400, 6}, {399, 4}, {100, 4}};
	for (const Case& c : cases)
	{
		CoachManager& coaches = CoachManager::GetSingleton();
		const int coach = coaches.m_nDefaultCoachID;
		coaches.SetCoachEnable(true, coach);
		coaches.ClearAnimStack(coach);
		ModeBrainTraining* training = TrainingChart(Enter(GameModeDatabase::GAMEMODE_BRAIN_TRAINING), c.score);
		ASSERT_TRUE(RunUntil([training]() { return training->m_bCommentStarted; }, 900)) << c.score;
		EXPECT_TRUE(training->m_pChart->IsShowComplete());
		const irr::core::array<int>& queued = coaches.m_pendingAnims[coach];
		ASSERT_GT(queued.size(), 0u) << c.score;
		EXPECT_EQ(c.anim, queued[queued.size() - 1]) << c.score;
		GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
		Frame();
	}
}

TEST_F(ModeScreens, TheNewRecordBadgePulsesForHalfASecondOnceItHasLanded)
{
	ModeBrainTraining* training = TrainingChart(Enter(GameModeDatabase::GAMEMODE_BRAIN_TRAINING), 900);
	ASSERT_TRUE(training->m_bNewRecord);
	ASSERT_TRUE(RunUntil([training]() { return training->m_fBadgeScale == 1.5f; }, 900));
	// Landed: each paint pulses it and counts the half second down by the frame's 33 ms.
	const int landed = training->m_nBadgeDelay;
	EXPECT_LE(landed, 0);
	EXPECT_GT(landed, -500);
	Frame();
	EXPECT_EQ(landed - 33, training->m_nBadgeDelay);
	ASSERT_TRUE(RunUntil([training]() { return training->m_nBadgeDelay <= -500; }, 20));
	const int over = training->m_nBadgeDelay;
	Frame();
	EXPECT_EQ(over, training->m_nBadgeDelay) << "the pulse goes on after half a second";
	// The badge stays, drawn from its own texture at (305, 400).
	const std::vector<unsigned char> picture = Picture();
	const auto blue = [](const modescreens::Rgb& c) { return c.b > 140 && c.r < 60 && c.g + 40 < c.b; };
	EXPECT_GT(modescreens::CountIn(picture, 230, 385, 380, 415, blue), 50);
}

namespace
{
	//! The new-record badge's box colour: blue, with every channel raised by the pulse.
	bool BadgeBox(const modescreens::Rgb& c) { return c.b >= 150 && c.r >= 24 && c.r + 60 <= c.b && c.g + 20 <= c.b + 40; }

	//! The badge's box in the picture: its design-space extent and its mean red (the grey the
	//! pulse adds shows in red, which the box has least of).
	struct BadgeLook
	{
		modescreens::Box box;
		int red;
	};
	BadgeLook LookAtBadge(const std::vector<unsigned char>& picture)
	{
		BadgeLook look{modescreens::BoxOf(picture, 67, 300, 787, 480, BadgeBox), -1};
		int sum = 0, n = 0;
		for (int y = 380; y < 420; y += 2)
			for (int x = 230; x < 380; x += 2)
			{
				const modescreens::Rgb c = modescreens::At(picture, x, y);
				if (BadgeBox(c))
				{
					sum += c.r;
					++n;
				}
			}
		if (n > 20)
			look.red = sum / n;
		return look;
	}
}

TEST_F(ModeScreens, TheNewRecordBadgeShrinksIntoPlaceAndItsPulseBrightensIt)
{
	ModeBrainTraining* training = TrainingChart(Enter(GameModeDatabase::GAMEMODE_BRAIN_TRAINING), 900);
	ASSERT_TRUE(training->m_bNewRecord);
	// Shown 500 ms after the chart, at 4 times; landed at 1.5 times.
	ASSERT_TRUE(RunUntil([training]() { return training->m_pChart->IsShowComplete() && training->m_nBadgeDelay <= 0; }, 900));
	const BadgeLook first = LookAtBadge(Picture());
	ASSERT_TRUE(RunUntil([training]() { return training->m_fBadgeScale == 1.5f; }, 60));
	std::vector<float> levels;
	std::vector<int> reds;
	BadgeLook landed{};
	while (training->m_nBadgeDelay > -500 && levels.size() < 40)
	{
		Frame();
		landed = LookAtBadge(Picture());
		levels.push_back(training->m_pBadge->GetRenderFX().m_pulseLevel);
		reds.push_back(landed.red);
	}
	ASSERT_GE(first.box.top, 0);
	ASSERT_GE(landed.box.top, 0);
	const double ratio = double(first.box.bottom - first.box.top + 1) / double(landed.box.bottom - landed.box.top + 1);
	EXPECT_NEAR(4.0 / 1.5, ratio, 0.12) << "heights " << first.box.bottom - first.box.top + 1 << " and "
										<< landed.box.bottom - landed.box.top + 1;
	EXPECT_NEAR(305, (landed.box.left + landed.box.right) / 2, 3);
	EXPECT_NEAR(400, (landed.box.top + landed.box.bottom) / 2, 3);
	// Landed, the badge is painted with the pulse's grey: rising 0.5 per 80 ms and falling
	// back, on 33 ms frames steps of 0.206 between 0 and 0.5.
	ASSERT_GE(levels.size(), 14u);
	for (size_t i = 1; i < levels.size(); ++i)
	{
		const float step = std::fabs(levels[i] - levels[i - 1]);
		EXPECT_TRUE(std::fabs(step - 0.20625f) < 0.001f || levels[i] == 0.5f || levels[i] == 0.0f
				|| levels[i - 1] == 0.5f || levels[i - 1] == 0.0f)
			<< "frame " << i << ": " << levels[i - 1] << " to " << levels[i];
	}
	EXPECT_EQ(0.5f, *std::max_element(levels.begin(), levels.end()));
	EXPECT_EQ(0.0f, *std::min_element(levels.begin(), levels.end()));
	// and the grey shows: the box's red (0x22, a blue deep enough for its white words) gains
	// level x 255 in each picture.
	const int plain = 0x22;
	for (size_t i = 0; i < reds.size(); ++i)
		EXPECT_NEAR(plain + levels[i] * 255.0f, reds[i], 4) << "frame " << i << " at level " << levels[i];
	// Half a second on it is painted plain.
	Frame();
	EXPECT_NEAR(plain, LookAtBadge(Picture()).red, 3);
}

namespace
{
	//! A tap on the window at (x, y) (480 x 320 points) as the window reports it (as the
	//! replay tool gives its touches): down for three frames, then up and three frames.
	void TapWindow(Application& app, int x, int y)
	{
		for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
		{
			SDL_Event event{};
			event.type = type;
			event.button.button = SDL_BUTTON_LEFT;
			event.button.x = x;
			event.button.y = y;
			SDL_PushEvent(&event);
			app.Run(app.framesDrawn() + 3);
		}
	}
}

TEST_F(ModeScreens, TheTrainingsCommentShowsWithTheChartAndOneTapOfItsConfirmButtonLeaves)
{
	struct Case
	{
		int mode;
		const char* minigame;
	} cases[] = {{GameModeDatabase::GAMEMODE_BRAIN_TRAINING, "Balance"},
		{GameModeDatabase::GAMEMODE_STRESS_TRAINING, "StressPushOver"}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.minigame);
		GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
		Frame();
		ModeBrainTraining* training = static_cast<ModeBrainTraining*>(Enter(c.mode));
		ASSERT_NE(nullptr, training);
		training->SetMiniGame(c.minigame);
		training->m_evaluations.Add({1, 1, 1000, 500, 10});
		// The unloading after the play builds the chart and has the coach's comment made.
		training->SetState(ModeBrainTraining::ST_UNLOAD);
		ASSERT_TRUE(RunUntil([training]() {
			return training->m_nState == ModeBrainTraining::ST_CHART && training->m_pChart->IsShowComplete();
		}, 900));
		// A moment for the bubble to open and its words to type on, untouched.
		for (int i = 0; i < 45; ++i)
			Frame();
		ASSERT_EQ(ModeBrainTraining::ST_CHART, training->m_nState);
		int shown = 0, hidden = 0;
		SpeechWhites(shown, hidden);
		EXPECT_GT(shown, hidden + 100) << "the comment's bubble is not on the chart";
		// One tap of the title bar's confirm button, the comment on show, leaves the chart
		// for the main menu.
		TapWindow(mApp, 430, 297);
		EXPECT_TRUE(RunUntil([]() { return GSManager::GetSingleton().m_pCurrentState->GetName() == GS_MAIN_MENU; }, 30))
			<< "the first tap of the confirm button did not leave";
	}
}

TEST_F(ModeScreens, TheCoachIsPlacedAndGlidesWhereTheModesStatesSay)
{
	using V = irr::core::vector3df;
	struct Case
	{
		int mode, state;
		V from, to;
	} cases[] = {
		{GameModeDatabase::GAMEMODE_BRAIN_TEST, 19, V(77, -140, 180), V(32, -120, 150)},
		{GameModeDatabase::GAMEMODE_BRAIN_TEST, 20, V(32, -120, 150), V(47, -129, 190)},
		{GameModeDatabase::GAMEMODE_FIRST_PLAY, 7, V(77, -140, 180), V(32, -120, 150)},
		{GameModeDatabase::GAMEMODE_FIRST_PLAY, 12, V(47, -129, 190), V(32, -120, 150)},
		{GameModeDatabase::GAMEMODE_STRESS_TEST, 8, V(77, -140, 180), V(32, -120, 150)},
		{GameModeDatabase::GAMEMODE_STRESS_TEST, 9, V(77, -140, 180), V(32, -120, 150)},
		{GameModeDatabase::GAMEMODE_STRESS_TEST, 14, V(32, -120, 150), V(47, -129, 190)},
		{GameModeDatabase::GAMEMODE_VISION_TEST, 8, V(77, -140, 180), V(32, -120, 150)},
		{GameModeDatabase::GAMEMODE_VISION_TEST, 13, V(32, -120, 150), V(47, -129, 190)}};
	CoachManager& coaches = CoachManager::GetSingleton();
	const int coach = coaches.m_nDefaultCoachID;
	for (const Case& c : cases)
	{
		GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
		Frame();
		NMMode* mode = Enter(c.mode);
		ASSERT_NE(nullptr, mode);
		Frame();
		mode->SetState(c.state);
		ASSERT_NE(nullptr, coaches.m_pCoachNode[coach]);
		EXPECT_EQ(c.from, coaches.m_pCoachNode[coach]->getPosition()) << c.mode << " " << c.state;
		// 500 ms of frames; the states that leave hand over to the main menu, which the
		// coach keeps gliding over.
		for (int i = 0; i < 17; ++i)
			Frame();
		EXPECT_EQ(c.to, coaches.m_pCoachNode[coach]->getPosition()) << c.mode << " " << c.state;
	}

	// The next game of a daily test starts with the coach at its default place.
	NMMode* stress = Enter(GameModeDatabase::GAMEMODE_STRESS_TEST);
	coaches.SetCoachPositon(V(1, 2, 3));
	stress->SetState(NMMode::STATE_LOADING);
	EXPECT_EQ(CoachManager::k_DefaultPos, coaches.m_pCoachNode[coach]->getPosition());
}

TEST_F(ModeScreens, TheCoachsSpeechShowsOnlyWhileItsShowFlagIsSet)
{
	NMMode* stress = Enter(GameModeDatabase::GAMEMODE_STRESS_TEST);
	stress->SetState(8);
	for (int i = 0; i < 40; ++i)
		Frame();
	int shown = 0, hidden = 0;
	SpeechWhites(shown, hidden);
	Frame();
	const int again = modescreens::CountIn(Picture(), 67, 40, 787, 480, modescreens::White);
	// The bubble's white face comes and goes with the flag (its words type on meanwhile,
	// so the two pictures with the bubble need not be alike).
	EXPECT_GT(shown, hidden + 100);
	EXPECT_GT(again, hidden + 100);
}

TEST_F(ModeScreens, TheFirstPlaysCoachRowComesBackToItsOnlyChoosableCoachAndOkLeadsToTheMainMenu)
{
	NMMode* mode = EnterSettled(GameModeDatabase::GAMEMODE_FIRST_PLAY);
	ASSERT_NE(nullptr, mode);
	ModeFirstPlay* first = static_cast<ModeFirstPlay*>(mode);
	PageChangeCoach* page = first->m_pChangeCoach;
	CoachManager& coaches = CoachManager::GetSingleton();
	mode->SetState(14);
	// Only coach 0 may be chosen.
	for (int c = 0; c < 4; ++c)
		coaches.SetLockCoach(c, c != 0);
	unsigned now = 1000;
	const auto step = [&]() {
		now += 33;
		UniqueTimer::SetFixedRealTime(now);
		Frame();
	};
	const auto tap = [&](int x, int y) {
		Touch().m_cursorX = x;
		Touch().m_cursorY = y;
		Touch().PressButton(0);
		step();
		Touch().ReleaseButton(0);
		step();
		for (int i = 0; i < 60 && (page->m_bSliding || coaches.m_bMoving[coaches.m_nDefaultCoachID]); ++i)
			step();
	};
	for (int i = 0; i < 60 && page->m_nState != PageChangeCoach::PCC_CHOOSE; ++i)
		step();
	ASSERT_EQ(PageChangeCoach::PCC_CHOOSE, page->m_nState);
	ASSERT_EQ(0, page->SlotCoach(1));

	// Two left slides: coaches 3 and 2 stand in the slots, both locked; neither they nor
	// OK answer.
	tap(100, 260);
	tap(100, 260);
	EXPECT_EQ(2, page->m_nSortIndex);
	EXPECT_EQ(3, page->SlotCoach(0));
	EXPECT_EQ(2, page->SlotCoach(1));
	const int before = coaches.m_nDefaultCoachID;
	tap(270, 220);
	tap(585, 220);
	tap(720, 430);
	EXPECT_EQ(before, coaches.m_nDefaultCoachID);
	EXPECT_EQ(PageChangeCoach::PCC_CHOOSE, page->m_nState);
	EXPECT_FALSE(page->m_bDone);

	// The row goes round: one more left slide brings coach 0 into the left slot.
	tap(100, 260);
	EXPECT_EQ(1, page->m_nSortIndex);
	EXPECT_EQ(0, page->SlotCoach(0));
	tap(270, 220);
	EXPECT_EQ(0, coaches.m_nDefaultCoachID);
	EXPECT_EQ(irr::core::vector3df(-30, -120, 180), coaches.m_vCoachPos[0]) << "the chosen coach steps forward";

	// OK: the coach introduces itself; the player turns its bubble's pages, confirms the
	// last one on the title bar, and the first play leaves for the main menu.
	tap(720, 430);
	EXPECT_EQ(PageChangeCoach::PCC_INTRODUCE, page->m_nState);
	const PageTB::Button& confirm = PageTB::GetSingleton().m_buttons[1];
	for (int i = 0; i < 300 && dynamic_cast<GSGameMode*>(GSManager::GetSingleton().m_pCurrentState); ++i)
	{
		BoxText* box = coaches.m_pPageTips ? coaches.m_pPageTips->GetBox() : nullptr;
		if (i % 20 == 0 && box && box->GetText() && box->GetSceneManager())
		{
			const Rect2d r = transform2Oz(box->GetTextRect(), 0, box->GetSceneManager());
			tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
		}
		else if (i % 20 == 10 && PageTB::GetSingleton().m_nButtonMask == 8)
			tap(confirm.cx, confirm.cy);
		else
			step();
	}
	ASSERT_EQ(GS_MAIN_MENU, GSManager::GetSingleton().m_pCurrentState->GetName());
	EXPECT_EQ(0, Record().nCoachId);
}

namespace
{
	//! How a text stands out of what lies behind it, from two pictures of the window, with and
	//! without the text, in the window's columns left of right: its ink against the same
	//! pixels of the ground, the contrast of the strongest part of the ink: a quarter of it,
	//! or a tenth for kana and kanji, whose thin strokes are mostly edge.
	double TextContrast(const std::vector<unsigned char>& with, const std::vector<unsigned char>& without, int right,
			bool kana, size_t* inkPixels)
	{
		const size_t window = (size_t)GLView::kWindowWidth * GLView::kWindowHeight * 4;
		*inkPixels = 0;
		if (with.size() < window || without.size() < window)
			return 0.0;
		const auto at = [](const std::vector<unsigned char>& p) {
			return [&p](int x, int y) { return &p[((size_t)y * GLView::kWindowWidth + x) * 4]; };
		};
		return pixelcontrast::InkContrast(0, 0, std::min(right, GLView::kWindowWidth) - 1, GLView::kWindowHeight - 1,
				at(with), at(without), kana ? 0.1 : 0.25, inkPixels);
	}
}

namespace
{
	//! The game's texts in language lang (counted as LangMgr counts its languages).
	void UseLanguage(int lang)
	{
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
	}

	//! Names a case of the rank pages: "language fr, rank 3".
	std::string RankCase(int lang, int rank)
	{
		return std::string("language ") + LangMgr::k_LangCodes[lang * 2] + LangMgr::k_LangCodes[lang * 2 + 1]
			+ ", rank " + std::to_string(rank);
	}

	//! The rank page of that rank in the current language, its show held with the picture
	//! and the name at their own size; with the name shown (with) and hidden (without).
	void ShootRankName(ModeBrainTest* mode, int rank, std::vector<unsigned char>& with,
			std::vector<unsigned char>& without, const std::function<void()>& frame,
			const std::function<std::vector<unsigned char>()>& picture)
	{
		delete mode->m_pRankPage;
		mode->m_pRankPage = new PageRank(rank, 0, 1);
		mode->m_nState = 13;
		frame();
		PageRank* page = mode->m_pRankPage;
		ASSERT_EQ(PageRank::STATE_PICTURE_GROW, page->m_nState);
		irr::scene::ISceneManager* smgr = page->m_layout.m_core.smgr;
		irr::scene::ISceneNode* pictureNode = smgr->getSceneNodeFromId(PageRank::PICTURE_ID);
		irr::scene::ISceneNode* name = smgr->getSceneNodeFromId(PageRank::NAME_ID);
		ASSERT_NE(nullptr, pictureNode);
		ASSERT_NE(nullptr, name);
		// The show's opening frame has placed the groups; both at their own size.
		pictureNode->setScale(irr::core::vector3df(1.0f));
		name->setScale(irr::core::vector3df(1.0f));
		page->m_nState = -1;
		frame();
		with = picture();
		name->setVisible(false);
		frame();
		without = picture();
	}
}

TEST_F(ModeScreens, TheRankNameReadsOnTheRankPageInEveryLanguage)
{
	// The brain test's rank page, its show held at its end (no fireworks, which fly at
	// random): the rank's name against the page behind it reads at 4.5 to 1, in every
	// language, for the first rank and the last. The name stands in the window's left
	// half, the coach and its bubble (which move) in the right.
	ModeBrainTest* mode = static_cast<ModeBrainTest*>(EnterSettled(GameModeDatabase::GAMEMODE_BRAIN_TEST));
	ASSERT_NE(nullptr, mode);
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		ASSERT_NO_FATAL_FAILURE(UseLanguage(lang));
		for (const int rank : {0, PageRank::RANK_COUNT - 1})
		{
			const std::string what = RankCase(lang, rank);
			std::vector<unsigned char> with, without;
			ASSERT_NO_FATAL_FAILURE(ShootRankName(mode, rank, with, without, [this] { Frame(); }, [this] { return Picture(); }))
				<< what;
			size_t ink = 0;
			const double contrast = TextContrast(with, without, GLView::kWindowWidth / 2 + 40, lang == LangMgr::LANG_JP, &ink);
			ASSERT_GT(ink, 40u) << what << ": no name drawn";
			EXPECT_GE(contrast, 4.5) << what;
		}
	}
	delete mode->m_pRankPage;
	mode->m_pRankPage = nullptr;
}

TEST_F(ModeScreens, TheRankNameStandsWhollyOnThePicturesPlateInEveryLanguage)
{
	// One picture serves every language, whose name stands lower in Japanese: for each rank
	// in each language, every pixel of the name's ink (the left half of the window below the
	// title bar, away from the coach and the bar's face) lies over the plate's near-black
	// (6, 10, 22), none over its rim or the page.
	const int kBarBottom = 50;
	ModeBrainTest* mode = static_cast<ModeBrainTest*>(EnterSettled(GameModeDatabase::GAMEMODE_BRAIN_TEST));
	ASSERT_NE(nullptr, mode);
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		ASSERT_NO_FATAL_FAILURE(UseLanguage(lang));
		for (int rank = 0; rank < PageRank::RANK_COUNT; ++rank)
		{
			const std::string what = RankCase(lang, rank);
			std::vector<unsigned char> with, without;
			ASSERT_NO_FATAL_FAILURE(ShootRankName(mode, rank, with, without, [this] { Frame(); }, [this] { return Picture(); }))
				<< what;
			ASSERT_EQ(with.size(), (size_t)GLView::kWindowWidth * GLView::kWindowHeight * 4) << what;
			ASSERT_EQ(with.size(), without.size()) << what;
			size_t ink = 0, off = 0;
			int firstX = -1, firstY = -1;
			for (int y = kBarBottom; y < GLView::kWindowHeight; ++y)
				for (int x = 0; x < GLView::kWindowWidth / 2 + 40; ++x)
				{
					const size_t i = ((size_t)y * GLView::kWindowWidth + x) * 4;
					if (!std::memcmp(&with[i], &without[i], 3))
						continue;
					++ink;
					const unsigned char* g = &without[i];
					if (std::abs(g[0] - 6) > 3 || std::abs(g[1] - 10) > 3 || std::abs(g[2] - 22) > 3)
					{
						if (!off++)
							firstX = x, firstY = y;
					}
				}
			ASSERT_GT(ink, 40u) << what << ": no name drawn";
			EXPECT_EQ(0u, off) << what << ": " << off << " of " << ink << " ink pixels off the plate, the first at ("
							   << firstX << ", " << firstY << ")";
		}
	}
	delete mode->m_pRankPage;
	mode->m_pRankPage = nullptr;
}

TEST_F(ModeScreens, TheJapaneseRankNameIsDrawnInItsBlue)
{
	// In Japanese the name is written in (0, 138, 243): the full strokes of its white
	// glyphs, over the plate, show that colour itself, channel for channel.
	ModeBrainTest* mode = static_cast<ModeBrainTest*>(EnterSettled(GameModeDatabase::GAMEMODE_BRAIN_TEST));
	ASSERT_NE(nullptr, mode);
	ASSERT_NO_FATAL_FAILURE(UseLanguage(LangMgr::LANG_JP));
	for (const int rank : {0, PageRank::RANK_COUNT - 1})
	{
		std::vector<unsigned char> with, without;
		ASSERT_NO_FATAL_FAILURE(ShootRankName(mode, rank, with, without, [this] { Frame(); }, [this] { return Picture(); }))
			<< "rank " << rank;
		ASSERT_EQ(with.size(), without.size());
		// The ink's full strokes: its bluest pixels (below the title bar, left of the coach).
		int best = -1;
		unsigned char colour[3] = {0, 0, 0};
		for (int y = 50; y < GLView::kWindowHeight; ++y)
			for (int x = 0; x < GLView::kWindowWidth / 2 + 40; ++x)
			{
				const size_t i = ((size_t)y * GLView::kWindowWidth + x) * 4;
				if (!std::memcmp(&with[i], &without[i], 3))
					continue;
				const int blue = with[i + 2] * 256 + with[i + 1];
				if (blue > best)
					best = blue, std::memcpy(colour, &with[i], 3);
			}
		ASSERT_GT(best, 0) << "rank " << rank << ": no name drawn";
		EXPECT_EQ(0, colour[0]) << "rank " << rank;
		EXPECT_EQ(138, colour[1]) << "rank " << rank;
		EXPECT_EQ(243, colour[2]) << "rank " << rank;
	}
	delete mode->m_pRankPage;
	mode->m_pRankPage = nullptr;
}

namespace
{
	//! What paint draws alone on a black surface, read back from the surface (which shows
	//! the design space turned: design y along its columns, design x along its rows, at two
	//! thirds).
	std::vector<unsigned char> PaintAlone(const std::function<void()>& paint)
	{
		irr::video::IVideoDriver* driver = Root::GetSingleton().m_pDriver;
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		paint();
		std::vector<unsigned char> pixels((size_t)GLView::kSurfaceWidth * GLView::kSurfaceHeight * 4);
		irr::video::GL.glReadPixels(0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE,
				pixels.data());
		driver->endScene();
		return pixels;
	}

	//! A pixel of white text (on a dark ground) or of black text (on a mid or light one).
	bool WhiteInk(const unsigned char* p) { return std::min({p[0], p[1], p[2]}) > 160; }
	bool BlackInk(const unsigned char* p) { return std::max({p[0], p[1], p[2]}) < 40; }

	const unsigned char* SurfacePixel(const std::vector<unsigned char>& surface, int designX, int designY)
	{
		const int row = (designX - 67) * 2 / 3, column = designY * 2 / 3;
		if (row < 0 || row >= GLView::kSurfaceHeight || column < 0 || column >= GLView::kSurfaceWidth)
			return nullptr;
		return &surface[((size_t)row * GLView::kSurfaceWidth + column) * 4];
	}

	//! The tallest line of text within the design box, in screen pixels: the longest run of
	//! the box's rows (design y) that hold a pixel of ink; 0 when none does.
	int TallestLine(const std::vector<unsigned char>& surface, int left, int top, int right, int bottom,
			bool (*ink)(const unsigned char*))
	{
		int tallest = 0, run = 0;
		for (int column = top * 2 / 3; column <= bottom * 2 / 3 && column < GLView::kSurfaceWidth; ++column)
		{
			bool found = false;
			for (int row = (left - 67) * 2 / 3; row <= (right - 67) * 2 / 3 && row < GLView::kSurfaceHeight && !found; ++row)
				found = ink(&surface[((size_t)row * GLView::kSurfaceWidth + column) * 4]);
			run = found ? run + 1 : 0;
			tallest = std::max(tallest, run);
		}
		return tallest;
	}

	//! The box of the ink within a design box, in screen pixels (x along design x).
	struct InkBox
	{
		int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
		bool Empty() const { return right < left; }
		double CentreX() const { return (left + right) / 2.0; }
		double CentreY() const { return (top + bottom) / 2.0; }
	};
	InkBox FindInk(const std::vector<unsigned char>& surface, int left, int top, int right, int bottom,
			const std::function<bool(const unsigned char*)>& ink)
	{
		InkBox box;
		for (int y = top; y <= bottom; ++y)
			for (int x = left; x <= right; ++x)
			{
				const unsigned char* p = SurfacePixel(surface, x, y);
				if (!p || !ink(p))
					continue;
				const int sx = (x - 67) * 2 / 3, sy = y * 2 / 3;
				box.left = std::min(box.left, sx);
				box.right = std::max(box.right, sx);
				box.top = std::min(box.top, sy);
				box.bottom = std::max(box.bottom, sy);
			}
		return box;
	}
}

TEST_F(ModeScreens, JapaneseQuestionsAndHelpStandTwelvePixelsTall)
{
	// The sound question, the quit question and a help sheet's heading and description, each
	// painted alone: their kana and kanji stand at least twelve pixels tall on the screen,
	// white on the dark screens and black on the help sheet's frame, each a single line
	// no taller than a cell of the font at its size (nineteen pixels at the help's 1.2).
	LangMgr::SetLangId(LangMgr::LANG_JP);
	ASSERT_TRUE(LangMgr::LoadLanguageStrings());
	struct Case
	{
		const char* what;
		std::function<void()> paint;
		int left, top, right, bottom;
		bool (*ink)(const unsigned char*);
	};
	GSSoundSelection sound(GS_SOUND_SELECTION);
	PageDialogBox quit;
	quit.m_nColor = 0;
	quit.CreateMenuItemSceneNode(0);
	quit.Open(4, 364, 201, 202);
	const PageDialogBox::DialogArea& box = quit.m_areas[PageDialogBox::AREA_BOX];
	UIPagePath* const path = UILayout::mpUIPagePath;
	UIPagePath helpPath;
	UILayout::mpUIPagePath = &helpPath;
	helpPath.push(1, false, 0);
	PageHelp help;
	help.CreateMenuItemSceneNode(0);
	const Case cases[] = {
		{"sound question", [&]() { sound.Paint(); }, 67, 100, 787, 200, WhiteInk},
		{"quit question", [&]() { quit.Paint(); }, 67, box.y - 120, 787, box.y - 40, WhiteInk},
		{"help heading", [&]() { help.Paint(); }, 160, SCREEN_HEIGHT / 2 - 125, 700, SCREEN_HEIGHT / 2 - 75, BlackInk},
		{"help description", [&]() { help.Paint(); }, 190, SCREEN_HEIGHT - 125, 740, SCREEN_HEIGHT - 20, BlackInk},
	};
	for (const Case& c : cases)
	{
		const int tall = TallestLine(PaintAlone(c.paint), c.left, c.top, c.right, c.bottom, c.ink);
		EXPECT_GE(tall, 12) << c.what;
		EXPECT_LE(tall, 19) << c.what;
	}
	UILayout::mpUIPagePath = path;
}

TEST_F(ModeScreens, TheSoundKeysWordsStandCentredOnTheirButtonsInEveryLanguage)
{
	// The sound question's "No" and "Yes", painted with the page and then the key alone at
	// the same place: the words' ink (what the page adds on the key) stands centred on the
	// key's picture within two pixels each way, in every language; in Japanese (the Japanese
	// font at 1.0) their letters stand at least eleven pixels tall.
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		ASSERT_NO_FATAL_FAILURE(UseLanguage(lang));
		const std::string code{LangMgr::k_LangCodes[lang * 2], LangMgr::k_LangCodes[lang * 2 + 1]};
		GSSoundSelection sound(GS_SOUND_SELECTION);
		const std::vector<unsigned char> page = PaintAlone([&]() { sound.Paint(); });
		for (int button = 0; button < GSSoundSelection::BUTTON_COUNT; ++button)
		{
			const int cx = GSSoundSelection::k_Buttons[button].left * 3 / 2 - LOGIC_SCREEN_WIDTH / 2;
			const int cy = GSSoundSelection::k_Buttons[button].top * 3 / 2 - LOGIC_SCREEN_HEIGHT / 2;
			const int x = SCREEN_WIDTH / 2 + cx - 120, y = SCREEN_HEIGHT / 2 + cy - 82;
			const std::vector<unsigned char> bare = PaintAlone([&]() {
				GFX_Start2DRender();
				sound.m_button.PaintFrame(1, float(x), float(y), 0);
				GFX_End2DRender();
			});
			const int left = x - 30, top = y - 30, right = x + 200, bottom = y + 90;
			const InkBox key = FindInk(bare, left, top, right, bottom,
					[](const unsigned char* p) { return std::max({p[0], p[1], p[2]}) > 40; });
			ASSERT_FALSE(key.Empty()) << code << " button " << button;
			const InkBox words = FindInk(page, left, top, right, bottom, [&](const unsigned char* p) {
				const unsigned char* q = &bare[(size_t)(p - page.data())];
				return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 240;
			});
			ASSERT_FALSE(words.Empty()) << code << " button " << button << ": no word drawn";
			if (lang == LangMgr::LANG_JP)
				EXPECT_GE(words.bottom - words.top + 1, 11) << button;
			EXPECT_NEAR(key.CentreX(), words.CentreX(), 2.0) << code << " button " << button;
			EXPECT_NEAR(key.CentreY(), words.CentreY(), 2.0) << code << " button " << button;
		}
	}
}

TEST_F(ModeScreens, TheHelpSheetsWordsReadOnItsFrameInEveryLanguage)
{
	// A help sheet painted alone: its heading and description, white in most languages and
	// black in Japanese, against the frame's ground beside them. One ground under both white
	// and black letters reads at 4.58 to 1 at best, and only for ink that covers whole
	// pixels: the strongest twentieth of the ink (the strokes' covered middles, the words'
	// own colour) reads at 4.5 to 1; the strongest tenth, which takes in the filtered
	// edges of the thinnest strokes, at 4 to 1.
	UIPagePath* const path = UILayout::mpUIPagePath;
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		ASSERT_NO_FATAL_FAILURE(UseLanguage(lang));
		UIPagePath helpPath;
		UILayout::mpUIPagePath = &helpPath;
		helpPath.push(1, false, 0);
		PageHelp help;
		help.CreateMenuItemSceneNode(0);
		const std::vector<unsigned char> surface = PaintAlone([&]() { help.Paint(); });
		const unsigned char* ground = SurfacePixel(surface, 115, 300);
		ASSERT_NE(nullptr, ground);
		const struct
		{
			const char* what;
			int left, top, right, bottom;
		} parts[] = {{"heading", 280, SCREEN_HEIGHT / 2 - 111, 580, SCREEN_HEIGHT / 2 - 78},
			{"description", 190, SCREEN_HEIGHT - 125, 740, SCREEN_HEIGHT - 20}};
		for (const auto& part : parts)
		{
			std::vector<double> ink;
			for (int y = part.top; y <= part.bottom; y += 1)
				for (int x = part.left; x <= part.right; x += 1)
				{
					const unsigned char* p = SurfacePixel(surface, x, y);
					if (p && std::abs(p[0] - ground[0]) + std::abs(p[1] - ground[1]) + std::abs(p[2] - ground[2]) > 24)
						ink.push_back(pixelcontrast::Contrast(p, ground));
				}
			const std::string what = std::string(LangMgr::k_LangCodes + lang * 2, 2) + " " + part.what;
			ASSERT_GT(ink.size(), 40u) << what;
			std::sort(ink.begin(), ink.end());
			EXPECT_GE(ink[ink.size() * 19 / 20], 4.5) << what;
			EXPECT_GE(ink[ink.size() * 9 / 10], 4.0) << what;
		}
	}
	UILayout::mpUIPagePath = path;
}

TEST_F(ModeScreens, TheHelpSheetsCounterPlateEndsAboveEveryMinigamesNameAndItsAccents)
{
	// The navigator painted alone, then each sheet's minigame name painted alone as the sheet
	// paints it: the counter's plate, drawn over the sheet, ends at least a pixel above the
	// name's ink, the accents over its capitals included (a taller plate hid the accent of
	// "DOMINÓ EN CADENA").
	UIPagePath* const path = UILayout::mpUIPagePath;
	const int W = SCREEN_WIDTH, H = SCREEN_HEIGHT;
	const auto lit = [](const unsigned char* p) { return std::max({p[0], p[1], p[2]}) > 24; };
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		ASSERT_NO_FATAL_FAILURE(UseLanguage(lang));
		const std::string code{LangMgr::k_LangCodes[lang * 2], LangMgr::k_LangCodes[lang * 2 + 1]};
		UIPagePath helpPath;
		UILayout::mpUIPagePath = &helpPath;
		helpPath.push(1, false, 0);
		PageHelp help;
		help.CreateMenuItemSceneNode(0);
		const InkBox plate = FindInk(PaintAlone([&]() { help.m_layout.render(); }), W / 2 - 60, 0, W / 2 + 60, H / 2 - 60, lit);
		ASSERT_FALSE(plate.Empty()) << code;
		const bool japanese = LangMgr::IsJapanese();
		FontManager& fonts = FontManager::GetSingleton();
		// The sheet's font and size; white here, on the black of a surface painted alone (the
		// Japanese heading is black on the sheet's frame).
		Font* heading = japanese ? fonts.GetFont(FontManager::FONT_JAPANESE, 0, 1.2f, 0xFFFFFFFF)
				: fonts.GetFont(FontManager::FONT_NO_BOUND, 2, 1.05f, 0xFFFFFFFF);
		ASSERT_NE(nullptr, heading) << code;
		int named = 0;
		for (size_t n = 1; n < help.m_names.size(); ++n)
		{
			MiniGameRecord record;
			if (!MiniGameDatabase::GetSingleton().GetMiniGameRecord(help.m_names[n], record))
				continue;
			const wchar_t* name = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, record.nameTextId);
			if (!name || !*name)
				continue;
			const InkBox words = FindInk(PaintAlone([&]() {
				GFX_Start2DRender();
				heading->DrawText(name, W / 2, H / 2 - 100, Font::FONT_ALIGN_CENTER, -1, 2);
				GFX_End2DRender();
			}), 0, 0, W - 1, H / 2 - 60, lit);
			ASSERT_FALSE(words.Empty()) << code << " " << help.m_names[n];
			EXPECT_LT(plate.bottom + 1, words.top) << code << " " << help.m_names[n];
			++named;
		}
		EXPECT_EQ((int)help.m_names.size() - 1, named) << code;
	}
	UILayout::mpUIPagePath = path;
}

TEST_F(ModeScreens, TheBirthdayWheelsChosenRowHasNoLineThroughIt)
{
	// The birthday page as the name page opens it, painted at rest on the first of January
	// in every language: across the rows the chosen row's figures and letters take (the run
	// of rows with dark ink that holds the wheels' middle), no pixel of the wheels is the
	// pad's red (a red line through the chosen row struck it through).
	const auto dark = [](const unsigned char* p) { return std::max({p[0], p[1], p[2]}) < 60; };
	const auto red = [](const unsigned char* p) { return p[0] > 170 && p[1] < 90 && p[2] < 90; };
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		ASSERT_NO_FATAL_FAILURE(UseLanguage(lang));
		const std::string code{LangMgr::k_LangCodes[lang * 2], LangMgr::k_LangCodes[lang * 2 + 1]};
		PageProfile profiles;
		profiles.Init();
		profiles.m_nPage = PageProfile::PROFILE_NAME;
		profiles.m_bNameDone = 1;
		profiles.UpdateNamePage();
		ASSERT_EQ(PageProfile::PROFILE_BIRTH, profiles.m_nPage) << code;
		const std::vector<unsigned char> surface = PaintAlone([&]() { profiles.Paint(); });
		// The wheels' white columns (the pad, 1.5 times its size, stands 133 of its pixels
		// left of 520 and 111 over 265), inside their rounded rims.
		const auto inkedRow = [&](int y, const std::function<bool(const unsigned char*)>& ink) {
			for (int x = 336; x <= 664; ++x)
				if (x <= 484 || x >= 516)
					if (const unsigned char* p = SurfacePixel(surface, x, y); p && ink(p))
						return true;
			return false;
		};
		int top = 262, bottom = 262;
		ASSERT_TRUE(inkedRow(top, dark)) << code << ": no chosen row in the wheels' middle";
		while (top > 180 && inkedRow(top - 1, dark))
			--top;
		while (bottom < 340 && inkedRow(bottom + 1, dark))
			++bottom;
		EXPECT_GE(bottom - top, 20) << code;
		for (int y = top; y <= bottom; ++y)
			EXPECT_FALSE(inkedRow(y, red)) << code << ": red across the chosen row at design row " << y << " (its rows "
										   << top << " to " << bottom << ")";
		NMGame::removeLabels();
	}
}

TEST_F(ModeScreens, TheReturningPlayersProfileHasAFaceOfItsOwnToChooseEraseAndGoBackTo)
{
	// The returning player of the tests and the replay tool, made as the editor's save page
	// makes a profile: its slot holds a profile, so the profile page offers select, erase
	// and (opened from the options) back.
	PageProfile profiles;
	profiles.Init();
	EXPECT_EQ(0, profiles.m_nProfileID);
	EXPECT_TRUE(profiles.HoldsProfile(0));
	EXPECT_TRUE(profiles.Settings(0).InTables());
	NMGame::removeLabels();
}

TEST_F(ModeScreens, TheProfilePagesButtonWordsReadOnTheirButtonsInEveryLanguage)
{
	// The profile page's erase question and save page (white "Yes" and "No" on two small
	// buttons) and its choice of a profile (white "Edit", "Select" and "Erase", each right
	// of its button's icon, for a slot that holds a profile and for one that does not),
	// each painted alone: each word, within its button's white rim and clear of the icon,
	// against the button's commonest colour there: the core of its ink (its strongest
	// quarter, a tenth for kana, whose thin strokes are mostly edge) reads at 4.5 to 1.
	const struct
	{
		const char* what;
		int page;
		std::vector<int> lefts;
		int top, width, height, icon;
		bool holds;
	} pages[] = {{"erase", PageProfile::PROFILE_ERASE, {370, 560}, 295, 156, 54, 0, true},
		{"save", PageProfile::PROFILE_SAVE, {370, 560}, 325, 156, 54, 0, true},
		{"choice", PageProfile::PROFILE_PREVIEW, {100, 330, 560}, 340, 195, 60, 56, true},
		{"choice of an empty slot", PageProfile::PROFILE_PREVIEW, {100, 330, 560}, 340, 195, 60, 56, false}};
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		ASSERT_NO_FATAL_FAILURE(UseLanguage(lang));
		for (const auto& p : pages)
		{
			PageProfile profiles;
			profiles.Init();
			profiles.m_nPage = p.page;
			profiles.Settings(profiles.m_nProfileID).m_customLook = p.holds ? 1 : 0;
			const std::vector<unsigned char> surface = PaintAlone([&]() { profiles.Paint(); });
			const auto at = [&surface](int x, int y) { return SurfacePixel(surface, x, y); };
			for (size_t b = 0; b < p.lefts.size(); ++b)
			{
				const int l = p.lefts[b] + std::max(8, p.icon), t = p.top + 8, r = p.lefts[b] + p.width - 8,
						  bottom = p.top + p.height - 8;
				unsigned char button[3] = {0, 0, 0};
				pixelcontrast::Commonest(l, t, r, bottom, at, button);
				size_t ink = 0;
				const double contrast = pixelcontrast::InkContrast(l, t, r, bottom, at,
						[&button](int, int) { return button; }, lang == LangMgr::LANG_JP ? 0.1 : 0.25, &ink);
				const std::string what = std::string(LangMgr::k_LangCodes + lang * 2, 2) + " " + p.what + " button "
					+ std::to_string(b);
				EXPECT_GT(ink, 100u) << what << ": no word";
				EXPECT_GE(contrast, 4.5) << what;
			}
		}
	}
}

TEST_F(ModeScreens, TheMusicListHoldsThePlayUntilItsBackButton)
{
	// A brain training play of Balance, answering: the bar's music button opens the panel,
	// its library button the list. While the list shows, the play's clock and the puzzle's
	// time stand still, frame after frame; the list's Back brings the play panel back and
	// both run on. Touches are in design points.
	ASSERT_NE(nullptr, MusicManager::msSingleton);
	ASSERT_TRUE(MusicManager::msSingleton->IsEnabled());
	ModeBrainTraining* training = static_cast<ModeBrainTraining*>(Enter(GameModeDatabase::GAMEMODE_BRAIN_TRAINING));
	ASSERT_NE(nullptr, training);
	training->SetMiniGame("Balance");
	const auto tap = [this](int x, int y) { TapForAFrame(Touch(), x, y, [this] { Frame(); }); };
	// The tutorial is left by the bar's button at (728, 27).
	for (int i = 0; i < 900 && !(training->m_nState == NMMode::STATE_PLAYING && training->m_pPlaying
			&& training->m_pPlaying->m_nPhase == MiniGamePlaying::PHASE_ANSWER); ++i)
		if (i % 60 == 59 && training->m_nState != NMMode::STATE_PLAYING)
			tap(728, 27);
		else
			Frame();
	ASSERT_EQ(NMMode::STATE_PLAYING, training->m_nState);
	ASSERT_NE(nullptr, training->m_pPlaying);
	ASSERT_EQ(MiniGamePlaying::PHASE_ANSWER, training->m_pPlaying->m_nPhase);
	MiniGamePlaying* playing = training->m_pPlaying;
	MusicManager& panel = *MusicManager::msSingleton;
	const auto runs = [&]() {
		const int limit = playing->m_nLimit;
		const unsigned puzzle = playing->m_nPuzzleTime;
		for (int i = 0; i < 5; ++i)
			Frame();
		return playing->m_nLimit < limit && playing->m_nPuzzleTime > puzzle;
	};
	ASSERT_TRUE(runs()) << "the play's clock runs before";

	tap(702, 20);
	ASSERT_TRUE(RunUntil([&panel]() { return panel.m_nState == MusicManager::MUSIC_PANEL_PLAY; }, 60));
	tap(118, 33);
	ASSERT_EQ(MusicManager::MUSIC_PANEL_LIST, panel.m_nState);
	const int limit = playing->m_nLimit, phase = playing->m_nPhase;
	const unsigned puzzle = playing->m_nPuzzleTime;
	for (int i = 0; i < 60; ++i)
		Frame();
	EXPECT_EQ(limit, playing->m_nLimit) << "the play's clock stands";
	EXPECT_EQ(puzzle, playing->m_nPuzzleTime) << "the puzzle's time stands";
	EXPECT_EQ(phase, playing->m_nPhase);
	EXPECT_EQ(MusicManager::MUSIC_PANEL_LIST, panel.m_nState);

	tap(162, 400);
	ASSERT_EQ(MusicManager::MUSIC_PANEL_PLAY, panel.m_nState);
	EXPECT_TRUE(runs()) << "the play's clock runs again";
}

TEST_F(ModeScreens, TheBrainCapacityReadsOnEveryGroundItStandsOn)
{
	// The brain test's result page on the demo data, its number stopped: today's capacity
	// and its sign, drawn over the page's blue and the dark plate under it, read at 4.5:1
	// on each of them. The ink is what the rolling number adds to the page (with it and
	// without it), grouped by the colour it stands on (16 steps a channel); each ground
	// under 20 pixels of ink at least is held to the strongest quarter of its ink.
	ModeBrainTest* mode = static_cast<ModeBrainTest*>(EnterSettled(GameModeDatabase::GAMEMODE_BRAIN_TEST));
	ASSERT_NE(nullptr, mode);
	mode->SetState(12);
	Frame();
	PageBrain* page = mode->m_pBrainPage;
	ASSERT_NE(nullptr, page);
	for (const int capacity : {0, 88})
	{
		tagDailyTestDataEvaluation data = {};
		data.nHasLast = 1;
		data.nCurrent = capacity;
		data.nLast = capacity;
		page->SetTestData(data);
		ASSERT_TRUE(RunUntil([page]() { return page->RollEnded() && page->m_nStageCount >= 2; }, 400)) << capacity;
		// The page's sparkles fly between the two pictures: both are taken without them.
		ParticleFXManager* particles = page->m_pParticles;
		page->m_pParticles = nullptr;
		Frame();
		const std::vector<unsigned char> with = Picture();
		// The number's sprite drawn clear: the page stays as it was (without its sprite it
		// would show the brain at another size).
		ASSERT_NE(nullptr, page->m_pRolling);
		AnimObject2D* rolling = page->m_pRolling->GetAnimObject();
		ASSERT_NE(nullptr, rolling);
		rolling->GetRenderFX().m_alpha = 0.0f;
		Frame();
		const std::vector<unsigned char> without = Picture();
		rolling->GetRenderFX().m_alpha = 1.0f;
		page->m_pParticles = particles;
		ASSERT_EQ(with.size(), without.size());
		ASSERT_GE(with.size(), (size_t)GLView::kWindowWidth * GLView::kWindowHeight * 4);
		std::map<int, std::vector<double>> inkOn;
		// The number's rows and its plate's (the brain above it grows on meanwhile).
		for (int y = 160; y < 230; ++y)
			for (int x = 140; x < 340; ++x)
			{
				const size_t i = ((size_t)y * GLView::kWindowWidth + x) * 4;
				const double c = pixelcontrast::Contrast(&with[i], &without[i]);
				if (c >= 1.25)
					inkOn[(without[i] >> 4) << 8 | (without[i + 1] >> 4) << 4 | without[i + 2] >> 4].push_back(c);
			}
		int grounds = 0;
		for (auto& g : inkOn)
		{
			if (g.second.size() < 20)
				continue;
			++grounds;
			std::sort(g.second.begin(), g.second.end());
			EXPECT_GE(g.second[g.second.size() - 1 - g.second.size() / 4], 4.5)
				<< capacity << "% on the ground " << std::hex << g.first << std::dec << " (" << g.second.size()
				<< " pixels of ink)";
		}
		EXPECT_GE(grounds, 2) << capacity << "%: the number stands on the page and on its plate";
	}
}
