/*
 * Turns wide text into painted sprite frames. LoadFont checks a sprite and its image and, in table
 * mode, builds a hash table from character to frame; FontMap then answers for both modes.
 * Measuring and drawing go through FontMap and the scale held in m_fx, so a width asked for
 * matches what is painted later. GetTextPagesAndLines only fills index arrays, while the Draw
 * functions cut lines themselves by character count. Mode has to be set before loading, and scale
 * before the gaps, which are stored divided by it.
 */
#include "Common/Font.h"

#include "Common/Assert.h"
#include "Common/Graphics.h"
#include "Lang.h"
#include "Root.h"
#include "Utility/Log.h"

#include "irrlicht.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>

using namespace irr;

irr::scene::ISceneNode* Font::s_layers[2] = { nullptr, nullptr };

namespace
{

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain cast would give 2 and
// -2.
int Round(float v)
{
	return v > 0.0f ? (int)(v + 0.5f) : (int)(v - 0.5f);
}

// The 801 kanji of the Japanese font, in frame order 239 to 1039.
const char k_kanji[] =
	u8"一丁万丈三上下不与世並中主久乗乱乳了予事二互交人今介仕他付代以件任休会伝伸位低体何余作使例供係促保信"
	u8"個倍倒値偏健側偶備傷働像億優元充先入全具内再冴冷凄凡処出分切列初判別利到制刺則削前剤剰割創力加助努励"
	u8"労効勉動勢化匹医十千半南単博占卵厚原去及友反収取受口古可右叶号司各合同名向含吸告周味呼命和品員哺唯問"
	u8"喋喜喪喫嗅器回因困囲図固国圧在地均型埋域報場塑境増壁壊士変夕外多夜夢大天太夫失奇奏女好如妊妨始姿娠嫌"
	u8"嬉子字存学宇安完官宙定宝実客宣害家容寄密富寝察対尊小少就屋展山左巧己帝師帯常平年幸幼広床底度座康延弁"
	u8"式引弱張強弾当形影役彼後徒従得御徴徹心必忍志忘応快念怖思急性恍恐息恵患悩悪情惚惜想意感態慢慣憑憩憶懐"
	u8"懸成我戦戻所手才打払技把抑抗折抜択抱抵押担拍拡持指挑捕捨掃授排探接推換握揮損携摂撃操攣改放敏敗教散敬"
	u8"数整敵文斐料断新方旅族既日早昆明易映春昨昼時晩普景晰晴暁暇暗曜曲更書最月有服望朝期未末本条来杯析果枢"
	u8"柑柱査栄栓根桁案桜梁梢椎検業極楽概構様標橘機欠次止正歩歯歳殊残段母毎比毛気水永決沢油治法波注泳洗活流"
	u8"浮海消涯深混減温測源準溶滅演潜潮澄激火灰点為無然煙照爆父版牛物特状獲率現球理甘生用由甲男画界番異疑疲"
	u8"疾病症痙痛療癒発白的皮目直相省真眠眺眼着睡瞬知短砂研破硬確磁磨示社祓祝神秀私科秒秤移稀程種積穴究空突"
	u8"窓立章笑第等筋答策算管節範築簡米精糖系紀約紙級素紫細紹終組経結統絶継続維緊総緑緒線練緻縮績繁繰置美群"
	u8"習老考者耐耳聞聴肉肢肪背胎胞胸能脂脊脳腕腫腸膜臓自般良色花若苦茶菜華落葉蓋薬虫血行術衝表被装裕製複要"
	u8"覇見規視覚親観角解触言計訓記診証試話詳認誕語誤説読調論諦識議豊象負貨費賞質購贈赤走起超越足路踏蹴身車"
	u8"転軽辿近返述迷追送途通速造連週進遅遊運過道達違適選避邪部配酷酸重野量鈍鋭録鍛鍵鍼鎖長開間関阻限院除陥"
	u8"陳随際障集離難雪電青静非面音響頂頃順頑頭頻頼題顔類風飛食飯飲飼飽養馬駆騒験驚骨髄高髪魔魚鮭鮮鳥黄黒鼻"
	u8"齢";

// Code-point ranges (first, last) of the list before and after the kanji.
const u16 k_before[][2] = {
	{ 0x20, 0x23 }, { 0x25, 0x25 }, { 0x2B, 0x2B }, { 0x2D, 0x3A }, { 0x3D, 0x5A }, { 0x5F, 0x5F },
	{ 0x61, 0x7A }, { 0x7C, 0x7C }, { 0xA9, 0xA9 }, { 0xE7, 0xE7 }, { 0xF1, 0xF1 }, { 0x201D, 0x201D },
	{ 0x3000, 0x3002 }, { 0x3005, 0x3005 }, { 0x300C, 0x300F },
	{ 0x3042, 0x3042 }, { 0x3044, 0x3044 }, { 0x3046, 0x3046 }, { 0x3048, 0x3048 }, { 0x304A, 0x3061 },
	{ 0x3063, 0x306B }, { 0x306D, 0x3073 }, { 0x3075, 0x3079 }, { 0x307B, 0x307C }, { 0x307E, 0x3084 },
	{ 0x3086, 0x308D }, { 0x308F, 0x308F }, { 0x3092, 0x3093 }, { 0x309B, 0x309B },
	{ 0x30A1, 0x30A4 }, { 0x30A6, 0x30C1 }, { 0x30C3, 0x30C4 }, { 0x30C6, 0x30E7 }, { 0x30E9, 0x30ED },
	{ 0x30EF, 0x30EF }, { 0x30F3, 0x30F4 }, { 0x30F6, 0x30F6 }, { 0x30FB, 0x30FC },
};
// These 23 entries follow 239 from the ranges and 801 kanji, which makes 1063. U+FF1F is at index
// 7 here, so its frame is 239 + 801 + 7 = 1047, the value of JP_UNKNOWN_FRAME.
const u16 k_after[] = { 0xFF01, 0xFF05, 0xFF08, 0xFF09, 0xFF0C, 0xFF12, 0xFF1A, 0xFF1F, 0xFF21, 0xFF22, 0xFF24,
	0xFF25, 0xFF27, 0xFF29, 0xFF2B, 0xFF32, 0xFF34, 0xFF36, 0xFF3B, 0xFF3D, 0xFF4B, 0xFF4D, 0xFF5E };

// The position of a code in the array is its frame number, so order matters twice: it has to match
// the sprite's frames, and it has to ascend for the binary search in FontMap.
struct JapaneseMap
{
	u16 codes[Font::JP_MAP_SIZE];
	int size = 0;

	JapaneseMap()
	{
		for (const auto& r : k_before)
			for (u32 c = r[0]; c <= r[1]; ++c)
				Add(c);
		// Decodes UTF-8 by hand. The bytes E4 B8 80, for example, give 0x4000 | 0xE00 | 0 =
		// U+4E00. A character of another length in the list would throw the three-byte step out of
		// line.
		const unsigned char* p = reinterpret_cast<const unsigned char*>(k_kanji);
		while (*p)
		{
			// every kanji of the list is a three-byte sequence
			const u32 c = ((u32)(p[0] & 0x0F) << 12) | ((u32)(p[1] & 0x3F) << 6) | (u32)(p[2] & 0x3F);
			Add(c);
			p += 3;
		}
		for (u16 c : k_after)
			Add(c);
		// A change to any of the three lists that alters the total is caught here; JP_MAP_SIZE and
		// the sprite have to change with it.
		NM_ASSERT(size == Font::JP_MAP_SIZE);
	}

	void Add(u32 c)
	{
		NM_ASSERT(size < Font::JP_MAP_SIZE);
		codes[size++] = (u16)c;
	}
};

const JapaneseMap& Japanese()
{
	// Built at the first call and kept, so table fonts don't pay for it unless something asks for
	// the map.
	static const JapaneseMap map;
	return map;
}

bool IsDigit07(wchar_t c)
{
	return c >= L'0' && c <= L'7';
}

bool IsDigit09(wchar_t c)
{
	return c >= L'0' && c <= L'9';
}

//! A font that cannot be used is an error of the data: it goes to the engine's log.
void ReportLoadError(const char* format, ...)
{
	char text[512];
	va_list args;
	va_start(args, format);
	std::vsnprintf(text, sizeof(text), format, args);
	va_end(args);
	// The engine's logger needs both the root and its device; before they exist the message goes
	// to the game's own log instead.
	ILogger* logger = Root::msSingleton && Root::GetSingleton().m_pDevice ? Root::GetSingleton().m_pDevice->getLogger() : 0;
	if (logger)
		logger->log(text, ELL_ERROR);
	else
		Logging::Error(LogCat::Game, "%s\n", text);
}

Graphics* TheGraphics()
{
	return Root::GetSingleton().m_pGraphics;
}

} // namespace

const u16* Font::GetJapaneseMap()
{
	return Japanese().codes;
}

Font::Font()
{
	// The bucket arrays have no initialisers in the class, and FreeTable deletes whatever they
	// hold, so they must be null before any load or destruction.
	std::memset(m_buckets, 0, sizeof(m_buckets));
	std::memset(m_bucketCounts, 0, sizeof(m_bucketCounts));
}

Font::~Font()
{
	UnLoadFont();
}

void Font::FreeTable()
{
	for (int i = 0; i < BUCKETS; ++i)
	{
		delete[] m_buckets[i];
		m_buckets[i] = nullptr;
		m_bucketCounts[i] = 0;
	}
}

void Font::UnLoadFont()
{
	// The sprite reference is released, while the texture pointer is only forgotten: the font does
	// not drop the texture itself. Repeating the call does no harm, since the freed buckets are
	// null by then.
	m_pSprite.reset();
	m_pTexture = nullptr;
	FreeTable();
	m_flag = 0;
	m_fx.Reset();
}

// Works on local variables until each check has passed, and only then sets the members. As an
// earlier font is unloaded first, a failure at any step leaves the font empty rather than half
// replaced.
bool Font::LoadFont(const char* sprite, const char* image)
{
	if (m_pSprite)
		UnLoadFont();
	video::ITexture* texture = Root::GetSingleton().m_pDriver->getTexture(image);
	if (!texture)
	{
		ReportLoadError("Font: cannot load the glyph image \"%s\"", image ? image : "(null)");
		return false;
	}
	ASpriteManager& mgr = ASpriteManager::GetSingleton();
	// A sprite already registered under this name is shared; otherwise it is created with the path
	// as its name, so the next font that asks will find it.
	ASpritePtr s = mgr.GetASprite(sprite);
	if (!s)
		s = mgr.CreateASprite(sprite, sprite, image);
	if (!s)
	{
		ReportLoadError("Font: cannot load the sprite \"%s\"", sprite ? sprite : "(null)");
		return false;
	}

	// Glyph sizes feed every width, height and line computation: refuse glyphs that would
	// give negative sizes, and a Japanese font that lacks frames of its character list.
	const int frames = s->GetNumberOfFrames();
	// A Japanese font needs a frame for each of the 1063 codes, as frames are found by position. A
	// table font can hold any number of glyphs from one up, because each frame names its
	// character.
	const int needed = m_mode == MODE_JAPANESE ? JP_MAP_SIZE : 1;
	if (frames < needed)
	{
		ReportLoadError("Font: \"%s\" has %d glyphs, %d needed", sprite, frames, needed);
		return false;
	}
	for (int f = 0; f < frames; ++f)
	{
		const core::rect<int> r = s->GetFrameBoundingRect(f);
		if (r.LowerRightCorner.X < r.UpperLeftCorner.X || r.LowerRightCorner.Y < r.UpperLeftCorner.Y)
		{
			ReportLoadError("Font: \"%s\": glyph %d has a negative size", sprite, f);
			return false;
		}
		// SetFontTable reads the first two bytes of each description as the character, so shorter
		// ones are refused before it runs.
		if (m_mode == MODE_TABLE && s->GetFrameDescSize(f) < 2)
		{
			ReportLoadError("Font: \"%s\": glyph %d names no character", sprite, f);
			return false;
		}
	}

	m_pTexture = texture;
	m_pSprite = s;
	// Has to follow the assignment of m_pSprite, which SetFontTable reads.
	if (m_mode == MODE_TABLE)
		SetFontTable();
	m_fx.Reset();
	return true;
}

// Builds the table in three passes: count the characters of each bucket, allocate exactly that
// many pairs, then fill them. The low byte picks the bucket, so 'A' (0x41) and U+0141 both land in
// bucket 0x41.
bool Font::SetFontTable()
{
	if (!m_pSprite)
		return false;
	FreeTable();
	const int frames = m_pSprite->GetNumberOfFrames();
	// A description holds 16-bit little-endian characters, and normally the first one is the
	// glyph's character. The nine characters "dual quot", 18 bytes, are the exception and stand
	// for the double quote, 0x22.
	auto charOf = [this](int f) -> s32 {
		const unsigned char* d = m_pSprite->GetFrameDesc(f);
		const int size = m_pSprite->GetFrameDescSize(f);
		static const char k_marker[] = "dual quot";
		if (size >= 18)
		{
			bool same = true;
			for (int i = 0; i < 9 && same; ++i)
				same = d[2 * i] == (unsigned char)k_marker[i] && d[2 * i + 1] == 0;
			if (same)
				return 0x22;
		}
		return (s32)(d[0] | (d[1] << 8));
	};
	// Characters are unsigned 16-bit values, so every bucket index is valid.
	for (int f = 0; f < frames; ++f)
		++m_bucketCounts[charOf(f) & 0xFF];
	for (int b = 0; b < BUCKETS; ++b)
	{
		if (!m_bucketCounts[b])
			continue;
		m_buckets[b] = new CharPair[m_bucketCounts[b]];
		for (int i = 0; i < m_bucketCounts[b]; ++i)
			m_buckets[b][i].ch = m_buckets[b][i].frame = -1;
	}
	for (int f = 0; f < frames; ++f)
	{
		const s32 c = charOf(f);
		CharPair* pairs = m_buckets[c & 0xFF];
		for (int i = 0; i < m_bucketCounts[c & 0xFF]; ++i)
		{
			// Takes the first free pair, or the pair that already has this character: of two
			// frames naming the same character the later one wins. The pair left over keeps ch at
			// -1, which no 16-bit character equals.
			if (pairs[i].ch == -1 || pairs[i].ch == c)
			{
				pairs[i].ch = c;
				pairs[i].frame = f;
				break;
			}
		}
	}
	return true;
}

int Font::Lookup(u32 ch) const
{
	const int b = (int)(ch & 0xFF);
	for (int i = 0; i < m_bucketCounts[b]; ++i)
		if ((u32)m_buckets[b][i].ch == ch)
			return m_buckets[b][i].frame;
	return -1;
}

// Gives a frame for any character, so callers need no check for failure. In table mode an unknown
// character becomes '?' (0x3F), or frame 0 if the font has no '?' either.
int Font::FontMap(wchar_t ch) const
{
	if (m_mode == MODE_JAPANESE)
	{
		const JapaneseMap& map = Japanese();
		// Checked before the cast to u16, which would otherwise cut a larger code down to some
		// unrelated character of the list.
		if ((u32)ch <= 0xFFFF)
		{
			const u16* end = map.codes + map.size;
			// lower_bound finds the first code not below ch, so equality still has to be tested: a
			// character that falls between two entries is unknown.
			const u16* it = std::lower_bound(map.codes, end, (u16)ch);
			if (it != end && *it == (u16)ch)
				return (int)(it - map.codes);
		}
		return JP_UNKNOWN_FRAME;
	}
	int f = Lookup((u32)ch);
	if (f < 0)
		f = Lookup(0x3F);
	return f < 0 ? 0 : f;
}

int Font::GlyphWidth(wchar_t c) const
{
	if (!m_pSprite)
		return 0;
	const core::rect<int> r = m_pSprite->GetFrameBoundingRect(FontMap(c));
	return r.LowerRightCorner.X - r.UpperLeftCorner.X;
}

int Font::GlyphHeight(wchar_t c) const
{
	if (!m_pSprite)
		return 0;
	const core::rect<int> r = m_pSprite->GetFrameBoundingRect(FontMap(c));
	return r.LowerRightCorner.Y - r.UpperLeftCorner.Y;
}

void Font::SetFontColor(u32 colour)
{
	// m_color is the copy GetFontColor returns; painting uses the four corner colours in m_fx.
	m_color = colour;
	m_fx.SetColors(colour, colour, colour, colour);
}

void Font::SetScale(float s)
{
	// Font type 15 is drawn at nine tenths of the scale asked for, so SetFontType has to come
	// before SetScale to take effect.
	const float v = m_fontType == 15 ? 0.9f * s : s;
	m_fx.SetScale(v, v);
}

// Keeps the gap in unscaled units: 3 pixels at scale 0.5 are stored as 6, and GapPx turns them
// back into 3. A later change of scale therefore changes the gap in pixels too. A scale of zero or
// less stores 0, avoiding the division.
void Font::SetHorGap(int px)
{
	const float sx = m_fx.GetScaleX();
	m_horGap = sx > 0.0f ? (int)((float)px / sx) : 0;
}

void Font::SetVerGap(int px)
{
	const float sy = m_fx.GetScaleY();
	m_verGap = sy > 0.0f ? (int)((float)px / sy) : 0;
}

int Font::GetHorGap() const
{
	return Round((float)m_horGap * m_fx.GetScaleX());
}

int Font::GapPx() const
{
	return Round((float)m_horGap * m_fx.GetScaleX());
}

int Font::GetCharHeight(wchar_t c) const
{
	return (int)((float)GlyphHeight(c) * m_fx.GetScaleY());
}

int Font::GetCharWidth(wchar_t c) const
{
	return (int)((float)GlyphWidth(c) * m_fx.GetScaleX());
}

// Measures text with control characters left out: '#', '|' and '~' take no room, nor does a digit
// 0 to 7 straight after '#'. In "#3Go" only G and o count. It stops at len or at the terminator,
// whichever comes first.
int Font::GetTextWidth(const wchar_t* text, int len)
{
	const wchar_t* pText = text;
	NM_ASSERT(pText != __null);
	m_scaleX = m_fx.GetScaleX();
	m_scaleY = m_fx.GetScaleY();
	const int gap = GapPx();
	int sum = 0;
	for (int i = 0; i < len && text[i]; ++i)
	{
		const wchar_t c = text[i];
		if (c == L'#' || c == L'|' || c == L'~')
			continue;
		if (i > 0 && text[i - 1] == L'#' && IsDigit07(c))
			continue;
		const int w = (int)((float)GlyphWidth(c) * m_scaleX);
		// A glyph of no width brings no gap with it, and the gap after the last glyph is taken off
		// at the end.
		sum += w;
		if (w > 0)
			sum += gap;
	}
	return sum - gap;
}

// Measures by the rules of DrawOneLine, not those of GetTextWidth: '#' and '~' count as glyphs. A
// count of -1 takes the whole text, though in table mode the line still ends at the newline
// character.
int Font::GetOneLineLength(const wchar_t* text, int count) const
{
	if (!text)
		return 0;
	if (count == -1)
	{
		if (!*text)
			return 0;
		count = (int)std::wcslen(text);
	}
	const float sx = m_fx.GetScaleX();
	const int gap = GapPx();
	int sum = 0;
	for (int i = 0; i < count && text[i]; ++i)
	{
		const wchar_t c = text[i];
		if (m_mode == MODE_TABLE && c == m_newLine)
			break;
		if (m_mode == MODE_JAPANESE && c == m_breakMarker)
			continue;
		sum += (int)((float)GlyphWidth(c) * sx) + gap;
	}
	return sum - gap;
}

// Measures the line first, since right and centre alignment need its width before the first glyph
// is placed, then paints it. used tells the caller how far to advance; it includes the newline
// character and break markers, which are not painted.
void Font::DrawOneLine(const wchar_t* text, int x, int y, int maxChars, FontAlign align, int& used, int& rowHeight)
{
	used = 0;
	rowHeight = 0;
	if (!text)
		return;
	const int len = (int)std::wcslen(text);
	const int n = (maxChars < 0 || maxChars > len) ? len : maxChars;
	const float sx = m_fx.GetScaleX();
	const float sy = m_fx.GetScaleY();
	const int gap = GapPx();

	int width = 0;
	for (int i = 0; i < n; ++i)
	{
		const wchar_t c = text[i];
		if (m_mode == MODE_TABLE && c == m_newLine)
		{
			++used;
			break;
		}
		++used;
		if (m_mode == MODE_JAPANESE && c == m_breakMarker)
			continue;
		width += (int)((float)GlyphWidth(c) * sx) + gap;
		// Each glyph overwrites the last, so the row takes the height of its final painted
		// character.
		rowHeight = (int)((float)GlyphHeight(c) * sy);
	}
	rowHeight += m_verGap;

	// Without the trailing gap: three glyphs of 10 pixels with a gap of 2 add up to 36, and inner
	// is 34. Right alignment then moves x back by 34, centring by 17.
	const int inner = width - gap;
	switch (align)
	{
	case FONT_ALIGN_RIGHT:
		x -= inner;
		break;
	case FONT_ALIGN_HCENTER:
		x -= inner / 2;
		break;
	case FONT_ALIGN_CENTER:
	{
		x -= inner / 2;
		// Vertical centring measures one fixed character, so y does not shift with the letters of
		// the text. If that glyph has no height, the row height found above is used.
		int mh = (int)((float)GlyphHeight(m_mode == MODE_TABLE ? L'M' : (wchar_t)0x9593) * sy);
		if (mh > 0)
			rowHeight = mh;
		else
			mh = rowHeight;
		y -= mh / 2;
		break;
	}
	default:
		break;
	}

	for (int i = 0; i < used; ++i)
	{
		const wchar_t c = text[i];
		if (m_mode == MODE_TABLE && c == m_newLine)
			break;
		if (m_mode == MODE_JAPANESE && c == m_breakMarker)
			continue;
		if (m_pSprite && m_pTexture)
			m_pSprite->PaintFrame(FontMap(c), (float)x, (float)y, 0, m_pTexture, 0, 0, &m_fx);
		x += (int)((float)GlyphWidth(c) * sx) + gap;
	}
}

// Cuts the text into lines of about lineChars characters and draws them downwards; -1 means no
// limit. In table mode "ab cd ef" with a limit of 4 becomes "ab ", "cd " and "ef": the space stays
// with the line it ends.
void Font::DrawText(const wchar_t* text, int x, int y, FontAlign align, int lineChars, int lineSpacing)
{
	if (!m_pSprite || !text || !*text)
		return;
	if (lineChars < -1)
		lineChars = -1;
	// the glyphs share the font's image: one draw for the text
	QuadRunScope run(Root::msSingleton ? TheGraphics() : nullptr);
	const wchar_t* p = text;
	while (*p)
	{
		const int remaining = (int)std::wcslen(p);
		int n = remaining;
		if (lineChars != -1 && remaining >= lineChars)
		{
			if (m_mode == MODE_TABLE)
			{
				int space = -1;
				for (int i = 0; i < lineChars; ++i)
					if (p[i] == L' ')
						space = i;
				// A word longer than the line (a long name from the server, a translation)
				// is broken at the line's length; a line holds one character at least.
				n = space >= 0 ? space + 1 : std::max(lineChars, 1);
			}
			else
			{
				// A marker at the very start is where the previous line broke: it offers
				// no break for this line (breaking there would draw nothing) and the line's
				// characters are counted after it.
				const int lead = p[0] == m_breakMarker ? 1 : 0;
				// Markers don't count as characters, and the scan runs one character past the
				// limit so that a marker right after the last fitting character is found. For
				// "|AB|CD" with a limit of 2 the marker is at index 3, and the line is "|AB".
				int seen = 0;
				int marker = -1;
				for (int i = lead; p[i] && seen < lineChars + 1; ++i)
				{
					if (p[i] == m_breakMarker)
						marker = i;
					else
						++seen;
				}
				n = marker > 0 ? marker : std::max(lead + lineChars, 1);
			}
		}
		int used = 0;
		int rowHeight = 0;
		DrawOneLine(p, x, y, n, align, used, rowHeight);
		NM_ASSERT(rowHeight >= 0);
		// Nothing consumed means p would not move, so the loop has to end here.
		if (used <= 0)
			break;
		p += used;
		if (!*p)
			break;
		y += lineSpacing + rowHeight;
	}
}

// Draws into the given node rather than straight to the screen. Lines are cut at exactly lineChars
// characters with no search for spaces or markers, so callers wanting whole words must break the
// text beforehand.
void Font::DrawTextOnNode(scene::ISceneNode* node, const wchar_t* text, int x, int y, FontAlign align,
		int lineChars)
{
	scene::ISceneNode* pTextNode = node;
	NM_ASSERT(pTextNode != __null);
	if (!text || !m_pSprite)
		return;
	Graphics* g = TheGraphics();
	if (!g)
		return;
	// These three settings belong to the shared Graphics object and are undone after the loop. An
	// early return added between the two places would leave later drawing aimed at this node.
	g->SetTexturedMaterial(true);
	g->SetRenderOnNode(true);
	g->SetTargetNode(pTextNode);

	const wchar_t* p = text;
	while (*p)
	{
		const int remaining = (int)std::wcslen(p);
		const int n = lineChars < 0 ? remaining : std::min(remaining, lineChars);
		int used = 0;
		int rowHeight = 0;
		DrawOneLine(p, x, y, n, align, used, rowHeight);
		NM_ASSERT(rowHeight >= 0);
		if (used <= 0)
			break;
		p += used;
		y += rowHeight;
	}

	g->SetTexturedMaterial(false);
	g->SetRenderOnNode(false);
	g->SetTargetNode(0);
}

void Font::DrawTextOnLayer(const wchar_t* text, int x, int y, FontAlign align, NMTextNodeLayer layer,
		int lineChars)
{
	if (!text)
		return;
	scene::ISceneNode* node = GetTextLayer(layer);
	if (!node)
		return;
	node->setPosition(core::vector3df(0.0f, 0.0f, 330.0f));
	if (!m_pSprite)
		return;
	Graphics* g = TheGraphics();
	if (!g)
		return;
	// Centred coordinates are switched on just for this text and off afterwards, whatever the
	// setting was before.
	g->SetCentredCoordinates(true);
	DrawTextOnNode(node, text, x, y, align, lineChars);
	g->SetCentredCoordinates(false);
}

int Font::Vswprintf(wchar_t* buffer, unsigned long size, const wchar_t* format, ...)
{
	if (!buffer || size == 0 || !format)
		return -1;
	va_list args;
	va_start(args, format);
	// The standard function returns a negative number when the text does not fit, so a caller sees
	// that case the same way as a bad argument.
	const int n = std::vswprintf(buffer, size, format, args);
	va_end(args);
	return n;
}

void Font::SetTextLayer(NMTextNodeLayer layer, scene::ISceneNode* node)
{
	// The unsigned cast turns a negative layer into a large number, so one comparison guards both
	// ends. The pointer is only stored; whoever removes the node should set the layer to null.
	if ((unsigned)layer < 2)
		s_layers[layer] = node;
}

scene::ISceneNode* Font::GetTextLayer(NMTextNodeLayer layer)
{
	return (unsigned)layer < 2 ? s_layers[layer] : nullptr;
}

// Tells whether a line may end at e. A '#' followed by a digit is a code inside the text and no
// break. In French a break before '!' or '?' is refused, which keeps the mark on the line of its
// word. text[e + 1] is read only when text[e] is not the terminator.
bool Font::IsBreakAt(const wchar_t* text, int e, bool french) const
{
	const wchar_t c = text[e];
	bool isBreak = c == L' ' || c == L'~' || (c == L'#' && !IsDigit09(text[e + 1])) ||
		(m_mode == MODE_JAPANESE && c == L'|');
	if (isBreak && french && (text[e + 1] == L'!' || text[e + 1] == L'?'))
		isBreak = false;
	return isBreak;
}

// Moves the last word of line p down to the pending line, if the longer line still fits the width.
// With "one two three" above "four", the break at index 7 becomes the end of line p and start
// becomes 8, giving "three four". Returns 1 if it moved a word, else 0 with nothing changed.
int Font::WidowMove(const wchar_t* text, int* lineStart, int* lineEnd, int p, int& start, int e, int width)
{
	// The break before the last word of line p (or the break that ends it).
	int rebackEmpty = -1;
	for (int i = lineEnd[p] - 1; i >= lineStart[p]; --i)
	{
		const wchar_t c = text[i];
		if (c == L' ' || c == L'~' || (m_mode == MODE_JAPANESE && c == L'|'))
		{
			rebackEmpty = i;
			break;
		}
	}
	if (rebackEmpty < 0)
		return 0;
	if (GetTextWidth(text + rebackEmpty + 1, e - rebackEmpty - 1) > width)
		return 0;
	const int nIdx = e;
	NM_ASSERT(nIdx >= rebackEmpty);
	lineEnd[p] = rebackEmpty;
	start = rebackEmpty + 1;
	return 1;
}

// Walks the text once, adding up widths, and on overflow goes back to the last break and starts
// the next line after it. lineEnd is exclusive and names the break character itself; pageLastLine
// holds line indices, so with three lines a page the first entry is 2. The last, unfinished line
// is settled after the loop.
int Font::GetTextPagesAndLines(const wchar_t* text, int width, int* lineStart, int* lineEnd, int* pageLastLine,
		int* pageCount, int linesPerPage, int maxLines, int maxPages)
{
	NM_ASSERT(text && lineStart && lineEnd && pageLastLine && pageCount);
	NM_ASSERT(maxLines > 0 && maxPages > 0);
	m_scaleX = m_fx.GetScaleX();
	m_scaleY = m_fx.GetScaleY();
	const bool french = LangMgr::GetLangId() == 1;
	const int N = linesPerPage;

	int e = 0;
	int start = 0;
	int lastBreak = 0;
	int breaks = 0;
	int accW = 0;
	int accG = 0;
	int line = 0;
	int onPage = 0;
	int page = 0;
	int prevBreaks = 0; // break count of the last finished line

	while (text[e])
	{
		if (IsBreakAt(text, e, french))
		{
			lastBreak = e;
			// A break at the very start of the text is not counted, as ending a line there would
			// give an empty one.
			if (e != 0)
				++breaks;
		}
		accW += GlyphWidth(text[e]);
		accG += m_horGap;

		const int k = onPage + 1;
		const float used = (float)accW * m_scaleX + (float)accG;
		// k is the line's number on its page, from 1. The last line of a page has 42 pixels less:
		// at a width of 400 it overflows beyond 358.
		const bool overflow = (k < N && used > (float)width) || (k == N && used + 42.0f > (float)width);
		if (!overflow)
		{
			++e;
			continue;
		}
		if (breaks > 0)
		{
			// Such a line would end before it starts, so the walk stops.
			if (lastBreak + 1 == start)
				break;
			// The arrays keep one entry for the pending last line.
			if (line + 1 >= maxLines || (k == N && page + 1 >= maxPages))
				break;
			lineStart[line] = start;
			lineEnd[line] = lastBreak;
			prevBreaks = breaks;
			++line;
			if (k == N)
			{
				// line has already been raised, so the line just finished is line - 1.
				pageLastLine[page] = line - 1;
				++page;
				onPage = 0;
			}
			else
				onPage = k;
			e = lastBreak + 1;
			start = e;
			accW = 0;
			accG = 0;
			breaks = 0;
			continue;
		}
		if (k < N)
		{
			// Keep the word whole: go on from the next place it may break.
			int next = e + 1;
			for (; text[next]; ++next)
			{
				const wchar_t c = text[next];
				if (french ? (c == L' ' && text[next + 1] != L'!' && text[next + 1] != L'?')
				           : (m_mode == MODE_TABLE ? c == L' ' : c == L'|'))
					break;
			}
			// e now stands on the break or the terminator. The width is already over the limit, so
			// the next turn ends the line at that break, and a word wider than the line sticks out
			// rather than being split.
			e = next;
			continue;
		}
		if (page + 1 >= maxPages)
			break;
		// On a page's last line with no break yet, the page closes at the line before. start and
		// the summed widths stay, so the unfinished word carries on as the first line of the next
		// page.
		pageLastLine[page] = line - 1;
		++page;
		onPage = 0;
		++e;
	}

	if (e > start)
	{
		// The pending line is simply added when it is on the first page or has company on its own
		// page.
		if (page == 0 || onPage > 0)
		{
			lineStart[line] = start;
			lineEnd[line] = e;
			pageLastLine[page] = line;
			*pageCount = page + 1;
			return line + 1;
		}
		// The pending line would stand alone on a new page.
		const int p = line - 1;
		const int pendingBreaks = breaks;
		const int w = GetTextWidth(text + start, e - start);
		// Only a short remainder, with at most one break and under half the width, is worth
		// rescuing from a page of its own.
		if (p >= 0 && pendingBreaks <= 1 && w < width / 2)
		{
			// First choice: join it to the previous line if both fit the width together, which
			// saves the extra page.
			if (GetTextWidth(text + lineStart[p], e - lineStart[p]) < width)
			{
				lineEnd[p] = e;
				pageLastLine[page - 1] = p;
				*pageCount = page;
				return p + 1;
			}
			// Otherwise words come down to keep it company: two for a remainder without a break,
			// one if it has a break already. The previous line must have enough breaks to spare
			// them, more than 3 or more than 2.
			if (pendingBreaks == 0 && prevBreaks > 3)
			{
				if (WidowMove(text, lineStart, lineEnd, p, start, e, width))
					WidowMove(text, lineStart, lineEnd, p, start, e, width);
			}
			else if (pendingBreaks == 1 && prevBreaks > 2)
				WidowMove(text, lineStart, lineEnd, p, start, e, width);
		}
		lineStart[line] = start;
		lineEnd[line] = e;
		pageLastLine[page] = line;
		*pageCount = page + 1;
		return line + 1;
	}
	pageLastLine[page] = line;
	*pageCount = page + 1;
	return line + 1;
}
