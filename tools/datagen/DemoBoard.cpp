// The demo online service's leaderboard: players with countries and drawn photos, and the
// rank lists of the three daily tests, of PushOver's three levels and of CrazyNinja, each
// long enough to scroll and holding the demo account's own row. The stand-in reads it with --board
// (tavnet/start-servers.sh passes it).
#include "Leaderboard.h"

#include "MenuArt.h"
#include "MiniGamesA.h"

using namespace menuart;

namespace
{
	struct DemoPlayer
	{
		const char* name;
		const char* country;
		//! Index into the looks below; -1 for a player without a photo.
		int look;
	};

	// Most players have a photo; a few show the placeholder. "demo" is the account the
	// demo data's servers know, the player's own row.
	const DemoPlayer kPlayers[] = {{"mira", "DE", 0}, {"hiro", "JP", 1}, {"sofia", "IT", 2}, {"noah", "US", 3},
		{"lea", "FR", 4}, {"mateo", "ES", -1}, {"emma", "GB", 5}, {"demo", "US", -1}, {"jonas", "SE", 6},
		{"ana", "BR", 7}, {"yuki", "JP", -1}, {"olga", "RU", 8}, {"pablo", "MX", 9}, {"ines", "PT", 10},
		{"tom", "AU", -1}, {"karim", "EG", 11}};
	const int kCount = sizeof(kPlayers) / sizeof(kPlayers[0]);

	struct Look
	{
		Colour back, skin, hair, shirt;
		bool longHair;
	};
	const Look kLooks[] = {{0xFF7FB0E8, 0xFFF2C8A0, 0xFF6A4020, 0xFFD03A3A, true},
		{0xFFE0B020, 0xFFE8C090, 0xFF202020, 0xFF2C6FD0, false}, {0xFF3AA544, 0xFFD8A878, 0xFF3A2010, 0xFFF0F0F0, true},
		{0xFFD07050, 0xFF8A5A3A, 0xFF181818, 0xFF3AA544, false}, {0xFF8040C0, 0xFFF4D0B0, 0xFFE0B860, 0xFF203040, true},
		{0xFF50A8A0, 0xFFF0C8A8, 0xFFB04020, 0xFFE0B020, true}, {0xFFB8642A, 0xFFF4D4B8, 0xFFE8D080, 0xFF8040C0, false},
		{0xFF2C6FD0, 0xFF9A6440, 0xFF201008, 0xFFE06090, true}, {0xFFC0C8D0, 0xFFF2D0B4, 0xFF7A5030, 0xFF2C6FD0, true},
		{0xFFE08030, 0xFFC89060, 0xFF302010, 0xFFF0F0F0, false}, {0xFFA0D060, 0xFFE8B890, 0xFF5A2A10, 0xFFD03A3A, true},
		{0xFF6070C0, 0xFFA87048, 0xFF101010, 0xFFE0B020, false}};

	//! A head and shoulders on a plain background, 64 pixels square (painted at 0.55, the
	//! size of the placeholder).
	SpriteImage Portrait(const Look& l)
	{
		SpriteImage img(64, 64);
		Canvas c{img, 0, 0, 64, 64};
		c.Rect(0, 0, 64, 64, l.back);
		c.Round(10, 46, 44, 30, 14, l.shirt);
		c.Rect(27, 38, 10, 10, Mix(l.skin, 0xFF000000, 12));
		if (l.longHair)
			c.Round(15, 12, 34, 36, 12, l.hair);
		c.Disc(32, 27, 14, l.skin);
		// The hair over the forehead.
		c.Round(17, 10, 30, 11, 5, l.hair);
		c.Disc(27, 28, 2, kInk);
		c.Disc(37, 28, 2, kInk);
		c.Rect(28, 35, 8, 2, Mix(l.skin, 0xFF800000, 40));
		return img;
	}

	//! A list of every player, best first: scores from best in steps, ascending when a low
	//! score is better. order shuffles who stands where, so the lists differ.
	std::string BoardLine(int board, int best, int step, int order)
	{
		std::string line = "board " + std::to_string(board);
		for (int i = 0; i < kCount; ++i)
			line += std::string(" ") + kPlayers[(i * order + board) % kCount].name + ":" + std::to_string(best + step * i);
		return line + "\n";
	}
}

bool WriteDemoBoard(const std::filesystem::path& dataDir, int& files, std::string& error)
{
	Writer out(dataDir, files, error);
	std::string text = "# The demo online service's players and rank lists (cortex_standin --board).\n";
	for (const DemoPlayer& p : kPlayers)
	{
		std::string line = std::string("player ") + p.name + " " + p.name + " " + p.country;
		if (p.look >= 0)
		{
			const std::string photo = std::string("photos/") + p.name + ".png";
			if (!out.Png("tavnet/" + photo, Portrait(kLooks[p.look])))
				return false;
			line += " " + photo;
		}
		text += line + "\n";
	}
	// Every password is the player's name: "demo" is then that of the chat account
	// start-servers.sh makes. The orders are odd, prime to the 16 players, so every player
	// stands once on every list.
	text += BoardLine(115, 98, -4, 3);
	text += BoardLine(116, 12, 3, 5);
	text += BoardLine(117, 20, 2, 7);
	for (int level = 0; level < 3; ++level)
		text += BoardLine(level, 4200 + 1500 * level, -180 - 60 * level, 11 - 2 * level);
	// CrazyNinja, the first bonus game: one list.
	text += BoardLine(105, 960, -40, 13);
	return DemoOut{dataDir, files, error}.Text("tavnet/leaderboard.txt", text);
}
