#include "GameMenu/PageProfile.h"

#include "Common/Assert.h"
#include "GameMenu/PageTB.h"

PageProfile::PageProfile() : m_nPageStep(STEP_PREVIEW), m_bDone(false) {}

PageProfile::~PageProfile() = default;

void PageProfile::Init()
{
	m_nPageStep = STEP_EDIT;
	m_bDone = false;
}

int PageProfile::Update()
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->setState(0);
	switch (m_nPageStep)
	{
	case STEP_PREVIEW:
	case STEP_EDIT:
	case STEP_ERASE:
	case STEP_SAVE:
	case STEP_NAME:
	case STEP_BIRTH:
		break;
	default:
		NM_ASSERT(0);
	}
	return m_bDone ? 1 : 0;
}
