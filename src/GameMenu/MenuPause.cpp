#include "GameMenu/MenuPause.h"

#include "Common/InputManager.h"
#include "Common/Mouse.h"

MenuPause::MenuPause()
	: m_strArrowSprite("data/menu/ui_arrow.bsprite"), m_strArrowImage("data/menu/ui_arrow_blue.png")
{
}

MenuPause::~MenuPause() = default;

void MenuPause::Init(int count, const int* textIds)
{
	m_textIds.assign(textIds, textIds + (count > 0 ? count : 0));
}

MenuPause::ItemRect MenuPause::GetItemRect(int i)
{
	return {277, 70 + i * 56, 577, 70 + i * 56 + 47};
}

int MenuPause::Update()
{
	if (!InputManager::msSingleton)
		return -1;
	Mouse* mouse = static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0"));
	if (!mouse || mouse->IsLocked() || !mouse->WasButtonReleased(0))
		return -1;
	const int x = mouse->GetCursorX();
	const int y = mouse->GetCursorY();
	for (int i = 0; i < (int)m_textIds.size(); ++i)
	{
		const ItemRect r = GetItemRect(i);
		if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
			return i;
	}
	return -1;
}
