/*
 * Draws a message over the covered screen and, at a touch press, pops screens down to the login
 * screen before it clears the login and logs out of chat.
 */
#include "Game/TavnetState/TavnetStateDisconnect.h"

#include "Online/Chat/QuorbixChat.h"
#include "Online/Login/QuorbixLogin.h"
#include "System/Menu.h"
#include "System/StringManager.h"

TavnetStateDisconnect::TavnetStateDisconnect(TavnetStateHandler* host, TavnetState* covered)
	: TavnetState(host, true), m_covered(covered)
{
	EnsureMessageBox();
	m_pMessageBox->SetText(tavnet::GetString(172));
	m_pMessageBox->SetTitle(tavnet::GetString(22));
}

void TavnetStateDisconnect::Paint()
{
	if (m_covered && m_covered != this)
		m_covered->Paint();
	PaintVeil();
	m_pMessageBox->Repaint(m_pHost);
}

void TavnetStateDisconnect::HandleEvent(tavnet::_event event)
{
	if (event.type != tavnet::TOUCH_PRESS)
		return;
	// Everything above the login screen goes; the screens are deleted at the next frame.
	while (TavnetState* top = m_pHost->GetCurState())
	{
		// The loop also ends when GetCurState returns null, as on a stack without a login screen.
		if (top->State() == STATE_LOGIN)
			break;
		m_pHost->PopTavnetState(false);
	}
	if (m_gl_login)
		m_gl_login->ClearLoggedIn();
	if (m_gl_chat)
		m_gl_chat->Logout();
}
