// The demo data of the stress and bonus minigames of the third set.
#include "StressBonusData.h"

#include "MenuArt.h"
#include "MiniGamesBKit.h"

#include "MiniGame/MiniGameBallMaster.h"
#include "MiniGame/MiniGameBugCounter.h"
#include "MiniGame/MiniGameCrazyDrive.h"
#include "MiniGame/MiniGameCrazyNinja.h"
#include "MiniGame/MiniGameCrazyShapes.h"
#include "MiniGame/MiniGameLevelFiles.h"
#include "MiniGame/MiniGameLogicHunter.h"
#include "MiniGame/MiniGameStressPushOver.h"
#include "MiniGame/StressBonusFileWriters.h"

#include <iterator>
#include <map>

using namespace mgb;

namespace
{
	bool Png(Out& out, const std::string& gamePath, const SpriteImage& img)
	{
		if (!img.WritePng(out.File(gamePath).string(), out.error))
			return out.Fail("cannot write " + gamePath);
		++out.files;
		return true;
	}

	// ------------------------------------------------------------------ StressPushOver

	bool WriteStressPushOver(Out& out)
	{
		// A dark cloth over the table, drawn 1.5 times its size: it reaches over every
		// column a board uses.
		SpriteImage mask(340, 240);
		mask.FillRect(0, 0, 340, 240, 0xFF1E2433);
		for (int y = 0; y < 240; y += 12)
			for (int x = (y / 12) % 2 * 12; x < 340; x += 24)
				mask.FillRect(x, y, 12, 12, 0xFF252C3E);
		return Png(out, MiniGameStressPushOver::k_MaskImage, mask);
	}

	// ------------------------------------------------------------------ CrazyNinja

	bool WriteCrazyNinja(Out& out)
	{
		const std::uint32_t colours[4] = {0xFF303030, 0xFF8A2020, 0xFF20408A, 0xFF206A30};
		Sheet s(512);
		std::vector<int> ninjas;
		for (int c = 0; c < 4; ++c)
		{
			const int m = s.Cell(44, 44, [c, &colours](SpriteImage& img, int x, int y) {
				Disc(img, x + 22.0f, y + 22.0f, 21.0f, colours[c]);
				img.FillRect(x + 5, y + 15, 34, 11, 0xFFE8C8A0);
				img.FillRect(x + 12, y + 18, 6, 5, 0xFF101010);
				img.FillRect(x + 26, y + 18, 6, 5, 0xFF101010);
				img.FillRect(x + 2, y + 8, 40, 4, 0xFFD02020);
			});
			ninjas.push_back(m);
			s.Frame(m);
		}
		// The board: three rows of five holes, its top-left corner at the paint point.
		s.Frame(s.Cell(320, 180, [](SpriteImage& img, int x, int y) {
			Box(320, 180, 0xFF5A6A3A, 12)(img, x, y);
			for (int r = 0; r < 3; ++r)
				for (int c = 0; c < 5; ++c)
					Disc(img, x + 32.0f + 64.0f * (float)c, y + 30.0f + 60.0f * (float)r, 20.0f, 0xFF1A2010);
		}),
				false);
		// Rising: four steps out of the hole, the last standing.
		for (int c = 0; c < 4; ++c)
			s.Anim({s.Frame(ninjas[c], true, 0, 16), s.Frame(ninjas[c], true, 0, 10), s.Frame(ninjas[c], true, 0, 5),
					s.Frame(ninjas[c], true, 0, 0)});
		// Escaping: a puff of smoke that grows and thins out.
		std::vector<int> puff;
		for (int k = 0; k < 7; ++k)
		{
			const int size = 16 + 6 * k;
			const std::uint32_t alpha = (std::uint32_t)(0xE0 - 0x18 * k) << 24;
			puff.push_back(s.Frame(s.Cell(size, size, [size, alpha](SpriteImage& img, int x, int y) {
				Disc(img, x + size / 2.0f, y + size / 2.0f, size / 2.0f, alpha | 0xC8C8C8);
			})));
		}
		s.Anim(puff);
		if (!s.Write(out, MiniGameCrazyNinja::k_Sprite, MiniGameCrazyNinja::k_Image))
			return false;

		// Waves come faster and bigger, ninjas stand shorter as the level rises.
		std::vector<StressBonusFileWriters::CrazyNinjaLevel> levels;
		for (int k = 0; k < 100; ++k)
			levels.push_back({2600 - 17 * k, 1 + k / 40, 2 + k / 33, 1600 - 14 * k});
		return out.Bytes(MiniGameCrazyNinja::k_LevelFile, StressBonusFileWriters::CrazyNinjaFile(levels));
	}

	// ------------------------------------------------------------------ BugCounter

	bool WriteBugCounter(Out& out)
	{
		// The answer button: a dark plate the white figure stands out on, drawn 1.5 times
		// its size centred 170 below the view's middle: it stays clear of the question's
		// bar, of its neighbours and of the screen's bottom edge.
		Sheet s(128);
		s.Frame(s.Cell(104, 90, Box(104, 90, 0xFF2A4A6A, 10)));
		return s.Write(out, MiniGameBugCounter::k_ButtonSprite, MiniGameBugCounter::k_ButtonImage);
	}

	// ------------------------------------------------------------------ BallMaster

	bool WriteBallMaster(Out& out)
	{
		// Colours 0..5 as their names say: red, green, blue, yellow, purple, orange. The game
		// writes the ball's number in white across its middle, and the player judges the
		// numbers (even, odd, the smallest): the middle is the colour darkened just as far as
		// white reads on it at 6:1 (the number's filtered edges, thin on the smallest ball,
		// still at 4.5:1), and a ring of the full colour around it keeps yellow and orange,
		// green and blue told apart at a glance. The middle reaches 21 of the ball's 26: a
		// two-digit number, 0.8 of the ball's size in the title font, spans about 34 of its
		// 52 and, with a smaller middle, its figures' corners stood white on the yellow ring,
		// unreadable.
		const std::uint32_t colours[6] = {0xFFD83030, 0xFF30A040, 0xFF3060D8, 0xFFF0D020, 0xFF9040C0, 0xFFF08020};
		Sheet s(512);
		for (std::uint32_t c : colours)
			s.Frame(s.Cell(52, 52, [c](SpriteImage& img, int x, int y) {
				Disc(img, x + 26.0f, y + 26.0f, 25.5f, Shade(c, 0.6f));
				Disc(img, x + 26.0f, y + 26.0f, 24.0f, c);
				Disc(img, x + 10.5f, y + 10.5f, 1.5f, Shade(c, 1.4f));
				Disc(img, x + 26.0f, y + 26.0f, 21.0f, menuart::UnderWhiteText(c, 6.0));
			}));
		if (!s.Write(out, MiniGameBallMaster::m_Resource[2], MiniGameBallMaster::m_Resource[3]))
			return false;
		// 4 to 12 balls; K stays below N so every kind leaves a ball to tap.
		std::vector<StressBonusFileWriters::BallMasterLevel> levels;
		for (int k = 0; k < 100; ++k)
		{
			const int n = 4 + k * 8 / 99;
			levels.push_back({n, 1 + k / 50, std::min(n - 1, 2 + k / 20)});
		}
		const int sizes[5] = {70, 80, 90, 100, 110};
		return out.Bytes("data/minigames/ballmaster/ballmaster.bin", StressBonusFileWriters::BallMasterFile(levels, sizes));
	}

	// ------------------------------------------------------------------ CrazyDrive

	bool WriteExplosion(Out& out)
	{
		// A fireball that swells and fades, one animation played once.
		Sheet s(512);
		std::vector<int> frames;
		for (int k = 0; k < 10; ++k)
		{
			const int size = 20 + 8 * k;
			const std::uint32_t alpha = (std::uint32_t)(0xFF - 0x14 * k) << 24;
			frames.push_back(s.Frame(s.Cell(size, size, [size, alpha](SpriteImage& img, int x, int y) {
				const float h = size / 2.0f;
				Disc(img, x + h, y + h, h, alpha | 0xD04010);
				Disc(img, x + h, y + h, h * 0.65f, alpha | 0xF0A020);
				Disc(img, x + h, y + h, h * 0.3f, alpha | 0xFFF0A0);
			})));
		}
		s.Anim(frames);
		return s.Write(out, MiniGameCrazyDrive::k_ExplosionSprite, MiniGameCrazyDrive::k_ExplosionImage);
	}

	// ------------------------------------------------------------------ CrazyShapes

	bool WriteCrazyShapes(Out& out)
	{
		// The board's blue cube is the Cube minigame's own, under the name this one loads.
		std::ifstream blue(out.dir / "minigames/cube/cube_blue.x", std::ios::binary);
		const std::string mesh((std::istreambuf_iterator<char>(blue)), std::istreambuf_iterator<char>());
		if (mesh.empty())
			return out.Fail("crazyshapes: the cube mesh is not written yet");
		if (!out.Text(MiniGameCrazyShapes::k_BlueCube, mesh))
			return false;
		// Frame 0 a triangle-board button, 1 a cube-board button, 2..11 the digits 0..9.
		Sheet s(512);
		s.Frame(s.Cell(64, 44, Box(64, 44, 0xFF3A2A8A, 8)));
		s.Frame(s.Cell(64, 44, Box(64, 44, 0xFF2A5A8A, 8)));
		for (int d = 0; d <= 9; ++d)
			s.Frame(s.Cell(14, 20, [d](SpriteImage& img, int x, int y) {
				Label(img, x + 7, y + 10, 2, std::string(1, (char)('0' + d)), 0xFFFFFFFF);
			}));
		return s.Write(out, MiniGameCrazyShapes::k_NumberSprite, MiniGameCrazyShapes::k_NumberImage);
	}

	// ------------------------------------------------------------------ LogicHunter

	//! The number-row levels: rows grow with the level and stay below 1000.
	std::vector<std::vector<int>> LogicRecords()
	{
		std::vector<std::vector<int>> records;
		for (int l = 0; l < 100; ++l)
		{
			std::vector<int> r(26, 0);
			// Hidden cells: the last cell at first, then any.
			const int cells[2][5] = {{0, 0, 10, 20, 70}, {20, 20, 20, 20, 20}};
			for (int k = 0; k < 5; ++k)
				r[k] = cells[l < 20 ? 0 : 1][k];
			// Rules: rising and falling steps first, products and growing steps later.
			const int open = l < 20 ? 2 : l < 50 ? 4 : 6;
			for (int t = 0; t < 6; ++t)
				r[6 + t] = t < open ? 100 / open : 0;
			const int a = 1 + l / 5, b = 2 + l / 10;
			const int range[7][2] = {{1, a + 5}, {1, b}, {1, 3 + l / 25}, {2, 2 + l / 50}, {1, a + 5}, {1, 2 + l / 20},
				{1, 1 + l / 25}};
			for (int i = 0; i < 7; ++i)
			{
				r[12 + 2 * i] = 100 * range[i][0];
				r[13 + 2 * i] = 100 * range[i][1];
			}
			records.push_back(r);
		}
		// Every record names its own weights, record 0 included.
		return records;
	}

	//! Hunter levels: each covers ten targets; 4 to 6 balls, two or three of them summing.
	NumberHunterFileData HunterLevels()
	{
		NumberHunterFileData d;
		for (int L = 0; L < 100; ++L)
		{
			NumberHunterLevel& h = d.levels[L];
			h.targetMin = L == 0 ? 0 : 10 * L;
			h.targetMax = L == 99 ? 999 : 10 * L + 9;
			h.ballCountBase = 4 + std::min(2, L / 5);
			h.riseBase = 10;
			h.pulseGate = 10;
			// Summing balls never outnumber the smallest target (targets start at 3).
			const int summing = L == 0 ? 2 : 3;
			for (int i = 0; i < 6; ++i)
			{
				h.ballRange[2 * i] = i < summing ? 0 : 20 + 10 * i;
				h.ballRange[2 * i + 1] = i < summing ? 0 : 60 + 10 * i;
			}
		}
		d.riseScale = 1000;
		d.ballCountScale = 1000;
		return d;
	}

	bool WriteLogicHunter(Out& out)
	{
		const std::vector<std::uint8_t> hunter = BuildNumberHunterFile(HunterLevels());
		return out.Bytes(MiniGameLogicHunter::m_Resource[20], StressBonusFileWriters::StressLogicFile(LogicRecords()))
			&& out.Bytes(MiniGameLogicHunter::m_Resource[1], std::vector<unsigned char>(hunter.begin(), hunter.end()));
	}

}

bool WriteStressBonusData(const std::filesystem::path& dataDir, int& files, std::string& error)
{
	Out out{dataDir, files, error};
	return WriteStressPushOver(out) && WriteBugCounter(out) && WriteBallMaster(out)
		&& WriteCrazyShapes(out) && WriteLogicHunter(out)
		&& WriteCrazyNinja(out) && WriteExplosion(out);
}

