/*
 * Runs the pool of delayed sounds on top of the virtual Play of a derived player. PlayIn queues a
 * sound, Update counts the pool down by the frame's real time and plays what is due, and the Clear
 * methods drop waiting entries without touching sounds already playing.
 */
#include "SfxEngine/SoundPlayer.h"

#include "Platform/Shell.h"
#include "SfxEngine/SoundIds.h"

#include <algorithm>

void SoundPlayer::PlayIn(int delay, int id, int loop, float volume, int extra)
{
	if (delay < 1)
	{
		Play(id, loop, volume, extra);
		return;
	}
	// Matched by id alone: the first request keeps its delay and volume.
	if (IsInDelayedPool(id))
		return;
	m_delayedPool.push_back(_DelayedSound{delay, id, loop, volume, extra});
}

void SoundPlayer::Update()
{
	InternalUpdate();
	if (m_bPaused)
		return;
	bool played = false;
	// By index: Play may not touch the pool, but a derived player could queue more.
	for (size_t i = 0; i < m_delayedPool.size(); ++i)
	{
		_DelayedSound& sound = m_delayedPool[i];
		// At 16 ms a frame, a delay of 40 goes to 24, 8 and -8, and plays on the third update.
		sound.delay -= gRealTimeInterval;
		if (sound.delay < 1)
		{
			// A copy, since a sound queued from within Play could reallocate the pool and leave
			// the reference dangling.
			const _DelayedSound due = sound;
			Play(due.id, due.loop, due.volume, due.extra);
			played = true;
		}
	}
	if (played)
		m_delayedPool.erase(std::remove_if(m_delayedPool.begin(), m_delayedPool.end(), TIMEUP), m_delayedPool.end());
}

bool SoundPlayer::IsInDelayedPool(int id) const
{
	return std::any_of(m_delayedPool.begin(), m_delayedPool.end(),
	                   [id](const _DelayedSound& sound) { return sound.id == id; });
}

void SoundPlayer::ClearAllDelayedSound()
{
	m_delayedPool.clear();
}

void SoundPlayer::ClearDelayedLoopingSound()
{
	m_delayedPool.erase(std::remove_if(m_delayedPool.begin(), m_delayedPool.end(),
	                                   [](const _DelayedSound& sound) {
		                                   return (sound.id >= 0 && sound.id < SND::kLoopingCount) ||
		                                          sound.id >= SND::M_AFRICA;
	                                   }),
	                    m_delayedPool.end());
}

void SoundPlayer::ClearDelayedSndById(int id)
{
	m_delayedPool.erase(std::remove_if(m_delayedPool.begin(), m_delayedPool.end(),
	                                   [id](const _DelayedSound& sound) { return sound.id == id; }),
	                    m_delayedPool.end());
}
