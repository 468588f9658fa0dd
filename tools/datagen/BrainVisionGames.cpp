// The level files, avatar looks and texts of Square, CubeCompare, StressBus, Hohiha,
// SnowGazer, FinishLine and BallGazer; their pictures are in BrainVisionArt.cpp.
#include "BrainVisionGames.h"

#include "MiniGamesBKit.h"

#include "MiniGame/BrainVisionWriters.h"
#include "MiniGame/MiniGameCubeCompare.h"
#include "MiniGame/MiniGameFileWriters.h"
#include "MiniGame/MiniGameHohiha.h"
#include "MiniGame/MiniGameSnowGazer.h"
#include "MiniGame/MiniGameSquare.h"

#include <map>

namespace mgb
{
	bool WriteBrainVisionArt(Out& out);
}

using namespace mgb;

namespace
{
	//! Square: the interior grows from 3 x 3 to 5 x 4; pushes from 1 to 8 within the
	//! lines the push mode can use (rows alone for the modes that may push rows only).
	bool WriteSquare(Out& out)
	{
		std::vector<int> values;
		for (int l = 0; l < MiniGameSquare::LEVELS; ++l)
		{
			const int columns = l < 25 ? 3 : l < 75 ? 4 : 5;
			const int rows = l < 50 ? 3 : 4;
			const int mode = l < 30 ? 0 : l < 60 ? 2 : 1;
			const int lines = mode == 1 ? columns + rows : rows;
			const int pushes = std::min(1 + l * 7 / 99, lines);
			const int fade = 20 - l / 10;
			values.insert(values.end(), {columns, rows, pushes, mode, fade, 5, 0});
		}
		return out.Bytes(MiniGameSquare::k_LevelFile, BrainVisionWriters::BigEndianShorts(values));
	}

	//! CubeCompare: five boxes over the levels; the top layer's cells may all go (one
	//! side-connected patch), so every draw can finish and differences show from above.
	bool WriteCubeCompare(Out& out)
	{
		const struct
		{
			int x, y, z, minLevel, maxLevel, diffMin, diffMax;
		} boxes[] = {{2, 2, 2, 1, 20, 1, 1}, {3, 3, 2, 21, 40, 1, 2}, {3, 3, 3, 41, 60, 1, 2}, {4, 3, 3, 61, 80, 1, 2},
			{4, 4, 3, 81, 100, 1, 1}};
		std::vector<CubeCompareLevelData> records;
		for (const auto& b : boxes)
		{
			CubeCompareLevelData d = {};
			d.x = b.x;
			d.y = b.y;
			d.z = b.z;
			d.minLevel = (short)b.minLevel;
			d.maxLevel = (short)b.maxLevel;
			d.diffMin = (short)b.diffMin;
			d.diffMax = (short)b.diffMax;
			d.minRemoved[0] = 1;
			d.marked[0] = (short)(b.x * b.y);
			for (int j = 0; j < b.y; ++j)
				for (int i = 0; i < b.x; ++i)
					d.marks[0][j][i] = 1;
			records.push_back(d);
		}
		return out.Bytes(MiniGameCubeCompare::k_LevelFile, BrainVisionWriters::CubeCompareFile(records));
	}

	//! Hohiha: two avatars at first (the tutorial's levels 0 and 1 play with three free
	//! custom slots), up to five; two to nine calls; pauses shorten with the level.
	bool WriteHohiha(Out& out)
	{
		std::vector<int> values;
		for (int l = 0; l < MiniGameHohiha::LEVELS; ++l)
		{
			const int avatars = l < 10 ? 2 : l < 30 ? 3 : l < 60 ? 4 : 5;
			const int calls = 2 + l * 7 / 99;
			values.push_back(avatars);
			values.push_back(calls);
			for (int k = 0; k < 8; ++k)
				values.push_back(700 - 3 * l + 40 * k);
		}
		std::vector<AvatarLookXml> looks;
		for (int i = 0; i < 8; ++i)
		{
			AvatarLookXml a;
			a.sex = (i + 1) % 2;
			a.hair = (i * 2) % 5;
			a.hairColor = (i * 3) % 6;
			a.eye = (i + 2) % 5;
			a.eyeColor = (i * 2) % 4;
			a.glasses = i % 4 == 2 ? 1 + i % 3 : 0;
			a.brow = i % 5;
			a.nose = (i + 1) % 4;
			a.mouse = (i * 3) % 5;
			a.beard = a.sex == 1 && i % 3 == 0 ? 1 + i % 5 : 0;
			a.mouseBeard = 0;
			looks.push_back(a);
		}
		return out.Bytes(MiniGameHohiha::k_LevelFile, BrainVisionWriters::BigEndianShorts(values))
			&& out.Text(MiniGameHohiha::k_AvatarFile, MiniGameFileWriters::CustomAvatarsXml(looks));
	}

	//! SnowGazer: two flakes of one kind at first, up to five flakes of five kinds.
	bool WriteSnowGazer(Out& out)
	{
		std::vector<int> values;
		for (int l = 0; l < MiniGameSnowGazer::LEVELS; ++l)
		{
			const int flakes = l < 15 ? 2 : l < 35 ? 3 : l < 60 ? 4 : 5;
			const int kinds = std::min(flakes, 1 + l / 25);
			const int replaced = std::min(flakes, 1 + l / 50);
			values.insert(values.end(), {flakes, kinds, replaced, 0});
		}
		return out.Bytes(MiniGameSnowGazer::k_LevelFile, BrainVisionWriters::BigEndianShorts(values));
	}

}

bool WriteBrainVisionGamesData(const std::filesystem::path& dataDir, int& files, std::string& error)
{
	Out out{dataDir, files, error};
	return WriteSquare(out) && WriteCubeCompare(out) && WriteHohiha(out) && WriteSnowGazer(out)
		&& WriteBrainVisionArt(out);
}

