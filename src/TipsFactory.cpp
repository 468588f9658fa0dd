/*
 * Picks what the coach says and pushes it to the tips page as string-table ids. For a first play,
 * the hour gives a day slot, ValidateType lists the unused entries of a kind in candidateList, and
 * GenQuestion turns the drawn id into text ids and marks it used. The quiz, training and
 * daily-test functions choose their texts directly. The used marks and the candidate list are
 * static, so they are shared by all callers, and the tips page must exist before anything is
 * pushed.
 */
#include "TipsFactory.h"

#include "3D/CoachManager.h"
#include "Calendar.h"
#include "Common/Assert.h"
#include "Lang.h"
#include "Utility/Math.h"

#include <algorithm>
#include <string>

// Hours from inclusive to exclusive. The order matters: 9 to 18 overlaps 12 to 14 and stands last,
// so GetDaySlot gives 13 to the shorter span and 15 to the longer one.
const TipsFactory::DayTime TipsFactory::k_DayTimeData[k_DaySlotNum] = {
	{ 20, 24 }, { 0, 2 }, { 2, 6 }, { 6, 9 }, { 12, 14 }, { 18, 20 }, { 9, 18 },
};

// First text id and number of questions per slot, each question taking seven consecutive ids. Slot
// 3 thus covers 492 to 519, and slot 4 starts at 520. A count of 0 means the slot has no time
// questions.
const TipsFactory::TimeQuestionText TipsFactory::k_TimeQuestionTextBase[k_DaySlotNum] = {
	{ 548, 1 }, { 0, 0 }, { 0, 0 }, { 492, 4 }, { 520, 2 }, { 534, 2 }, { 0, 0 },
};

unsigned char TipsFactory::timeQuestionDisabled[k_DaySlotNum][8];
unsigned char TipsFactory::categorySpeakingDisabled[10];
unsigned char TipsFactory::categoryQuestionDisabled[10];
unsigned char TipsFactory::normalQuestionDisabled[2];
unsigned char TipsFactory::commonSpeakingDisabled[8];
unsigned char TipsFactory::commonQuestionDisabled[9];
unsigned char TipsFactory::categoryQuestionEnabled[2];
unsigned char TipsFactory::commonQuestionEnabled[8];
unsigned char TipsFactory::candidateList[64];

namespace
{
	// How many questions each kind has.
	const int kCategoryCount = 10;
	const int kNormalQuestionCount = 11;
	const int kCommonSpeakingCount = 61;
	const int kCommonQuestionCount = 68;
	const int kTimeQuestionsPerSlot = 8;

	// Coach texts.
	const int kLeadInCategorySpeaking = 907;
	const int kLeadInQuestion = 891;
	const int kLeadInCommonSpeaking = 908;
	const int kEchoLeadIn = 909;
	const int kQuizClosingFirst = 914;
	const int kAfterTestFirstResult = 884;

	// Marks a used question: bytes become 10, nothing lowers them.
	const unsigned char kUsed = 10;

	bool TestBit(const unsigned char* set, int i)
	{
		// Bits run from the highest down: index 10 is mask 0x20 in byte 1.
		return (set[i / 8] & (0x80 >> (i % 8))) != 0;
	}

	void SetBit(unsigned char* set, int i)
	{
		set[i / 8] = static_cast<unsigned char>(set[i / 8] | (0x80 >> (i % 8)));
	}

	PageTips& Tips()
	{
		PageTips* page = CoachManager::GetSingleton().m_pPageTips;
		NM_ASSERT(page);
		return *page;
	}

	// Writes format into out with the first integer conversion ("%d", "%i", "%ld")
	// replaced by value and "%%" by "%". The format is a text of the string tables, so
	// it is data, not code: anything else is copied as it stands, and the result is
	// cut to fit outChars.
	void FormatWithNumber(const wchar_t* format, int value, wchar_t* out, std::size_t outChars)
	{
		std::size_t n = 0;
		// Keeps one place free for the terminator, so outChars must be at least 1; characters
		// beyond the limit are dropped.
		auto put = [&](wchar_t c) {
			if (n + 1 < outChars)
				out[n++] = c;
		};
		bool valueUsed = false;
		for (const wchar_t* p = format ? format : L""; *p; ++p)
		{
			if (p[0] == L'%' && p[1] == L'%')
			{
				put(L'%');
				++p;
				continue;
			}
			// Only the first integer conversion takes the value, as there is just one argument.
			// "%d of %d" with 7 gives "7 of %d".
			if (p[0] == L'%' && !valueUsed)
			{
				const wchar_t* conv = p + 1;
				if (*conv == L'l')
					++conv;
				if (*conv == L'd' || *conv == L'i')
				{
					for (wchar_t c : std::to_wstring(value))
						put(c);
					valueUsed = true;
					// Moves to the conversion letter; the loop's own step then passes it.
					p = conv;
					continue;
				}
			}
			put(*p);
		}
		out[n] = 0;
	}
}

int TipsFactory::GetDaySlot(int hour)
{
	for (int slot = 0; slot < k_DaySlotNum; ++slot)
	{
		if (hour >= k_DayTimeData[slot].from && hour < k_DayTimeData[slot].to)
			return slot;
	}
	// Hours 0 to 23 all fall in a slot, so this is for values outside the day.
	return -1;
}

// Fills candidateList from the start with the unused ids of a kind and returns how many there are.
// Each call overwrites the list, so an id must be drawn before the next call. The largest loop
// covers 61 ids, which fit the 64 places.
int TipsFactory::ValidateType(int type, int daySlot)
{
	int count = 0;
	switch (type)
	{
	case TYPE_TIME_QUESTION:
		// Without a valid slot there are simply no candidates.
		if (daySlot >= 0 && daySlot < k_DaySlotNum)
		{
			for (int i = 0; i < k_TimeQuestionTextBase[daySlot].count; ++i)
				if (!timeQuestionDisabled[daySlot][i])
					candidateList[count++] = static_cast<unsigned char>(i);
		}
		break;
	case TYPE_CATEGORY_SPEAKING:
		for (int i = 0; i < kCategoryCount; ++i)
			if (!categorySpeakingDisabled[i])
				candidateList[count++] = static_cast<unsigned char>(i);
		break;
	case TYPE_CATEGORY_QUESTION:
		// Needs its enabled bit as well as being unused.
		for (int i = 0; i < kCategoryCount; ++i)
			if (TestBit(categoryQuestionEnabled, i) && !categoryQuestionDisabled[i])
				candidateList[count++] = static_cast<unsigned char>(i);
		break;
	case TYPE_NORMAL_QUESTION:
		for (int i = 0; i < kNormalQuestionCount; ++i)
			if (!TestBit(normalQuestionDisabled, i))
				candidateList[count++] = static_cast<unsigned char>(i);
		break;
	case TYPE_COMMON_SPEAKING:
		for (int i = 0; i < kCommonSpeakingCount; ++i)
			if (!TestBit(commonSpeakingDisabled, i))
				candidateList[count++] = static_cast<unsigned char>(i);
		break;
	case TYPE_COMMON_QUESTION:
		for (int i = 0; i < kCommonSpeakingCount; ++i)
			if (TestBit(commonQuestionEnabled, i) && !TestBit(commonQuestionDisabled, i))
				candidateList[count++] = static_cast<unsigned char>(i);
		break;
	default:
		break;
	}
	return count;
}

// Follows the chain until a kind has candidates and leaves that kind in type, with candidateList
// matching it. At 15 o'clock the slot has no time questions, so the search moves on to the normal
// questions.
int TipsFactory::ValidateTypeForFirstPlay(int& type, int daySlot)
{
	// Each kind's next kind when it has nothing left; common remarks end the chain.
	int next[k_TypeNum];
	next[TYPE_TIME_QUESTION] = TYPE_NORMAL_QUESTION;
	next[TYPE_CATEGORY_SPEAKING] = TYPE_COMMON_QUESTION;
	next[TYPE_CATEGORY_QUESTION] = TYPE_CATEGORY_SPEAKING;
	next[TYPE_NORMAL_QUESTION] = TYPE_COMMON_QUESTION;
	next[TYPE_COMMON_SPEAKING] = -1;
	next[TYPE_COMMON_QUESTION] = TYPE_COMMON_SPEAKING;
	next[TYPE_COMMON_QUESTION2] = -1;
	// The second common question kind cannot start a chain; it returns 0 with type unchanged.
	if (type < 0 || type >= TYPE_COMMON_QUESTION2)
		return 0;
	for (;;)
	{
		const int count = ValidateType(type, daySlot);
		if (count > 0 || next[type] < 0)
			return count;
		type = next[type];
	}
}

void TipsFactory::GenQuestion(tagTipsData& out)
{
	NM_ASSERT((out.type>=0&&out.type<k_TypeNum)||out.id>=0);
	NM_ASSERT(out.type >= 0 && out.type < k_TypeNum);
	// Drawn before the switch for every kind, though some do not use it; moving it would change
	// the order of random draws.
	const int r = Math::Rand(3);
	// Entries are blocks in the string tables, seven ids apart for time and normal questions and
	// three for the others.
	const int n = 7 * out.id;
	const int m = 3 * out.id;
	switch (out.type)
	{
	case TYPE_TIME_QUESTION:
	{
		NM_ASSERT(out.daySlot >= 0 && out.daySlot < k_DaySlotNum);
		NM_ASSERT(out.id >= 0 && out.id < kTimeQuestionsPerSlot);
		// Slot 3 with id 2 gives 492 + 14 = 506: the question is 506, followed by 507 to 509 in
		// places 4 to 6 and 510 to 512 in places 7 to 9.
		const int base = k_TimeQuestionTextBase[out.daySlot].firstText + n;
		out.textId[2] = base;
		for (int k = 0; k < 3; ++k)
		{
			out.textId[4 + k] = base + 1 + k;
			out.textId[7 + k] = base + 4 + k;
		}
		timeQuestionDisabled[out.daySlot][out.id] = kUsed;
		break;
	}
	case TYPE_CATEGORY_SPEAKING:
		NM_ASSERT(out.id >= 0 && out.id < kCategoryCount);
		out.textId[1] = kLeadInCategorySpeaking;
		out.textId[2] = 236 + m;
		categorySpeakingDisabled[out.id] = kUsed;
		break;
	case TYPE_CATEGORY_QUESTION:
	{
		NM_ASSERT(out.id >= 0 && out.id < kCategoryCount);
		// A second draw, so the texts in places 7 and 8 vary independently.
		const int s = Math::Rand(3);
		out.textId[1] = kLeadInQuestion;
		out.textId[2] = 237 + m;
		out.textId[4] = 556;
		out.textId[5] = 557;
		out.textId[7] = 102 + r;
		out.textId[8] = 105 + s;
		categoryQuestionDisabled[out.id] = kUsed;
		break;
	}
	case TYPE_NORMAL_QUESTION:
		NM_ASSERT(out.id >= 0 && out.id < kNormalQuestionCount);
		out.textId[1] = kLeadInQuestion;
		out.textId[2] = 555 + n;
		for (int k = 0; k < 3; ++k)
		{
			out.textId[4 + k] = 556 + n + k;
			out.textId[7 + k] = 559 + n + k;
		}
		SetBit(normalQuestionDisabled, out.id);
		break;
	case TYPE_COMMON_SPEAKING:
		NM_ASSERT(out.id >= 0 && out.id < kCommonSpeakingCount);
		out.textId[1] = kLeadInCommonSpeaking;
		out.textId[2] = 288 + m;
		SetBit(commonSpeakingDisabled, out.id);
		break;
	case TYPE_COMMON_QUESTION:
	{
		NM_ASSERT(out.id >= 0 && out.id < kCommonQuestionCount);
		const int s = Math::Rand(3);
		out.textId[1] = kLeadInQuestion;
		out.textId[2] = 289 + m;
		// The remark that common speaking uses for the same id; GenTextQuizzE repeats it together
		// with the question.
		out.textId[3] = 288 + m;
		out.textId[4] = 556;
		out.textId[5] = 557;
		out.textId[7] = 102 + r;
		out.textId[8] = 105 + s;
		SetBit(commonQuestionDisabled, out.id);
		break;
	}
	case TYPE_COMMON_QUESTION2:
	{
		NM_ASSERT(out.id >= 0 && out.id < kCommonQuestionCount);
		const int s = Math::Rand(3);
		out.textId[2] = 289 + m;
		out.textId[4] = 290 + m;
		out.textId[7] = 102 + r;
		out.textId[8] = 105 + s;
		SetBit(commonQuestionDisabled, out.id);
		break;
	}
	}
}

// Draws an unused entry and pushes it behind its lead-in. When it returns false, out has been
// cleared, nothing is pushed and nothing is marked used. The second argument is ignored.
bool TipsFactory::GenQuestionForFirstPlay(tagTipsData& out, int)
{
	tagVT_SYSTEMTIME now;
	vtGetLocalTime(&now);
	const int slot = GetDaySlot(now.hour);

	out.Clear();
	// Every draw up to 45 starts at the time questions; the draw stays so the random
	// sequence is the same.
	Math::Rand(1, 45);
	int kind = TYPE_TIME_QUESTION;
	const int count = ValidateTypeForFirstPlay(kind, slot);
	if (count == 0 || count > 60)
		return false;

	// The replacement by 0 never selects a time question, since an invalid slot gave that kind no
	// candidates. Slot and type must be set before GenQuestion reads them.
	out.daySlot = slot < 0 ? 0 : slot;
	out.type = kind;
	out.id = candidateList[Math::Rand(0, count - 1)];
	GenQuestion(out);

	// Matches the lead-in GenQuestion puts in textId[1]. Time questions set none there, so they
	// keep -1.
	int leadIn = -1;
	switch (kind)
	{
	case TYPE_CATEGORY_SPEAKING:
		leadIn = kLeadInCategorySpeaking;
		break;
	case TYPE_CATEGORY_QUESTION:
	case TYPE_NORMAL_QUESTION:
	case TYPE_COMMON_QUESTION:
		leadIn = kLeadInQuestion;
		break;
	case TYPE_COMMON_SPEAKING:
		leadIn = kLeadInCommonSpeaking;
		break;
	default:
		break;
	}
	PageTips& tips = Tips();
	tips.pushText(leadIn, true, 0);
	tips.pushText(out);
	return true;
}

bool TipsFactory::GenTextQuizzB()
{
	if (Math::Rand(0, 100) <= 49)
		return false;
	tagTipsData quiz;
	quiz.Clear();
	quiz.type = TYPE_COMMON_QUESTION;
	// Draws from all 68 questions without looking at the used marks, so one can come up again;
	// GenQuestion still marks it.
	quiz.id = Math::Rand(0, kCommonQuestionCount - 1);
	GenQuestion(quiz);

	PageTips& tips = Tips();
	tips.pushText(kLeadInQuestion, true, 0);
	quiz.bQuestion = true;
	tips.pushText(quiz);
	tips.pushText(kQuizClosingFirst + Math::Rand(0, 4), false, 0);
	return true;
}

bool TipsFactory::GenTextQuizzE()
{
	PageTips& tips = Tips();
	tagTipsData* echoTips = &tips.GetEchoTips();
	// A negative value means no choice was made, so there is nothing to echo.
	if (echoTips->userSelected < 0)
		return false;
	NM_ASSERT(echoTips->userSelected>=0&&echoTips->userSelected<3);
	tips.pushText(kEchoLeadIn, true, 0);
	tips.pushText(echoTips->textId[2], false, 0);
	tips.pushText(echoTips->textId[3], false, 0);
	// Choices 0 to 2 map to the replies in places 7 to 9.
	tips.pushText(echoTips->textId[7 + echoTips->userSelected], false, 0);
	// Comes last, because the pushes above read their ids from this object.
	echoTips->Clear();
	return true;
}

int TipsFactory::GenTrainingComment(ChartData& result)
{
	// Picks one of two wordings; grade 0 has only one and ignores it.
	const int b = Math::Rand(0, 255) % 2;
	int text;
	switch (result.nGrade)
	{
	case 0:
		text = 150;
		break;
	case 1:
		text = 151 + b;
		break;
	case 2:
		text = 153 + b;
		break;
	case 3:
		text = 155 + b;
		break;
	case 4:
		text = 157 + b;
		break;
	// Takes grades from 5 up, and negative ones too.
	default:
		text = 159 + b;
		break;
	}
	Tips().pushText(text, true, 1);
	return text;
}

int TipsFactory::GenTextAfterDT(tagDailyTestDataEvaluation result)
{
	PageTips& tips = Tips();
	// With no earlier result to compare, the text is built around the current value. It has no id
	// in the string tables, so it is cached under its own id before that id is pushed, and -1 is
	// returned.
	if (!result.nHasLast)
	{
		const std::size_t kChars = 1024;
		wchar_t* text = new wchar_t[kChars];
		FormatWithNumber(LangMgr::GetString(LangMgr::TEXT_COACHSTRING, kAfterTestFirstResult), result.nCurrent,
			text, kChars);
		tips.cacheText(PageTips::k_CacheTextFirstId, text);
		tips.pushText(PageTips::k_CacheTextFirstId, true, 1);
		return -1;
	}

	int textId;
	// Tested before the comparison, so a 100 gets its own texts whatever the last result was.
	if (result.nCurrent == 100)
		textId = Math::Rand(953, 954);
	else
	{
		const int r = Math::Rand(0, 1);
		const int d = result.nCurrent - result.nLast;
		// Changes are grouped in steps of five with two texts each. A rise of 12 gives (12 - 1) /
		// 5 = 2 and so 986 + r. Rises are capped at 15 and falls at 10, which keeps the ids within
		// three groups upward and two downward.
		if (d == 0)
			textId = 988 + r;
		else if (d > 0)
			textId = 982 + 2 * ((std::min(d, 15) - 1) / 5) + r;
		else
			textId = 990 + 2 * ((std::min(-d, 10) - 1) / 5) + r;
	}
	tips.pushText(textId, true, 1);
	return textId;
}
