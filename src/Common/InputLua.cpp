// The input devices as Lua classes. Objects that scripts make are their own (nothing
// feeds them); scripts read the game's devices through G_KEYBOARD and G_MOUSE.
#include "Common/InputDevice.h"
#include "Common/Keyboard.h"
#include "Common/Mouse.h"

#include "lua_tinker/lua_tinker.h"

// Scripts get queries and the clearing calls, but neither Update nor the calls that press and
// release keys.
void InputDevice::RegisterForLua(lua_State* L)
{
	using namespace lua_tinker;
	class_add<InputDevice>(L, "InputDevice");
	// Binds the constructor without arguments, so a device made by a script is called
	// "UnnamedInputDevice" and still uses up an id from the shared counter.
	class_con<InputDevice>(L, constructor<InputDevice>);
	class_def<InputDevice>(L, "GetName", &InputDevice::GetName);
	class_def<InputDevice>(L, "GetID", &InputDevice::GetID);

	class_add<Keyboard>(L, "Keyboard");
	// The base class must already be registered, as it is above; through this link GetName and
	// GetID also work on a Keyboard.
	class_inh<Keyboard, InputDevice>(L);
	class_con<Keyboard>(L, constructor<Keyboard>);
	class_def<Keyboard>(L, "IsKeyDown", &Keyboard::IsKeyDown);
	class_def<Keyboard>(L, "IsKeyUp", &Keyboard::IsKeyUp);
	class_def<Keyboard>(L, "WasKeyPressed", &Keyboard::WasKeyPressed);
	class_def<Keyboard>(L, "WasKeyReleased", &Keyboard::WasKeyReleased);
	class_def<Keyboard>(L, "WasAnyKeyPressed", &Keyboard::WasAnyKeyPressed);
	class_def<Keyboard>(L, "WasAnyKeyReleased", &Keyboard::WasAnyKeyReleased);
	class_def<Keyboard>(L, "ClearAllKeys", &Keyboard::ClearAllKeys);

	class_add<Mouse>(L, "Mouse");
	// Same link for the mouse, so it needs no name or id entries of its own.
	class_inh<Mouse, InputDevice>(L);
	class_con<Mouse>(L, constructor<Mouse>);
	class_def<Mouse>(L, "GetCursorX", &Mouse::GetCursorX);
	class_def<Mouse>(L, "GetCursorY", &Mouse::GetCursorY);
	class_def<Mouse>(L, "IsButtonDown", &Mouse::IsButtonDown);
	class_def<Mouse>(L, "IsButtonUp", &Mouse::IsButtonUp);
	class_def<Mouse>(L, "WasButtonPressed", &Mouse::WasButtonPressed);
	class_def<Mouse>(L, "WasButtonReleased", &Mouse::WasButtonReleased);
	class_def<Mouse>(L, "ClearAllButtons", &Mouse::ClearAllButtons);
}
