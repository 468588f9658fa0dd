// Sprite fonts: glyphs are the frames of a sprite. Maps characters to glyphs, measures
// text, breaks it into lines and pages, and draws lines at once or into a text node.
// Table mode reads each glyph's character from its frame description ('|' ends a line);
// Japanese mode uses the built-in character list ('|' marks where a line may break).
#ifndef CORTEX_COMMON_FONT_H
#define CORTEX_COMMON_FONT_H

#include "Common/ASpriteManager.h"
#include "Common/RenderFX.h"

#include <cstddef>

namespace irr
{
	namespace video
	{
		class ITexture;
	}
	namespace scene
	{
		class ISceneNode;
	}
}

//! The game's two text layers.
enum NMTextNodeLayer
{
	TEXT_NODE_LAYER_00 = 0,
	TEXT_NODE_LAYER_01 = 1
};

class Font
{
public:
	enum FontAlign
	{
		FONT_ALIGN_LEFT = 0,
		FONT_ALIGN_HCENTER = 1,
		FONT_ALIGN_RIGHT = 2,
		FONT_ALIGN_CENTER = 3
	};
	enum Mode
	{
		MODE_JAPANESE = 0,
		MODE_TABLE = 1
	};
	//! Lines a page-breaking caller's arrays hold unless it says otherwise.
	static const int MAX_TEXT_LINES = 35;
	//! Entries of the Japanese character list; U+FF1F stands for unknown characters.
	static const int JP_MAP_SIZE = 1063;
	static const int JP_UNKNOWN_FRAME = 1047;

	Font();
	virtual ~Font();

	void SetMode(Mode mode) { m_mode = mode; }
	int GetMode() const { return m_mode; }
	void SetFontType(int type) { m_fontType = type; }
	int GetFontType() const { return m_fontType; }

	//! Loads the sprite and its glyph image in the mode already set. False (with a console
	//! line, the font left empty) when the image or the sprite cannot be loaded or the
	//! sprite is no usable font.
	bool LoadFont(const char* sprite, const char* image);
	void UnLoadFont();
	bool IsLoaded() const { return (bool)m_pSprite; }
	bool SetFontTable();
	int FontMap(wchar_t ch) const;

	void SetFontColor(irr::u32 colour);
	irr::u32 GetFontColor() const { return m_color; }
	void SetScale(float s);
	void SetHorGap(int px);
	void SetVerGap(int px);
	int GetHorGap() const;
	void SetNewLineChar(wchar_t c) { m_newLine = c; }
	int GetCharHeight(wchar_t c) const;
	int GetCharWidth(wchar_t c) const;
	RenderFX& GetRenderFX() { return m_fx; }

	int GetTextWidth(const wchar_t* text, int len);
	int GetOneLineLength(const wchar_t* text, int count) const;
	//! Breaks text into lines of at most width pixels and pages of linesPerPage lines.
	//! lineStart and lineEnd hold maxLines entries, pageLastLine maxPages: a text that
	//! needs more is cut where they are full. Returns the line count.
	int GetTextPagesAndLines(const wchar_t* text, int width, int* lineStart, int* lineEnd, int* pageLastLine,
			int* pageCount, int linesPerPage, int maxLines = MAX_TEXT_LINES, int maxPages = MAX_TEXT_LINES);

	void DrawOneLine(const wchar_t* text, int x, int y, int maxChars, FontAlign align, int& used, int& rowHeight);
	void DrawText(const wchar_t* text, int x, int y, FontAlign align, int lineChars = -1, int lineSpacing = 0);
	void DrawTextOnNode(irr::scene::ISceneNode* node, const wchar_t* text, int x, int y, FontAlign align,
			int lineChars = -1);
	void DrawTextOnLayer(const wchar_t* text, int x, int y, FontAlign align, NMTextNodeLayer layer,
			int lineChars = -1);
	static int Vswprintf(wchar_t* buffer, unsigned long size, const wchar_t* format, ...);

	//! The nodes of the two text layers; the game object sets them when it makes them.
	static void SetTextLayer(NMTextNodeLayer layer, irr::scene::ISceneNode* node);
	static irr::scene::ISceneNode* GetTextLayer(NMTextNodeLayer layer);

	//! The Japanese character list, ascending.
	static const irr::u16* GetJapaneseMap();

private:
	struct CharPair
	{
		irr::s32 ch;
		irr::s32 frame;
	};
	static const int BUCKETS = 256;

	void FreeTable();
	int Lookup(irr::u32 ch) const;
	int GlyphWidth(wchar_t c) const;
	int GlyphHeight(wchar_t c) const;
	int GapPx() const;
	bool IsBreakAt(const wchar_t* text, int e, bool french) const;
	int WidowMove(const wchar_t* text, int* lineStart, int* lineEnd, int p, int& start, int e, int width);

	ASpritePtr m_pSprite;
	irr::video::ITexture* m_pTexture = nullptr;
	irr::u8 m_flag = 0;
	irr::u32 m_color = 0xFFFFFFFFu;
	int m_verGap = 3;
	int m_horGap = 0;
	wchar_t m_newLine = L'|';
	wchar_t m_breakMarker = L'|';
	RenderFX m_fx;
	CharPair* m_buckets[BUCKETS];
	int m_bucketCounts[BUCKETS];
	int m_bucketCount = BUCKETS;
	float m_scaleX = 1.0f;
	float m_scaleY = 1.0f;
	int m_fontType = 0;
	int m_mode = MODE_TABLE;

	static irr::scene::ISceneNode* s_layers[2];
};

#endif
