/*
 * Plays numbered sounds through the sound engine: ids below SND::M_AFRICA are effects with a slot
 * each, the ids from there up are music, with one track at a time. Play loads an effect on first
 * use and keeps its handle in the slot, while music is loaded afresh for each start. Pausing stops
 * the sounds but remembers the track, and resuming may rebuild the engine through Init before it
 * starts that track again. Interruptions from the audio session take the same pause and resume
 * path, with g_bIsInterrupt marking the pause as theirs.
 */
#include "SfxEngine/MP3SoundPlayer.h"

#include "Common/Assert.h"
#include "SfxEngine/SoundEngine.h"
#include "Platform/Shell.h"
#include "Utility/Log.h"

#include <AL/al.h>

#include <cstdio>
#include <cstring>

bool g_bIsInterrupt = false;

namespace
{
	// Answer feedback, pause, resume and clicks: loaded with the engine so they never wait for a file.
	const int kKeepLoaded[] = {28, 33, 38, 47, 49, 61};
}

MP3SoundPlayer::MP3SoundPlayer()
{
	std::memset(m_slots, 0, sizeof(m_slots));
	SoundEngine_InitAudioSession(interruptionListener, this);
}

MP3SoundPlayer::~MP3SoundPlayer()
{
	UnloadAllEffects();
	SoundEngine_Teardown();
	// The session must not call into a player that is gone.
	AudioSessionHook_RemoveListener(interruptionListener, this);
}

uint32_t MP3SoundPlayer::GetEffectHandle(int id) const
{
	return id >= 0 && id < SND::M_AFRICA ? m_slots[id].handle : 0;
}

bool MP3SoundPlayer::BuildPath(int id, char* buffer, int size) const
{
	const char* path = SND::getSoundString(id);
	if (!path)
	{
		Logging::Warn(LogCat::Sound, "Unknown sound id: %d\n", id);
		return false;
	}
	// snprintf returns the length the full path needs, so a count of 1024 for a 1024-byte buffer
	// means the end was cut, and the path is refused.
	const int n = std::snprintf(buffer, static_cast<size_t>(size), "%s%s", appPath, path);
	return n > 0 && n < size;
}

int MP3SoundPlayer::LoadSlot(int id)
{
	char path[1024];
	if (!BuildPath(id, path, sizeof(path)))
		return kSoundEngineBadPath;
	uint32_t handle = 0;
	// Ids below kLoopingCount are the looping effects. The slot changes only on success, so a
	// failed first load leaves handle 0 and the next Play tries again.
	const int status = id < SND::kLoopingCount ? SoundEngine_LoadLoopingEffect(path, &handle)
	                                           : SoundEngine_LoadEffect(path, &handle);
	if (status == 0)
		m_slots[id].handle = handle;
	return status;
}

void MP3SoundPlayer::UnloadAllEffects()
{
	for (Slot& slot : m_slots)
	{
		if (slot.handle)
			SoundEngine_UnloadEffect(slot.handle);
		slot.handle = 0;
	}
}

void MP3SoundPlayer::SendVolumes()
{
	SoundEngine_SetBackgroundMusicVolume(m_nMusicVolume / 100.0f);
	SoundEngine_SetEffectsVolume(m_nEffectVolume / 100.0f);
}

int MP3SoundPlayer::Init()
{
	for (int id : kKeepLoaded)
		m_slots[id].keepLoaded = true;
	if (g_bIsReloadSoundsNeeded)
		SoundEngine_InitAudioSession_3();
	SoundEngine_Initialize();
	// The engine has just dropped every effect it held.
	for (Slot& slot : m_slots)
		slot.handle = 0;
	SendVolumes();
	for (int id = 0; id < SND::M_AFRICA; ++id)
		if (m_slots[id].keepLoaded)
			LoadSlot(id);
	return 0;
}

void MP3SoundPlayer::InternalUpdate()
{
	SoundEngine_Update();
	// The query gives 0 only after 30 quiet polls in a row. From then on each update reports an
	// end of interruption; for a player that is not paused this just activates the session, as
	// UnpauseAll returns at once.
	if (SoundEngine_IsOtherAudioPlaying() == 0)
		interruptionListener(this, kAudioSessionEndInterruption);
}

bool MP3SoundPlayer::IsRealPlaying(int id)
{
	if (id < 0)
		return false;
	if (id == m_nCurrentMusic)
		return true;
	if (id >= SND::M_AFRICA || !m_slots[id].handle)
		return false;
	return SoundEngine_IsEffectPlaying(m_slots[id].handle);
}

int MP3SoundPlayer::Play(int id, int loop, float, int)
{
	if (!m_bEnabled || id < 0)
		return 0;
	// An id outside the table names no sound.
	if (id >= SND::kSoundCount)
	{
		Logging::Warn(LogCat::Sound, "Unknown sound id: %d\n", id);
		return 0;
	}
	if (m_bPaused)
	{
		// Resuming starts the music last asked for; effects asked for now are dropped.
		if (id >= SND::M_AFRICA)
			m_nCurrentMusic = id;
		return 0;
	}
	if (IsRealPlaying(id))
		return 0;

	if (id >= SND::M_AFRICA)
	{
		char path[1024];
		if (!BuildPath(id, path, sizeof(path)))
			return 0;
		// Unloading destroys the engine's music manager and the volume stored in it, so the volume
		// is sent again between load and start. Volume 40 goes out as 0.4.
		SoundEngine_StopBackgroundMusic();
		SoundEngine_UnloadBackgroundMusicTrack();
		SoundEngine_LoadBackgroundMusicTrack(path);
		SoundEngine_SetBackgroundMusicVolume(m_nMusicVolume / 100.0f);
		SoundEngine_StartBackgroundMusic(loop == -1);
		m_nCurrentMusic = id;
		return 0;
	}

	if (m_nEffectVolume == 0)
		return 0;
	if (!m_slots[id].handle && LoadSlot(id) != 0)
		return 0;
	// The engine does not store an effects volume for effects loaded later, so each successful
	// start sets the level itself.
	if (SoundEngine_StartEffect(m_slots[id].handle) == 0)
		SoundEngine_SetEffectLevel(m_slots[id].handle, m_nEffectVolume / 100.0f);
	return 0;
}

void MP3SoundPlayer::Stop(int id)
{
	if (!m_bEnabled || id < 0)
		return;
	ClearDelayedSndById(id);
	if (id >= SND::M_AFRICA)
	{
		SoundEngine_StopBackgroundMusic();
		m_nCurrentMusic = -1;
		return;
	}
	const uint32_t handle = m_slots[id].handle;
	if (handle && SoundEngine_GetEffectState(handle) == AL_PLAYING)
		SoundEngine_StopEffect(handle);
}

void MP3SoundPlayer::StopSounds()
{
	for (const Slot& slot : m_slots)
		if (slot.handle && SoundEngine_GetEffectState(slot.handle) == AL_PLAYING)
			SoundEngine_StopEffect(slot.handle);
	if (m_nCurrentMusic != -1)
	{
		SoundEngine_StopBackgroundMusic();
		m_nCurrentMusic = -1;
	}
}

void MP3SoundPlayer::StopAll()
{
	if (!m_bEnabled)
		return;
	ClearAllDelayedSound();
	StopSounds();
}

void MP3SoundPlayer::StopLoopingSound()
{
	if (!m_bEnabled)
		return;
	ClearDelayedLoopingSound();
	for (int id = 0; id < SND::kLoopingCount; ++id)
	{
		const uint32_t handle = m_slots[id].handle;
		if (handle && SoundEngine_GetEffectState(handle) == AL_PLAYING)
			SoundEngine_StopEffect(handle);
	}
	if (m_nCurrentMusic != -1)
		Stop(m_nCurrentMusic);
}

void MP3SoundPlayer::PauseAll()
{
	if (m_bPaused)
		return;
	// StopSounds clears m_nCurrentMusic, so the id is saved here and put back for UnpauseAll to
	// restart.
	const int music = m_nCurrentMusic;
	// Delayed sounds wait out the pause with their remaining time, so only the
	// sounds themselves stop here.
	if (m_bEnabled)
		StopSounds();
	m_bPaused = true;
	m_nCurrentMusic = music;
	if (g_bIsReloadSoundsNeeded)
	{
		UnloadAllEffects();
		SoundEngine_Teardown();
		if (!g_bIsInterrupt)
			SoundEngine_InitAudioSession_3();
	}
}

void MP3SoundPlayer::UnpauseAll()
{
	if (!m_bPaused)
		return;
	// Any answer but 0, including -1 for a failed query, keeps an interrupted player paused; a
	// later end of interruption tries again.
	if (SoundEngine_IsOtherAudioPlaying_3() != 0 && g_bIsInterrupt)
	{
		SendVolumes();
		return;
	}
	if (g_bIsReloadSoundsNeeded)
		Init();
	else if (g_bIsInterrupt)
	{
		SoundEngine_InitAudioSession_3();
		Init();
	}
	g_bIsInterrupt = false;
	m_bPaused = false;
	if (m_nCurrentMusic != -1)
	{
		// IsRealPlaying takes the current id as playing, so Play would return without starting it
		// unless the id is cleared first. m_bPaused must be false by now too, or Play would only
		// note the id.
		const int music = m_nCurrentMusic;
		m_nCurrentMusic = -1;
		Play(music, -1, 1.0f, 0);
	}
	SendVolumes();
}

void MP3SoundPlayer::SetEnabled(bool enabled)
{
	if (enabled)
	{
		m_bEnabled = true;
		UnpauseAll();
		return;
	}
	// PauseAll stops sounds only while m_bEnabled is still true, so the flag falls last.
	PauseAll();
	m_nCurrentMusic = -1;
	m_bEnabled = false;
}

void MP3SoundPlayer::SetMusicVolume(int volume)
{
	volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
	if (volume == m_nMusicVolume)
		return;
	SoundEngine_SetBackgroundMusicVolume(volume / 100.0f);
	m_nMusicVolume = volume;
}

void MP3SoundPlayer::SetSoundEffectVolume(int volume)
{
	volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
	SoundEngine_SetEffectsVolume(volume / 100.0f);
	m_nEffectVolume = volume;
}

void MP3SoundPlayer::ReleaseSFXNotOfterUsed()
{
	for (int id = 0; id < SND::M_AFRICA; ++id)
	{
		Slot& slot = m_slots[id];
		if (!slot.handle || slot.keepLoaded)
			continue;
		Stop(id);
		SoundEngine_UnloadEffect(slot.handle);
		slot.handle = 0;
	}
}

void MP3SoundPlayer::LoadSFX(int nSFXID)
{
	NM_ASSERT(nSFXID < SND::M_AFRICA);
	// Loading into a filled slot would lose the old handle and leave its source behind in the
	// engine.
	if (nSFXID < 0 || m_slots[nSFXID].handle)
		return;
	LoadSlot(nSFXID);
}

void MP3SoundPlayer::interruptionListener(void* userData, unsigned long state)
{
	MP3SoundPlayer* player = static_cast<MP3SoundPlayer*>(userData);
	if (state == kAudioSessionBeginInterruption)
	{
		// Set before PauseAll, which could otherwise activate the session again in the middle of
		// the interruption.
		g_bIsInterrupt = true;
		if (!player)
			return;
		player->PauseAll();
		if (!g_bIsReloadSoundsNeeded)
		{
			player->UnloadAllEffects();
			SoundEngine_Teardown();
		}
	}
	else if (state == kAudioSessionEndInterruption)
	{
		SoundEngine_InitAudioSession_3();
		if (player)
			player->UnpauseAll();
	}
}
