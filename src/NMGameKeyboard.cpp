// The game object's side of the native text field: the exchange buffers between the
// field's 16-bit text and the game's wide characters.
#include "NMGame.h"

#include "Platform/EAGLView.h"
#include "Platform/Shell.h"

#include <cstdint>

namespace
{
	std::uint16_t stc_keyInput[NMGame::KEYBOARD_TEXT_MAX + 1];
	wchar_t stc_keyInput_wchar[NMGame::KEYBOARD_TEXT_MAX + 1];
}

bool NMGame::isInputDone()
{
	return g_sharedInstanceUIView && g_sharedInstanceUIView->isInputDone();
}

void NMGame::hideInputKeyboard()
{
	if (g_sharedInstanceUIView)
		g_sharedInstanceUIView->hideTextInput();
}

void NMGame::setKeyboardInputVisible(bool visible)
{
	if (g_sharedInstanceUIView)
		g_sharedInstanceUIView->setKeyboardInputVisible(visible);
}

void NMGame::setTextKeyboard(const wchar_t* text)
{
	// A longer text keeps its head: the buffer has room for no more.
	int n = 0;
	for (; text && text[n] && n < KEYBOARD_TEXT_MAX; ++n)
		stc_keyInput[n] = static_cast<std::uint16_t>(text[n] & 0xFFFF);
	stc_keyInput[n] = 0;
	if (g_sharedInstanceUIView)
		g_sharedInstanceUIView->setTextInput(stc_keyInput, n);
}

wchar_t* NMGame::getInputKeyboard()
{
	int n = 0;
	if (g_sharedInstanceUIView)
		g_sharedInstanceUIView->getTextInput(stc_keyInput, &n, KEYBOARD_TEXT_MAX);
	for (int i = 0; i < n; ++i)
		stc_keyInput_wchar[i] = static_cast<wchar_t>(stc_keyInput[i]);
	stc_keyInput[n] = 0;
	stc_keyInput_wchar[n] = 0;
	return stc_keyInput_wchar;
}
