#include "Game/TavnetState/TavnetState.h"

#include "System/Menu.h"

TavnetState::TavnetState(TavnetStateHandler* host) : m_pHost(host), m_pMenu(nullptr), m_pMessageBox(nullptr)
{
}

TavnetState::~TavnetState()
{
	delete m_pMenu;
	delete m_pMessageBox;
}

void TavnetState::HandleEvent(tavnet::_event event)
{
	if (m_pMenu)
		m_pMenu->HandleEvent(event);
}

void TavnetState::Paint()
{
	if (m_pMenu)
		m_pMenu->Repaint(m_pHost);
}

void TavnetState::UpdateAnimation()
{
	if (m_pMenu)
		m_pMenu->Update();
}
