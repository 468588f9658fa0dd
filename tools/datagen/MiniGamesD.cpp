// The level files and texts of MathLogic, Snowflake, BusJourney, Traveling and
// TroutRoute; their pictures are in MiniGamesDArt.cpp.
#include "MiniGamesD.h"

#include "MiniGamesBKit.h"

#include "MiniGame/MiniGameFileWriters.h"
#include "MiniGame/MiniGameMathLogic.h"
#include "MiniGame/MiniGameTrainJourney.h"

#include <map>

namespace mgb
{
	bool WriteMathLogicArt(Out& out);
	bool WriteSnowflakeArt(Out& out);
	bool WriteBusJourneyArt(Out& out);
	bool WriteTravelingArt(Out& out);
	bool WriteTroutRouteArt(Out& out);
}

using namespace mgb;

namespace
{
	// ------------------------------------------------------------------ MathLogic

	struct Range
	{
		int lo, hi;
	};

	//! The parameter ranges of each rule pair (type1, type2, type3, type4, typeS1,
	//! typeS2, type5, type6, type7, type8) at level l, in the file's order. They keep
	//! every number of the row in 1..768, so four candidates stay within 0..999.
	std::vector<Range> Ranges(int rule, int l)
	{
		switch (rule)
		{
		case 0: return {{1, 5 + l}, {1, 2 + l / 4}};
		case 1: return {{1, 2 + l / 20}, {2, 2 + l / 50}};
		case 2: return {{1, 5 + l / 2}, {1, 3 + l / 10}, {1, 2 + l / 20}};
		case 3: return {{40, 50 + l / 2}, {1, 3 + l / 10}, {1, 2 + l / 30}};
		case 4: return {{20, 30 + l / 2}, {1, 5 + l / 10}, {1, 3 + l / 20}};
		case 5: return {{30, 40 + l / 2}, {1, 5 + l / 10}, {1, 3 + l / 20}};
		case 6: return {{1, 2 + l / 25}, {2, 2 + l / 50}, {1, 2 + l / 25}};
		case 7: return {{5, 5 + l / 25}, {2, 2 + l / 50}, {1, 2 + l / 33}};
		case 8: return {{1, 2 + l / 33}, {2, 2 + l / 60}, {1, 1 + l / 33}, {1, 1 + l / 50}};
		default: return {{6 + l / 20, 8 + l / 20}, {2, 2}, {1, 2 + l / 50}, {1, 1 + l / 50}};
		}
	}

	//! The rule pair of a type (a rule and its reversed twin share their parameters).
	int PairOf(int type)
	{
		static const int pair[MiniGameMathLogic::LOGIC_TYPE_COUNT] = {0, 0, 1, 1, 2, 3, 2, 3, 4, 5, 6, 7, 6, 7, 8, 9, 8,
			9};
		return pair[type];
	}

	//! Every corner of the ranges (each rule is monotone in each parameter) keeps the
	//! row within 1..768.
	bool RowsFit(int type, const std::vector<Range>& r, std::string& why)
	{
		const int n = (int)r.size();
		for (int mask = 0; mask < (1 << n); ++mask)
		{
			int v[4];
			for (int i = 0; i < n; ++i)
				v[i] = (mask >> i) & 1 ? r[i].hi : r[i].lo;
			int record[MiniGameMathLogic::RECORD] = {type, v[0], -1, -1, -1, -1};
			switch (PairOf(type))
			{
			case 0: record[2] = v[1]; break;
			case 1: record[3] = v[1]; break;
			case 6:
			case 7: record[3] = v[1]; record[2] = v[2]; break;
			case 8:
			case 9: record[3] = v[1]; record[4] = v[2]; record[5] = v[3]; break;
			default: record[4] = v[1]; record[5] = v[2]; break;
			}
			int x[5];
			MiniGameMathLogic::ComputeRow(record, x);
			for (int k : x)
				if (k < 1 || k > 768)
				{
					why = std::string("mathlogic: rule ") + MiniGameMathLogic::k_LOGIC_NAME[type] + " leaves 1..768";
					return false;
				}
		}
		return true;
	}

	bool WriteMathLogic(Out& out)
	{
		// Rules come in as the levels rise; each open rule is equally likely.
		static const int k_Order[MiniGameMathLogic::LOGIC_TYPE_COUNT] = {0, 1, 4, 8, 2, 5, 6, 9, 3, 7, 10, 11, 12, 13,
			14, 15, 16, 17};
		std::vector<std::array<short, 84>> rows;
		for (int l = 0; l < MiniGameMathLogic::LEVELS; ++l)
		{
			std::array<short, 84> row{};
			const int open = 2 + l * 16 / 99;
			for (int i = 0; i < open; ++i)
				row[k_Order[i]] = (short)(100 / open + (i < 100 % open ? 1 : 0));
			const int hidden[2][5] = {{0, 10, 20, 30, 40}, {20, 20, 20, 20, 20}};
			for (int m = 0; m < 5; ++m)
				row[18 + m] = (short)hidden[l < 30 ? 0 : 1][m];
			for (int type = 0; type < MiniGameMathLogic::LOGIC_TYPE_COUNT; ++type)
			{
				const std::vector<Range> r = Ranges(PairOf(type), l);
				std::string why;
				if (!RowsFit(type, r, why))
					return out.Fail(why + " at level " + std::to_string(l));
				for (size_t i = 0; i < r.size(); ++i)
				{
					row[MiniGameMathLogic::k_PARAMETER_POS[type] + 2 * i] = (short)(100 * r[i].lo);
					row[MiniGameMathLogic::k_PARAMETER_POS[type] + 2 * i + 1] = (short)(100 * r[i].hi);
				}
			}
			rows.push_back(row);
		}
		return out.Bytes(MiniGameMathLogic::mResource[2], MiniGameFileWriters::MathLogicLevels(rows));
	}

	// ------------------------------------------------------------------ BusJourney

	bool WriteBusJourney(Out& out)
	{
		// Twelve passengers of both sexes, every face part and colour varied.
		std::vector<AvatarLookXml> looks;
		for (int i = 0; i < 12; ++i)
		{
			AvatarLookXml a;
			a.sex = i % 2;
			a.hair = i % 5;
			a.hairColor = (i * 2) % 6;
			a.eye = (i * 3) % 5;
			a.eyeColor = i % 4;
			a.glasses = i % 3 == 0 ? 1 + i % 4 : 0;
			a.brow = (i + 1) % 5;
			a.nose = i % 4;
			a.mouse = (i * 2 + 1) % 5;
			a.beard = a.sex == 1 && i % 4 == 1 ? 1 + i % 7 : 0;
			a.mouseBeard = a.sex == 1 && i % 4 == 3 ? 1 + i % 7 : 0;
			looks.push_back(a);
		}
		// Levels 1 and 2 carry two passengers: the tutorial plays them with the custom
		// avatars from 9 on, of which three are left.
		const int bounds[][3] = {{1, 2, 2}, {3, 15, 3}, {16, 30, 4}, {31, 45, 5}, {46, 60, 6}, {61, 80, 7}, {81, 100, 8}};
		std::vector<BusLevelXml> rows;
		auto time = [](int level) { return 5.0f - 2.5f * (float)(level - 1) / 99.0f; };
		for (const auto& b : bounds)
			rows.push_back({b[0], b[1], b[2], time(b[0]), time(b[1])});
		std::vector<std::array<int, 2>> records;
		for (int l = 0; l < MiniGameTrainJourney::LEVELS; ++l)
			for (const auto& b : bounds)
				if (l + 1 >= b[0] && l + 1 <= b[1])
					records.push_back({b[2], (int)(900.0f / time(l + 1))});
		return out.Text(MiniGameTrainJourney::k_AvatarFile, MiniGameFileWriters::CustomAvatarsXml(looks))
			&& out.Text(MiniGameTrainJourney::k_DiffFile, MiniGameFileWriters::BusDifficultyXml(1000, rows))
			&& out.Bytes(MiniGameTrainJourney::k_LevelFile, MiniGameFileWriters::TrainJourneyFile(records, 1.0f, 1.0f));
	}

	// ------------------------------------------------------------------ texts

}

bool WriteMiniGamesDData(const std::filesystem::path& dataDir, int& files, std::string& error)
{
	Out out{dataDir, files, error};
	return WriteMathLogic(out) && WriteBusJourney(out) && WriteMathLogicArt(out) && WriteSnowflakeArt(out)
		&& WriteBusJourneyArt(out) && WriteTravelingArt(out) && WriteTroutRouteArt(out);
}

