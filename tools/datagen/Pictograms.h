// The minigames' pictograms: one wordless picture of what each minigame shows, on a tile
// in the minigame's own colour. The menus' cards show it small, the progress screen large.
#ifndef CORTEX_TOOLS_DATAGEN_PICTOGRAMS_H
#define CORTEX_TOOLS_DATAGEN_PICTOGRAMS_H

#include "MenuArt.h"

#include <string>

namespace menuart
{
	//! The tile is 92 x 68 at scale 1, centred on (cx, cy); false for a name it does not know.
	bool DrawPictogram(Canvas& c, const std::string& game, Colour colour, double cx, double cy, double scale);

	//! The minigame's own colour, by its row in the minigame table.
	Colour MiniGameColour(int row);
}

#endif
