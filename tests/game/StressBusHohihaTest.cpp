// StressBus and Hohiha: passengers per level, the drive-in, the answer through ready and
// the windows; Hohiha's level file and its limits, the calls, the deaf start of the
// answer, overlapping avatars and the judge of the calling order; on the real driver, the
// faces drawn where their touches are taken.
#include "AvatarFiles.h"
#include "MiniGameStageFixture.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/BrainVisionWriters.h"
#include "MiniGame/MiniGameFileWriters.h"
#include "MiniGame/MiniGameHohiha.h"
#include "MiniGame/MiniGameStressBus.h"

#include <array>
#include <functional>
#include <map>

namespace
{
	//! The window's picture (480 x 320, top row first) after a paint on the cleared screen.
	std::vector<unsigned char> Painted(GLView& view, irr::video::IVideoDriver* driver, const std::function<void()>& paint)
	{
		// The game's 3-D is turned a quarter for the landscape window.
		driver->setOrientation3D(irr::video::EOO_QUARTER_TURN);
		// Each paint starts from the same clear colour, so two pictures can differ only by what
		// their paints drew.
		driver->beginScene(true, true, irr::video::SColor(0xFF64658C));
		paint();
		driver->endScene();
		view.Present();
		std::vector<unsigned char> rgba;
		view.ReadPresented(rgba);
		return rgba;
	}

	//! The design-space box of the pixels in which two pictures differ; {0, 0, -1, -1} when
	//! none does. The window shows design x 67..787 and y 0..480 at 2/3.
	irr::core::rect<int> DiffBox(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
	{
		// The empty box has a height of -1, so the tests' checks for a minimum height fail when
		// nothing was drawn.
		irr::core::rect<int> box(0, 0, -1, -1);
		bool any = false;
		for (int wy = 0; wy < GLView::kWindowHeight; ++wy)
			for (int wx = 0; wx < GLView::kWindowWidth; ++wx)
			{
				// Four bytes per pixel, row after row. The fourth byte is not compared.
				const size_t i = (size_t(wy) * GLView::kWindowWidth + wx) * 4;
				// A pixel past the end of either picture counts as equal: a picture that could not
				// be read back gives the empty box instead of a read out of bounds.
				if (i + 2 >= a.size() || i + 2 >= b.size()
						|| (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]))
					continue;
				// the window pixel's design-space square
				const int x0 = wx * 3 / 2 + 67, y0 = wy * 3 / 2, x1 = (wx + 1) * 3 / 2 + 67 - 1, y1 = (wy + 1) * 3 / 2 - 1;
				// The first differing pixel sets the box; without that the starting corner (0, 0)
				// would win every minimum below. The squares join without gaps: window column 100
				// covers design x 217 alone, column 101 covers 218 and 219.
				if (!any)
					box = irr::core::rect<int>(x0, y0, x1, y1);
				box.UpperLeftCorner.X = std::min(box.UpperLeftCorner.X, x0);
				box.UpperLeftCorner.Y = std::min(box.UpperLeftCorner.Y, y0);
				box.LowerRightCorner.X = std::max(box.LowerRightCorner.X, x1);
				box.LowerRightCorner.Y = std::max(box.LowerRightCorner.Y, y1);
				any = true;
			}
		return box;
	}

	std::string Show(const irr::core::rect<int>& r)
	{
		return "(" + std::to_string(r.UpperLeftCorner.X) + ", " + std::to_string(r.UpperLeftCorner.Y) + ")-("
			+ std::to_string(r.LowerRightCorner.X) + ", " + std::to_string(r.LowerRightCorner.Y) + ")";
	}

	// Sex repeats after two looks and hair after five, so up to ten looks differ from one another
	// in at least one of them. The fixtures ask for nine and six.
	std::vector<AvatarLookXml> Looks(int n)
	{
		std::vector<AvatarLookXml> looks;
		for (int i = 0; i < n; ++i)
		{
			AvatarLookXml a;
			a.sex = i % 2;
			a.hair = i % 5;
			looks.push_back(a);
		}
		return looks;
	}

	class StressBusTest : public MiniGameStageFixture
	{
	protected:
		// The order matters: the files are written, then mounted, then the avatars initialised,
		// and the game is created last, so that each step finds what the earlier ones left.
		// Callers test the result for null.
		MiniGameStressBus* Start()
		{
			WriteText(MiniGameStressBus::k_AvatarFile, MiniGameFileWriters::CustomAvatarsXml(Looks(9)));
			WriteSprite(MiniGameStressBus::k_BusSprite, MiniGameStressBus::k_BusImage, 17, 60, 40, 1, 2);
			WriteSprite(MiniGameStressBus::k_ReadySprite, MiniGameStressBus::k_ReadyImage, 2, 60, 30);
			CopyAvatarFiles(mDir / "data");
			Mount();
			mAvatars->Init();
			return Create<MiniGameStressBus>("StressBus");
		}

		//! Ready, then frames until the question face is in place; then window w.
		int AnswerWindow(MiniGameStressBus* g, int w)
		{
			g->SetMiniGameState(MiniGame::MGS_Answer);
			Frame();
			const irr::core::position2d<int> ready = g->ReadyRect().getCenter();
			Release(ready.X, ready.Y);
			// The count bounds the wait: a game that never reaches step 3 gives a failed result,
			// not a test that hangs.
			for (int i = 0; i < 100 && g->m_step != 3; ++i)
				Frame();
			// -3 tells that the question did not come within 100 frames; -2, below, that the frame
			// after the window's touch did not end the answer. The result is read only when that
			// frame returns 1.
			if (g->m_step != 3)
				return -3;
			const irr::core::position2d<int> p = g->WindowRect(w).getCenter();
			Release(p.X, p.Y);
			return Frame() == 1 ? g->m_nAnswerResult : -2;
		}
	};

	class HohihaTest : public MiniGameStageFixture
	{
	protected:
		//! Records {avatars, calls}, pauses of 300 ms: the row for every level unless given
		//! per level.
		MiniGameHohiha* Start(std::vector<std::array<int, 2>> rows = {}, size_t bytes = 2000)
		{
			// A record is ten shorts: avatars, calls and eight pauses. A hundred records make 1000
			// shorts, the 2000 bytes of the default size.
			std::vector<int> values;
			for (int l = 0; l < 100; ++l)
			{
				// Without rows, level 0 gets 2 avatars and 2 calls, level 50 gets 3 and 5, level
				// 99 gets 5 and 8. With rows, the last one serves the levels after it too.
				const std::array<int, 2> r = rows.empty() ? std::array<int, 2>{2 + l / 30, 2 + l / 15}
														  : rows[std::min((size_t)l, rows.size() - 1)];
				values.insert(values.end(), r.begin(), r.end());
				for (int k = 0; k < 8; ++k)
					values.push_back(300);
			}
			std::vector<unsigned char> file = BrainVisionWriters::BigEndianShorts(values);
			// Cuts the file to the size asked for, so that a test can make one that is too short.
			file.resize(bytes);
			WriteFile(MiniGameHohiha::k_LevelFile, file);
			WriteText(MiniGameHohiha::k_AvatarFile, MiniGameFileWriters::CustomAvatarsXml(Looks(6)));
			WriteSprite(MiniGameHohiha::k_IconSprite, MiniGameHohiha::k_IconImage, 2, 20, 20);
			CopyAvatarFiles(mDir / "data");
			Mount();
			mAvatars->Init();
			return Create<MiniGameHohiha>("Hohiha");
		}

		//! Into the answer, past its deaf start.
		void Answer(MiniGameHohiha* g)
		{
			// Entering the state is not enough: a tap in its first frame is dropped, so frames
			// must pass before the first one that should count.
			g->SetMiniGameState(MiniGame::MGS_Answer);
			for (int i = 0; i < 9; ++i)
				Frame();
		}

		// Returns what the frame after the tap returns: 0 while more calls are awaited, 1 once the
		// answer is judged. Where rectangles overlap the lower index wins, so the centre of a must
		// lie clear of the avatars before it.
		int TapAvatar(MiniGameHohiha* g, int a)
		{
			const irr::core::position2d<int> p = g->HitCentre(a);
			Release(p.X, p.Y);
			return Frame();
		}
	};
}

TEST_F(StressBusTest, PassengersPerLevel)
{
	MiniGameStressBus* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	// Levels 5 and 6 stand on either side of a step in the passenger count.
	EXPECT_EQ(2, MiniGameStressBus::PassengersAt(5));
	EXPECT_EQ(3, MiniGameStressBus::PassengersAt(6));
	EXPECT_EQ(7, MiniGameStressBus::PassengersAt(80));
	for (int level : {0, 5, 6, 50, 81, 99})
	{
		// The level goes in first, because the puzzle is generated for the current level.
		g->SetCurrentLevel(level);
		g->GeneratePuzzle();
		int seated = 0;
		// A window holds its passenger's index, or a negative number when it is empty.
		for (int w : g->m_bus.m_windows)
			seated += w >= 0;
		EXPECT_EQ(MiniGameStressBus::PassengersAt(level), seated) << level;
		EXPECT_EQ(0, g->m_bus.m_windows[g->m_nRightAnswer]) << "passenger 0 is asked about";
	}
}

TEST_F(StressBusTest, ALongFrameEndsTheDriveInMidScreen)
{
	MiniGameStressBus* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	g->SetCurrentLevel(0);
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	g->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	// Two frames of five seconds each: the first must not carry the bus past the middle, and the
	// second must not move it on from there.
	Frame(5000);
	Frame(5000);
	EXPECT_EQ(0, g->m_busArriving);
	EXPECT_FLOAT_EQ((float)(g->m_viewportW / 2), g->m_bus.m_x);
}

TEST_F(StressBusTest, OnlyPassengerZerosWindowIsRight)
{
	MiniGameStressBus* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	for (int level : {0, 50, 99})
		for (int w = 0; w < 8; ++w)
		{
			// A judged answer ends the round, so each window gets a new puzzle. Empty windows are
			// tapped as well and must count as wrong.
			ASSERT_TRUE(NewPuzzle(level));
			EXPECT_EQ(w == g->m_nRightAnswer ? ANSWER_RIGHT : ANSWER_WRONG, AnswerWindow(g, w))
				<< "level " << level << " window " << w << " holds " << g->m_bus.m_windows[w];
		}
}

TEST_F(HohihaTest, LevelValuesAreBroughtIntoWhatTheAvatarsHold)
{
	// Avatars are brought into 1 to 5 and calls into 2 to 9, with at most six calls per avatar. So
	// {9, 20} becomes {5, 9}, {1, 8} becomes {1, 6} and {0, 1} becomes {1, 2}.
	MiniGameHohiha* g = Start({{9, 20}, {1, 8}, {0, 1}});
	ASSERT_TRUE(g && g->IsPlayable());
	EXPECT_EQ(5, g->m_levels[0][0]);
	EXPECT_EQ(9, g->m_levels[0][1]);
	EXPECT_EQ(1, g->m_levels[1][0]);
	EXPECT_EQ(6, g->m_levels[1][1]) << "six calls at most per avatar";
	EXPECT_EQ(1, g->m_levels[2][0]);
	EXPECT_EQ(2, g->m_levels[2][1]);
}

TEST_F(HohihaTest, AShortLevelFileIsRefusedLikeAMissingOne)
{
	// One byte short of the full 2000. The game object is still created, but it must report itself
	// unplayable and let its states pass.
	MiniGameHohiha* g = Start({}, 1999);
	ASSERT_NE(nullptr, g);
	EXPECT_FALSE(g->IsPlayable());
	ExpectEveryStateEndsAtOnce();
}

TEST_F(HohihaTest, EveryAvatarCallsItsShareOfTheSequence)
{
	MiniGameHohiha* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	for (int level : {0, 50, 99})
		for (int round = 0; round < 10; ++round)
		{
			g->SetCurrentLevel(level);
			g->GeneratePuzzle();
			std::map<int, int> calls;
			// Counting into a map gives an avatar that never calls a zero when it is looked up
			// below, which fails the lower bound.
			for (int s = 0; s < g->m_stepNum; ++s)
				++calls[g->m_steps[s].avatar];
			for (int a = 0; a < g->m_avatarNum; ++a)
			{
				// The calls are shared out as evenly as they divide, between the quotient rounded
				// down and rounded up. At level 50, 5 calls among 3 avatars give each 1 or 2: 5 /
				// 3 = 1 and (5 + 3 - 1) / 3 = 2.
				EXPECT_GE(calls[a], g->m_stepNum / g->m_avatarNum);
				EXPECT_LE(calls[a], (g->m_stepNum + g->m_avatarNum - 1) / g->m_avatarNum);
				int sounds = 0;
				// An id of 0 marks a slot without a sound; an avatar must have as many sounds as
				// calls.
				for (int id : g->m_sounds[a])
					sounds += id != 0;
				EXPECT_EQ(calls[a], sounds);
			}
		}
}

TEST_F(HohihaTest, OnlyTheCallingOrderIsRight)
{
	MiniGameHohiha* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	for (int level : {0, 50, 99})
	{
		ASSERT_TRUE(NewPuzzle(level));
		Answer(g);
		for (int s = 0; s < g->m_stepNum; ++s)
			EXPECT_EQ(s + 1 == g->m_stepNum ? 1 : 0, TapAvatar(g, g->m_steps[s].avatar)) << "level " << level;
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);

		ASSERT_TRUE(NewPuzzle(level));
		Answer(g);
		// right first, then one out of order
		ASSERT_EQ(0, TapAvatar(g, g->m_steps[0].avatar));
		// With two avatars or more, the next index round the row is never the one that is due. The
		// wrong tap must end the answer at once, even at levels 50 and 99 where more calls are
		// still to come.
		const int next = g->m_steps[1].avatar;
		EXPECT_EQ(1, TapAvatar(g, (next + 1) % g->m_avatarNum));
		EXPECT_EQ(ANSWER_WRONG, g->m_nAnswerResult) << "level " << level;
	}
}

TEST_F(HohihaTest, TapsInTheFirst250MsAreIgnoredAndTheLowerIndexTakesAnOverlap)
{
	MiniGameHohiha* g = Start({{5, 5}});
	ASSERT_TRUE(g && NewPuzzle(0));
	// The state is set directly, not through Answer(), which would run past the deaf start under
	// test.
	g->SetMiniGameState(MiniGame::MGS_Answer);
	EXPECT_EQ(0, TapAvatar(g, g->m_steps[0].avatar));
	EXPECT_EQ(0, g->m_curStep) << "not heard";
	// (300, 180) lies in the rectangles of avatars 0 and 2 of five
	EXPECT_EQ(0, g->AvatarAt(300, 180));
	// Avatar 0 takes y 58 to 198 and avatar 2 takes y 168 to 308, both at x 300. So 180 lies in
	// both, and 250 in avatar 2's alone.
	EXPECT_EQ(2, g->AvatarAt(300, 250));
}

TEST_F(HohihaTest, OneAvatarCallsEveryTime)
{
	MiniGameHohiha* g = Start({{1, 6}});
	ASSERT_TRUE(g && NewPuzzle(0));
	Answer(g);
	// Repeated taps on the same avatar must each advance the sequence; the sixth completes it.
	for (int s = 0; s < 6; ++s)
		EXPECT_EQ(s == 5 ? 1 : 0, TapAvatar(g, 0));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
}

TEST_F(StressBusTest, EachFaceIsDrawnInsideItsWindowsTouchArea)
{
	MiniGameStressBus* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	// Level 99 fills all eight windows, so each has a passenger to draw.
	ASSERT_TRUE(NewPuzzle(99));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	ASSERT_EQ(0, g->m_step);
	// The rectangles worked out below are measured from the bus standing at the middle, x 427.
	ASSERT_NEAR(427.0f, g->m_bus.m_x, 0.01f);
	// The seats are kept here because the loop empties the bus and puts back one passenger at a
	// time.
	std::array<int, 8> seated;
	for (int w = 0; w < 8; ++w)
		seated[w] = g->m_bus.m_windows[w];
	gRealTimeInterval = 0; // one pose for every paint
	// The windows' touch areas on the 854-wide screen: upper deck y 198-253, lower 299-354.
	for (float depth : {160.0f, 1000.0f})
		for (int w = 0; w < 8; ++w)
		{
			ASSERT_GE(seated[w], 0);
			// Upper windows start at x 285, lower ones at 235, each 69 wide and 55 high. Window 5,
			// the second of the lower deck, is (304, 299)-(373, 354).
			const int left = w < 4 ? 427 - 142 + 69 * w : 427 - 192 + 69 * (w - 4), top = w < 4 ? 198 : 299;
			const irr::core::rect<int> window(left, top, left + 69, top + 55);
			EXPECT_EQ(window, g->WindowRect(w));
			for (int& p : g->m_bus.m_windows)
				p = -1;
			g->m_bus.m_windows[w] = seated[w];
			g->m_faceDepth = depth;
			const auto paint = [g]() { g->RenderOnAnswer(); };
			const std::vector<unsigned char> with = Painted(mView, mDevice->getVideoDriver(), paint);
			// The second paint lacks just this passenger, so the difference between the two
			// pictures is the face.
			g->m_bus.m_windows[w] = -1;
			const irr::core::rect<int> face = DiffBox(with, Painted(mView, mDevice->getVideoDriver(), paint));
			// one window pixel is 1.5 design pixels
			EXPECT_GE(face.UpperLeftCorner.X, window.UpperLeftCorner.X - 1) << depth << " window " << w << Show(face);
			EXPECT_GE(face.UpperLeftCorner.Y, window.UpperLeftCorner.Y - 1) << depth << " window " << w << Show(face);
			EXPECT_LE(face.LowerRightCorner.X, window.LowerRightCorner.X + 1) << depth << " window " << w << Show(face);
			EXPECT_LE(face.LowerRightCorner.Y, window.LowerRightCorner.Y + 1) << depth << " window " << w << Show(face);
			// The face shrinks with depth, so the far one needs to be only a few pixels high.
			EXPECT_GT(face.getHeight(), depth < 200 ? 25 : 3) << depth << " window " << w << ": a face is drawn";
		}
}

TEST_F(HohihaTest, EachHeadIsDrawnInItsTouchArea)
{
	// Rows of 1 to 5 avatars, two calls each.
	MiniGameHohiha* g = Start({{1, 2}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
	ASSERT_TRUE(g && g->IsPlayable());
	gRealTimeInterval = 0; // one pose for every paint
	// The places of the avatars: x, y and depth of every row.
	const float rows[5][5][3] = {
		{{460, 400, 120}},
		{{320, 510, 110}, {560, 510, 110}},
		{{430, 460, 120}, {320, 610, 120}, {560, 610, 120}},
		{{320, 440, 130}, {560, 440, 130}, {320, 580, 130}, {560, 580, 130}},
		{{320, 380, 160}, {500, 380, 170}, {260, 490, 170}, {460, 460, 170}, {560, 490, 170}},
	};
	for (int n = 1; n <= 5; ++n)
	{
		// Row n of the level file is level n - 1.
		ASSERT_TRUE(NewPuzzle(n - 1));
		ASSERT_EQ(n, g->m_avatarNum);
		Answer(g);
		for (int a = 0; a < n; ++a)
			g->m_avatars[a].talkTime = 0; // standing at their points
		// Set again after the frames run by Answer(), so that no time passes between the paints
		// compared below.
		gRealTimeInterval = 0;
		const auto paint = [g]() { g->RenderOnAnswer(); };
		const std::vector<unsigned char> all = Painted(mView, mDevice->getVideoDriver(), paint);
		for (int a = 0; a < n; ++a)
		{
			const float x = rows[n - 1][a][0], y = rows[n - 1][a][1];
			EXPECT_EQ(x, g->Point(a)[0]);
			EXPECT_EQ(y, g->Point(a)[1]);
			EXPECT_EQ(rows[n - 1][a][2], g->Point(a)[2]);
			// The touch area hangs on the avatar's point but does not scale with depth. For the
			// single avatar at (460, 400) it is (400, 78)-(520, 218).
			const irr::core::rect<int> touch((int)(x - 60), (int)(y - 322), (int)(x + 60), (int)(y - 182));
			// A reference to the slot itself: with it null this actor is missing from the next
			// paint, and the difference from the full picture is its visible head.
			CActorContestant*& actor = mAvatars->m_customActors[a];
			CActorContestant* kept = actor;
			actor = nullptr;
			const irr::core::rect<int> head = DiffBox(all, Painted(mView, mDevice->getVideoDriver(), paint));
			// Put back before the checks, since a failed ASSERT leaves the test at once and would
			// leave the slot null.
			actor = kept;
			ASSERT_GT(head.getHeight(), 20) << "row " << n << " avatar " << a << ": a head is drawn";
			EXPECT_GE(head.UpperLeftCorner.X, touch.UpperLeftCorner.X) << "row " << n << " avatar " << a << Show(head);
			EXPECT_LE(head.LowerRightCorner.X, touch.LowerRightCorner.X) << "row " << n << " avatar " << a << Show(head);
			// This holds for the rows of one to four avatars; the row of five stands at depths 160
			// and 170.
			if (rows[n - 1][a][2] <= 130)
			{
				EXPECT_GE(head.UpperLeftCorner.Y, touch.UpperLeftCorner.Y) << "row " << n << " avatar " << a << Show(head);
				EXPECT_LE(head.LowerRightCorner.Y, touch.LowerRightCorner.Y) << "row " << n << " avatar " << a << Show(head);
			}
			else // farther back the head is smaller and stands lower in its (fixed) touch area: its top is in it
				EXPECT_LT(head.UpperLeftCorner.Y + 5, touch.LowerRightCorner.Y) << "row " << n << " avatar " << a << Show(head);
		}
	}
}

TEST_F(StressBusTest, TappingWhereAFaceWasDrawnAnswersWithItsWindow)
{
	MiniGameStressBus* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	for (bool right : {true, false})
	{
		ASSERT_TRUE(NewPuzzle(50)); // five passengers
		g->SetMiniGameState(MiniGame::MGS_Answer);
		gRealTimeInterval = 0;
		// Find the asked passenger's face (or another one's) on the screen while the player
		// memorises: what the paint gains when that passenger alone sits in the bus.
		const int asked = g->m_nRightAnswer;
		int w = asked;
		// For the wrong answer this ends on the last occupied window other than the asked one.
		for (int k = 0; !right && k < 8; ++k)
			if (k != asked && g->m_bus.m_windows[k] >= 0)
				w = k;
		// Guards the search: the window must be the asked one in the right round and another in
		// the wrong round.
		ASSERT_NE(right, w != asked);
		std::array<int, 8> seated;
		for (int k = 0; k < 8; ++k)
		{
			seated[k] = g->m_bus.m_windows[k];
			g->m_bus.m_windows[k] = -1;
		}
		const auto paint = [g]() { g->RenderOnAnswer(); };
		const std::vector<unsigned char> empty = Painted(mView, mDevice->getVideoDriver(), paint);
		g->m_bus.m_windows[w] = seated[w];
		const irr::core::rect<int> face = DiffBox(empty, Painted(mView, mDevice->getVideoDriver(), paint));
		// The full bus is restored before the game runs on, so the answer is judged on the puzzle
		// as it was generated.
		for (int k = 0; k < 8; ++k)
			g->m_bus.m_windows[k] = seated[k];
		ASSERT_GT(face.getHeight(), 20) << "the face of window " << w << " is drawn";
		// A window is 55 high, so a taller difference would mean that more than one face changed.
		ASSERT_LT(face.getHeight(), 60) << "the face of window " << w << " alone: " << Show(face);
		// Ready, the faces go, the question comes; then the touch where the face was.
		Frame();
		const irr::core::position2d<int> ready = g->ReadyRect().getCenter();
		Release(ready.X, ready.Y);
		for (int i = 0; i < 100 && g->m_step != 3; ++i)
			Frame();
		ASSERT_EQ(3, g->m_step);
		// The touch is taken from the drawn pixels, not from WindowRect(), so picture and touch
		// area are checked against each other.
		const irr::core::position2d<int> at = face.getCenter();
		Release(at.X, at.Y);
		ASSERT_EQ(1, Frame()) << "the touch at " << at.X << ", " << at.Y << " is judged";
		EXPECT_EQ(w, g->m_chosenWindow);
		EXPECT_EQ(right ? ANSWER_RIGHT : ANSWER_WRONG, g->m_nAnswerResult);
	}
}
