// The stand-in's icon replies read the way the online screens read them: the game icon
// through the client's slicing of its reply, the trophy icon as Base64 alone.
#include "StandinIcons.h"

#include "Game/TavnetState/TavnetText.h"
#include "Game/TavnetUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace
{
	TavnetPicture Decode(const std::string& png)
	{
		TavnetPicture p;
		EXPECT_TRUE(TVNDecodePicture(reinterpret_cast<const std::uint8_t*>(png.data()), png.size(), p));
		return p;
	}

	std::uint8_t Alpha(const TavnetPicture& p, int x, int y)
	{
		return p.rgba[((size_t)y * p.width + x) * 4 + 3];
	}
}

TEST(StandinIcons, GameIconsAreRoundedTilesOfTheirGamesOwnLook)
{
	std::set<std::string> looks;
	for (const int game : {1, 7, 9, 11, 12, 40})
	{
		const std::string line = "f|90|i|VGI|u|U1001|p|" + std::to_string(game) + "|";
		const std::string reply = standin::GameIconReply(line);
		EXPECT_EQ(reply.substr(reply.rfind("|n|")), "|n|" + std::to_string(game)) << game;
		const TavnetPicture p = Decode(GameIconPng(reply));
		ASSERT_EQ(57, p.width) << game;
		ASSERT_EQ(57, p.height) << game;
		// Round corners: the very corner is clear, the edge's middle is the white frame.
		EXPECT_EQ(0, Alpha(p, 0, 0)) << game;
		EXPECT_EQ(0, Alpha(p, 56, 56)) << game;
		EXPECT_EQ(255, Alpha(p, 28, 0)) << game;
		EXPECT_EQ(255, Alpha(p, 0, 28)) << game;
		looks.insert(std::string(p.rgba.begin(), p.rgba.end()));
	}
	EXPECT_EQ(6u, looks.size());
}

TEST(StandinIcons, TrophyIconsAre48PixelDiscs)
{
	for (const int trophy : {1, 2, 3})
	{
		const std::string reply = standin::TrophyIconReply("f|84|i|VGI|u|U1001|t|" + std::to_string(trophy) + "|");
		const TavnetPicture p = Decode(Base64Bytes(reply.c_str(), (int)reply.size()));
		ASSERT_EQ(48, p.width) << trophy;
		ASSERT_EQ(48, p.height) << trophy;
		EXPECT_EQ(0, Alpha(p, 0, 0)) << trophy;
		EXPECT_EQ(255, Alpha(p, 24, 24)) << trophy;
	}
}
