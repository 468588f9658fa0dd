/*
 * Builds the daily vision test from the stress test by handing it one parameter set and overriding
 * the category choice, the stored value and the result page, with records going through
 * ModeRecords.
 */
#include "GameMode/ModeVisionTest.h"

#include "GameMenu/PageDTVision.h"
#include "GameMode/ModeRecords.h"
#include "Utility/Math.h"

namespace
{
	const ModeStressTest::Variant* VisionVariant()
	{
		static const ModeStressTest::Variant v = {2, "Vision", 4, 2, 9, false, 5, 3, 10, 11, 13, 14, 978, 979, 1128, 7,
			8, true};
		return &v;
	}
}

ModeVisionTest::ModeVisionTest(GameModeDatabase::GameModeName name)
	: ModeStressTest(name, *VisionVariant())
{
}

int ModeVisionTest::CalcVisionValue(int total)
{
	return ModeRecords::VisionValue(total);
}

void ModeVisionTest::SaveScore()
{
	ModeRecords::SaveVisionTest(m_nTotal);
}

// The category is ignored: n up to 1 gives 0, 2 gives 1 and 3 gives 2; from 4 on the pick is
// random.
int ModeVisionTest::ChooseIndex(int, int n) const
{
	if (n <= 1)
		return 0;
	if (n == 2)
		return 1;
	if (n == 3)
		return 2;
	return Math::Rand(0, 2);
}

bool ModeVisionTest::HasValueToday() const
{
	return ModeRecords::HasVisionToday();
}

GameMenu* ModeVisionTest::NewResultPage()
{
	return new PageDTVision;
}

// m_pResultPage must be the type NewResultPage makes, as the static_cast checks nothing.
void ModeVisionTest::SetupResultShow()
{
	static_cast<PageDTVision*>(m_pResultPage)->SetupResultShow(m_nTotal);
}

std::string ModeVisionTest::CategoryName(int i) const
{
	static const char* const names[4] = {"Vision::1st", "Vision::2nd", "Vision::3rd", "Vision::4th"};
	return (i >= 0 && i < 4) ? names[i] : std::string();
}
