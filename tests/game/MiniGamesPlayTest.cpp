// The first minigames played in the whole game on the demo data, with the real driver:
// the tutorial demonstrates an answer, then the playing driver runs puzzles at levels 0,
// 50 and 99, each answered once right and once wrong by touches, and the mode is told
// each result. Nothing may stop, get stuck or be left behind.
#include "MiniGamesPlayFixture.h"

#include "3D/NMTextSceneNode.h"
#include "Common/ASpriteWriter.h"
#include "Common/Graphics.h"
#include "GameMenu/PageTB.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameBalance.h"
#include "MiniGame/MiniGameCatchFly.h"
#include "MiniGame/MiniGameHocusPocus.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameMissingAnimal.h"
#include "MiniGame/MiniGameNumberHunter.h"
#include "MiniGame/MiniGameOpenseason.h"
#include "MiniGame/MiniGameRacer.h"
#include "MiniGame/MiniGameSailorFrog.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/NumberPad2D.h"
#include "FontManager.h"
#include "Lang.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <utility>

TEST_F(MiniGamesPlay, Balance)
{
	Play("Balance",
		 [](MiniGame* m, bool right) {
			 MiniGameBalance* b = static_cast<MiniGameBalance*>(m);
			 const int i = right ? b->m_rightIdx : Wrong(b->m_rightIdx, b->m_nAnswerCount);
			 return std::vector<irr::core::position2d<int>>{Centre(b->m_pAnswerList->GetAnswerRect(i))};
		 },
		 [](MiniGame* m) {
			 MiniGameBalance* b = static_cast<MiniGameBalance*>(m);
			 return b->m_bDataOk && b->m_bSpriteOk;
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(MiniGamesPlay, HocusPocus)
{
	Play("HocusPocus",
		 [](MiniGame* m, bool right) {
			 MiniGameHocusPocus* h = static_cast<MiniGameHocusPocus*>(m);
			 const int i = right ? h->m_nRightAnswer : Wrong(h->m_nRightAnswer, h->m_nChoices);
			 return std::vector<irr::core::position2d<int>>{Centre(h->m_pAnswerList->GetAnswerRect(i))};
		 },
		 [](MiniGame* m) {
			 MiniGameHocusPocus* h = static_cast<MiniGameHocusPocus*>(m);
			 return h->m_bDataOk && h->m_bSpritesOk;
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver, in every language: the minigame's name on the playing bar, in the
// stage's colour (the yellow style, darkened under white letters), stands out of the bar
// by 4.5 to 1 at least.
TEST_F(MiniGamesPlay, HocusPocusNameReadsOnItsBar)
{
	struct BarOnly
	{
		void Paint() { PageTB::GetSingleton().Paint(0); }
	} bar;
	AtAnswerInEveryLanguage("HocusPocus", 0, [&](MiniGamePlaying&, MiniGame* m, int lang) {
		ASSERT_EQ(4, MiniGameServices::GetColorStyle()) << "the yellow style";
		PageTB& tb = PageTB::GetSingleton();
		tb.SetTitle(m->m_pMiniGameName, PageTB::STYLE_PLAYING, 0);
		const Shot named = Shoot(bar);
		tb.SetTitle(L"", PageTB::STYLE_PLAYING, 0);
		const Shot plain = Shoot(bar);
		double share = 0.0;
		EXPECT_GE(InkContrast(named, &plain, irr::core::rect<int>(67, 0, 500, 50), &share), 4.5)
				<< "language " << lang;
		EXPECT_GT(share, 0.01) << "language " << lang << ": no name drawn";
	});
}

// The titles of the minigame bars stand from the height of a capital M measured in the
// title font at four fifths of its design scale (s = 480 / 720 x 0.8), not at s itself: in
// English the minigame bar's title "M" starts that height right of x 67, after the M's own
// left bearing (taken from the same font at the title's scale, drawn alone at x 100).
TEST_F(MiniGamesPlay, TheMinigameBarsTitleStandsAFourFifthsCapitalRightOfItsEdge)
{
	// The minigame bar's title starts right of the bar's left edge (x 67) by the height of a
	// capital at s x 0.8, s being two thirds of the screen's height over 720, times 0.8. The
	// title font is, for this test alone, one block M 240 texels tall: a capital 102 pixels
	// tall at s x 0.8, where one measured at s stands 26 pixels further right.
	struct Painter
	{
		std::function<void()> paint;
		void Paint() { paint(); }
	};
	const auto leftInk = [](const Shot& a, const Shot& b) {
		for (int x = 67; x < 400; ++x)
			for (int y = 0; y < 50; ++y)
				if (std::memcmp(a.At(x, y), b.At(x, y), 3) != 0)
					return x;
		return -1;
	};
	// The demo font's files come back when the test ends, however it ends.
	struct Kept
	{
		std::string path, bytes;
		explicit Kept(const char* file) : path(file)
		{
			std::ifstream in(path, std::ios::binary);
			bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
		}
		~Kept() { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }
	};
	const Kept sprite(FontManager::GetSpriteFile(FontManager::FONT_T)), image(FontManager::GetImageFile(FontManager::FONT_T));
	ASSERT_FALSE(sprite.bytes.empty());
	ASSERT_FALSE(image.bytes.empty());
	const int kTall = 240;
	ASpriteWriter fixture(64, 256);
	SpriteImage block(64, 256);
	block.FillRect(0, 0, 40, kTall, 0xFFFFFFFFu);
	fixture.AddGlyph(L'M', 0, 0, 40, kTall);
	std::string error;
	ASSERT_TRUE(fixture.Write(sprite.path, error)) << error;
	ASSERT_TRUE(block.WritePng(image.path, error)) << error;

	const int before = LangMgr::s_idLang;
	LangMgr::SetLangId(LangMgr::MULTILANG(LangMgr::LANG_EN));
	ASSERT_TRUE(LangMgr::LoadLanguageStrings());
	PageTB& tb = PageTB::GetSingleton();
	Painter bar{[&tb] { tb.Paint(0); }};
	tb.m_strMiniGameName = "MathLogic";
	tb.SetTitle(L"", PageTB::STYLE_MINIGAME, 0);
	const Shot plain = Shoot(bar);
	tb.SetTitle(L"M", PageTB::STYLE_MINIGAME, 0);
	const Shot titled = Shoot(bar);

	const float s = 480.0f / 720.0f * 0.8f;
	const int ch = (int)(kTall * s * 0.8f);
	Painter blank{[] {}};
	Painter alone{[] {
		GFX_Start2DRender();
		FontManager::msSingleton->GetFont(FontManager::FONT_T, -8, 0.6667f, 0xFFFFFFFF)
				->DrawText(L"M", 100, 9, Font::FONT_ALIGN_LEFT, -1);
		GFX_End2DRender();
	}};
	const Shot ground = Shoot(blank);
	const Shot letter = Shoot(alone);
	const int bearing = leftInk(letter, ground) - 100;
	const int title = leftInk(titled, plain);
	ASSERT_GT(title, 0) << "no title drawn";
	EXPECT_NEAR(67 + ch + bearing, title, 2) << "M " << ch << " high at " << s * 0.8f << ", bearing " << bearing;
	tb.SetTitle(L"", PageTB::STYLE_PLAYING, 0);
	LangMgr::SetLangId(LangMgr::MULTILANG(before < 0 ? LangMgr::LANG_EN : before));
	LangMgr::LoadLanguageStrings();
}

TEST_F(MiniGamesPlay, Racer)
{
	Play("Racer",
		 [this](MiniGame* m, bool right) {
			 MiniGameRacer* r = static_cast<MiniGameRacer*>(m);
			 // the pad opens over 200 ms: wait until it has its keys
			 RunUntil([r]() { return r->m_pPad->GetScale() == 1.5f; }, 600);
			 // a wrong place of as many digits
			 const int rank = r->m_rank;
			 const int typed = right ? rank : (rank < 10 ? rank % 9 + 1 : (rank == 99 ? 98 : rank + 1));
			 std::vector<irr::core::position2d<int>> keys;
			 if (typed >= 10)
				 keys.push_back(Centre(r->m_pPad->GetNumRect(typed / 10)));
			 keys.push_back(Centre(r->m_pPad->GetNumRect(typed % 10)));
			 return keys;
		 },
		 [](MiniGame* m) { return static_cast<MiniGameRacer*>(m)->m_bConfigOk && static_cast<MiniGameRacer*>(m)->m_bCarsOk; });
	// The race covers the screen (the stage beneath is not drawn then).
	EXPECT_TRUE(mCoverChecked);
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

namespace
{
	//! Balls to touch in order: a sum reaching the target exactly (right), or one passing
	//! it without meeting it on the way (wrong).
	std::vector<irr::core::position2d<int>> HuntOrder(MiniGameNumberHunter* h, bool right)
	{
		std::vector<FlyingBall*> balls;
		for (FlyingBall* b = h->m_things.First(); b; b = b->next)
			balls.push_back(b);
		// every order of the balls, from the first permutation on
		std::sort(balls.begin(), balls.end());
		const int n = (int)balls.size(), target = h->m_target;
		do
		{
			std::vector<irr::core::position2d<int>> touches;
			int sum = 0;
			for (int i = 0; i < n; ++i)
			{
				sum += balls[i]->value;
				touches.push_back(irr::core::position2d<int>(balls[i]->x, balls[i]->y));
				if (sum >= target)
					break;
			}
			if ((right && sum == target) || (!right && sum > target))
				return touches;
		} while (std::next_permutation(balls.begin(), balls.end()));
		return {};
	}
}

TEST_F(MiniGamesPlay, NumberHunter)
{
	Play("NumberHunter",
		 [](MiniGame* m, bool right) { return HuntOrder(static_cast<MiniGameNumberHunter*>(m), right); },
		 [](MiniGame* m) {
			 MiniGameNumberHunter* h = static_cast<MiniGameNumberHunter*>(m);
			 return h->m_bDataOk && h->m_bSpritesOk && h->m_pParticles && h->BallNode(0);
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver, in every language, at levels whose targets have one digit and two:
// the target drawn into the prompt stands on its bar, whole and clear of its rounded ends
// while the balls rest (pulse 1.3) and within its ends while they pop (1.6), with a word's
// space at least between it and every letter of the sentence, whose words stand clear of
// the rounded ends too.
TEST_F(MiniGamesPlay, NumberHunterTargetStaysOnItsBarClearOfTheWords)
{
	for (const int level : {0, 99})
		AtAnswerInEveryLanguage("NumberHunter", level, [this, level](MiniGamePlaying& playing, MiniGame* m, int lang) {
			MiniGameNumberHunter* g = static_cast<MiniGameNumberHunter*>(m);
			const int cx = g->m_viewportX + g->m_viewportW / 2, y = g->m_viewportH - 30;
			// The first level's targets run up to 12: a one-digit one, its prompt set anew.
			for (int tries = 0; tries < 100 && level == 0 && g->m_target > 9; ++tries)
				g->GeneratePuzzle();
			MiniGameKit::PuzzleTitle(*g, g->msg.c_str(), cx, y, false);
			ASSERT_EQ(level == 0 ? 1 : 2, (int)std::to_string(g->m_target).size()) << "level " << level;
			for (const float pulse : {1.3f, 1.6f})
			{
				PromptShots shots;
				g->m_pulseScale = pulse;
				shots.numbers = Shoot(playing);
				g->m_pulseScale = 0.0f;
				shots.words = Shoot(playing);
				MiniGameKit::PuzzleTitle(*g, L"", cx, y, false);
				shots.bar = Shoot(playing);
				shots.none = ShootWithoutBar(playing, *g);
				MiniGameKit::PuzzleTitle(*g, g->msg.c_str(), cx, y, false);
				ExpectNumbersClearOnBar(shots, g->m_viewportH - 70, g->m_viewportH - 1, {}, 12, pulse < 1.5f,
						"language " + std::to_string(lang) + ", target " + std::to_string(g->m_target) + ", pulse "
								+ std::to_string(pulse));
			}
		});
}

// On the real driver, in every language: LogicHunter's prompt bar, stretched to its sentence,
// ends inside the screen on both sides (the Italian sentence once ran it past both edges).
TEST_F(MiniGamesPlay, LogicHunterPromptBarEndsInsideTheScreen)
{
	AtAnswerInEveryLanguage("LogicHunter", 0, [this](MiniGamePlaying& playing, MiniGame* g, int lang) {
		const int cx = g->m_viewportX + g->m_viewportW / 2;
		MiniGameKit::PuzzleTitle(*g, MiniGameKit::Text(251), cx, 240, false);
		const Shot bar = Shoot(playing);
		const Shot none = ShootWithoutBar(playing, *g);
		int centre = 0, left = 0, right = 0;
		for (int y = 228; y <= 252; y += 3)
		{
			centre += std::memcmp(bar.At(cx, y), none.At(cx, y), 3) != 0;
			left += std::memcmp(bar.At(68, y), none.At(68, y), 3) != 0;
			right += std::memcmp(bar.At(785, y), none.At(785, y), 3) != 0;
		}
		EXPECT_GT(centre, 0) << "language " << lang << ": no bar at the screen's middle";
		EXPECT_EQ(0, left) << "language " << lang << ": the bar runs past the screen's left edge";
		EXPECT_EQ(0, right) << "language " << lang << ": the bar runs past the screen's right edge";
	});
}

// On the real driver: the white number on a ball of every kind, and on the kind's icon in
// the equation bar, stands out of the ball's colour by 4.5 to 1 at least; the empty mark
// reads inside the white result box.
TEST_F(MiniGamesPlay, NumberHunterNumbersReadOnTheirBalls)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameNumberHunter* g = static_cast<MiniGameNumberHunter*>(PlayToAnswer(playing, mode, "NumberHunter", 99));
	ASSERT_NE(nullptr, g);
	const int cx = (int)(g->m_viewportX + g->m_viewportW * 0.5f), cy = (int)(g->m_viewportY + g->m_viewportH * 0.19f);
	// The bar's icons are painted at one and a half times.
	g->m_hitCount = 0;
	g->m_icons.GetRenderFX().SetScale(1.5f, 1.5f);
	const int icon = g->m_icons.GetFrameWidth(0), sign = g->m_icons.GetFrameWidth(10), box = g->m_icons.GetFrameWidth(9);

	// Nothing hit: the empty mark in the result box.
	const int resultX = cx - (g->m_icons.GetFrameWidth(12) + sign + box) / 2 + (g->m_icons.GetFrameWidth(12) + sign) / 2
		+ (sign + box) / 2;
	const Shot empty = Shoot(playing);
	EXPECT_GE(InkContrast(empty, nullptr, irr::core::rect<int>(resultX - box / 3, cy - box / 3, resultX + box / 3, cy + box / 3)),
			4.5) << "the empty mark in the result box";

	std::set<int> kinds;
	mState->update = [&playing]() { playing.Update(); };
	for (int wave = 0; wave < 20 && kinds.size() < MiniGameNumberHunter::XFILE_MAX; ++wave)
	{
		if (wave > 0)
			g->GeneratePuzzle();
		ASSERT_TRUE(RunUntil([&]() { return g->m_things.First() && g->m_pulseState == 0; }, 3000)) << "wave " << wave;
		for (const FlyingBall* b = g->m_things.First(); b; b = b->next)
		{
			if (kinds.count(b->kind))
				continue;
			kinds.insert(b->kind);
			const std::string what = "kind " + std::to_string(b->kind) + ", number " + std::to_string(b->value);
			g->m_hitCount = 0;
			NMTextSceneNode* label = g->BallLabel(b->kind);
			ASSERT_NE(nullptr, label);
			const auto [with, without] = ShootShownAndHidden(playing, label);
			const int r = (int)(b->radius * 0.6f);
			EXPECT_GE(InkContrast(with, &without, irr::core::rect<int>(b->x - r, b->y - r, b->x + r, b->y + r)), 4.5)
					<< what << " on its ball";
			// One hit of this kind: its icon, the white term on it.
			g->m_hitCount = 1;
			g->m_hitKinds[0] = b->kind;
			g->m_hitValues[0] = b->value;
			const int x = cx - (icon + sign + box) / 2;
			const Shot bar = Shoot(playing);
			EXPECT_GE(InkContrast(bar, nullptr, irr::core::rect<int>(x - icon / 4, cy - icon / 4, x + icon / 4, cy + icon / 4)),
					4.5) << what << " on its icon";
			g->m_hitCount = 0;
		}
	}
	mState->update = nullptr;
	EXPECT_EQ((size_t)MiniGameNumberHunter::XFILE_MAX, kinds.size()) << "kinds seen";
}

// On the real driver: a ball at rest lies within its touch circle, so that a tap on any
// part of its picture hits it, for waves of few and of many balls.
TEST_F(MiniGamesPlay, NumberHunterBallsLieWithinTheirTouch)
{
	for (int level : {0, 99})
	{
		RecordingMode mode;
		MiniGamePlaying playing;
		MiniGameNumberHunter* g = static_cast<MiniGameNumberHunter*>(PlayToAnswer(playing, mode, "NumberHunter", level));
		ASSERT_NE(nullptr, g);
		mState->update = [&playing]() { playing.Update(); };
		ASSERT_TRUE(RunUntil([&]() { return g->m_pulseState == 0; }, 3000)) << "the balls never came to rest";
		mState->update = nullptr;
		int balls = 0;
		for (const FlyingBall* b = g->m_things.First(); b; b = b->next, ++balls)
		{
			irr::scene::ISceneNode* node = g->BallNode(b->kind);
			ASSERT_NE(nullptr, node);
			node->setVisible(false);
			const Shot without = Shoot(playing);
			node->setVisible(true);
			const Shot with = Shoot(playing);
			int farthest2 = -1;
			for (int y = 0; y < 480; ++y)
				for (int x = 67; x <= 786; ++x)
					if (std::memcmp(with.At(x, y), without.At(x, y), 3) != 0)
						farthest2 = std::max(farthest2, (x - b->x) * (x - b->x) + (y - b->y) * (y - b->y));
			const std::string at = "level " + std::to_string(level) + ", ball " + std::to_string(b->value);
			ASSERT_GE(farthest2, 0) << at << ": not drawn";
			// Reading in thirds of design pixels puts a pixel up to two away.
			EXPECT_LE(std::sqrt((double)farthest2), b->radius + 2.0) << at;
		}
		EXPECT_GT(balls, 1) << "level " << level;
	}
}

TEST_F(MiniGamesPlay, OpenSeason)
{
	Play("OpenSeason",
		 [this](MiniGame* m, bool right) {
			 MiniGameOpenseason* o = static_cast<MiniGameOpenseason*>(m);
			 const int answer = o->m_animals[0].endBosk;
			 const int bosk = right ? answer : (answer + 1) % o->m_boskCount;
			 return std::vector<irr::core::position2d<int>>{Centre(o->m_pAnswerRects[bosk])};
		 },
		 [](MiniGame* m) {
			 MiniGameOpenseason* o = static_cast<MiniGameOpenseason*>(m);
			 return o->m_bDataOk && o->m_bSpriteOk && o->m_grass && o->m_animalNodes[0] && o->m_boskNodes[0];
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver: while the player answers, the question's words stand on its bar
// near the top; the grass, drawn after the title, leaves the bar's band alone.
TEST_F(MiniGamesPlay, OpenSeasonQuestionShowsItsWords)
{
	const int before = LangMgr::s_idLang;
	for (int lang : {LangMgr::LANG_EN, LangMgr::LANG_DE})
	{
		RecordingMode mode;
		MiniGamePlaying playing;
		MiniGameOpenseason* g = static_cast<MiniGameOpenseason*>(PlayToAnswerIn(lang, playing, mode, "OpenSeason", 0));
		ASSERT_NE(nullptr, g);
		const Shot shot = Shoot(playing);
		int white = 0;
		for (int y = g->m_viewportY + 70; y <= g->m_viewportY + 100; ++y)
			for (int x = 67; x <= 786; ++x)
				white += shot.White(x, y);
		// Letters drawn from a typeface at the screen's size hold fewer full-white pixels than
		// blocks would: a short question's words give some fifty screen pixels.
		EXPECT_GT(white, 80) << "language " << lang << ": no words on the question's bar";
	}
	LangMgr::SetLangId(LangMgr::MULTILANG(before < 0 ? LangMgr::LANG_EN : before));
	LangMgr::LoadLanguageStrings();
}

TEST_F(MiniGamesPlay, CatchFly)
{
	Play("CatchFly",
		 [this](MiniGame* m, bool right) {
			 MiniGameCatchFly* c = static_cast<MiniGameCatchFly*>(m);
			 // touches count from 210 ms into the answer
			 RunUntil([]() { return GameHelper::m_stateLapse > 209; }, 600);
			 const int frog = right ? c->RightFrog() : Wrong(c->RightFrog(), MiniGameCatchFly::FROGS);
			 return std::vector<irr::core::position2d<int>>{
				 irr::core::position2d<int>((int)c->m_frogs[frog].screenX, (int)c->m_frogs[frog].screenY - 30)};
		 },
		 [](MiniGame* m) { return static_cast<MiniGameCatchFly*>(m)->IsPlayable(); });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver: each answer button of MissingAnimal shows its animal's figure, not a
// plain coloured disc: on the button's own background the six kinds draw six different
// shapes, each reaching over much of the button's height.
TEST_F(MiniGamesPlay, MissingAnimalsButtonsShowTheirAnimals)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameMissingAnimal* g = static_cast<MiniGameMissingAnimal*>(PlayToAnswer(playing, mode, "MissingAnimal", 0));
	ASSERT_NE(nullptr, g);
	// One button alone stands in the middle, on x 427, y 417.
	const int count = g->m_nAnswerCount, kept = g->m_answerKinds[0];
	std::vector<std::set<std::pair<int, int>>> shapes;
	for (int kind = 0; kind < MiniGameMissingAnimal::KINDS; ++kind)
	{
		g->m_nAnswerCount = 1;
		g->m_answerKinds[0] = kind;
		g->UpdateAnswersPos();
		ClearDepth();
		const Shot with = Shoot(playing);
		g->m_nAnswerCount = 0;
		ClearDepth();
		const Shot without = Shoot(playing);
		// The button's picture, and its most common colour: the background of the figure.
		std::vector<std::pair<int, int>> picture;
		std::map<unsigned, int> colours;
		int top = 1 << 20, bottom = -1;
		for (int y = 377; y <= 457; ++y)
			for (int x = 377; x <= 477; ++x)
				if (std::memcmp(with.At(x, y), without.At(x, y), 3) != 0)
				{
					picture.emplace_back(x, y);
					const unsigned char* p = with.At(x, y);
					++colours[(unsigned)p[0] << 16 | (unsigned)p[1] << 8 | p[2]];
					top = std::min(top, y), bottom = std::max(bottom, y);
				}
		ASSERT_FALSE(picture.empty()) << "kind " << kind << ": no button drawn";
		const unsigned ground =
			std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
				->first;
		std::set<std::pair<int, int>> shape;
		int shapeTop = 1 << 20, shapeBottom = -1;
		for (const auto& at : picture)
		{
			const unsigned char* p = with.At(at.first, at.second);
			if (((unsigned)p[0] << 16 | (unsigned)p[1] << 8 | p[2]) != ground)
				shape.insert(at), shapeTop = std::min(shapeTop, at.second), shapeBottom = std::max(shapeBottom, at.second);
		}
		// The rim is not of the background either: count what lies inside it.
		EXPECT_GT(shapeBottom - shapeTop, (bottom - top) / 2) << "kind " << kind << ": no figure on the button";
		shapes.push_back(shape);
	}
	g->m_nAnswerCount = count;
	g->m_answerKinds[0] = kept;
	g->UpdateAnswersPos();
	for (int a = 0; a < MiniGameMissingAnimal::KINDS; ++a)
		for (int b = a + 1; b < MiniGameMissingAnimal::KINDS; ++b)
			EXPECT_TRUE(shapes[a] != shapes[b]) << "kinds " << a << " and " << b << " draw the same shape";
}

// On the real driver: each button's number stands out of its button by 4.5 to 1 at least,
// the chosen one's too while its flash swings (up to 0.4 of the 0.5 it lightens by at
// most, past which no two colours keep that contrast), and its ink leaves most of the
// button's middle clear (a dark rim once filled the gold button's digit).
TEST_F(MiniGamesPlay, SailorFrogButtonNumbersRead)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameSailorFrog* g = static_cast<MiniGameSailorFrog*>(PlayToAnswer(playing, mode, "SailorFrog", 99));
	ASSERT_NE(nullptr, g);
	ASSERT_GE(g->m_streams, 5);
	for (int i = 0; i < g->m_streams; ++i)
	{
		const irr::core::rect<int> r = g->GetAnswerList()->GetAnswerRect(i);
		const irr::core::position2d<int> c = r.getCenter();
		const irr::core::rect<int> middle(c.X - r.getWidth() / 4, c.Y - r.getHeight() / 4, c.X + r.getWidth() / 4,
				c.Y + r.getHeight() / 4);
		ShootThroughTheFlash(playing, g->m_selected, i, [&](const Shot& shot, const std::string& state) {
			double share = 0.0;
			EXPECT_GE(InkContrast(shot, nullptr, middle, &share), 4.5) << "button " << i + 1 << state;
			EXPECT_LT(share, 0.5) << "button " << i + 1 << state << ": a blob";
		});
	}
}
