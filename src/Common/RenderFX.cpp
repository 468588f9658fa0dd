/*
 * Fills the paint-effect record with neutral defaults, opaque white corners at scale 1.0, and
 * keeps its scale as 16.16 fixed point.
 */
#include "Common/RenderFX.h"

#include <cstring>

void PixelFX::Reset()
{
	static const irr::u32 k_defaults[6] = { 1, 0, 0, 7, 0, 1 };
	std::memcpy(m_setting, k_defaults, sizeof(m_setting));
	m_depth = 0.0f;
}

void RenderFX::Reset()
{
	PixelFX::Reset();
	ResetColors();
	m_alpha = 1.0f;
	m_scaleX = 0x10000;
	m_scaleY = 0x10000;
	const float one = 1.0f;
	const float zero = 0.0f;
	irr::u32 oneBits;
	irr::u32 zeroBits;
	// Copying the bytes stores the floats' bit patterns in the integer words; a cast would store
	// plain 1.
	std::memcpy(&oneBits, &one, sizeof(oneBits));
	std::memcpy(&zeroBits, &zero, sizeof(zeroBits));
	const irr::u32 extra[10] = { 0, 0, zeroBits, zeroBits, oneBits, oneBits, 0, 0, 0, 0 };
	std::memcpy(m_extra, extra, sizeof(m_extra));
	m_reserved = 0;
	m_effectFlags = 0;
	m_extra255[0] = 255;
	m_extra255[1] = 255;
	m_pulseLevel = 0.0f;
}

void RenderFX::ResetColors()
{
	SetColors(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
}

void RenderFX::SetColors(irr::u32 c0, irr::u32 c1, irr::u32 c2, irr::u32 c3)
{
	m_colors[0] = c0;
	m_colors[1] = c1;
	m_colors[2] = c2;
	m_colors[3] = c3;
}

void RenderFX::SetScale(float sx, float sy)
{
	// 1.5 is stored as 98304, and anything below 1/65536 is cut off; a negative scale does not fit
	// the unsigned word.
	m_scaleX = (irr::u32)(sx * 65536.0f);
	m_scaleY = (irr::u32)(sy * 65536.0f);
}

void RenderFX::MultiplyScale(float sx, float sy)
{
	m_scaleX = (irr::u32)((float)m_scaleX * sx);
	m_scaleY = (irr::u32)((float)m_scaleY * sy);
}
