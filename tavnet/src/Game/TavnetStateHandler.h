// What the online screens, menus and message box call on the client's host.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATEHANDLER_H
#define CORTEX_TAVNET_GAME_TAVNETSTATEHANDLER_H

class TavnetState;

namespace tavnet
{
	class CTavnetASprite;
	class CTavnetFont;
	class CTavnetGraphics;
	class CTavnetImage;

	//! A rectangle of the 480 by 320 screen.
	struct _TouchRect
	{
		short x;
		short y;
		short width;
		short height;
	};

	struct _TouchPoint
	{
		int x;
		int y;
	};
}

class TavnetStateHandler
{
public:
	virtual ~TavnetStateHandler() {}
	//! Puts a screen on top; false when the stack is full (the caller keeps it).
	virtual bool PushTavnetState(TavnetState* state) = 0;
	//! Uncovers the screen below; switchState: it is told so.
	virtual bool PopTavnetState(bool switchState) = 0;
	virtual TavnetState* GetCurState() = 0;
	virtual void TerminateGame() = 0;
	//! Black over the whole screen.
	virtual void ClearScreen() = 0;
	virtual tavnet::CTavnetFont* GetFont(int i) = 0;
	virtual tavnet::CTavnetGraphics* GetGraphics() = 0;
	virtual tavnet::CTavnetASprite* GetASprite(int i) = 0;
	//! Fills the rectangle in blue.
	virtual void DrawButton(tavnet::_TouchRect rect) = 0;
	virtual void DrawImage(tavnet::CTavnetImage* image, int x, int y, int anchor) = 0;
};

#endif
