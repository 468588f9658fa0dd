#include "GameMenu/PageDialogBox.h"

#include "Common/InputManager.h"
#include "Common/Mouse.h"

PageDialogBox::PageDialogBox()
	: m_nColor(0), m_nDialogId(-1), m_nMsgTextId(-1), m_nLeftTextId(-1), m_nRightTextId(-1), m_bOpen(false)
{
}

PageDialogBox::~PageDialogBox() = default;

void PageDialogBox::Open(int dialogId, int msgTextId, int leftTextId, int rightTextId)
{
	m_nDialogId = dialogId;
	m_nMsgTextId = msgTextId;
	m_nLeftTextId = leftTextId;
	m_nRightTextId = rightTextId;
	m_bOpen = true;
}

PageDialogBox::ButtonRect PageDialogBox::GetButtonRect(int button)
{
	return button == 0 ? ButtonRect{237, 300, 407, 360} : ButtonRect{447, 300, 617, 360};
}

int PageDialogBox::Update()
{
	if (m_nDialogId < 0 || !InputManager::msSingleton)
		return -1;
	Mouse* mouse = static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0"));
	if (!mouse || mouse->IsLocked() || !mouse->WasButtonReleased(0))
		return -1;
	const int x = mouse->GetCursorX();
	const int y = mouse->GetCursorY();
	for (int b = 0; b < 2; ++b)
	{
		const ButtonRect r = GetButtonRect(b);
		if (x < r.left || x > r.right || y < r.top || y > r.bottom)
			continue;
		if (b == 0)
			return m_nDialogId;
		m_nDialogId = -1;
		m_bOpen = false;
		return -2;
	}
	return -1;
}
