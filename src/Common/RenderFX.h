// The paint-effect record every sprite, glyph and image paint carries: corner colours,
// alpha, scale, depth and the additive pulse. A plain value: owners embed or copy it.
#ifndef CORTEX_COMMON_RENDERFX_H
#define CORTEX_COMMON_RENDERFX_H

#include "irrTypes.h"

class PixelFX
{
public:
	PixelFX() { PixelFX::Reset(); }
	virtual ~PixelFX() {}

	//! The seven words back to their defaults.
	virtual void Reset();

	// Settings of the exporter's pixel pipeline; no drawing operation reads them.
	irr::u32 m_setting[6];
	//! The z given to every vertex of a sprite quad.
	float m_depth;
};

class RenderFX : public PixelFX
{
public:
	//! Bit of m_effectFlags: quads drawn with the highlight material and m_pulseLevel.
	static const irr::u32 FX_PULSE = 4;

	RenderFX() { RenderFX::Reset(); }

	//! Every field back to the constructor defaults, the PixelFX words included.
	void Reset() override;

	void ResetColors();
	void SetColors(irr::u32 c0, irr::u32 c1, irr::u32 c2, irr::u32 c3);
	//! Stores each scale as unsigned 16.16 fixed point.
	void SetScale(float sx, float sy);
	void MultiplyScale(float sx, float sy);
	float GetScaleX() const { return (float)m_scaleX * (1.0f / 65536.0f); }
	float GetScaleY() const { return (float)m_scaleY * (1.0f / 65536.0f); }

	//! Corner 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; ARGB.
	irr::u32 m_colors[4];
	//! Below 1.0 it replaces the alpha byte of the corner colours in sprite paints.
	float m_alpha;
	irr::u32 m_scaleX;
	irr::u32 m_scaleY;
	// Words of the exporter's effect pipeline, unread by drawing.
	irr::u32 m_extra[10];
	irr::u32 m_reserved;
	irr::u32 m_effectFlags;
	irr::u32 m_extra255[2];
	//! Grey level the highlight material adds while FX_PULSE is set.
	float m_pulseLevel;
};

#endif
