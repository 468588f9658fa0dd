// Turns the engine's mouse and key events into the state of the input devices
// "MOUSE_0" and "KEYBOARD_0", and the coordinate conversions between the device's
// portrait surface, the 480 by 320 screen and the 854 by 480 design space.
#ifndef CORTEX_COMMON_EXAMPLEEVENTRECEIVER_H
#define CORTEX_COMMON_EXAMPLEEVENTRECEIVER_H

#include "IEventReceiver.h"

#include <functional>

class ExampleEventReceiver : public irr::IEventReceiver
{
public:
	ExampleEventReceiver() {}
	virtual ~ExampleEventReceiver() {}

	//! Keys and mouse events go to the devices; always false, so others see them too.
	virtual bool OnEvent(const irr::SEvent& event);

	bool OnMouseEvent(const irr::SEvent& event);
	bool OnKeyEvent(const irr::SEvent& event);
};

//! Hears each left-button touch at its raw (portrait surface) position before the device
//! gets it: phase 0 down, 1 moved, 2 up. The GL view passes them to the online client.
using RawTouchListener = std::function<void(int phase, float x, float y)>;
void SetRawTouchListener(RawTouchListener listener);

//! Device (portrait surface) to screen space by the driver's 3-D orientation; an
//! orientation outside 0..3 stops the program.
void ConvertDeviceScreen2Game(int& x, int& y);
//! Screen to design space.
void ConvertCoord2LogicSpace(int& x, int& y);
//! Design to screen space.
void ConvertLogicSpace2Screen(int& x, int& y);

#endif
