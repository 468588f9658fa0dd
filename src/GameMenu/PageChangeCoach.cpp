#include "GameMenu/PageChangeCoach.h"

PageChangeCoach::PageChangeCoach() : m_bDone(false) {}

PageChangeCoach::~PageChangeCoach() = default;

void PageChangeCoach::Init()
{
	m_bDone = false;
}
