// The overlay's colours, kept in one place so that the alerts, the photo chooser and the
// catalogue's pages paint the same button, text and panel shades.
#ifndef CORTEX_PLATFORM_OVERLAYCOLOURS_H
#define CORTEX_PLATFORM_OVERLAYCOLOURS_H

#include "Platform/OverlayCanvas.h"

namespace OverlayColours
{
	inline constexpr OverlayColour kWhite{255, 255, 255, 255};
	inline constexpr OverlayColour kBlack{0, 0, 0, 255};
	inline constexpr OverlayColour kYellow{255, 255, 0, 255};

	// The buttons of alerts and of the photo chooser, with their label text.
	inline constexpr OverlayColour kButton{70, 92, 150, 255};
	inline constexpr OverlayColour kButtonPressed{120, 150, 215, 255};
	inline constexpr OverlayColour kText = kWhite;

	// The catalogue's pages: the page behind, the tab bar, a selected tab, grey text and
	// frames, the count badge, orange headings, text fields.
	inline constexpr OverlayColour kBack{18, 24, 52, 255};
	inline constexpr OverlayColour kBar{40, 56, 110, 255};
	inline constexpr OverlayColour kSelected{90, 120, 200, 255};
	inline constexpr OverlayColour kGrey{170, 180, 200, 255};
	inline constexpr OverlayColour kBadge{220, 40, 40, 255};
	inline constexpr OverlayColour kOrange{242, 62, 32, 255};
	inline constexpr OverlayColour kField{235, 238, 245, 255};
	// The catalogue's game table: its cell lines and the blue of a highlighted row,
	// lighter at its top.
	inline constexpr OverlayColour kLine{171, 171, 171, 255};
	inline constexpr OverlayColour kBlueTop{5, 140, 245, 255};
	inline constexpr OverlayColour kBlueBottom{1, 93, 230, 255};
}

#endif
