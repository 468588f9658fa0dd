// The coach's talk: remarks on results and small questions, composed from numbered
// coach texts and queued on the coach's speech page. Every question and remark is
// asked at most once per run of the program, whichever profile plays.
#ifndef CORTEX_TIPSFACTORY_H
#define CORTEX_TIPSFACTORY_H

#include "GameMenu/PageTips.h"
#include "GameMode/ChartData.h"

class TipsFactory
{
public:
	//! Question kinds (tagTipsData::type).
	enum
	{
		TYPE_TIME_QUESTION = 0,
		TYPE_CATEGORY_SPEAKING = 1,
		TYPE_CATEGORY_QUESTION = 2,
		TYPE_NORMAL_QUESTION = 3,
		TYPE_COMMON_SPEAKING = 4,
		TYPE_COMMON_QUESTION = 5,
		TYPE_COMMON_QUESTION2 = 6,
	};
	static const int k_TypeNum = 7;

	//! Parts of the day, as hour ranges [from, to); an hour belongs to the first slot
	//! in this order that holds it.
	struct DayTime
	{
		int from;
		int to;
	};
	static const int k_DaySlotNum = 7;
	static const DayTime k_DayTimeData[k_DaySlotNum];

	//! Per day slot, the first coach text of its time questions and how many there are.
	struct TimeQuestionText
	{
		int firstText;
		int count;
	};
	static const TimeQuestionText k_TimeQuestionTextBase[k_DaySlotNum];

	//! The day slot of an hour; -1 for an hour outside 0..23.
	static int GetDaySlot(int hour);

	//! Lists the unused questions of a kind in candidateList, in increasing number,
	//! and returns how many there are.
	static int ValidateType(int type, int daySlot);
	//! Like ValidateType, but moves on to the next kind of the first play's chain while
	//! a kind has no unused question; type ends as the kind it stopped at.
	static int ValidateTypeForFirstPlay(int& type, int daySlot);
	//! Fills the texts of question out.type / out.id (and out.daySlot for a time
	//! question) and marks it used.
	static void GenQuestion(tagTipsData& out);
	//! Chooses the question of the day for the current local time and queues it;
	//! false, with nothing queued, when none is left. The int is not used.
	static bool GenQuestionForFirstPlay(tagTipsData& out, int unused = 0);
	//! On half of the calls, queues a quiz question whose answer the speech page keeps.
	static bool GenTextQuizzB();
	//! Queues the coach's echo of the answered quiz question; false when there is none.
	static bool GenTextQuizzE();
	//! Queues the remark on a training result and returns its text id.
	static int GenTrainingComment(ChartData& result);
	//! Queues the remark after a daily test and returns its text id, or -1 for the
	//! text generated from the result.
	static int GenTextAfterDT(tagDailyTestDataEvaluation result);

	//! Used-question stores: a non-zero byte, or a set bit (question i is bit
	//! 7 - i % 8 of byte i / 8), marks a question used.
	static unsigned char timeQuestionDisabled[k_DaySlotNum][8];
	static unsigned char categorySpeakingDisabled[10];
	static unsigned char categoryQuestionDisabled[10];
	static unsigned char normalQuestionDisabled[2];
	static unsigned char commonSpeakingDisabled[8];
	static unsigned char commonQuestionDisabled[9];
	//! Questions that may be offered; nothing sets them yet.
	static unsigned char categoryQuestionEnabled[2];
	static unsigned char commonQuestionEnabled[8];
	//! The question numbers found by the last ValidateType.
	static unsigned char candidateList[64];
};

#endif
