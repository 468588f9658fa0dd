/*
 * Answers the online client's request lines from a small table of players and score boards held in
 * memory. The table starts with built-in players and can be extended by calls or from a text file.
 * Install hooks Answer into the server; an empty answer means the request is not dealt with here,
 * and the handler then returns false. m_mutex guards both tables: the public setters and Answer
 * take it, while Find and Board expect the caller to hold it.
 */
#include "StandinLeaderboard.h"

#include "Common/ASpriteWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
	//! The request line's key, value pairs after "f|<function>|".
	std::map<std::string, std::string> Fields(const std::string& line)
	{
		std::vector<std::string> parts;
		std::string part;
		std::istringstream in(line);
		while (std::getline(in, part, '|'))
			parts.push_back(part);
		std::map<std::string, std::string> fields;
		// Parts 0 and 1 are "f" and the function number. "f|12|l|116" thus gives l = 116. A last
		// key without a value is dropped, and of a repeated key the last value stays.
		for (size_t i = 2; i + 1 < parts.size(); i += 2)
			fields[parts[i]] = parts[i + 1];
		return fields;
	}

	std::string Reply(int function, const std::string& rest)
	{
		return "f|" + std::to_string(function) + "|r|s|" + rest;
	}

	std::string Failure(int function, int code)
	{
		// Failure(15, 49) gives "f|15|r|e|49|"; the "e" stands where Reply puts "s".
		return "f|" + std::to_string(function) + "|r|e|" + std::to_string(code) + "|";
	}
}

StandinLeaderboard::StandinLeaderboard()
{
	// "demo" is also the chat account of the demo data's start-servers.sh: the online screens
	// log in to the chat with the web account's name and password.
	m_players = {{"you", "secret", "FR", ""}, {"ann", "a", "FR", PlainPng(48, 48, 0xFFE04040)}, {"bob", "b", "DE", ""},
		{"cyd", "c", "US", PlainPng(48, 48, 0xFF40A0E0)}, {"dee", "d", "IT", ""}, {"eve", "e", "JP", ""},
		{"demo", "demo", "US", ""}, {"full", "full", "FR", ""}};
}

void StandinLeaderboard::AddPlayer(const Player& player)
{
	std::lock_guard<std::mutex> lock(m_mutex);
	// Appends without looking for the name. Find returns the first match, so a name already in the
	// table keeps its earlier entry.
	m_players.push_back(player);
}

void StandinLeaderboard::SetBoard(int board, const std::vector<Entry>& entries)
{
	std::lock_guard<std::mutex> lock(m_mutex);
	// Replaces the whole board. Entries must come in ranking order, since Answer numbers them as
	// they stand and does not sort.
	m_boards[board] = entries;
}

// Reads one player or board per line and applies it at once. The first bad line ends the reading
// with its number in error; lines before it stay in effect.
bool StandinLeaderboard::LoadFile(const std::string& path, std::string& error)
{
	std::ifstream in(path);
	if (!in)
	{
		error = "cannot read " + path;
		return false;
	}
	// Photo names are taken relative to the list file's folder, not the working directory.
	const std::filesystem::path dir = std::filesystem::path(path).parent_path();
	int number = 0;
	for (std::string line; std::getline(in, line);)
	{
		// Counted before blank lines and # comments are skipped, so that the number in a message
		// matches the file.
		++number;
		std::istringstream words(line);
		std::string kind;
		if (!(words >> kind) || kind[0] == '#')
			continue;
		const std::string where = path + ":" + std::to_string(number) + ": ";
		if (kind == "player")
		{
			Player p;
			std::string photo, more;
			// The photo is optional, but a word after it is an error.
			if (!(words >> p.name >> p.password >> p.country) || ((words >> photo) && (words >> more)))
			{
				error = where + "expected: player NAME PASSWORD COUNTRY [PHOTO]";
				return false;
			}
			if (!photo.empty())
			{
				std::ifstream picture(dir / photo, std::ios::binary);
				if (!picture)
				{
					error = where + "cannot read " + (dir / photo).string();
					return false;
				}
				p.photo.assign(std::istreambuf_iterator<char>(picture), std::istreambuf_iterator<char>());
			}
			// In the place of the one it replaces: a player's number is its place.
			std::lock_guard<std::mutex> lock(m_mutex);
			// The lock covers this one player, not the whole file, so requests can be answered
			// between lines.
			auto it = m_players.begin();
			while (it != m_players.end() && it->name != p.name)
				++it;
			if (it != m_players.end())
				*it = p;
			else
				m_players.push_back(p);
		}
		else if (kind == "board")
		{
			int board = 0;
			std::vector<Entry> entries;
			if (!(words >> board))
			{
				error = where + "expected: board ID NAME:SCORE...";
				return false;
			}
			for (std::string entry; words >> entry;)
			{
				// The last colon splits the entry, so a name may hold colons itself: "a:b:70" is
				// the player a:b with 70.
				const size_t colon = entry.rfind(':');
				char* end = nullptr;
				const long score = colon == std::string::npos ? 0 : std::strtol(entry.c_str() + colon + 1, &end, 10);
				// end stays null without a colon, so that test must come before *end. An empty
				// score needs its own test, as strtol would leave end at the terminator and pass
				// it as 0.
				if (colon == 0 || colon == std::string::npos || colon + 1 == entry.size() || *end)
				{
					error = where + "expected NAME:SCORE, not " + entry;
					return false;
				}
				entries.push_back({entry.substr(0, colon), (int)score});
			}
			// SetBoard locks m_mutex itself, so it must not be held here. A line without entries
			// stores an empty board, which hides the default one.
			SetBoard(board, entries);
		}
		else
		{
			error = where + "unknown line kind " + kind;
			return false;
		}
	}
	return true;
}

void StandinLeaderboard::Install(StandinServer& server)
{
	// The handler keeps a plain this pointer, so the table must outlive the server's use of it.
	server.SetHandler([this](const StandinServer::Request& request, StandinServer::Reply& reply) {
		const std::string body = Answer(request.line);
		if (body.empty())
			return false;
		reply = StandinServer::Reply::Text(body);
		return true;
	});
}

// The pointer leads into m_players and can dangle once a player is added, so it may be used only
// while m_mutex is held.
const StandinLeaderboard::Player* StandinLeaderboard::Find(const std::string& name) const
{
	for (const Player& p : m_players)
		if (p.name == name)
			return &p;
	return nullptr;
}

std::vector<StandinLeaderboard::Entry> StandinLeaderboard::Board(int board) const
{
	auto it = m_boards.find(board);
	if (it != m_boards.end())
		return it->second;
	// A board that was never set still has rows. The first score varies with the number: board 116
	// gives ann 90 + 4 = 94. It stays above 80 even for negative numbers, so the order holds.
	return {{"ann", 90 + board % 7}, {"you", 80}, {"cyd", 70}, {"bob", 60}, {"dee", 50}};
}

std::string StandinLeaderboard::Answer(const std::string& line)
{
	if (line.compare(0, 2, "f|") != 0)
		return std::string();
	const int function = std::atoi(line.c_str() + 2);
	// Not const because f[...] is used for lookups: a missing field reads as an empty string.
	std::map<std::string, std::string> f = Fields(line);
	// "full" meets the service's refusals that the online screens have boxes for: its
	// avatar list already holds ten photos of its own, its photos are refused (code 70) and
	// so is its friend list, with the code of a room that is gone (93): the chat screen
	// asks for that list as it opens.
	if (f["u"] == "Ufull")
	{
		// "Ufull" is the id the login reply hands out, while the login itself carries the plain
		// name, so this account can log in. Functions not listed here fall through to the common
		// answers.
		if (function == 103)
		{
			std::string list = "s3^^0";
			for (int i = 1; i <= 10; ++i)
				list += "|u" + std::to_string(i) + "^^0";
			return Reply(103, list);
		}
		if (function == 71)
			return Failure(71, 70);
		if (function == 61)
			return Failure(61, 93);
	}
	// Held until the return, so the pointers from Find stay valid while the reply is built.
	std::lock_guard<std::mutex> lock(m_mutex);
	switch (function)
	{
	case 15:
	{
		const Player* p = Find(f["u"]);
		// An unknown name and a wrong password get the same code.
		if (!p || p->password != f["p"])
			return Failure(15, 49);
		return Reply(15, "u|U" + p->name + "|t|1|");
	}
	case 0:
		// The score is accepted but not stored, so the boards do not change.
		return Reply(0, "p|1|r|7|");
	case 12:
	{
		std::string rest = "n|";
		int rank = 1;
		for (const Entry& e : Board(std::atoi(f["l"].c_str())))
		{
			const Player* p = Find(e.name);
			// A name without a player still gets its country field, left empty, so that the fields
			// of the row keep their places.
			rest += std::to_string(rank++) + "|" + e.name + "|" + (p ? p->country : "") + "|" + std::to_string(e.score) + "|";
		}
		return Reply(12, rest);
	}
	case 13:
	{
		std::string rest;
		int rank = 1;
		for (const Entry& e : Board(std::atoi(f["l"].c_str())))
			rest += std::to_string(rank++) + "|" + e.name + "|" + std::to_string(e.score) + "|";
		return Reply(13, rest);
	}
	case 17:
	case 59:
		return Reply(function, "");
	case 70:
	{
		const Player* p = Find(f["n"]);
		// The avatar id is "p" and the name, which function 101 takes apart again; it is empty for
		// a player without a photo.
		return Reply(70, "n|" + f["n"] + "|a|" + (p && !p->photo.empty() ? "p" + p->name : "") + "|x||");
	}
	case 81:
	{
		// The own account's information (a request naming another user is left to the
		// defaults): the online screens take the user name from it for the chat log-in.
		const std::string uid = f["u"];
		// f["n"] would insert the key, so its presence is tested with count. The id loses its
		// leading U to give the name: "Uann" is looked up as ann.
		const Player* p = f.count("n") == 0 && uid.size() > 1 && uid[0] == 'U' ? Find(uid.substr(1)) : nullptr;
		if (!p)
			return std::string();
		// The number is 1001 plus the player's index, so ann, second in the built-in table, has
		// 1002.
		const std::string number = std::to_string(1001 + (p - m_players.data()));
		return Reply(81, "un|" + number + "|n|" + p->name + "|e|" + p->name + "@example.org|ef|1|c|" + p->country
			+ "|a|s3|ax|a:b|r|4|f|" + p->name + "|l|Player|g|1|b|2000-01-01|x|0|t|3|");
	}
	case 101:
	{
		// The table's photos only ("p<name>", from its replies to 70); stock and custom
		// avatars are left to the defaults.
		const std::string id = f["d"];
		if (id.empty() || id[0] != 'p')
			return std::string();
		const Player* p = Find(id.substr(1));
		if (!p || p->photo.empty())
			return Failure(101, 4);
		return Reply(101, "d" + Base64(p->photo));
	}
	default:
		return std::string();
	}
}

std::string StandinLeaderboard::Base64(const std::string& bytes)
{
	static const char* const k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	std::string out;
	for (size_t i = 0; i < bytes.size(); i += 3)
	{
		const size_t n = std::min<size_t>(3, bytes.size() - i);
		unsigned v = 0;
		// A short last group is filled up with zero bytes. The cast keeps bytes above 127 from
		// being sign-extended over the others.
		for (size_t j = 0; j < 3; ++j)
			v = v << 8 | (j < n ? (unsigned char)bytes[i + j] : 0);
		// n bytes give n + 1 characters and the rest is padding: the single byte "M" becomes
		// "TQ==".
		for (size_t j = 0; j < 4; ++j)
			out += j <= n ? k[(v >> (18 - 6 * j)) & 63] : '=';
	}
	return out;
}

std::string StandinLeaderboard::PlainPng(int width, int height, unsigned colour)
{
	SpriteImage img(width, height);
	img.FillRect(0, 0, width, height, colour);
	img.FillRect(width / 4, height / 4, width / 2, height / 2, 0xFFFFFFFF);
	// WritePng writes to a path, so the bytes go through a temporary file. The process id and the
	// colour in its name keep parallel runs and differently coloured photos apart.
	const std::string path = (std::filesystem::temp_directory_path()
		/ ("standin_photo_" + std::to_string(getpid()) + "_" + std::to_string(colour) + ".png")).string();
	std::string error;
	// On failure the photo is empty, which the replies treat as a player without one.
	if (!img.WritePng(path, error))
		return std::string();
	std::ifstream in(path, std::ios::binary);
	std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	std::remove(path.c_str());
	return bytes;
}
