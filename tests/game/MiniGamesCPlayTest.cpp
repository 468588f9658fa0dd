// NumberOrder, AnimalCounter, Cube and Triangles played in the whole game on the demo data:
// the tutorial hand answers right, then puzzles at levels 0, 50 and 99 are answered once
// right and once wrong by touches through the playing driver.
#include "MiniGamesPlayFixture.h"
#include "PadTyping.h"

#include "3D/NMContainerSceneNode.h"
#include "3D/NMAspriteSceneNode.h"
#include "3D/NMTextSceneNode.h"
#include "Common/AnimObject2D.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameAnimalCounter.h"
#include "MiniGame/MiniGameCube.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameNumberOrder.h"
#include "MiniGame/MiniGameTriangles.h"
#include "MiniGame/NumberPad2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace
{
	class MiniGamesCPlay : public MiniGamesPlay
	{
	protected:
		//! The keys that type the count, or a wrong count of as many digits.
		static std::vector<irr::core::position2d<int>> Keys(Numberpad2D& pad, int count, bool right)
		{
			const int typed = right ? count : (count % 10 == 9 ? count - 1 : count + 1);
			std::vector<irr::core::position2d<int>> keys;
			for (int key : PadKeys(typed))
				keys.push_back(pad.GetNumRect(key).getCenter());
			return keys;
		}

		//! A settled ball wholly on the screen, clear of the others, of the counter and of the
		//! prompt's bar.
		static bool StandsClear(MiniGameNumberOrder& g, const BallPropertyNode& b)
		{
			bool clear = b.growthState == 0 && (b.x > 260.0f || b.y > 190.0f) && b.y + b.radius < 400.0f
				&& b.x - b.radius > 70.0f && b.x + b.radius < 783.0f;
			for (BallPropertyNode* o = g.m_balls.First(); o && clear; o = o->next)
				clear = o == &b || std::hypot(o->x - b.x, o->y - b.y) > o->radius + b.radius + 6.0f;
			return clear;
		}

		//! What differs between two shots in the rows top..bottom: the box it spans (design pixels, empty when
		//! nothing) and its commonest colour.
		static irr::core::rect<int> Difference(const Shot& with, const Shot& without, int top, int bottom,
				unsigned char colour[3])
		{
			irr::core::rect<int> box(1 << 20, 1 << 20, -1, -1);
			std::map<std::uint32_t, int> counts;
			for (int y = top; y <= bottom; ++y)
				for (int x = 67; x <= 786; ++x)
					if (std::memcmp(with.At(x, y), without.At(x, y), 3) != 0)
					{
						box.addInternalPoint(x, y);
						const unsigned char* p = with.At(x, y);
						++counts[(std::uint32_t)p[0] << 16 | (std::uint32_t)p[1] << 8 | p[2]];
					}
			int most = 0;
			for (const auto& c : counts)
				if (c.second > most)
				{
					most = c.second;
					for (int k = 0; k < 3; ++k)
						colour[k] = (unsigned char)(c.first >> (16 - 8 * k));
				}
			return box;
		}

		//! Shots of the play with and without kind's question picture standing at at, turned
		//! towards the camera as the game turns it (-90 degrees about x), each on a cleared
		//! depth buffer as every frame starts.
		std::pair<Shot, Shot> ShootQuestion(MiniGamePlaying& playing, MiniGameAnimalCounter& g, int kind,
				const irr::core::vector3df& at)
		{
			irr::core::quaternion turn;
			turn.fromAngleAxis(-irr::core::PI / 2.0f, irr::core::vector3df(1, 0, 0));
			irr::scene::ISceneNode* node = g.QuestionNode(kind);
			node->setPosition(at);
			node->setRotation(turn);
			node->setScale(irr::core::vector3df(8.0f, 8.0f, 8.0f));
			node->updateAbsolutePosition();
			const int asked = g.m_nRightAnswer;
			g.m_nRightAnswer = -1;
			ClearDepth();
			const Shot without = Shoot(playing);
			g.m_nRightAnswer = kind;
			ClearDepth();
			const Shot with = Shoot(playing);
			g.m_nRightAnswer = asked;
			return {with, without};
		}

		static double Distance(const unsigned char* a, const unsigned char* b)
		{
			return std::sqrt(std::pow(a[0] - b[0], 2.0) + std::pow(a[1] - b[1], 2.0) + std::pow(a[2] - b[2], 2.0));
		}

		//! Taps the ball showing value once no other ball covers its centre.
		void TapBall(MiniGameNumberOrder& g, int value)
		{
			for (int frame = 0; frame < 300; ++frame)
			{
				BallPropertyNode* target = g.m_balls.First();
				while (target && target->value != value)
					target = target->next;
				ASSERT_NE(nullptr, target);
				bool covered = false;
				for (BallPropertyNode* b = g.m_balls.First(); b; b = b->next)
					if (b != target)
					{
						const float dx = b->x - target->x, dy = b->y - target->y;
						covered = covered || std::sqrt(dx * dx + dy * dy) < b->radius + 20.0f;
					}
				if (!covered)
				{
					Tap(irr::core::position2d<int>((int)target->x, (int)target->y));
					return;
				}
				Frame();
			}
			ADD_FAILURE() << "ball " << value << " stays covered";
		}
	};
}

TEST_F(MiniGamesCPlay, NumberOrder)
{
	Play("NumberOrder",
		 [this](MiniGame* m, bool right) {
			 MiniGameNumberOrder* g = static_cast<MiniGameNumberOrder*>(m);
			 RunUntil([g]() { return g->m_phaseTime > 300; }, 100);
			 if (right)
				 for (int k = 1; k <= g->m_n && g->m_nAnswerResult == ANSWER_NONE; ++k)
					 TapBall(*g, k);
			 else
				 TapBall(*g, 2);
			 return std::vector<irr::core::position2d<int>>();
		 },
		 [](MiniGame* m) {
			 MiniGameNumberOrder* g = static_cast<MiniGameNumberOrder*>(m);
			 return g->m_bDataOk && g->m_bSpritesOk && g->m_pParticles && g->m_pBox && g->m_ballNodes[0][0]->sprite;
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver: the prompt's words stand on the bar at the bottom while a puzzle
// plays (painted in a state that draws no prompt numbers, all the white there is words).
TEST_F(MiniGamesCPlay, NumberOrderPromptShowsItsWords)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameNumberOrder* g = static_cast<MiniGameNumberOrder*>(PlayToAnswer(playing, mode, "NumberOrder", 10));
	ASSERT_NE(nullptr, g);
	g->m_curState = MiniGame::MGS_ShowPuzzle;
	const Shot shot = Shoot(playing);
	g->m_curState = MiniGame::MGS_Answer;
	int white = 0;
	for (int y = g->m_viewportH - 50; y < g->m_viewportH - 10; ++y)
		for (int x = 67; x <= 786; ++x)
			white += shot.White(x, y);
	EXPECT_GT(white, 200) << "no words on the prompt's bar";
}

// On the real driver at the last level (ten balls, the smallest): each ball's picture covers
// the disc that takes its taps and its number stands at least 18 pixels of the design space
// tall (12 on the screen, which shows it at two thirds), within the picture, "10" too; the
// counter's word is the language's own, written within its plate.
TEST_F(MiniGamesCPlay, NumberOrderBallsAndCounterWordReadAtTheirSize)
{
	const int before = LangMgr::s_idLang;
	int englishWidth = 0;
	for (const int lang : {LangMgr::LANG_EN, LangMgr::LANG_FR, LangMgr::LANG_JP})
	{
		RecordingMode mode;
		MiniGamePlaying playing;
		MiniGameNumberOrder* g = static_cast<MiniGameNumberOrder*>(PlayToAnswerIn(lang, playing, mode, "NumberOrder", 99));
		ASSERT_NE(nullptr, g);
		ASSERT_EQ(10, g->m_n);
		const std::string in = "language " + std::to_string(lang);
		mState->update = [&playing]() { playing.Update(); };
		// Each number once, on the first frame its ball stands clear; the balls run on the
		// clock and stay whole until 29750 ms.
		std::set<int> measured;
		for (int frame = 0; frame < 100000 && g->m_phaseTime < 20000 && (measured.size() < 5 || !measured.count(10));
				++frame)
		{
			Frame();
			ASSERT_EQ(ANSWER_NONE, g->m_nAnswerResult) << in;
			for (BallPropertyNode* b = g->m_balls.First(); b; b = b->next)
			{
				if (measured.count(b->value) || !StandsClear(*g, *b))
					continue;
				const Shot whole = Shoot(playing);
				b->nodes->text->setVisible(false);
				const Shot noNumber = Shoot(playing);
				b->nodes->sprite->setVisible(false);
				const Shot none = Shoot(playing);
				b->nodes->sprite->setVisible(true);
				b->nodes->text->setVisible(true);
				irr::core::rect<int> picture(1 << 20, 1 << 20, -1, -1), number = picture;
				const int reach = (int)b->radius + 20;
				for (int y = std::max(0, (int)b->y - reach); y <= std::min(479, (int)b->y + reach); ++y)
					for (int x = std::max(67, (int)b->x - reach); x <= std::min(786, (int)b->x + reach); ++x)
					{
						if (std::memcmp(noNumber.At(x, y), none.At(x, y), 3) != 0)
							picture.addInternalPoint(x, y);
						if (std::memcmp(whole.At(x, y), noNumber.At(x, y), 3) != 0)
							number.addInternalPoint(x, y);
					}
				const std::string what = in + ", ball " + std::to_string(b->value) + " of radius " + std::to_string(b->radius);
				// Design pixels are sampled from the screen's, a pixel and a half across, at
				// each edge; the disc's rim fades over its last pixel and the box counts one
				// pixel fewer than it spans: 6 pixels short at most. A picture a third smaller
				// than the disc falls 25 short and more.
				EXPECT_GE(picture.getWidth() + 6, 2.0f * b->radius) << what;
				EXPECT_GE(picture.getHeight() + 6, 2.0f * b->radius) << what;
				EXPECT_GE(number.getHeight(), 18) << what;
				EXPECT_TRUE(picture.isRectCollided(number) && number.UpperLeftCorner.X > picture.UpperLeftCorner.X
						&& number.LowerRightCorner.X < picture.LowerRightCorner.X) << what << ": number beside its ball";
				measured.insert(b->value);
			}
		}
		EXPECT_GE(measured.size(), 5u) << in;
		EXPECT_EQ(1u, measured.count(10)) << in << ": ball 10 never stood clear";
		mState->update = nullptr;

		// The word alone on the screen's white: the balls hidden, the counter's yellow digits
		// are not white.
		for (BallPropertyNode* b = g->m_balls.First(); b; b = b->next)
		{
			b->nodes->sprite->setVisible(false);
			b->nodes->text->setVisible(false);
		}
		const Shot shot = Shoot(playing);
		irr::core::rect<int> word(1 << 20, 1 << 20, -1, -1);
		for (int y = 100; y < 200; ++y)
			for (int x = 67; x < 320; ++x)
				if (shot.White(x, y))
					word.addInternalPoint(x, y);
		ASSERT_GE(word.LowerRightCorner.X, 0) << in << ": no word on the counter";
		AnimObject2D& counter = *g->m_pCounter;
		counter.SetScale(1.7f, 1.7f);
		const int left = g->m_viewportX + 81 + counter.GetFrameOffsetX(11);
		const int top = g->m_viewportY + 69 + counter.GetFrameOffsetY(11);
		const irr::core::rect<int> plate(left, top, left + counter.GetFrameWidth(11), top + counter.GetFrameHeight(11));
		EXPECT_TRUE(plate.isPointInside(word.UpperLeftCorner) && plate.isPointInside(word.LowerRightCorner))
				<< in << ": the word overruns its plate (word " << word.UpperLeftCorner.X << "," << word.UpperLeftCorner.Y << " to " << word.LowerRightCorner.X << "," << word.LowerRightCorner.Y << ", plate " << plate.UpperLeftCorner.X << "," << plate.UpperLeftCorner.Y << " to " << plate.LowerRightCorner.X << "," << plate.LowerRightCorner.Y << ")";
		EXPECT_GE(word.getHeight(), 9) << in;
		if (lang == LangMgr::LANG_EN)
			englishWidth = word.getWidth();
		else if (lang == LangMgr::LANG_FR)
			EXPECT_GT(word.getWidth(), englishWidth + 20) << "\"Suivant\" is no wider than \"Next\"";
	}
	LangMgr::SetLangId(LangMgr::MULTILANG(before < 0 ? LangMgr::LANG_EN : before));
	LangMgr::LoadLanguageStrings();
}

// On the real driver at the last level (ten balls, of all nine colours): the white number on
// a ball of every colour stands out of the ball by 4.5 to 1 at least.
TEST_F(MiniGamesCPlay, NumberOrderNumbersReadOnTheirBalls)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameNumberOrder* g = PlayToAnswerUpdating<MiniGameNumberOrder>(playing, mode, "NumberOrder", 99);
	ASSERT_NE(nullptr, g);
	// Each colour once, on the first frame one of its balls stands settled and clear; the
	// balls stay whole until 29750 ms.
	std::set<int> colours;
	for (int frame = 0; frame < 100000 && g->m_phaseTime < 20000 && colours.size() < 9; ++frame)
	{
		Frame();
		for (BallPropertyNode* b = g->m_balls.First(); b; b = b->next)
		{
			const int colour = b->slot % 9;
			if (colours.count(colour) || !StandsClear(*g, *b))
				continue;
			const auto [with, without] = ShootShownAndHidden(playing, b->nodes->text);
			const int r = (int)(b->radius * 0.6f);
			EXPECT_GE(InkContrast(with, &without, irr::core::rect<int>((int)b->x - r, (int)b->y - r, (int)b->x + r,
							  (int)b->y + r)), 4.5) << "colour " << colour << ", number " << b->value;
			colours.insert(colour);
		}
	}
	mState->update = nullptr;
	EXPECT_EQ(9u, colours.size()) << "colours seen";
}

// On the real driver: the counter (painted after the balls) reaches into the top left
// corner of the balls' box; a ball that drifts there keeps its number in sight: through
// the panel's clear middle it reads at 4.5 to 1, through the word's plate it still shows.
TEST_F(MiniGamesCPlay, NumberOrderBallUnderTheCounterShowsItsNumber)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameNumberOrder* g = static_cast<MiniGameNumberOrder*>(PlayToAnswer(playing, mode, "NumberOrder", 99));
	ASSERT_NE(nullptr, g);
	BallPropertyNode* ball = g->m_balls.First();
	ASSERT_NE(nullptr, ball);
	for (BallPropertyNode* b = ball->next; b; b = b->next)
	{
		b->nodes->sprite->setVisible(false);
		b->nodes->text->setVisible(false);
	}
	// Still, at its full size.
	ball->speed = 0.0f;
	ball->growthState = 0;
	ball->growthScale = ball->sizeFactor;
	const float depth = ball->nodes->sprite->getScale().Z;
	ball->nodes->sprite->setScale(irr::core::vector3df(2.0f * ball->sizeFactor, 2.0f * ball->sizeFactor, depth));
	// The box's corner, a ball's radius in from the panel's rim, and the plate's middle.
	const struct
	{
		float x, y;
		double least;
		const char* where;
	} places[] = {{g->m_minX + 12.0f, g->m_minY + 6.0f, 4.5, "in the panel's middle"},
		{g->m_minX + 30.0f, g->m_minY + 38.0f, 1.8, "under the word's plate"}};
	for (const auto& p : places)
	{
		ball->x = p.x;
		ball->y = p.y;
		ball->Update(0.0f);
		ball->nodes->sprite->updateAbsolutePosition();
		ball->nodes->text->updateAbsolutePosition();
		ball->nodes->text->setVisible(true);
		const auto [with, without] = ShootShownAndHidden(playing, ball->nodes->text);
		const int r = (int)(ball->radius * 0.6f);
		double share = 0.0;
		const double contrast = InkContrast(with, &without, irr::core::rect<int>((int)p.x - r, (int)p.y - r, (int)p.x + r,
				(int)p.y + r), &share);
		EXPECT_GE(contrast, p.least) << p.where << ", ball " << ball->value << " at " << p.x << ", " << p.y;
		EXPECT_GT(share, 0.02) << p.where << ": the number does not show";
	}
}

// On the real driver at the first level and at the last (ten balls, "10" the widest last
// number): in every language each number of the prompt stands whole on the bar, with a
// word's space at least between it and every letter of the sentence. The letters are what
// the sentence adds to its bar, in a state that draws no numbers.
TEST_F(MiniGamesCPlay, NumberOrderPromptNumbersStandClearOfTheWords)
{
	for (const int level : {0, 99})
	{
		AtAnswerInEveryLanguage("NumberOrder", level, [this, level](MiniGamePlaying& playing, MiniGame* m, int lang) {
			MiniGameNumberOrder* g = static_cast<MiniGameNumberOrder*>(m);
			if (level == 99)
				ASSERT_EQ(10, g->m_n);
			for (BallPropertyNode* b = g->m_balls.First(); b; b = b->next)
			{
				b->nodes->sprite->setVisible(false);
				b->nodes->text->setVisible(false);
			}
			// The first puzzle of this play was laid out before anything was painted; in a game
			// every puzzle is laid out after paints, with the title font as they leave it.
			Shoot(playing);
			g->GeneratePuzzle();
			// The numbers pop in over the paints of their first quarter second, then rest at their size.
			for (int paint = 0; paint < 40; ++paint)
				Shoot(playing);
			ASSERT_EQ(1.0f, g->m_fZoomScale) << "level " << level << ", language " << lang << ": the numbers still pop";
			PromptShots shots;
			shots.numbers = Shoot(playing);
			g->m_curState = MiniGame::MGS_ShowPuzzle;
			shots.words = Shoot(playing);
			const int cx = g->m_viewportX + g->m_viewportW / 2, y0 = g->m_viewportH - 32;
			MiniGameKit::PuzzleTitle(*g, L"", cx, y0, false);
			shots.bar = Shoot(playing);
			shots.none = ShootWithoutBar(playing, *g);
			MiniGameKit::PuzzleTitle(*g, g->msg.c_str(), cx, y0, false);
			g->m_curState = MiniGame::MGS_Answer;
			for (BallPropertyNode* b = g->m_balls.First(); b; b = b->next)
			{
				b->nodes->sprite->setVisible(true);
				b->nodes->text->setVisible(true);
			}
			// Each number's ink, told apart by the middle between their places.
			ExpectNumbersClearOnBar(shots, y0 - 48, g->m_viewportH - 1,
					{(g->k_PROMPT_NODE_OFFSET_X1 + g->k_PROMPT_NODE_OFFSET_X2) / 2}, 12, true,
					"level " + std::to_string(level) + ", language " + std::to_string(lang));
		});
	}
}

// On the real driver: the asked animal is drawn as its figure (the deer and the rabbit
// stand taller than wide) in the gap of the question, clear of its letters, in every
// language and for every kind.
TEST_F(MiniGamesCPlay, AnimalCounterAskedAnimalStandsClearOfTheWords)
{
	AtAnswerInEveryLanguage("AnimalCounter", 0, [this](MiniGamePlaying& playing, MiniGame* m, int lang) {
		MiniGameAnimalCounter* g = static_cast<MiniGameAnimalCounter*>(m);
		mState->update = [&playing]() { playing.Update(); };
		RunUntil([g]() { return g->m_timer > 800; }, 300);
		Tap(g->GetAnswerList()->GetAnswerRect(0).getCenter());
		const bool studied = RunUntil([g]() { return g->m_bStudyFinished && g->m_pPad->GetScale() == 1.5f; }, 300);
		mState->update = nullptr;
		ASSERT_TRUE(studied) << lang;
		const int asked = g->m_nRightAnswer;
		irr::scene::ISceneNode* shown = g->QuestionNode(asked);
		ASSERT_NE(nullptr, shown);
		const irr::core::vector3df at = shown->getPosition();
		for (int kind = 0; kind < MiniGameAnimalCounter::KINDS; ++kind)
		{
			ASSERT_NE(nullptr, g->QuestionNode(kind));
			const auto [with, without] = ShootQuestion(playing, *g, kind, at);
			// The title's words stand on y 105.
			unsigned char colour[3];
			const irr::core::rect<int> box = Difference(with, without, 60, 150, colour);
			const int left = box.UpperLeftCorner.X, right = box.LowerRightCorner.X, top = box.UpperLeftCorner.Y,
					  bottom = box.LowerRightCorner.Y;
			const std::string where = "language " + std::to_string(lang) + ", kind " + std::to_string(kind);
			EXPECT_GE(right, 0) << where << ": no animal drawn";
			if (right < 0)
				continue;
			if (kind == 0 || kind == 3)
				EXPECT_GT(bottom - top, 3 * (right - left) / 2) << where << ": not the standing figure";
			int covered = 0;
			for (int y = 97; y <= 113; ++y)
				for (int x = left - 2; x <= right + 2; ++x)
					covered += without.White(x, y);
			EXPECT_EQ(0, covered) << where << ", at x " << left << " to " << right << ", covers letters";
		}
		g->m_nRightAnswer = asked;
	});
}

// On the real driver: the asked animal is the animal the player counted, as the player
// saw it: each kind's question picture is at least half as tall as the same kind standing
// on the field, and of its colour: the field's colour nearest to it is its own kind's,
// and the six kinds' colours on the field lie well apart (not one colour in two shades).
TEST_F(MiniGamesCPlay, AnimalCounterAskedAnimalLooksLikeTheCountedOne)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameAnimalCounter* g = static_cast<MiniGameAnimalCounter*>(PlayToAnswer(playing, mode, "AnimalCounter", 0));
	ASSERT_NE(nullptr, g);
	mState->update = [&playing]() { playing.Update(); };
	RunUntil([g]() { return g->m_timer > 800; }, 300);
	mState->update = nullptr;
	// The field: each kind in turn where the first animal of the puzzle stands, alone.
	irr::scene::ISceneNode* slots[MiniGameAnimalCounter::SLOTS];
	std::copy(g->m_slotNodes, g->m_slotNodes + MiniGameAnimalCounter::SLOTS, slots);
	irr::scene::ISceneNode* first = *std::find_if(slots, slots + MiniGameAnimalCounter::SLOTS,
			[](irr::scene::ISceneNode* n) { return n != nullptr; });
	ASSERT_NE(nullptr, first);
	unsigned char field[MiniGameAnimalCounter::KINDS][3] = {}, asked[MiniGameAnimalCounter::KINDS][3] = {};
	int fieldHeight[MiniGameAnimalCounter::KINDS] = {};
	for (int kind = 0; kind < MiniGameAnimalCounter::KINDS; ++kind)
	{
		irr::scene::ISceneNode* animal = g->AnimalNode(kind, MiniGameAnimalCounter::INSTANCES - 1);
		ASSERT_NE(nullptr, animal);
		animal->setPosition(first->getPosition());
		animal->setRotation(first->getRotation());
		animal->setScale(first->getScale());
		animal->setVisible(true);
		animal->updateAbsolutePosition();
		std::fill(g->m_slotNodes, g->m_slotNodes + MiniGameAnimalCounter::SLOTS, nullptr);
		ClearDepth();
		const Shot without = Shoot(playing);
		g->m_slotNodes[0] = animal;
		ClearDepth();
		const Shot with = Shoot(playing);
		// The places lie below the ready button (which pulses).
		const irr::core::rect<int> box = Difference(with, without, 200, 479, field[kind]);
		ASSERT_GE(box.LowerRightCorner.X, 0) << "kind " << kind << ": not drawn on the field";
		fieldHeight[kind] = box.getHeight();
		animal->setVisible(false);
	}
	std::copy(slots, slots + MiniGameAnimalCounter::SLOTS, g->m_slotNodes);

	mState->update = [&playing]() { playing.Update(); };
	Tap(g->GetAnswerList()->GetAnswerRect(0).getCenter());
	const bool studied = RunUntil([g]() { return g->m_bStudyFinished && g->m_pPad->GetScale() == 1.5f; }, 300);
	mState->update = nullptr;
	ASSERT_TRUE(studied);
	const int right = g->m_nRightAnswer;
	const irr::core::vector3df at = g->QuestionNode(right)->getPosition();
	for (int kind = 0; kind < MiniGameAnimalCounter::KINDS; ++kind)
	{
		const auto [with, without] = ShootQuestion(playing, *g, kind, at);
		// The title's words stand on y 105.
		const irr::core::rect<int> box = Difference(with, without, 40, 170, asked[kind]);
		ASSERT_GE(box.LowerRightCorner.X, 0) << "kind " << kind << ": no question picture";
		EXPECT_GE(2 * box.getHeight(), fieldHeight[kind])
				<< "kind " << kind << ": " << box.getHeight() << " pixels high, on the field " << fieldHeight[kind];
	}
	g->m_nRightAnswer = right;
	for (int kind = 0; kind < MiniGameAnimalCounter::KINDS; ++kind)
	{
		int nearest = 0;
		for (int other = 1; other < MiniGameAnimalCounter::KINDS; ++other)
			if (Distance(asked[kind], field[other]) < Distance(asked[kind], field[nearest]))
				nearest = other;
		EXPECT_EQ(kind, nearest) << "the question's kind " << kind << " has the colour of kind " << nearest << " on the field";
		for (int other = kind + 1; other < MiniGameAnimalCounter::KINDS; ++other)
			EXPECT_GE(Distance(field[kind], field[other]), 60.0) << "kinds " << kind << " and " << other << " on the field";
	}
}

TEST_F(MiniGamesCPlay, AnimalCounter)
{
	Play("AnimalCounter",
		 [this](MiniGame* m, bool right) {
			 MiniGameAnimalCounter* g = static_cast<MiniGameAnimalCounter*>(m);
			 RunUntil([g]() { return g->m_timer > 800; }, 300);
			 Tap(g->GetAnswerList()->GetAnswerRect(0).getCenter());
			 RunUntil([g]() { return g->m_bStudyFinished && g->m_pPad->GetScale() == 1.5f; }, 300);
			 return Keys(*g->m_pPad, g->m_rightCount, right);
		 },
		 [](MiniGame* m) {
			 MiniGameAnimalCounter* g = static_cast<MiniGameAnimalCounter*>(m);
			 return g->AnimalNode(5, 7) && g->QuestionNode(5) && g->m_sprite.GetSprite() && g->m_readyButton.GetSprite();
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(MiniGamesCPlay, Cube)
{
	Play("Cube",
		 [](MiniGame* m, bool right) {
			 MiniGameCube* g = static_cast<MiniGameCube*>(m);
			 return Keys(*g->m_pPad, g->m_answer, right);
		 },
		 [](MiniGame* m) {
			 MiniGameCube* g = static_cast<MiniGameCube*>(m);
			 // the blue and the yellow cube stand in the scene as nodes 0 and 1
			 return g->m_bDataOk && g->m_title.GetSprite() && g->m_pView->GetContainer()
				 && g->m_pSceneMgr->getSceneNodeFromId(1000) && g->m_pSceneMgr->getSceneNodeFromId(1001);
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(MiniGamesCPlay, Triangles)
{
	Play("Triangles",
		 [](MiniGame* m, bool right) {
			 MiniGameTriangles* g = static_cast<MiniGameTriangles*>(m);
			 return Keys(*g->m_pPad, g->m_answer, right);
		 },
		 [](MiniGame* m) {
			 MiniGameTriangles* g = static_cast<MiniGameTriangles*>(m);
			 // every count 1..16 has its figure
			 std::set<int> counts;
			 for (const TriangleCollection& f : g->m_levels.m_levels)
				 counts.insert((int)f.m_triangles.size());
			 return g->m_bDataOk && g->m_counter.GetSprite() && counts.size() == 16 && *counts.begin() == 1
				 && *counts.rbegin() == 16;
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}
