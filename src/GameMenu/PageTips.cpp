#include "GameMenu/PageTips.h"

#include "Common/Assert.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"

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
	: m_nDir(0), m_nCurrent(-1), m_bPending(false), m_pCacheText{}
{
	m_echoTips.Clear();
}

PageTips::~PageTips()
{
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
	m_nCurrent = -1;
	m_bPending = false;
}

bool PageTips::isOver() const
{
	return m_nCurrent == int(m_vecTips.size()) - 1;
}

int PageTips::Update()
{
	if (m_vecTips.empty())
		return -1;
	if (m_nCurrent < 0)
		m_nCurrent = 0;
	else if (!isOver() && InputManager::msSingleton)
	{
		Mouse* mouse = static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0"));
		if (mouse && !mouse->IsLocked() && mouse->WasButtonReleased(0))
			++m_nCurrent;
	}
	m_bPending = false;
	return isOver() ? -1 : m_nCurrent;
}

void PageTips::cacheText(int id, wchar_t* text)
{
	const int cacheIdx = id - k_CacheTextFirstId;
	NM_ASSERT(cacheIdx>=0 && cacheIdx<k_CacheTextMaxNum);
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
