// Sound ids: every sound of the game is named by its index into one path table.
// 0 to 7 loop, 8 to 127 are one-shot effects and voices, 128 to 158 are music.
#ifndef CORTEX_SFXENGINE_SOUNDIDS_H
#define CORTEX_SFXENGINE_SOUNDIDS_H

namespace SND
{
	enum
	{
		//! First music id; every id below it is an effect.
		M_AFRICA = 128,
	};

	//! Number of ids, effects and music together.
	constexpr int kSoundCount = 159;
	//! Ids below this loop until stopped.
	constexpr int kLoopingCount = 8;

	//! Paths relative to the application folder.
	extern const char* const m_kSoundPath[kSoundCount];

	//! The path of an id, null for anything outside 0 to 158.
	const char* getSoundString(int id);
}

#endif
