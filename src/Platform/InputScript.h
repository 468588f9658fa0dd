// A small text file of timed touches, keys and device events, replayed into the
// application loop as if the platform delivered them. One event a line:
//
//   <ms> down <x> <y>        a finger touches the window at (x, y) (480 by 320, top left 0, 0)
//   <ms> move <x> <y>        it moves there
//   <ms> up <x> <y>          it lifts there
//   <ms> cancel              the system cancels the touch
//   <ms> key <code> down|up  an engine key code 0..255 goes down or up
//   <ms> text STRING         STRING (UTF-8, the rest of the line after one space) is typed
//                            into the native view that has the keyboard; while the text
//                            field has it, key 8 deletes and key 13 is its return key
//   <ms> accel <x> <y> <z>   an accelerometer sample in g
//   <ms> resign | active     the application resigns / becomes active
//   <ms> quit                the window is closed
//
// <ms> counts from the application's launch; lines must not go back in time. Blank
// lines and lines starting with '#' are skipped.
#ifndef CORTEX_PLATFORM_INPUTSCRIPT_H
#define CORTEX_PLATFORM_INPUTSCRIPT_H

#include <string>
#include <vector>

struct ScriptEvent
{
	enum Kind { DOWN, MOVE, UP, CANCEL, KEY, TEXT, ACCEL, RESIGN, ACTIVE, QUIT };

	long ms = 0;
	Kind kind = DOWN;
	float x = 0, y = 0, z = 0;
	int key = 0;
	bool down = false;
	std::string text;
};

//! Parses the script text. False with "line N: reason" in error on the first bad line.
bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);
//! Reads and parses the file (at most 1 MiB).
bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

#endif
