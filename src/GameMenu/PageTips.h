// What the coach says: a queue of speech entries shown one after another in the
// coach's speech bubble, ten generated texts the entries can refer to, and the last
// question the player answered, kept for the coach to come back to.
#ifndef CORTEX_GAMEMENU_PAGETIPS_H
#define CORTEX_GAMEMENU_PAGETIPS_H

#include "GameMenu/GameMenu.h"

#include <vector>

class BoxText;

//! One speech entry or question.
struct tagTipsData
{
	//! Coach text ids, -1 for none: [1] lead-in line, [2] the text or question,
	//! [3] a second question line, [4] to [6] the answers, [7] to [9] the coach's
	//! reply to answer 0, 1, 2. [0] is not used.
	int textId[10];
	//! The answer the player picked, 0..2; -1 while none.
	int userSelected;
	//! Choosing an answer keeps the entry as the answered record instead of queueing
	//! its reply.
	bool bQuestion;
	//! The time-of-day slot a time question belongs to.
	int daySlot;
	//! Question kind of the tip makers, 0..6; -1 none.
	int type;
	//! Question number within its kind; -1 none.
	int id;

	//! All ids -1, no answer, not a question, day slot 0.
	void Clear();
};

class PageTips : public GameMenu
{
public:
	//! Slots of generated texts; slot k stands for coach text 1129 + k.
	static const int k_CacheTextMaxNum = 10;
	static const int k_CacheTextFirstId = 1129;

	PageTips();
	~PageTips() override;

	//! Builds nothing: the page draws only its speech box.
	int CreateMenuItemSceneNode(int) override { return 0; }
	void Paint() override;

	//! Queues coach text id. With reset, or for a negative id, the queue is emptied
	//! first and direction becomes the bubble's side for the texts that follow; a
	//! negative id queues nothing.
	void pushText(int id, bool reset, int direction);
	//! Queues a copy of a prepared entry.
	void pushText(tagTipsData& tip);
	//! Silences the coach: the queue empties; the answered record and the generated
	//! texts stay.
	void resetText();
	//! One frame of the speech: 3 while an entry is on show; -1 when there is nothing to
	//! say, and when the confirm button ends the last entry.
	int Update() override;
	//! True when the last queued entry is on show, or nothing is queued or shown.
	bool isOver() const;
	//! Keeps a generated text as coach text id (1129..1138), taking ownership (it
	//! must come from new[]) and freeing the one it replaces.
	void cacheText(int id, wchar_t* text);

	const std::vector<tagTipsData>& GetQueue() const { return m_vecTips; }
	int GetDirection() const { return m_nDir; }
	//! The generated text kept as coach text id; null when none.
	const wchar_t* GetCacheText(int id) const;
	//! The last question answered, with the answer in userSelected.
	tagTipsData& GetEchoTips() { return m_echoTips; }
	//! Index in the queue of the entry on show; -1 none.
	int GetCurrent() const { return m_nCurrent; }
	BoxText* GetBox() const { return m_pBox; }

private:
	int m_nDir;
	int m_nCurrent;
	bool m_bPending;
	BoxText* m_pBox;
	std::vector<tagTipsData> m_vecTips;
	tagTipsData m_echoTips;
	wchar_t* m_pCacheText[k_CacheTextMaxNum];
};

#endif
