/*
 * Plays the coach's speech as a queue through one text box. Pushing an entry only marks it
 * pending; the next Update steps to it, finds its text in the language strings or the cached ones
 * and hands it to the box. The box's result then decides whether the entry stays, the queue
 * advances or a reply is appended. An index of -1 with the pending flag set means that playing
 * starts at entry 0.
 */
#include "GameMenu/PageTips.h"

#include "Common/Assert.h"
#include "Common/BoxText.h"
#include "GameMenu/PageTB.h"
#include "Lang.h"

void tagTipsData::Clear()
{
	for (int& t : textId)
		t = -1;
	userSelected = -1;
	bQuestion = false;
	daySlot = 0;
	type = -1;
	id = -1;
}

PageTips::PageTips()
	: m_nDir(0), m_nCurrent(-1), m_bPending(false), m_pBox(nullptr), m_pCacheText{}
{
	m_echoTips.Clear();
	m_pBox = new BoxText();
	m_pBox->BuildRes();
}

PageTips::~PageTips()
{
	delete m_pBox;
	for (wchar_t*& text : m_pCacheText)
	{
		delete[] text;
		text = nullptr;
	}
}

void PageTips::pushText(int id, bool reset, int direction)
{
	if (id < 0)
	{
		// The direction is set first because resetText passes it to the box.
		m_nDir = direction;
		resetText();
		return;
	}
	if (reset)
	{
		m_nDir = direction;
		resetText();
	}
	tagTipsData tip;
	tip.Clear();
	tip.textId[2] = id;
	m_vecTips.push_back(tip);
	// Back to -1, so the next Update shows entry 0 even if a later one was on show.
	m_nCurrent = -1;
	m_bPending = true;
}

void PageTips::pushText(tagTipsData& tip)
{
	m_vecTips.push_back(tip);
	m_nCurrent = -1;
	m_bPending = true;
}

void PageTips::resetText()
{
	m_vecTips.clear();
	m_pBox->ClearRes();
	m_pBox->Parse(nullptr, m_nDir, true);
	for (int k = 0; k < 3; ++k)
		m_pBox->SetOptions(nullptr, k);
	m_nCurrent = -1;
	m_bPending = false;
}

void PageTips::Paint()
{
	m_pBox->Paint();
}

bool PageTips::isOver() const
{
	// An empty queue compares -1 with -1 and is over; one fresh entry compares -1 with 0 and is
	// not.
	return m_nCurrent == int(m_vecTips.size()) - 1;
}

int PageTips::Update()
{
	if (m_nCurrent < 0 && !m_bPending)
		return -1;
	const int last = int(m_vecTips.size()) - 1;
	if (m_bPending)
	{
		if (m_nCurrent < last)
			++m_nCurrent;
	}
	else
	{
		if (m_nCurrent > last)
			return -1;
		NM_ASSERT(PageTB::msSingleton);
		const PageTB& tb = *PageTB::msSingleton;
		if (m_nCurrent == last && tb.m_nTouchedButton == 1 && tb.m_nTouchPhase == PageTB::TOUCH_RELEASED)
		{
			resetText();
			return -1;
		}
	}
	int r = m_pBox->Update();
	if (m_bPending)
	{
		if (m_nCurrent < 0)
		{
			// Everything queued was emptied before it could be shown.
			m_bPending = false;
			return -1;
		}
		const tagTipsData& tip = m_vecTips[std::size_t(m_nCurrent)];
		// Id 1131, for example, is above 1128 and reads cache slot 1131 - 1129 = 2.
		const int t = tip.textId[2];
		wchar_t* text = nullptr;
		if (t <= 1128)
			text = const_cast<wchar_t*>(LangMgr::GetString(LangMgr::TEXT_COACHSTRING, t));
		else if (t <= 1138)
			text = m_pCacheText[t - k_CacheTextFirstId];
		else
			NM_ASSERT(0);
		m_pBox->Parse(text, m_nDir, true);
		for (int k = 0; k < 3; ++k)
			m_pBox->SetOptions(const_cast<wchar_t*>(LangMgr::GetString(LangMgr::TEXT_COACHSTRING, tip.textId[4 + k])), k);
		m_bPending = false;
	}
	if (r < 1)
		return 3;
	const tagTipsData tip = m_vecTips[std::size_t(m_nCurrent)];
	if (r >= 2 && r <= 4)
	{
		const int k = r - 2;
		if (tip.bQuestion)
		{
			m_echoTips = tip;
			m_echoTips.userSelected = k;
		}
		else
		{
			tagTipsData reply;
			reply.Clear();
			// With a single entry on show, result 3 gives k = 1 and queues textId[8] as entry 1;
			// the index is then no longer the last, so the next Update advances to the reply.
			reply.textId[2] = tip.textId[7 + k];
			m_vecTips.push_back(reply);
		}
	}
	else if (r == 5 && tip.textId[4] >= 0)
		return 3;
	// Result 5 gets this far only when the entry has no first answer. On the last entry the flag
	// is taken back below, so that entry stays up.
	m_bPending = true;
	if (m_nCurrent == int(m_vecTips.size()) - 1)
	{
		if (r == 6)
		{
			resetText();
			return -1;
		}
		m_bPending = false;
	}
	return 3;
}

void PageTips::cacheText(int id, wchar_t* text)
{
	const int cacheIdx = id - k_CacheTextFirstId;
	NM_ASSERT(cacheIdx>=0 && cacheIdx<k_CacheTextMaxNum);
	// Caching the same pointer again must not free the text that is kept.
	if (m_pCacheText[cacheIdx] != text)
		delete[] m_pCacheText[cacheIdx];
	m_pCacheText[cacheIdx] = text;
}

const wchar_t* PageTips::GetCacheText(int id) const
{
	const int cacheIdx = id - k_CacheTextFirstId;
	if (cacheIdx < 0 || cacheIdx >= k_CacheTextMaxNum)
		return nullptr;
	return m_pCacheText[cacheIdx];
}
