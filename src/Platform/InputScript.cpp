/*
 * Turns script text into a list of timed events and stops at the first line it cannot accept.
 * LoadInputScript reads a file of bounded size and passes its text to ParseInputScript, which
 * splits each line into words, converts the numbers through ToNumber and ToInt and appends one
 * event per accepted line. A failure returns false with the reason in error, and events accepted
 * before the bad line stay in the list.
 */
#include "Platform/InputScript.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
	const std::streamsize kMaxScriptBytes = 1 << 20;

	bool ToNumber(const std::string& word, double& value)
	{
		if (word.empty())
			return false;
		errno = 0;
		char* end = nullptr;
		value = std::strtod(word.c_str(), &end);
		// The end check refuses trailing characters, so "12px" fails. strtod also reads "inf" and
		// "nan": the bounds stop the first, the self-comparison the second.
		return !errno && *end == '\0' && value == value && value > -1e9 && value < 1e9;
	}

	// Both bounds are inclusive. value is overwritten even when the result is false, so use it
	// only after success.
	bool ToInt(const std::string& word, long lo, long hi, long& value)
	{
		if (word.empty())
			return false;
		errno = 0;
		char* end = nullptr;
		value = std::strtol(word.c_str(), &end, 10);
		return !errno && *end == '\0' && value >= lo && value <= hi;
	}
}

namespace
{
	//! The rest of an event line after its time, its kind and one blank: the typed text,
	//! spaces included (a line end's carriage return is not part of it).
	std::string TextAfterKind(const std::string& line)
	{
		const char* blanks = " \t";
		size_t at = line.find_first_not_of(blanks);
		// The first pass skips the time and the blanks after it; the second stops on the blank
		// right after the kind. Further blanks belong to the text: "500 text  hi" with two spaces
		// stops at index 8 and yields " hi".
		for (int word = 0; word < 2 && at != std::string::npos; ++word)
		{
			at = line.find_first_of(blanks, at);
			if (word == 0 && at != std::string::npos)
				at = line.find_first_not_of(blanks, at);
		}
		if (at == std::string::npos)
			return std::string();
		std::string text = line.substr(at + 1);
		if (!text.empty() && text.back() == '\r')
			text.pop_back();
		return text;
	}
}

bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error)
{
	events.clear();
	std::istringstream in(text);
	std::string line;
	long previous = 0;
	for (int number = 1; std::getline(in, line); ++number)
	{
		std::istringstream words(line);
		std::vector<std::string> w;
		for (std::string word; words >> word;)
			w.push_back(word);
		// Skipped lines still advance number, so error messages match the line numbers of an
		// editor.
		if (w.empty() || w[0][0] == '#')
			continue;

		const std::string where = "line " + std::to_string(number) + ": ";
		ScriptEvent e;
		if (w.size() < 2 || !ToInt(w[0], 0, LONG_MAX / 2, e.ms))
		{
			error = where + "expected a time in milliseconds and an event";
			return false;
		}
		// Equal times pass, so several events can share one millisecond and keep their order in
		// the script.
		if (e.ms < previous)
		{
			error = where + "goes back in time";
			return false;
		}
		previous = e.ms;

		const std::string& kind = w[1];
		size_t wanted = 2;
		if (kind == "down" || kind == "move" || kind == "up")
		{
			e.kind = kind == "down" ? ScriptEvent::DOWN : kind == "move" ? ScriptEvent::MOVE : ScriptEvent::UP;
			wanted = 4;
			double x = 0, y = 0;
			if (w.size() != wanted || !ToNumber(w[2], x) || !ToNumber(w[3], y))
			{
				error = where + "expected: <ms> " + kind + " <x> <y>";
				return false;
			}
			e.x = static_cast<float>(x);
			e.y = static_cast<float>(y);
		}
		else if (kind == "key")
		{
			e.kind = ScriptEvent::KEY;
			long code = 0;
			if (w.size() != 4 || !ToInt(w[2], 0, 255, code) || (w[3] != "down" && w[3] != "up"))
			{
				error = where + "expected: <ms> key <0..255> down|up";
				return false;
			}
			e.key = static_cast<int>(code);
			e.down = w[3] == "down";
			wanted = 4;
		}
		else if (kind == "accel")
		{
			e.kind = ScriptEvent::ACCEL;
			double x = 0, y = 0, z = 0;
			if (w.size() != 5 || !ToNumber(w[2], x) || !ToNumber(w[3], y) || !ToNumber(w[4], z))
			{
				error = where + "expected: <ms> accel <x> <y> <z>";
				return false;
			}
			e.x = static_cast<float>(x);
			e.y = static_cast<float>(y);
			e.z = static_cast<float>(z);
			wanted = 5;
		}
		else if (kind == "text")
		{
			e.kind = ScriptEvent::TEXT;
			e.text = TextAfterKind(line);
			if (e.text.empty())
			{
				error = where + "expected: <ms> text STRING";
				return false;
			}
			// The text may hold any number of words, so the count check after the branches must
			// always pass here.
			wanted = w.size();
		}
		else if (kind == "cancel")
			e.kind = ScriptEvent::CANCEL;
		else if (kind == "resign")
			e.kind = ScriptEvent::RESIGN;
		else if (kind == "active")
			e.kind = ScriptEvent::ACTIVE;
		else if (kind == "quit")
			e.kind = ScriptEvent::QUIT;
		else
		{
			error = where + "unknown event '" + kind + "'";
			return false;
		}
		// This mainly catches the kinds without arguments, where wanted is still 2: "900 quit now"
		// has three words and is refused.
		if (w.size() != wanted)
		{
			error = where + "unexpected words after '" + kind + "'";
			return false;
		}
		events.push_back(e);
	}
	return true;
}

bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error)
{
	std::ifstream file(path, std::ios::binary);
	if (!file)
	{
		error = "cannot read the input script " + path;
		return false;
	}
	// One byte of room beyond the limit tells a file of exactly 1048576 bytes, which passes, from
	// a longer one.
	std::string text(static_cast<size_t>(kMaxScriptBytes) + 1, '\0');
	file.read(&text[0], kMaxScriptBytes + 1);
	const std::streamsize got = file.gcount();
	if (got > kMaxScriptBytes)
	{
		error = "the input script " + path + " is larger than 1 MiB";
		return false;
	}
	text.resize(static_cast<size_t>(got));
	if (!ParseInputScript(text, events, error))
	{
		error = path + ": " + error;
		return false;
	}
	return true;
}
