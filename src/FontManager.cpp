/*
 * Builds the game's fonts on demand and hands out shared objects. GetFont goes through AddFont,
 * which creates a font when its slot is still null and otherwise leaves it alone, so the
 * constructor must clear the slots first. ReleaseAllFont empties them again, after which the next
 * request reloads the font.
 */
#include "FontManager.h"

#include "Common/Assert.h"
#include "Lang.h"

#include <cstring>

namespace
{

struct FontFiles
{
	const char* sprite;
	const char* image;
};

// Indexed by FontType, so the rows must keep the order of the enum. White and yellow share one
// sprite and differ only in the image.
const FontFiles k_fontFiles[FontManager::FONT_COUNT] = {
	{ "data/2d/font_arialnarrow_24.bsprite", "data/2d/font_arialnarrow_24.png" },
	{ "data/2d/font_t.bsprite", "data/2d/font_t.png" },
	{ "data/2d/font_s.bsprite", "data/2d/font_s.png" },
	{ "data/2d/font_s_d2.bsprite", "data/2d/font_s_d2.png" },
	{ "data/2d/font_no_bound.bsprite", "data/2d/font_no_bound.png" },
	{ "data/2d/font_num.bsprite", "data/2d/font_num.png" },
	{ "data/2d/font01.bsprite", "data/2d/font01_blue.png" },
	{ "data/2d/numeral.bsprite", "data/2d/numeral.png" },
	{ "data/2d/font_white.bsprite", "data/2d/font_white.png" },
	{ "data/2d/font_white.bsprite", "data/2d/font_yellow.png" },
	{ "data/2d/font_clock.bsprite", "data/2d/font_clock.png" },
	{ "data/2d/font_arialnarrow_18.bsprite", "data/2d/font_arialnarrow_18.png" },
	{ "data/2d/font_enter_name.bsprite", "data/2d/font_enter_name.png" },
	{ "data/2d/font_rank.bsprite", "data/2d/font_rank.png" },
	{ "data/2d/font_planetestyle_19.bsprite", "data/2d/font_planetestyle_19.png" },
	{ "data/2d/jpfont.bsprite", "data/2d/jpfont.png" },
};

} // namespace

FontManager::FontManager()
{
	std::memset(m_fonts, 0, sizeof(m_fonts));
}

FontManager::~FontManager()
{
	ReleaseAllFont();
	// ReleaseAllFont stops before FONT_COUNT, so the extra slot is freed here.
	delete m_fonts[FONT_COUNT];
	m_fonts[FONT_COUNT] = nullptr;
}

const char* FontManager::GetSpriteFile(FontType t)
{
	return (unsigned)t < (unsigned)FONT_COUNT ? k_fontFiles[t].sprite : nullptr;
}

const char* FontManager::GetImageFile(FontType t)
{
	return (unsigned)t < (unsigned)FONT_COUNT ? k_fontFiles[t].image : nullptr;
}

void FontManager::AddFont(FontType t)
{
	// The unsigned comparison also turns away negative values. FONT_COUNT itself passes: it has a
	// slot but no row in the file table, so its font is created without loading files.
	if ((unsigned)t > (unsigned)FONT_COUNT || m_fonts[t])
		return;
	Font* font = new Font();
	m_fonts[t] = font;
	font->SetMode(t == FONT_JAPANESE ? Font::MODE_JAPANESE : Font::MODE_TABLE);
	if (t < FONT_JAPANESE)
	{
		font->LoadFont(k_fontFiles[t].sprite, k_fontFiles[t].image);
		font->SetFontColor(0xFFFFFFFFu);
	}
	else if (t == FONT_JAPANESE)
	{
		if (!LangMgr::IsJapanese())
			NM_ASSERT(0);
		font->LoadFont(k_fontFiles[t].sprite, k_fontFiles[t].image);
		font->SetFontColor(0xFFFFFFFFu);
	}
	font->SetFontType(t);
}

Font* FontManager::GetFont(FontType t, int horGap, float scale, irr::u32 colour)
{
	if ((unsigned)t > (unsigned)FONT_COUNT)
		return nullptr;
	AddFont(t);
	Font* font = m_fonts[t];
	// Callers of one type hold the same object, so these settings also change the font for whoever
	// kept the pointer from an earlier request.
	font->SetScale(scale);
	font->SetHorGap(horGap);
	font->SetFontColor(colour);
	return font;
}

void FontManager::ReleaseAllFont()
{
	for (int i = 0; i < FONT_COUNT; ++i)
	{
		delete m_fonts[i];
		m_fonts[i] = nullptr;
	}
}
