/*
 * Runs two volume cards and a reorientation switch, with each card's m_sliderValue as the working
 * copy. Load fills the values from the player's record and must run first, once the units are
 * built. Update turns taps into changed values, then compares them with the record and the global
 * flag, saves what differs and passes the volumes on. Dragging happens in UIUIcon::update, so a
 * moved knob arrives here simply as a different value.
 */
#include "GameMenu/VolumeStrip.h"

#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUnit.h"
#include "MiniGame/MiniGameServices.h"
#include "NMPlayerMgr.h"
#include "SfxEngine/SoundPlayer.h"

namespace
{
	const int kSelectedSound = 49;

	UIUIcon* Unit(UILayout& layout, int n)
	{
		// The cast is unchecked: the given items must be UIUIcon units. A null unit stays null,
		// which Update tests for and Load does not.
		return static_cast<UIUIcon*>(layout.m_pUnits[n]);
	}

	void ReplaySelected()
	{
		MiniGameServices::Stop(kSelectedSound);
		MiniGameServices::Play(kSelectedSound, 1);
	}

	void ToggleVolume(UILayout& layout, int n)
	{
		UIUIcon* unit = Unit(layout, n);
		// The sign carries the switch and the size the volume: 70 becomes -70 and the next tap
		// brings 70 back.
		unit->m_sliderValue = -unit->m_sliderValue;
		layout.setUnitState(n, unit->m_sliderValue < 0 ? UNIT_OFF : 0);
	}
}

void VolumeStrip::Load(UILayout& layout, int music, int effects, int reorientation)
{
	Unit(layout, music)->m_slider = true;
	Unit(layout, effects)->m_slider = true;
	NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
	PlayerRecord& record = players.GetCurPlayer()->GetPlayerRecord();
	// Shown at 1 so that the knob can be grabbed; stored with the next change.
	if (record.nMusicVolume == 0)
		record.nMusicVolume = 1;
	if (record.nSoundEffectVolume == 0)
		record.nSoundEffectVolume = 1;
	Unit(layout, music)->m_sliderValue = record.nMusicVolume;
	Unit(layout, effects)->m_sliderValue = record.nSoundEffectVolume;
	Unit(layout, reorientation)->m_sliderValue = players.m_bReorientation ? 1 : 0;
	for (int n : {music, effects, reorientation})
	{
		const int v = Unit(layout, n)->m_sliderValue;
		// The switch uses its value as 0 or 1, so off is 0 there but below 0 for a volume.
		const bool off = n == reorientation ? v == 0 : v < 0;
		layout.setUnitState(n, off ? UNIT_OFF : 0);
	}
}

void VolumeStrip::Update(UILayout& layout, int music, int effects, int reorientation)
{
	if (!Unit(layout, music) || !Unit(layout, effects) || !Unit(layout, reorientation))
		return;
	const int c = *UILayout::getPath()->active();
	const int k = layout.m_core.clicked;
	if (c == k && (c == music || c == effects))
		ToggleVolume(layout, c);
	else if (c == reorientation && k == reorientation)
	{
		UIUIcon* unit = Unit(layout, reorientation);
		unit->m_sliderValue = unit->m_sliderValue == 0 ? 1 : 0;
		layout.setUnitState(reorientation, unit->m_sliderValue == 0 ? UNIT_OFF : 0);
	}

	NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
	PlayerRecord& record = players.GetCurPlayer()->GetPlayerRecord();
	const int m = Unit(layout, music)->m_sliderValue;
	const int e = Unit(layout, effects)->m_sliderValue;
	// Comparing first limits saving to frames in which a value changed. The 1 that Load puts in
	// place of 0 is already in the record, so it causes no save by itself.
	if (record.nMusicVolume != m || record.nSoundEffectVolume != e)
	{
		record.nMusicVolume = m;
		record.nSoundEffectVolume = e;
		players.SavePlayer(players.m_nCurPlayerIdx);
	}
	const bool r = Unit(layout, reorientation)->m_sliderValue != 0;
	if (players.m_bReorientation != r)
	{
		players.m_bReorientation = r;
		players.SaveGlobal();
	}
	if (SoundPlayer* sp = MiniGameServices::GetSoundPlayer())
	{
		// A volume of -70 stays in the record but reaches the player as 0.
		sp->SetMusicVolume(m > 0 ? m : 0);
		sp->SetSoundEffectVolume(e > 0 ? e : 0);
	}

	Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	const bool released = mouse->WasButtonReleased(0);
	if (c == effects && released)
	{
		// Letting go of the knob plays a sound at the new effect volume.
		const UIUIcon::SliderGeometry g = Unit(layout, effects)->GetSliderGeometry();
		const int mx = mouse->GetCursorX();
		const int my = mouse->GetCursorY();
		// These are the bounds of the grab test in UIUIcon::update; the two must change together.
		if (g.knob - g.half <= mx && mx <= g.knob + g.half && (int)((float)(g.cy - 14) * 1.5f) <= my
				&& my <= (int)((float)(g.cy + 14) * 1.5f) && g.cx - g.half < mx && mx < g.cx + g.half)
			ReplaySelected();
	}
	// The toggle has already run in this call, so flags of 0 mean that the tap switched the
	// effects on. The new volume was handed over above, so the sound is heard at it.
	if (released && c == effects && k == effects && (layout.m_core.state & 1) && layout.m_unitCores[effects].flags == 0)
		ReplaySelected();
}
