/*
 * Passes engine events on to the game's keyboard and mouse devices. OnEvent offers each event to
 * the log first, then sorts key from mouse input. A left press, a left release or a move first
 * goes to the raw listener in device pixels, then is turned to the screen's orientation and, on a
 * 480-wide logic screen, scaled into 720-based space before it becomes the cursor position.
 */
#include "Common/ExampleEventReceiver.h"

#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "Common/Mouse.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Log.h"

#include "irrlicht.h"

namespace
{
	RawTouchListener& Listener()
	{
		// Built on first use, so a listener can be set even while other globals are still being
		// constructed.
		static RawTouchListener listener;
		return listener;
	}

	void HearRaw(int phase, int x, int y)
	{
		if (Listener())
			Listener()(phase, float(x), float(y));
	}
}

void SetRawTouchListener(RawTouchListener listener)
{
	Listener() = std::move(listener);
}

bool ExampleEventReceiver::OnEvent(const irr::SEvent& event)
{
	// Only a log event taken here counts as handled; input returns false, so the engine may still
	// pass it on.
	if (Logging::RouteEngineLog(event))
		return true;
	if (event.EventType == irr::EET_KEY_INPUT_EVENT)
		OnKeyEvent(event);
	else if (event.EventType == irr::EET_MOUSE_INPUT_EVENT)
		OnMouseEvent(event);
	return false;
}

bool ExampleEventReceiver::OnKeyEvent(const irr::SEvent& event)
{
	if (!InputManager::msSingleton)
		return false;
	Keyboard* keyboard = static_cast<Keyboard*>(InputManager::GetSingleton().GetInputDevice("KEYBOARD_0"));
	if (!keyboard)
		return false;
	const unsigned char key = static_cast<unsigned char>(event.KeyInput.Key);
	if (event.KeyInput.PressedDown)
		keyboard->PressKey(key);
	else
		keyboard->ReleaseKey(key);
	return false;
}

bool ExampleEventReceiver::OnMouseEvent(const irr::SEvent& event)
{
	if (!InputManager::msSingleton)
		return false;
	Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	// A locked mouse drops the whole event, releases and the raw listener's report included.
	if (!mouse || mouse->IsLocked())
		return false;

	const int rawX = event.MouseInput.X;
	const int rawY = event.MouseInput.Y;
	int x = rawX;
	int y = rawY;
	bool place = false;
	switch (event.MouseInput.Event)
	{
	case irr::EMIE_LMOUSE_PRESSED_DOWN:
		HearRaw(0, rawX, rawY);
		place = true;
		mouse->PressButton(MOUSE_BUTTON_LEFT);
		break;
	case irr::EMIE_MOUSE_MOVED:
		HearRaw(1, rawX, rawY);
		place = true;
		break;
	case irr::EMIE_LMOUSE_LEFT_UP:
		HearRaw(2, rawX, rawY);
		place = true;
		mouse->ReleaseButton(MOUSE_BUTTON_LEFT);
		break;
	case irr::EMIE_MMOUSE_PRESSED_DOWN:
		mouse->PressButton(MOUSE_BUTTON_MIDDLE);
		break;
	case irr::EMIE_MMOUSE_LEFT_UP:
		mouse->ReleaseButton(MOUSE_BUTTON_MIDDLE);
		break;
	case irr::EMIE_RMOUSE_PRESSED_DOWN:
		mouse->PressButton(MOUSE_BUTTON_RIGHT);
		break;
	case irr::EMIE_RMOUSE_LEFT_UP:
		mouse->ReleaseButton(MOUSE_BUTTON_RIGHT);
		break;
	default:
		break;
	}
	if (place)
	{
		// The position is stored after the button change; nobody reads in between.
		ConvertDeviceScreen2Game(x, y);
		if (GetLogicScreenWidth() == 480)
		{
			x = x * 720 / 480 + 67;
			y = y * 720 / 480;
		}
		mouse->m_cursorX = x;
		mouse->m_cursorY = y;
	}
	return false;
}

void ConvertDeviceScreen2Game(int& x, int& y)
{
	irr::video::IVideoDriver* pdriver = Root::GetSingleton().m_pDriver;
	NM_ASSERT(pdriver);
	const int W = static_cast<int>(pdriver->getScreenSize().Width);
	const int H = static_cast<int>(pdriver->getScreenSize().Height);
	// Copies, because x is overwritten before y is worked out from it.
	const int dx = x;
	const int dy = y;
	switch (static_cast<int>(pdriver->getOrientation3D()))
	{
	case 0:
		break;
	// On a 320x480 screen, (100, 50) becomes (430, 100) here and (50, 220) in case 3.
	case 1:
		x = H - dy;
		y = dx;
		break;
	case 2:
		x = W - dx;
		y = H - dy;
		break;
	case 3:
		x = dy;
		y = W - dx;
		break;
	default:
		NM_ASSERT(0);
	}
}

void ConvertCoord2LogicSpace(int& x, int& y)
{
	if (GetLogicScreenWidth() != 480)
		return;
	// Multiplying first matters, as 720 / 480 alone is 1 in integers: 240 gives 360 + 67 = 427.
	x = x * 720 / 480 + 67;
	y = y * 720 / 480;
}

void ConvertLogicSpace2Screen(int& x, int& y)
{
	if (GetLogicScreenWidth() != 480)
		return;
	// 32160 is 67 * 480, the shift undone before dividing: 427 gives 240 again. Both ways
	// truncate, so 241 becomes 428 and returns as 240.
	x = (x * 480 - 32160) / 720;
	y = y * 480 / 720;
}
