// The minigames' pictures in the demo data: every minigame has its card icon and its
// progress picture; each icon is a picture on its tile, clear of the card's label band; no
// two minigames share a picture; and the progress picture shows the minigame's own
// picture large. The brain charts' cards carry no baked title.
#include "DemoData.h"

#include "MiniGame/MiniGameDatabase.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
	namespace fs = std::filesystem;

	struct Picture
	{
		unsigned w = 0, h = 0;
		std::vector<std::uint32_t> px;  //!< RGBA, top row first
		std::uint32_t At(unsigned x, unsigned y) const { return px[y * w + x]; }
	};

	bool Read(const fs::path& file, Picture& out)
	{
		png_image image;
		std::memset(&image, 0, sizeof(image));
		image.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_file(&image, file.c_str()))
			return false;
		image.format = PNG_FORMAT_RGBA;
		out.w = image.width;
		out.h = image.height;
		out.px.resize(size_t(out.w) * out.h);
		return png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr) != 0;
	}

	struct Box
	{
		unsigned left = ~0u, top = ~0u, right = 0, bottom = 0;  //!< right and bottom past the last
		bool Empty() const { return right <= left || bottom <= top; }
	};

	//! The inside of a tile, less its rim (a twelfth of its width).
	Box Inside(const Box& tile)
	{
		const unsigned rim = (tile.right - tile.left) / 12;
		return {tile.left + rim, tile.top + rim, tile.right - rim, tile.bottom - rim};
	}

	//! The colour the picture stands on: the commonest inside the tile.
	std::uint32_t Ground(const Picture& p, const Box& tile)
	{
		const Box in = Inside(tile);
		std::map<std::uint32_t, int> count;
		for (unsigned y = in.top; y < in.bottom; ++y)
			for (unsigned x = in.left; x < in.right; ++x)
				++count[p.At(x, y)];
		return std::max_element(count.begin(), count.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
	}

	//! The marks of a picture on a tile: inside the tile, every pixel not of the ground's
	//! colour, sampled on a grid of w x h.
	std::vector<bool> Marks(const Picture& p, const Box& tile, std::uint32_t ground, unsigned w, unsigned h)
	{
		const Box in = Inside(tile);
		const unsigned left = in.left, top = in.top, width = in.right - in.left, height = in.bottom - in.top;
		std::vector<bool> marks(size_t(w) * h);
		for (unsigned y = 0; y < h; ++y)
			for (unsigned x = 0; x < w; ++x)
				marks[y * w + x] = p.At(left + (2 * x + 1) * width / (2 * w), top + (2 * y + 1) * height / (2 * h)) != ground;
		return marks;
	}

	int Differing(const std::vector<bool>& a, const std::vector<bool>& b)
	{
		int n = 0;
		for (size_t i = 0; i < a.size(); ++i)
			n += a[i] != b[i];
		return n;
	}
}

TEST(MiniGamePictures, EachMiniGameHasItsOwnPictureOnItsCardAndLargeOnItsProgressScreen)
{
	const fs::path games = demodata::Write("minigame_pictures") / "data" / "minigames";
	// The marks are compared on one grid, a sample of each tile's inside.
	const unsigned gw = 60, gh = 40;
	std::vector<std::vector<bool>> icons, large;
	std::vector<std::string> names;
	for (const tagMiniGameInfo& info : k_MiniGameInfo)
	{
		std::string folder = info.name;
		std::transform(folder.begin(), folder.end(), folder.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
		SCOPED_TRACE(folder);
		Picture icon, loading;
		ASSERT_TRUE(Read(games / folder / "icon.png", icon));
		ASSERT_TRUE(Read(games / folder / "loading.png", loading));
		ASSERT_EQ(143u, icon.w);
		ASSERT_EQ(126u, icon.h);

		// The icon's tile: its opaque pixels, above the card's label band (the bottom 40 rows).
		Box tile;
		for (unsigned y = 0; y < icon.h; ++y)
			for (unsigned x = 0; x < icon.w; ++x)
				if (icon.At(x, y) >> 24)
				{
					tile = {std::min(tile.left, x), std::min(tile.top, y), std::max(tile.right, x + 1), std::max(tile.bottom, y + 1)};
					EXPECT_LT(y, icon.h - 40) << x;
				}
		ASSERT_FALSE(tile.Empty());
		EXPECT_GE(tile.right - tile.left, 60u);
		EXPECT_GE(tile.bottom - tile.top, 40u);

		// The progress picture's tile: what differs from the sky in its upper half.
		const std::uint32_t sky = loading.At(0, 0);
		Box big;
		for (unsigned y = 0; y < loading.h / 2; ++y)
			for (unsigned x = 0; x < loading.w; ++x)
				if (loading.At(x, y) != sky)
					big = {std::min(big.left, x), std::min(big.top, y), std::max(big.right, x + 1), std::max(big.bottom, y + 1)};
		ASSERT_FALSE(big.Empty());
		EXPECT_GT(big.right - big.left, (tile.right - tile.left) * 5 / 4);

		names.push_back(folder);
		// The large picture is drawn in the icon's colours: its marks are read against the
		// icon's ground.
		const std::uint32_t ground = Ground(icon, tile);
		icons.push_back(Marks(icon, tile, ground, gw, gh));
		large.push_back(Marks(loading, big, ground, gw, gh));
		const int marked = int(std::count(icons.back().begin(), icons.back().end(), true));
		// A picture, not a bare tile: at least a tenth of the tile's inside is drawn on.
		EXPECT_GT(marked, int(gw * gh / 10));
		EXPECT_LT(marked, int(gw * gh * 9 / 10));
	}
	ASSERT_EQ(size_t(MINIGAME_BUILTIN_COUNT), icons.size());
	for (size_t a = 0; a < icons.size(); ++a)
	{
		// Each progress picture is nearer its own game's icon than any other's.
		size_t nearest = 0;
		for (size_t b = 0; b < icons.size(); ++b)
			if (Differing(large[a], icons[b]) < Differing(large[a], icons[nearest]))
				nearest = b;
		EXPECT_EQ(names[a], names[nearest]);
		// No two icons alike: at least a twentieth of the grid tells them apart.
		for (size_t b = a + 1; b < icons.size(); ++b)
			EXPECT_GT(Differing(icons[a], icons[b]), int(gw * gh / 20)) << names[a] << " and " << names[b];
	}
}

TEST(MiniGamePictures, TheBrainChartCardsLeaveTheirTitleBandBlankForThePagesOwnCaption)
{
	// The page writes each chart's name in the player's language; a word baked into the
	// card's top band (inside its 3-pixel rim, above the chart's panel at y 30) would show
	// in English under every language.
	const fs::path menu = demodata::Write("brain_chart_cards") / "data" / "menu";
	for (const char* card : {"totalscore", "logic", "math", "memory", "focus", "visual", "average"})
	{
		Picture p;
		ASSERT_TRUE(Read(menu / (std::string("braincharts_") + card + ".png"), p)) << card;
		ASSERT_GE(p.w, 280u);
		ASSERT_GE(p.h, 30u);
		const std::uint32_t band = p.At(20, 16);
		int marked = 0;
		for (unsigned y = 5; y < 28; ++y)
			for (unsigned x = 16; x < p.w - 16; ++x)
				marked += p.At(x, y) != band;
		EXPECT_EQ(0, marked) << card;
	}
}
