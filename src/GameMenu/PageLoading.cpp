#include "GameMenu/PageLoading.h"

#include "Common/Assert.h"
#include "Common/InputManager.h"

int PageLoading::s_loadStep = 0;

namespace
{
	void LockTouch(bool locked)
	{
		if (!InputManager::msSingleton)
			return;
		if (InputDevice* mouse = InputManager::msSingleton->GetInputDevice("MOUSE_0"))
			mouse->Locked(locked);
	}
}

PageLoading::PageLoading() : m_type(PAGE_LOADING_PLAIN), m_nMaxStep(0), m_nShownStep(0) {}

PageLoading::~PageLoading() = default;

void PageLoading::Setup(PageLoadingType type, int maxStep)
{
	m_type = type;
	m_nMaxStep = maxStep;
	m_nShownStep = 0;
	s_loadStep = 0;
	LockTouch(true);
}

int PageLoading::Update(int step)
{
	NM_ASSERT(s_loadStep <= GetMaxStep() + 1);
	m_nShownStep = step;
	return step;
}

void PageLoading::Reset()
{
	LockTouch(false);
	s_loadStep = 0;
	m_nShownStep = 0;
}
