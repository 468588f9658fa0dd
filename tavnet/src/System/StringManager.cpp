/*
 * Loads each language's offset table and text block into arrays the manager owns, and getString
 * returns pointers straight into that block. Such a pointer holds until its language is loaded
 * again or the manager is destroyed. The free GetString goes through the host's manager.
 */
#include "System/StringManager.h"

#include "Game/CTavnet.h"
#include "System/CTavnetStream.h"

#include <cstring>
#include <string>

namespace tavnet
{
	// Indexes 0 and 1 read the same files, each into its own arrays.
	const char* const StringManager::kStems[kLanguages] = {"EN", "EN", "DE", "FR", "IT", "SP"};

	StringManager::StringManager() : m_offsets(), m_counts(), m_texts(), m_textLengths()
	{
	}

	StringManager::~StringManager()
	{
		for (int i = 0; i < kLanguages; ++i)
			Free(i);
	}

	void StringManager::Free(int language)
	{
		delete[] m_offsets[language];
		delete[] m_texts[language];
		m_offsets[language] = nullptr;
		m_texts[language] = nullptr;
		m_counts[language] = 0;
		m_textLengths[language] = 0;
	}

	int StringManager::load(int language)
	{
		if (language < 0 || language >= kLanguages)
			return -3;
		// The old table goes first, so after a failed load getString answers "?" for this
		// language.
		Free(language);
		const std::string stem = kStems[language];
		{
			CTavnetMemoryStream offsets((stem + ".off").c_str());
			const int length = offsets.GetLength();
			const int count = length >= 2 ? offsets.ReadShortLE() : 0;
			// The count must be positive and its offsets present.
			if (count <= 0 || 2 + count * 2 > length)
				return -3;
			m_offsets[language] = new unsigned short[count];
			for (int i = 0; i < count; ++i)
				m_offsets[language][i] = (unsigned short)offsets.ReadUShortLE();
			m_counts[language] = count;
		}
		CTavnetMemoryStream texts((stem + ".bin").c_str());
		const int length = texts.GetLength();
		if (length <= 0)
			return -4;
		// One byte more, so that the last text ends in a NUL whatever the file holds.
		m_texts[language] = new char[length + 1];
		texts.Read(m_texts[language], length);
		m_texts[language][length] = 0;
		m_textLengths[language] = length;
		// Replaced once here, so getString needs no copy.
		for (int i = 0; i < length; ++i)
			if (m_texts[language][i] == '|')
				m_texts[language][i] = '\n';
		return 0;
	}

	int StringManager::load()
	{
		// One language failing does not stop the others, and its code is dropped.
		for (int i = 0; i < kLanguages; ++i)
			load(i);
		return 0;
	}

	const char* StringManager::getString(int id, int language) const
	{
		// As unsigned, a negative id becomes huge, so one test covers both ends.
		if ((unsigned)id > (unsigned)kMaxId)
			return "?";
		if (language == -1)
			language = g_pTavnetInstance ? g_pTavnetInstance->GetLanguage() : 0;
		if (language < 0 || language >= kLanguages || !m_texts[language])
			return "?";
		int offset = 0;
		if (id > 0)
		{
			// String id begins at offset entry id - 1, which the table must hold.
			if (id - 1 >= m_counts[language] || !m_offsets[language])
				return "?";
			// With entries 4 and 7, string 1 begins at 4 and string 2 at 7; string 0 has no entry
			// and begins at 0.
			offset = m_offsets[language][id - 1];
		}
		if (offset >= m_textLengths[language])
			return "?";
		return m_texts[language] + offset;
	}

	const char* GetString(int id, int language)
	{
		StringManager* strings = g_pTavnetInstance ? g_pTavnetInstance->GetStringManager() : nullptr;
		return strings ? strings->getString(id, language) : "?";
	}
}
