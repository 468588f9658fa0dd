// The stand-in's small leaderboard service: players with passwords, countries and photos,
// rank lists per board, and the replies of the requests the leaderboard page sends (log in
// and out, scores, lists, friend requests, photo information and pictures), and the own
// account's information that the online screens ask for after their log-in.
//
//   StandinLeaderboard table;                    // the demo players and lists
//   table.Install(server);                       // answers functions 0 12 13 15 17 59 70 81 101
//                                                // (and 61 71 103 for the account "full")
#ifndef CORTEX_TOOLS_STANDIN_STANDINLEADERBOARD_H
#define CORTEX_TOOLS_STANDIN_STANDINLEADERBOARD_H

#include "StandinServer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class StandinLeaderboard
{
public:
	struct Player
	{
		std::string name;
		std::string password;
		std::string country;
		//! The picture's bytes (PNG or JPEG); empty for a player without a photo.
		std::string photo;
	};
	struct Entry
	{
		std::string name;
		int score;
	};

	//! Players "you" (password "secret"), "ann", "bob", "cyd", "dee", "eve", "demo"
	//! (password "demo") and "full" (password "full", refused as Answer says), with small
	//! photos for ann and cyd; every board lists ann, you, cyd, bob and dee, best first.
	StandinLeaderboard();

	void AddPlayer(const Player& player);
	//! The list of a board (ranks follow the order given).
	void SetBoard(int board, const std::vector<Entry>& entries);
	//! Players and lists from a text file, one a line ('#' starts a comment):
	//!   player NAME PASSWORD COUNTRY [PHOTO]   (the photo's path relative to the file)
	//!   board ID NAME:SCORE...                 (best first)
	//! A player replaces the one of the same name, in its place. False with the reason (the line's
	//! number) when the file cannot be read or a line is not one of these.
	bool LoadFile(const std::string& path, std::string& error);
	//! Sets the server's handler to this table; the table must outlive the server's use.
	void Install(StandinServer& server);

	//! The reply body to a request line, or "" when the table does not answer it.
	std::string Answer(const std::string& line);

	//! Standard Base64 of the bytes.
	static std::string Base64(const std::string& bytes);
	//! A small PNG picture of a plain colour.
	static std::string PlainPng(int width, int height, unsigned colour);

private:
	const Player* Find(const std::string& name) const;
	std::vector<Entry> Board(int board) const;

	mutable std::mutex m_mutex;
	std::vector<Player> m_players;
	std::map<int, std::vector<Entry>> m_boards;
};

#endif
