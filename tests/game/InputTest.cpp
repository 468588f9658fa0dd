// Input devices: events feed live sets, and every query reads the snapshot taken by
// the last Update.
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "Common/Mouse.h"

#include "lua_tinker/lua_tinker.h"

#include <gtest/gtest.h>

namespace
{
	// What the queries say about one button, in the order down, pressed, released; the braced
	// triples in the tests below follow that order.
	struct MouseView
	{
		bool down, pressed, released;
	};

	MouseView View(const Mouse& m, unsigned char b = 0)
	{
		return { m.IsButtonDown(b), m.WasButtonPressed(b), m.WasButtonReleased(b) };
	}

	// Checks button 0 alone: View is called with its default button and IsButtonUp names 0. Up is
	// expected to be the exact opposite of down. The queries take no snapshot, so a test may call
	// this repeatedly within one frame.
	void ExpectView(const Mouse& m, MouseView want, const char* when)
	{
		const MouseView got = View(m);
		EXPECT_EQ(want.down, got.down) << when;
		EXPECT_EQ(!want.down, m.IsButtonUp(0)) << when;
		EXPECT_EQ(want.pressed, got.pressed) << when;
		EXPECT_EQ(want.released, got.released) << when;
	}
}

// Both events fall between two Updates, so the button is up at either snapshot. Comparing held
// states alone would miss the tap; the press and the release have to be remembered as events of
// their own.
TEST(InputTest, TapBetweenFramesShowsPressedAndReleasedButNotDown)
{
	Mouse m("m");
	m.Update();
	m.PressButton(0);
	m.ReleaseButton(0);
	ExpectView(m, { false, false, false }, "before the frame's snapshot");
	m.Update();
	ExpectView(m, { false, true, true }, "the frame after the tap");
	// With no new events, this snapshot drops both edges: pressed and released last one frame.
	m.Update();
	ExpectView(m, { false, false, false }, "one frame later");
}

TEST(InputTest, HeldTouchAcrossFrames)
{
	Mouse m("m");
	m.PressButton(0);
	m.Update();
	ExpectView(m, { true, true, false }, "frame 1");
	// The button is still held, so down stays, but the press belonged to the previous snapshot.
	m.Update();
	ExpectView(m, { true, false, false }, "frame 2");
	m.Update();
	ExpectView(m, { true, false, false }, "frame 3");
	m.ReleaseButton(0);
	// Events between frames change nothing until the next snapshot.
	ExpectView(m, { true, false, false }, "after the release, same frame");
	m.Update();
	ExpectView(m, { false, false, true }, "frame after the release");
	m.Update();
	ExpectView(m, { false, false, false }, "later");
}

TEST(InputTest, ClearAllButtonsHidesTheFrameButHeldButtonReturnsAsDownOnly)
{
	Mouse m("m");
	m.PressButton(0);
	m.Update();
	// Clearing empties the snapshot and leaves the live set alone. The next Update therefore finds
	// the button held again, without a press, since no new press event came.
	m.ClearAllButtons();
	ExpectView(m, { false, false, false }, "after clearing");
	m.Update();
	ExpectView(m, { true, false, false }, "next frame, still held");
}

TEST(InputTest, ButtonAndKeyNumbersWrap)
{
	Mouse m("m");
	// Button 8 lands on button 0 (8 mod 8 = 0).
	m.PressButton(8);
	m.Update();
	EXPECT_TRUE(m.IsButtonDown(0));
	EXPECT_FALSE(m.IsButtonDown(1));

	Keyboard k("k");
	// The cast does the wrapping, before PressKey sees the number.
	k.PressKey((unsigned char)(300)); // 300 mod 256 = 44
	k.Update();
	EXPECT_TRUE(k.IsKeyDown(44));
	EXPECT_FALSE(k.IsKeyDown(45));
}

TEST(InputTest, KeyboardSnapshotsAndAnyKey)
{
	Keyboard k("k");
	k.Update();
	EXPECT_FALSE(k.WasAnyKeyPressed());
	EXPECT_FALSE(k.WasAnyKeyReleased());

	// One key stays held and another is tapped in the same frame. 255 is the highest number an
	// unsigned char can carry, so the end of the key range is covered too.
	k.PressKey(255);
	k.PressKey(0x20);
	k.ReleaseKey(0x20);
	EXPECT_FALSE(k.IsKeyDown(255));
	k.Update();
	EXPECT_TRUE(k.IsKeyDown(255));
	EXPECT_FALSE(k.IsKeyUp(255));
	EXPECT_TRUE(k.WasKeyPressed(255));
	EXPECT_FALSE(k.IsKeyDown(0x20));
	EXPECT_TRUE(k.WasKeyPressed(0x20));
	EXPECT_TRUE(k.WasKeyReleased(0x20));
	EXPECT_TRUE(k.WasAnyKeyPressed());
	EXPECT_TRUE(k.WasAnyKeyReleased());

	k.ClearAllKeys();
	EXPECT_FALSE(k.IsKeyDown(255));
	EXPECT_FALSE(k.WasAnyKeyPressed());
	EXPECT_FALSE(k.WasAnyKeyReleased());
	k.Update();
	EXPECT_TRUE(k.IsKeyDown(255));
	EXPECT_FALSE(k.WasAnyKeyPressed());
}

TEST(InputTest, DeviceIdsNamesAndTypes)
{
	// The id counter is static and shared by all devices, so it is reset to make the ids
	// predictable. It is raised before it is handed out: from 0 the devices get 1, 2 and, for the
	// one made without the manager, 3.
	InputDevice::msNextInputID = 0;
	InputManager manager;
	InputDevice* kb = manager.CreateInputDevice(INPUT_DEVICE_KEYBOARD, "KEYBOARD_0");
	InputDevice* mouse = manager.CreateInputDevice(INPUT_DEVICE_MOUSE, "MOUSE_0");
	EXPECT_EQ(1, kb->GetID());
	EXPECT_EQ(2, mouse->GetID());
	EXPECT_EQ(INPUT_DEVICE_KEYBOARD, kb->GetType());
	EXPECT_EQ(INPUT_DEVICE_MOUSE, mouse->GetType());
	EXPECT_NE(nullptr, dynamic_cast<Keyboard*>(kb));
	EXPECT_STREQ("MOUSE_0", mouse->GetName());
	EXPECT_EQ(mouse, manager.GetInputDevice("MOUSE_0"));
	EXPECT_EQ(nullptr, manager.GetInputDevice("MOUSE_1"));

	InputDevice plain;
	EXPECT_EQ(3, plain.GetID());
	EXPECT_STREQ("UnnamedInputDevice", plain.GetName());
	EXPECT_EQ(INPUT_DEVICE_NONE, plain.GetType());
	EXPECT_FALSE(plain.IsLocked());
	plain.Locked(true);
	EXPECT_TRUE(plain.IsLocked());
}

TEST(InputTest, ManagerUpdateSnapshotsEveryDevice)
{
	InputManager manager;
	// The static casts rely on type 0 making a Keyboard and type 1 a Mouse.
	Keyboard* kb = static_cast<Keyboard*>(manager.CreateInputDevice(0, "KEYBOARD_0"));
	Mouse* mouse = static_cast<Mouse*>(manager.CreateInputDevice(1, "MOUSE_0"));
	kb->PressKey(65);
	mouse->PressButton(0);
	manager.Update();
	EXPECT_TRUE(kb->WasKeyPressed(65));
	EXPECT_TRUE(mouse->WasButtonPressed(0));
	manager.DestroyAllInputDevices();
	EXPECT_EQ(nullptr, manager.GetInputDevice("MOUSE_0"));
}

// Types 2 and -1 lie just outside the legal 0 and 1. Each death statement runs in a child process,
// so this manager survives for the next one. Only one manager may exist at a time, which is why
// the tests keep theirs local.
TEST(InputDeathTest, IllegalTypesDuplicatesAndSecondManagerStop)
{
	InputManager manager;
	manager.CreateInputDevice(1, "MOUSE_0");
	EXPECT_DEATH(manager.CreateInputDevice(2, "X"), "Illegal input device type.");
	EXPECT_DEATH(manager.CreateInputDevice(-1, "X"), "Illegal input device type.");
	EXPECT_DEATH(manager.CreateInputDevice(1, "MOUSE_0"), "Input device with same name already exist.");
	EXPECT_DEATH({ InputManager second; }, "!msSingleton");
}

TEST(InputTest, ScriptsReachTheGameDevicesAndMakeTheirOwn)
{
	lua_State* L = lua_tinker::open();
	InputDevice::RegisterForLua(L);
	Keyboard kb("KEYBOARD_0");
	Mouse mouse("MOUSE_0");
	kb.PressKey(65);
	kb.Update();
	mouse.m_cursorX = 123;
	mouse.PressButton(0);
	mouse.Update();
	lua_tinker::set(L, "G_KEYBOARD", &kb);
	lua_tinker::set(L, "G_MOUSE", &mouse);
	// Read after kb and mouse took their ids and before the script runs, so it is the id the
	// script's Keyboard() will get.
	const int nextId = InputDevice::msNextInputID + 1;
	// Results go into Lua globals to be read back below. mDown is read before the script clears
	// the mouse, so it is still true.
	lua_tinker::dostring(L,
		"local k = Keyboard()\n"
		"ownName = k:GetName(); ownId = k:GetID(); ownDown = k:IsKeyDown(65)\n"
		"gName = G_KEYBOARD:GetName(); gDown = G_KEYBOARD:IsKeyDown(65); gUp = G_KEYBOARD:IsKeyUp(65)\n"
		"mx = G_MOUSE:GetCursorX(); mDown = G_MOUSE:IsButtonDown(0); G_MOUSE:ClearAllButtons()\n"
		"local d = InputDevice(); dName = d:GetName()\n"
		"k = nil; d = nil; collectgarbage()\n");
	EXPECT_STREQ("UnnamedInputDevice", lua_tinker::get<const char*>(L, "ownName"));
	EXPECT_EQ(nextId, lua_tinker::get<int>(L, "ownId"));
	// Key 65 is down on kb only; the script's own keyboard keeps separate state.
	EXPECT_FALSE(lua_tinker::get<bool>(L, "ownDown"));
	EXPECT_STREQ("KEYBOARD_0", lua_tinker::get<const char*>(L, "gName"));
	EXPECT_TRUE(lua_tinker::get<bool>(L, "gDown"));
	EXPECT_FALSE(lua_tinker::get<bool>(L, "gUp"));
	EXPECT_EQ(123, lua_tinker::get<int>(L, "mx"));
	EXPECT_TRUE(lua_tinker::get<bool>(L, "mDown"));
	EXPECT_STREQ("UnnamedInputDevice", lua_tinker::get<const char*>(L, "dName"));
	EXPECT_FALSE(mouse.IsButtonDown(0)); // cleared through the script
	// Closing the state collects whatever it still holds, so a device Lua owned would be destroyed
	// here, before the name is read.
	lua_close(L);
	// The game's devices were never Lua's to delete.
	EXPECT_STREQ("MOUSE_0", mouse.GetName());
}
