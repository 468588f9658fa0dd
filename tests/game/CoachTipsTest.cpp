// The coach's questions and remarks: which question the time of day brings, that none
// comes twice in a run, the quiz and its echo, and the remarks on results, all on the
// coach's speech page, with the clock and the random seed fixed by the test.
#include "LangFixture.h"

#include "3D/CoachManager.h"
#include "CoachFiles.h"
#include "Calendar.h"
#include "GameMenu/PageTips.h"
#include "TipsFactory.h"
#include "Utility/Math.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

using langtest::LangTest;

namespace
{
	// The clock hook is a function without arguments, so the time it reports has to live outside
	// the fixture. SetTime writes it and FixedClock returns it.
	std::time_t g_now = 0;

	std::time_t FixedClock()
	{
		return g_now;
	}

	// The tests draw questions at random; a fixed seed makes those draws the same on every run.
	const unsigned int kSeed = 1234;

	// Coach text 884 carries the number of a first daily result.
	const wchar_t kFirstResultText[] = L"Brain use %d%%. Well done, %ls!";

	// This fixture gives each test a coach manager with its speech page, a fixed clock, UTC as the
	// time zone, a known seed and no used questions. Tests call TipsFactory and then read what it
	// put in the page's queue.
	class CoachTips : public LangTest
	{
	protected:
		void SetUp() override
		{
			LangTest::SetUp();
			// The value is copied into a string because the pointer from getenv may no longer be
			// valid after setenv.
			if (const char* tz = std::getenv("TZ"))
				mOldTz = tz;
			// With the zone set to UTC, the local hour equals the hour given to SetTime, whatever
			// machine runs the test.
			setenv("TZ", "UTC", 1);
			tzset();
			vtSetClock(&FixedClock);
			SetTime(10, 0);
			Math::Seed(kSeed);
			// The used marks are static and outlive a test, so without this call a test would
			// depend on the ones run before it.
			ClearUsedQuestions();
			mDevice->getSceneManager()->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, 0),
					irr::core::vector3df(0, 0, 100));
			ASSERT_TRUE(MountCoachFiles(mDevice));
			mCoach = new CoachManager();
			mCoach->Init();
		}

		void TearDown() override
		{
			// The manager goes first, while the device created by the base fixture still exists.
			delete mCoach;
			vtSetClock(nullptr);
			if (mOldTz)
				setenv("TZ", mOldTz->c_str(), 1);
			else
				unsetenv("TZ");
			// The C library reads TZ again only on this call, so it has to follow the restored
			// value.
			tzset();
			LangTest::TearDown();
		}

		// A run of the program starts with every question unused.
		static void ClearUsedQuestions()
		{
			std::memset(TipsFactory::timeQuestionDisabled, 0, sizeof(TipsFactory::timeQuestionDisabled));
			std::memset(TipsFactory::categorySpeakingDisabled, 0, sizeof(TipsFactory::categorySpeakingDisabled));
			std::memset(TipsFactory::categoryQuestionDisabled, 0, sizeof(TipsFactory::categoryQuestionDisabled));
			std::memset(TipsFactory::normalQuestionDisabled, 0, sizeof(TipsFactory::normalQuestionDisabled));
			std::memset(TipsFactory::commonSpeakingDisabled, 0, sizeof(TipsFactory::commonSpeakingDisabled));
			std::memset(TipsFactory::commonQuestionDisabled, 0, sizeof(TipsFactory::commonQuestionDisabled));
			// The two Enabled stores work the other way round: a clear bit means the question is
			// not offered. After this reset no category or common question is a candidate in the
			// first-play chain.
			std::memset(TipsFactory::categoryQuestionEnabled, 0, sizeof(TipsFactory::categoryQuestionEnabled));
			std::memset(TipsFactory::commonQuestionEnabled, 0, sizeof(TipsFactory::commonQuestionEnabled));
		}

		// 11 March 2026 at hour:minute, UTC.
		static void SetTime(int hour, int minute)
		{
			std::tm tm{};
			tm.tm_year = 2026 - 1900;
			tm.tm_mon = 2;
			tm.tm_mday = 11;
			tm.tm_hour = hour;
			tm.tm_min = minute;
			// timegm reads the fields as UTC, so the result does not depend on the zone of the
			// machine.
			g_now = timegm(&tm);
		}

		void LoadCoachTexts()
		{
			// The callback sees each text as the language file is written and replaces only coach
			// text 884.
			WriteLanguage(LangMgr::LANG_EN, [](int content, int id, std::wstring& text) {
				if (content == LangMgr::TEXT_COACHSTRING && id == 884)
					text = kFirstResultText;
			});
			MountData();
			LangMgr::SetLangId(LangMgr::LANG_EN);
			ASSERT_TRUE(LangMgr::LoadLanguageStrings());
		}

		PageTips& Page() { return *mCoach->m_pPageTips; }
		const std::vector<tagTipsData>& Queue() { return Page().GetQueue(); }

		// Queues something the call under test must leave alone.
		void QueueSentinel() { Page().pushText(1000, true, 0); }

		// The text of a plain queued entry; -1 for a question.
		static int PlainText(const tagTipsData& tip) { return tip.type < 0 ? tip.textId[2] : -1; }

		CoachManager* mCoach = nullptr;
		// This stays empty when TZ was not set, so TearDown can tell an unset variable from an
		// empty one.
		std::optional<std::string> mOldTz;
	};

	// Slot 1 holds the lead-in, 2 the question or remark and 3 a second sentence to it. Slots 4 to
	// 6 are the answers and 7 to 9 the replies to them; -1 marks a slot without text.
	void ExpectTexts(const tagTipsData& tip, const std::vector<int>& ids)
	{
		ASSERT_EQ(10u, ids.size());
		for (int k = 0; k < 10; ++k)
			EXPECT_EQ(ids[std::size_t(k)], tip.textId[k]) << "text " << k;
	}
}

TEST_F(CoachTips, EveryHourHasTheDaySlotOfItsPartOfTheDay)
{
	const int expected[24] = {
		1, 1,              // 0-2
		2, 2, 2, 2,        // 2-6
		3, 3, 3,           // 6-9
		6, 6, 6,           // 9-12
		4, 4,              // 12-14
		6, 6, 6, 6,        // 14-18
		5, 5,              // 18-20
		0, 0, 0, 0,        // 20-24
	};
	for (int hour = 0; hour < 24; ++hour)
		EXPECT_EQ(expected[hour], TipsFactory::GetDaySlot(hour)) << hour;
	// Hours run from 0 to 23; 24 belongs to no slot and gives -1.
	EXPECT_EQ(-1, TipsFactory::GetDaySlot(24));
}

namespace
{
	struct TimeOfDayCase
	{
		int hour;
		int minute;
		int slot;
		// Each question takes seven texts in a row, so question id starts at firstText + 7 * id.
		int firstText;  // of the slot's time questions; 0 for none
		int count;
	};
}

TEST_F(CoachTips, TheQuestionOfTheDayFollowsTheClockThenFallsBackToNormalQuestions)
{
	// The first four times fall in slots with time questions of their own. The other four have
	// none, so their first call must already bring a normal question.
	const TimeOfDayCase cases[] = {
		{ 7, 30, 3, 492, 4 },
		{ 12, 15, 4, 520, 2 },
		{ 18, 45, 5, 534, 2 },
		{ 23, 59, 0, 548, 1 },
		{ 0, 30, 1, 0, 0 },
		{ 3, 0, 2, 0, 0 },
		{ 10, 0, 6, 0, 0 },
		{ 15, 0, 6, 0, 0 },
	};
	for (const TimeOfDayCase& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
		ClearUsedQuestions();
		SetTime(c.hour, c.minute);

		// Each time question of the slot once, in some order, with no lead-in.
		std::set<int> asked;
		for (int i = 0; i < c.count; ++i)
		{
			tagTipsData q;
			ASSERT_TRUE(TipsFactory::GenQuestionForFirstPlay(q, 0));
			EXPECT_EQ(TipsFactory::TYPE_TIME_QUESTION, q.type);
			EXPECT_EQ(c.slot, q.daySlot);
			ASSERT_GE(q.id, 0);
			ASSERT_LT(q.id, c.count);
			// The insert reports false for an id seen before, which would mean that a question was
			// repeated.
			EXPECT_TRUE(asked.insert(q.id).second);
			// For slot 3 and id 2, b is 492 + 14 = 506: the question is text 506, its answers are
			// 507 to 509 and the replies 510 to 512.
			const int b = c.firstText + 7 * q.id;
			ExpectTexts(q, { -1, -1, b, -1, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6 });
			// Questions of the first play leave this flag false; the quiz sets it.
			EXPECT_FALSE(q.bQuestion);
			ASSERT_EQ(1u, Queue().size());
			EXPECT_EQ(b, Queue()[0].textId[2]);
			EXPECT_EQ(0, Page().GetDirection());
		}

		// Then a normal question, after its lead-in.
		tagTipsData q;
		ASSERT_TRUE(TipsFactory::GenQuestionForFirstPlay(q, 0));
		EXPECT_EQ(TipsFactory::TYPE_NORMAL_QUESTION, q.type);
		ASSERT_GE(q.id, 0);
		ASSERT_LE(q.id, 10);
		// Normal questions follow the same scheme from text 555 on: id 10 gives the question 625,
		// the answers 626 to 628 and the replies 629 to 631.
		const int n = 7 * q.id;
		ExpectTexts(q, { -1, 891, 555 + n, -1, 556 + n, 557 + n, 558 + n, 559 + n, 560 + n, 561 + n });
		// Only the lead-in and the question are queued. Whatever the call before had queued has
		// been replaced.
		ASSERT_EQ(2u, Queue().size());
		EXPECT_EQ(891, PlainText(Queue()[0]));
		EXPECT_EQ(TipsFactory::TYPE_NORMAL_QUESTION, Queue()[1].type);
		EXPECT_EQ(q.id, Queue()[1].id);
	}
}

TEST_F(CoachTips, NoQuestionComesTwiceAndTheCommonRemarksAreTooManyToOffer)
{
	// Ten o'clock lies in slot 6, which has no time questions, so the eleven normal ones come up
	// directly.
	SetTime(10, 0);
	std::set<int> asked;
	for (int i = 0; i < 11; ++i)
	{
		tagTipsData q;
		ASSERT_TRUE(TipsFactory::GenQuestionForFirstPlay(q, 0));
		ASSERT_EQ(TipsFactory::TYPE_NORMAL_QUESTION, q.type);
		EXPECT_TRUE(asked.insert(q.id).second) << q.id;
	}
	EXPECT_EQ(11u, asked.size());

	// The chain now reaches the 61 unused common remarks, more than are offered.
	QueueSentinel();
	tagTipsData q;
	EXPECT_FALSE(TipsFactory::GenQuestionForFirstPlay(q, 0));
	// A failed call must not touch the queue, so the sentinel text is still there.
	ASSERT_EQ(1u, Queue().size());
	EXPECT_EQ(1000, PlainText(Queue()[0]));

	// The used questions stay used at another time of the same run, too.
	SetTime(7, 30);
	// At half past seven the four time questions of slot 3 are still unused. The fifth call falls
	// through to the normal questions, which are used up, and fails.
	for (int i = 0; i < 4; ++i)
		ASSERT_TRUE(TipsFactory::GenQuestionForFirstPlay(q, 0));
	EXPECT_FALSE(TipsFactory::GenQuestionForFirstPlay(q, 0));
}

TEST_F(CoachTips, TheSameSeedAsksTheSameQuestions)
{
	auto run = [&](unsigned int seed) {
		ClearUsedQuestions();
		// Both the used marks and the generator are reset, so a run depends on nothing but its
		// seed.
		Math::Seed(seed);
		std::vector<int> ids;
		tagTipsData q;
		// The loop ends because each success uses up a question, and the call returns false once
		// none is left to offer.
		while (TipsFactory::GenQuestionForFirstPlay(q, 0))
			ids.push_back(q.id);
		return ids;
	};
	const std::vector<int> first = run(kSeed);
	EXPECT_EQ(11u, first.size());
	EXPECT_EQ(first, run(kSeed));
	// Another seed asks them in another order.
	std::vector<int> other = run(kSeed + 1);
	// The seed changes the order only: both runs must ask the same set of questions.
	EXPECT_EQ(std::set<int>(first.begin(), first.end()), std::set<int>(other.begin(), other.end()));
	EXPECT_NE(first, other);
}

namespace
{
	struct ChainCase
	{
		const char* name;
		int start;
		// A plain function pointer is enough here, since the lambda in the table captures nothing
		// and converts to one.
		void (*prepare)();
		// ValidateTypeForFirstPlay takes the kind by reference and may move it along the chain;
		// this is the kind it should stop at.
		int endKind;
		int count;
	};

	void UseAllNormalQuestions()
	{
		// One bit stands for each question, highest bit first: question id has the mask 0x80 >>
		// (id % 8) in byte id / 8. Eight bits here and three in the next byte cover all eleven.
		TipsFactory::normalQuestionDisabled[0] = 0xFF;
		TipsFactory::normalQuestionDisabled[1] = 0xE0;
	}
	void UseAllCategoryRemarks()
	{
		// Category remarks have a byte each instead of a bit, and 10 is the mark GenQuestion
		// writes when one is used.
		std::memset(TipsFactory::categorySpeakingDisabled, 10, sizeof(TipsFactory::categorySpeakingDisabled));
	}
	void UseOneCommonRemark()
	{
		// Byte 7 with mask 0x08 is 7 * 8 + 4 = 60.
		TipsFactory::commonSpeakingDisabled[7] = 0x08;  // remark 60
	}
	void OfferCategoryQuestion4()
	{
		TipsFactory::categoryQuestionEnabled[0] = 0x08;
	}
	void OfferCommonQuestions0And9()
	{
		// Mask 0x80 in byte 0 is question 0, and mask 0x40 in byte 1 is 8 + 1 = 9.
		TipsFactory::commonQuestionEnabled[0] = 0x80;
		TipsFactory::commonQuestionEnabled[1] = 0x40;
	}
	void Nothing() {}
}

TEST_F(CoachTips, FirstPlayChainMovesOnWhileAKindHasNothingLeft)
{
	// Two paths meet in the common remarks: time questions lead to normal ones and then there,
	// while category questions lead to category remarks and then there. The last two rows are
	// kinds from which the chain does not start: they give 0 and the kind stays as it was.
	const ChainCase cases[] = {
		{ "time questions of slot 6: none", TipsFactory::TYPE_TIME_QUESTION, Nothing, TipsFactory::TYPE_NORMAL_QUESTION, 11 },
		{ "normal questions used up", TipsFactory::TYPE_NORMAL_QUESTION, UseAllNormalQuestions, TipsFactory::TYPE_COMMON_SPEAKING, 61 },
		{ "one common remark used", TipsFactory::TYPE_NORMAL_QUESTION, [] { UseAllNormalQuestions(); UseOneCommonRemark(); }, TipsFactory::TYPE_COMMON_SPEAKING, 60 },
		{ "category question not offered", TipsFactory::TYPE_CATEGORY_QUESTION, Nothing, TipsFactory::TYPE_CATEGORY_SPEAKING, 10 },
		{ "category question offered", TipsFactory::TYPE_CATEGORY_QUESTION, OfferCategoryQuestion4, TipsFactory::TYPE_CATEGORY_QUESTION, 1 },
		{ "category remarks used up", TipsFactory::TYPE_CATEGORY_SPEAKING, UseAllCategoryRemarks, TipsFactory::TYPE_COMMON_SPEAKING, 61 },
		{ "common questions offered", TipsFactory::TYPE_COMMON_QUESTION, OfferCommonQuestions0And9, TipsFactory::TYPE_COMMON_QUESTION, 2 },
		{ "second common form is no start", TipsFactory::TYPE_COMMON_QUESTION2, Nothing, TipsFactory::TYPE_COMMON_QUESTION2, 0 },
		{ "unknown kind", 9, Nothing, 9, 0 },
	};
	for (const ChainCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		ClearUsedQuestions();
		c.prepare();
		int kind = c.start;
		// The hour 10 gives slot 6, which has no time questions, so the first row has to move on.
		EXPECT_EQ(c.count, TipsFactory::ValidateTypeForFirstPlay(kind, TipsFactory::GetDaySlot(10)));
		EXPECT_EQ(c.endKind, kind);
	}
	// Candidates are listed in increasing number.
	ClearUsedQuestions();
	OfferCommonQuestions0And9();
	// Unlike the chain, ValidateType looks at the given kind only. It returns the number of
	// candidates and leaves their ids in candidateList.
	ASSERT_EQ(2, TipsFactory::ValidateType(TipsFactory::TYPE_COMMON_QUESTION, 0));
	EXPECT_EQ(0, TipsFactory::candidateList[0]);
	EXPECT_EQ(9, TipsFactory::candidateList[1]);
}

namespace
{
	struct QuestionCase
	{
		int type;
		int id;
		// The ten entries are in the order of textId.
		std::vector<int> texts;  // -2: a reply drawn at random, checked apart
	};
}

TEST_F(CoachTips, QuestionsOfEveryKindTakeTheirTextsAndAreMarkedUsed)
{
	// Common question id has three texts from 288 + 3 * id on. Question 67 in the first form takes
	// 490 and then 489; question 5 in the second form takes 304 and then 305.
	const QuestionCase cases[] = {
		{ TipsFactory::TYPE_CATEGORY_SPEAKING, 9, { -1, 907, 263, -1, -1, -1, -1, -1, -1, -1 } },
		{ TipsFactory::TYPE_CATEGORY_QUESTION, 3, { -1, 891, 246, -1, 556, 557, -1, -2, -2, -1 } },
		{ TipsFactory::TYPE_NORMAL_QUESTION, 10, { -1, 891, 625, -1, 626, 627, 628, 629, 630, 631 } },
		{ TipsFactory::TYPE_COMMON_SPEAKING, 60, { -1, 908, 468, -1, -1, -1, -1, -1, -1, -1 } },
		{ TipsFactory::TYPE_COMMON_QUESTION, 67, { -1, 891, 490, 489, 556, 557, -1, -2, -2, -1 } },
		{ TipsFactory::TYPE_COMMON_QUESTION2, 5, { -1, -1, 304, -1, 305, -1, -1, -2, -2, -1 } },
	};
	for (const QuestionCase& c : cases)
	{
		SCOPED_TRACE(c.type);
		tagTipsData q;
		q.Clear();
		q.type = c.type;
		q.id = c.id;
		// The kind and id are set by hand, so GenQuestion is tested without the random choice that
		// usually comes before it.
		TipsFactory::GenQuestion(q);
		for (int k = 0; k < 10; ++k)
		{
			if (c.texts[std::size_t(k)] != -2)
				EXPECT_EQ(c.texts[std::size_t(k)], q.textId[k]) << "text " << k;
		}
		if (c.texts[7] == -2)
		{
			// The reply to the first answer is drawn from 102 to 104 and the reply to the second
			// from 105 to 107.
			EXPECT_GE(q.textId[7], 102);
			EXPECT_LE(q.textId[7], 104);
			EXPECT_GE(q.textId[8], 105);
			EXPECT_LE(q.textId[8], 107);
		}
	}
	EXPECT_EQ(10, TipsFactory::categorySpeakingDisabled[9]);
	EXPECT_EQ(10, TipsFactory::categoryQuestionDisabled[3]);
	// Question 10 is bit 2 of byte 1, so its mask is 0x80 >> 2 = 0x20.
	EXPECT_EQ(0x20, TipsFactory::normalQuestionDisabled[1]);
	EXPECT_EQ(0x08, TipsFactory::commonSpeakingDisabled[7]);
	// 67 is 8 * 8 + 3, so the mark is 0x80 >> 3 = 0x10 in byte 8.
	EXPECT_EQ(0x10, TipsFactory::commonQuestionDisabled[8]);
	// The second form marks the same store as the first: question 5 gives 0x80 >> 5 = 0x04 in byte
	// 0.
	EXPECT_EQ(0x04, TipsFactory::commonQuestionDisabled[0]);
	// A used question is no longer a candidate.
	EXPECT_EQ(9, TipsFactory::ValidateType(TipsFactory::TYPE_CATEGORY_SPEAKING, 0));
	// One of the eleven normal questions was used above, and likewise one of the 61 common
	// remarks.
	EXPECT_EQ(10, TipsFactory::ValidateType(TipsFactory::TYPE_NORMAL_QUESTION, 0));
	EXPECT_EQ(60, TipsFactory::ValidateType(TipsFactory::TYPE_COMMON_SPEAKING, 0));
}

TEST_F(CoachTips, AQuestionWithoutKindIsABug)
{
	// In this style the child process starts the test program afresh instead of going on from a
	// fork, which is the reliable choice when threads may be running.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	tagTipsData q;
	q.Clear();
	// The pattern is a regular expression, so the brackets and bars of the condition are escaped.
	// A cleared entry has neither a kind nor an id, which is what this check stops.
	EXPECT_DEATH(TipsFactory::GenQuestion(q), "\\(out.type>=0&&out.type<k_TypeNum\\)\\|\\|out.id>=0, file src/TipsFactory.cpp");
	q.type = 7;
	// An id of 0 satisfies the first check even though the kind is bad, so only the source file is
	// matched in the message.
	q.id = 0;
	EXPECT_DEATH(TipsFactory::GenQuestion(q), "file src/TipsFactory.cpp");
	// A number beyond its kind's store would write outside it.
	q.type = TipsFactory::TYPE_TIME_QUESTION;
	q.daySlot = 3;
	q.id = 8;
	EXPECT_DEATH(TipsFactory::GenQuestion(q), "file src/TipsFactory.cpp");
}

TEST_F(CoachTips, TheQuizAsksOnHalfTheCallsAndItsAnswerComesBackInTheEcho)
{
	// Whether a call asks is random. The test counts both outcomes and demands only that each
	// occurs within 40 calls, not an exact half.
	int asked = 0;
	int skipped = 0;
	for (int call = 0; call < 40; ++call)
	{
		QueueSentinel();
		if (!TipsFactory::GenTextQuizzB())
		{
			++skipped;
			// A call that declines leaves the queue alone.
			ASSERT_EQ(1u, Queue().size());
			EXPECT_EQ(1000, PlainText(Queue()[0]));
			continue;
		}
		++asked;
		// A call that asks replaces the sentinel with three entries: the lead-in, the question and
		// a closing remark.
		ASSERT_EQ(3u, Queue().size());
		EXPECT_EQ(891, PlainText(Queue()[0]));
		const tagTipsData& quiz = Queue()[1];
		EXPECT_EQ(TipsFactory::TYPE_COMMON_QUESTION, quiz.type);
		EXPECT_TRUE(quiz.bQuestion);
		ASSERT_GE(quiz.id, 0);
		ASSERT_LE(quiz.id, 67);
		// For id 5 the question is text 304 and the sentence after it is text 303.
		EXPECT_EQ(289 + 3 * quiz.id, quiz.textId[2]);
		EXPECT_EQ(288 + 3 * quiz.id, quiz.textId[3]);
		EXPECT_EQ(556, quiz.textId[4]);
		EXPECT_EQ(557, quiz.textId[5]);
		EXPECT_EQ(-1, quiz.textId[6]);
		const int closing = PlainText(Queue()[2]);
		// The closing remark is one of five texts drawn at random.
		EXPECT_GE(closing, 914);
		EXPECT_LE(closing, 918);
	}
	EXPECT_GT(asked, 0);
	EXPECT_GT(skipped, 0);

	// Nothing answered: no echo, and the queue stays as it was.
	QueueSentinel();
	EXPECT_FALSE(TipsFactory::GenTextQuizzE());
	ASSERT_EQ(1u, Queue().size());

	// The player answered the last quiz question with answer 1.
	Math::Seed(kSeed);
	// The quiz declines at random, so it is called until it asks; the fixed seed keeps the number
	// of tries the same on every run.
	while (!TipsFactory::GenTextQuizzB())
	{
	}
	// A copy is needed because GenTextQuizzE refills the queue this entry lives in.
	tagTipsData answered = Queue()[1];
	answered.userSelected = 1;
	Page().GetEchoTips() = answered;
	ASSERT_TRUE(TipsFactory::GenTextQuizzE());
	// The echo consists of a lead-in, the question, its second sentence and the reply to the
	// chosen answer.
	ASSERT_EQ(4u, Queue().size());
	EXPECT_EQ(909, PlainText(Queue()[0]));
	EXPECT_EQ(answered.textId[2], PlainText(Queue()[1]));
	EXPECT_EQ(answered.textId[3], PlainText(Queue()[2]));
	// Replies start at slot 7, so answer 1 takes slot 8.
	EXPECT_EQ(answered.textId[8], PlainText(Queue()[3]));
	// The echo is told once.
	EXPECT_EQ(-1, Page().GetEchoTips().userSelected);
	EXPECT_EQ(-1, Page().GetEchoTips().type);
	EXPECT_FALSE(TipsFactory::GenTextQuizzE());
}

TEST_F(CoachTips, AnAnswerBeyondTheThirdIsABug)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// Answers count from 0, so 3 is the first value past the three there are.
	Page().GetEchoTips().userSelected = 3;
	EXPECT_DEATH(TipsFactory::GenTextQuizzE(), "echoTips->userSelected>=0&&echoTips->userSelected<3");
}

TEST_F(CoachTips, TrainingCommentFollowsTheGrade)
{
	// Each grade has its own small range of texts. A grade of -1 is treated like grade 5.
	const struct
	{
		int grade;
		int low;
		int high;
	} cases[] = {
		{ 0, 150, 150 }, { 1, 151, 152 }, { 2, 153, 154 }, { 3, 155, 156 }, { 4, 157, 158 }, { 5, 159, 160 }, { -1, 159, 160 },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.grade);
		// The text is drawn at random within the range, so several calls are made for each grade.
		for (int call = 0; call < 8; ++call)
		{
			QueueSentinel();
			ChartData result = { 0, 10, 2, 900, c.grade };
			const int text = TipsFactory::GenTrainingComment(result);
			EXPECT_GE(text, c.low);
			EXPECT_LE(text, c.high);
			ASSERT_EQ(1u, Queue().size());
			EXPECT_EQ(text, PlainText(Queue()[0]));
			EXPECT_EQ(1, Page().GetDirection());
		}
	}
}

TEST_F(CoachTips, RemarkAfterADailyTestFollowsTheChange)
{
	// A rise of 5 still counts as small, while 6 takes the next pair of texts and 12 the one above
	// it. A fall changes its pair between 5 and 6 as well. A result of 100 comes before all this:
	// 80 to 100 is a rise of 20 but gets the texts for full marks.
	const struct
	{
		int current;
		int earlier;
		int low;
		int high;
	} cases[] = {
		{ 70, 58, 986, 987 },   // rise of 12
		{ 59, 58, 982, 983 },   // rise of 1
		{ 63, 58, 982, 983 },   // rise of 5
		{ 64, 58, 984, 985 },   // rise of 6
		{ 73, 58, 986, 987 },   // rise of 15
		{ 98, 20, 986, 987 },   // rise of 78
		{ 60, 60, 988, 989 },   // unchanged
		{ 55, 58, 990, 991 },   // fall of 3
		{ 50, 55, 990, 991 },   // fall of 5
		{ 49, 55, 992, 993 },   // fall of 6
		{ 30, 55, 992, 993 },   // fall of 25
		{ 100, 80, 953, 954 },  // full marks
		{ 100, 100, 953, 954 },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.earlier) + " -> " + std::to_string(c.current));
		for (int call = 0; call < 6; ++call)
		{
			QueueSentinel();
			// The first field is 1 here; the tests of a first result below set it to 0, which
			// leads to the spoken number instead of a comparison.
			tagDailyTestDataEvaluation result = { 1, c.current, c.earlier, { 0, 0, 0 } };
			const int text = TipsFactory::GenTextAfterDT(result);
			EXPECT_GE(text, c.low);
			EXPECT_LE(text, c.high);
			ASSERT_EQ(1u, Queue().size());
			EXPECT_EQ(text, PlainText(Queue()[0]));
			EXPECT_EQ(1, Page().GetDirection());
		}
	}
}

TEST_F(CoachTips, FirstDailyResultIsSaidWithItsNumber)
{
	LoadCoachTexts();
	QueueSentinel();
	tagDailyTestDataEvaluation result = { 0, 42, 0, { 0, 0, 0 } };
	// The sentence is built at run time, so no stock text number can be returned. The result is
	// -1, and the queue refers to the page's own cached text 1129.
	EXPECT_EQ(-1, TipsFactory::GenTextAfterDT(result));
	ASSERT_EQ(1u, Queue().size());
	EXPECT_EQ(1129, PlainText(Queue()[0]));
	EXPECT_EQ(1, Page().GetDirection());
	// Only the number conversion takes a value; the text's other '%' stay text.
	EXPECT_STREQ(L"Brain use 42%. Well done, %ls!", Page().GetCacheText(1129));

	// A second result replaces the generated text.
	result.nCurrent = 7;
	EXPECT_EQ(-1, TipsFactory::GenTextAfterDT(result));
	EXPECT_STREQ(L"Brain use 7%. Well done, %ls!", Page().GetCacheText(1129));
}

TEST_F(CoachTips, FirstDailyResultWithoutCoachTextsSaysNothing)
{
	// LoadCoachTexts is deliberately not called in this test; this line makes sure that the text
	// really is absent before the remark is asked for.
	ASSERT_STREQ(L"", LangMgr::GetString(LangMgr::TEXT_COACHSTRING, 884));
	tagDailyTestDataEvaluation result = { 0, 42, 0, { 0, 0, 0 } };
	EXPECT_EQ(-1, TipsFactory::GenTextAfterDT(result));
	ASSERT_NE(nullptr, Page().GetCacheText(1129));
	EXPECT_STREQ(L"", Page().GetCacheText(1129));
}

TEST(MathRand, SeedRestartsTheTableDrawAndRepeatsTheLibraryDraw)
{
	Math::Seed(7);
	// These are the first five values of the table draw after seed 7. They are fixed numbers, so a
	// change to the table or to how the seed picks its start shows up here.
	const int fromStart[] = { 41, 64, 1, 34, 91 };
	for (int expected : fromStart)
		EXPECT_EQ(expected, Math::Rand(100));
	std::vector<int> draws;
	for (int i = 0; i < 20; ++i)
	{
		// This form takes the upper bound first and includes both ends, so the values run from 3
		// to 7.
		const int v = Math::Rand(7, 3, 0);
		EXPECT_GE(v, 3);
		EXPECT_LE(v, 7);
		draws.push_back(v);
	}
	// Equal bounds leave a single possible value.
	EXPECT_EQ(5, Math::Rand(5, 5, 0));

	// One Seed call must restart both kinds of draw. The calls are repeated in the same order as
	// before, so both sequences have to match.
	Math::Seed(7);
	for (int expected : fromStart)
		EXPECT_EQ(expected, Math::Rand(100));
	for (int expected : draws)
		EXPECT_EQ(expected, Math::Rand(7, 3, 0));
}
