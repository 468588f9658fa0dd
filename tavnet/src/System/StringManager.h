// The online client's texts in six languages, from the string tables of "tvn_str.pak":
// "<stem>.off" (s16 count, then u16 offsets at which strings 1, 2, ... begin) and
// "<stem>.bin" (the texts, each ended by a NUL; '|' stands for a line break).
#ifndef CORTEX_TAVNET_SYSTEM_STRINGMANAGER_H
#define CORTEX_TAVNET_SYSTEM_STRINGMANAGER_H

namespace tavnet
{
	class StringManager
	{
	public:
		static constexpr int kLanguages = 6;
		//! getString takes the numbers 0 to kMaxId.
		static constexpr int kMaxId = 217;
		//! The file-name stem of each language index.
		static const char* const kStems[kLanguages];

		StringManager();
		~StringManager();
		StringManager(const StringManager&) = delete;
		StringManager& operator=(const StringManager&) = delete;

		//! Reads one language: 0, -3 when its count is not positive (or the offsets file is
		//! empty, missing or short), -4 when its text file is empty or missing.
		int load(int language);
		//! All six languages; 0.
		int load();
		//! The text of string id ("?" for a number above 217 or below 0, or one the
		//! language's table does not hold); language -1 is the host's language.
		const char* getString(int id, int language) const;

	private:
		void Free(int language);

		unsigned short* m_offsets[kLanguages];
		int m_counts[kLanguages];
		char* m_texts[kLanguages];
		int m_textLengths[kLanguages];
	};

	//! The host's string manager's text (language -1: the host's language); "?" without host.
	const char* GetString(int id, int language = -1);
}

#endif
