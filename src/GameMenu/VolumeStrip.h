// The volume and reorientation cards shared by the options pages: two volume sliders
// that a tap switches off and on (a negative volume is the same volume switched off) and
// a reorientation switch. Every change is stored at once and the volumes reach the sound
// player every frame.
#ifndef CORTEX_GAMEMENU_VOLUMESTRIP_H
#define CORTEX_GAMEMENU_VOLUMESTRIP_H

class UILayout;

namespace VolumeStrip
{
	//! The current player's volumes (a volume of 0 shown as 1, so that a tap can switch
	//! it off) and the reorientation flag on the units of the given items, with their
	//! switched-off looks.
	void Load(UILayout& layout, int music, int effects, int reorientation);
	//! One frame after the layout's update: the taps on the items, the record and the
	//! global settings saved when they changed, the volumes handed to the sound player,
	//! and the effect sound when the effect knob is let go or the effects come back on.
	void Update(UILayout& layout, int music, int effects, int reorientation);
}

#endif
