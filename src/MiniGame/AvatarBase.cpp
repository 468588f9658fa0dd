/*
 * Loads passenger looks and difficulty rows from XML and answers lookups on the rows. Both loaders
 * hand a callback to ReadElements, which picks out element starts, and both append, so a second
 * Load adds to the lists. Looks are clamped as they are read, so that their values can index the
 * actor tables. For a difficulty level, GetDiffDataIdx finds the row and that row's TimeAt gives
 * the time.
 */
#include "MiniGame/AvatarBase.h"

#include "MiniGame/MiniGameKit.h"
#include "Root.h"
#include "Utility/Log.h"

#include <algorithm>
#include <cstdio>

namespace
{
	//! Calls element(reader, name) for each element start of the file; false (with a
	//! log line) when the file cannot be opened.
	template <class Element>
	bool ReadElements(const char* path, Element element)
	{
		return MiniGameKit::ReadXmlFile(LogCat::Avatar, "Avatars", path, [&element](irr::io::IXMLReader& xml) {
			if (xml.getNodeType() == irr::io::EXN_ELEMENT)
				element(xml, irr::core::stringw(xml.getNodeName()));
		});
	}

	int Clamp(int v, int count)
	{
		// The result is a valid index for a table of count entries: with count 4, 9 becomes 3. An
		// empty table still gives 0.
		return std::min(std::max(v, 0), std::max(count, 1) - 1);
	}
}

void AvatarBase::ClampToTables(CContestantSettings& look)
{
	// Sex comes first because it picks the tables that limit the values below.
	look.m_sex = Clamp(look.m_sex, 2);
	const int s = look.m_sex;
	const auto& mesh = CActorContestant::m_meshesInfo[s];
	const auto& face = CActorContestant::m_faceSpriteInfo[s];
	look.m_hair = Clamp(look.m_hair, mesh[0][1]);
	look.m_head = Clamp(look.m_head, mesh[1][1]);
	// The order must match the rows of the face sprite table, as the loop pairs layer l with
	// face[l].
	std::int32_t* layers[8] = {&look.m_face, &look.m_brow, &look.m_eye, &look.m_nose, &look.m_mouth, &look.m_glasses,
		&look.m_moustache, &look.m_beard};
	for (int l = 0; l < 8; ++l)
		*layers[l] = Clamp(*layers[l], face[l][1]);
	look.m_eyeColor = Clamp(look.m_eyeColor, 4);
	look.m_hairColor = Clamp(look.m_hairColor, CActorContestant::m_hairColors[s][0]);
	look.m_lowerBodyColor = Clamp(look.m_lowerBodyColor, CActorContestant::m_lowerBodyColors[s][0]);
	look.m_upperBodyColor = Clamp(look.m_upperBodyColor, CActorContestant::m_upperBodyColors[s][0]);
}

bool AvatarBase::Load(const char* path)
{
	return ReadElements(path, [this](irr::io::IXMLReader& xml, const irr::core::stringw& name) {
		if (name != L"Avatar")
			return; // "Avatars", the container, and anything else
		CContestantSettings look = {};
		// Head, face and the two body colours have no attribute here and keep their random values.
		// These may have been drawn for the other sex, so the clamp must follow once the sex is
		// read.
		CActorContestant::GenerateRandomSetting(&look, -1);
		look.m_sex = xml.getAttributeValueAsInt(L"sex");
		look.m_hair = xml.getAttributeValueAsInt(L"hair");
		look.m_hairColor = xml.getAttributeValueAsInt(L"hairColor");
		look.m_eye = xml.getAttributeValueAsInt(L"eye");
		look.m_eyeColor = xml.getAttributeValueAsInt(L"eyeColor");
		look.m_glasses = xml.getAttributeValueAsInt(L"glasses");
		look.m_brow = xml.getAttributeValueAsInt(L"brow");
		look.m_nose = xml.getAttributeValueAsInt(L"nose");
		look.m_mouth = xml.getAttributeValueAsInt(L"mouse");
		look.m_beard = xml.getAttributeValueAsInt(L"beard");
		look.m_moustache = xml.getAttributeValueAsInt(L"mouse_beard");
		ClampToTables(look);
		m_looks.push_back(look);
	});
}

float BusDiffData::TimeAt(int level) const
{
	// Also keeps the division below from a zero span.
	if (maxLvl <= minLvl)
		return minLvlTime;
	// For levels 1..11 with times 5 to 3, level 6 gives t = 0.5 and a time of 4. t isn't clamped,
	// so a level outside the row extrapolates.
	const float t = (float)(level - minLvl) / (float)(maxLvl - minLvl);
	return minLvlTime + t * (maxLvlTime - minLvlTime);
}

bool BusDiffLevels::Load(const char* path)
{
	return ReadElements(path, [this](irr::io::IXMLReader& xml, const irr::core::stringw& name) {
		if (name == L"BusDiffData")
			timeFactor = (std::int16_t)xml.getAttributeValueAsInt(L"timeFactor");
		else if (name == L"Lvl")
		{
			BusDiffData row;
			// The cast keeps the low 16 bits, so -1 would read as 65535.
			row.minLvl = (std::uint16_t)xml.getAttributeValueAsInt(L"minLvl");
			row.maxLvl = (std::uint16_t)xml.getAttributeValueAsInt(L"maxLvl");
			row.num = (std::uint16_t)xml.getAttributeValueAsInt(L"num");
			row.minLvlTime = xml.getAttributeValueAsFloat(L"minLvlTime");
			row.maxLvlTime = xml.getAttributeValueAsFloat(L"maxLvlTime");
			m_levels.push_back(row);
		}
	});
}

int BusDiffLevels::GetDiffDataIdx(int level) const
{
	// The scan runs to the end so that a later row overrides an earlier one: with rows 1..10 and
	// 10..20, level 10 gives index 1.
	int index = -1;
	for (size_t i = 0; i < m_levels.size(); ++i)
		if (m_levels[i].minLvl <= level && level <= m_levels[i].maxLvl)
			index = (int)i;
	return index;
}
