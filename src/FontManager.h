// The game's fonts: one Font per FontManager::FontType, loaded on first request and shared
// by every caller, who sets scale, gap and colour each time it asks.
#ifndef CORTEX_FONTMANAGER_H
#define CORTEX_FONTMANAGER_H

#include "Common/Font.h"
#include "Common/Singleton.h"

class FontManager : public Singleton<FontManager>
{
public:
	enum FontType
	{
		FONT_ARIALNARROW_24 = 0,
		FONT_T,
		FONT_S,
		FONT_S_D2,
		FONT_NO_BOUND,
		FONT_NUM,
		FONT_01_BLUE,
		FONT_NUMERAL,
		FONT_WHITE,
		FONT_YELLOW,
		FONT_CLOCK,
		FONT_ARIALNARROW_18,
		FONT_ENTER_NAME,
		FONT_RANK,
		FONT_PLANETESTYLE_19,
		FONT_JAPANESE,
		FONT_COUNT
	};

	FontManager();
	virtual ~FontManager();

	void AddFont(FontType t);
	//! The font of type t after SetScale(scale), SetHorGap(horGap), SetFontColor(colour);
	//! null for a type above FONT_COUNT.
	Font* GetFont(FontType t, int horGap, float scale, irr::u32 colour);
	void ReleaseAllFont();

	//! The sprite and image files of a type; null for FONT_COUNT and beyond.
	static const char* GetSpriteFile(FontType t);
	static const char* GetImageFile(FontType t);

private:
	Font* m_fonts[FONT_COUNT + 1];
};

#endif
