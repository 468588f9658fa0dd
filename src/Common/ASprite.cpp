/*
 * Holds the bytes of one sprite file and answers queries and paints straight from them. Both loads
 * copy the bytes into a fresh buffer and hand it to Adopt, where Validate checks the tables and
 * their cross-references before the sprite counts as loaded. Queries turn an index into a byte
 * offset and decode the fields there, after Has has refused indexes the file lacks. Painting
 * narrows from animation frame or frame to frame-modules and then modules, adding offsets and
 * combining flags on the way, and ends in one textured quad per module for the current Graphics.
 */
#include "Common/ASprite.h"

#include "Common/Assert.h"
#include "Common/Config.h"
#include "Common/Graphics.h"
#include "Root.h"
#include "Utility/Log.h"

#include "irrlicht.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace irr;

namespace
{
// Frame rectangles and module sizes beyond this are not art but damage; bounding them
// keeps every size computation far from integer overflow.
const s32 k_maxCoordinate = 1 << 20;

//! Where a sprite's misuse is told: the engine's log when there is one.
void Report(const std::string& text)
{
	ILogger* logger = Root::msSingleton && Root::GetSingleton().m_pDevice ? Root::GetSingleton().m_pDevice->getLogger() : 0;
	if (logger)
		logger->log(text.c_str(), ELL_ERROR);
	else
		Logging::Error(LogCat::Game, "%s\n", text.c_str());
}

//! A refused sprite is an error of the data: it goes to the engine's log.
void ReportLoadError(const char* file, const std::string& reason)
{
	Report(std::string("ASprite: cannot load \"") + (file ? file : "(null)") + "\": " + reason);
}

//! The description block of a frame the sprite lacks: empty.
const unsigned char k_noDesc[4] = { 0, 0, 0, 0 };

// Null without a Root; PaintModule then works out its quad and draws nothing.
Graphics* CurrentGraphics()
{
	return Root::msSingleton ? Root::GetSingleton().m_pGraphics : nullptr;
}
}

ASprite::ASprite()
{
}

ASprite::~ASprite()
{
	Free();
}

// Leaves m_error and m_file alone, so Adopt can drop a refused buffer while the reason stays
// readable. delete[] accepts null, so an empty sprite may be freed again.
void ASprite::Free()
{
	delete[] m_data;
	m_data = nullptr;
	m_size = 0;
}

const RenderFX& ASprite::DefaultFX()
{
	static const RenderFX fx;
	return fx;
}

bool ASprite::Load(const char* file)
{
	// The old sprite goes before the new file is opened: a failed load leaves the sprite empty
	// instead of keeping the previous art.
	Free();
	m_error.clear();
	m_file = file ? file : "";
	m_toldMissing = false;
	if (!file || !Root::msSingleton || !Root::GetSingleton().m_pDevice)
	{
		m_error = "no file system";
		ReportLoadError(file, m_error);
		return false;
	}
	io::IReadFile* p = Root::GetSingleton().m_pDevice->getFileSystem()->createAndOpenFile(file);
	if (!p)
	{
		m_error = "cannot open the file";
		ReportLoadError(file, m_error);
		return false;
	}
	const long size = p->getSize();
	if (size < 0)
	{
		SAFE_DROP(p);
		m_error = "cannot read the file";
		ReportLoadError(file, m_error);
		return false;
	}
	// Rounds up to a multiple of four, 5 to 8 for example, and an empty file still gets 4 bytes.
	// The padding is zeroed and does not count in m_size.
	const std::size_t szBuf = ((std::size_t)size + 3) & ~(std::size_t)3;
	unsigned char* buffer = new unsigned char[szBuf ? szBuf : 4];
	std::memset(buffer, 0, szBuf ? szBuf : 4);
	// The count really read becomes m_size, so after a short read Validate judges only the bytes
	// that arrived.
	const std::size_t bytesRead = (std::size_t)p->read(buffer, (u32)size);
	NM_ASSERT(bytesRead<=szBuf);
	SAFE_DROP(p);
	if (!Adopt(buffer, bytesRead))
	{
		ReportLoadError(file, m_error);
		return false;
	}
	return true;
}

// Unlike Load, a refusal here logs nothing; the reason is only in GetLoadError. The data must not
// point into this sprite's own buffer, because Free runs before the copy.
bool ASprite::LoadFromMemory(const void* data, std::size_t size)
{
	Free();
	m_error.clear();
	m_file.clear();
	m_toldMissing = false;
	const std::size_t szBuf = (size + 3) & ~(std::size_t)3;
	unsigned char* buffer = new unsigned char[szBuf ? szBuf : 4];
	std::memset(buffer, 0, szBuf ? szBuf : 4);
	if (size)
		std::memcpy(buffer, data, size);
	return Adopt(buffer, size);
}

// Takes ownership of the buffer, which must come from new[]: it is kept on success and deleted on
// refusal.
bool ASprite::Adopt(unsigned char* buffer, std::size_t size)
{
	m_data = buffer;
	m_size = size;
	if (Validate())
		return true;
	Free();
	return false;
}

u32 ASprite::Word(int index) const
{
	return (u32)S32((std::size_t)index * 4);
}

// Put together byte by byte, low byte first, so the host's byte order and alignment do not matter;
// nine-byte records put fields at odd offsets. The last cast restores the sign: bytes FE FF give
// -2.
s16 ASprite::S16(std::size_t at) const
{
	return (s16)(u16)(m_data[at] | (m_data[at + 1] << 8));
}

u16 ASprite::U16(std::size_t at) const
{
	return (u16)(m_data[at] | (m_data[at + 1] << 8));
}

// The bytes are widened to u32 before shifting, so a high byte of 0x80 or more is never shifted
// into the sign bit of an int.
s32 ASprite::S32(std::size_t at) const
{
	return (s32)((u32)m_data[at] | ((u32)m_data[at + 1] << 8) | ((u32)m_data[at + 2] << 16) |
			((u32)m_data[at + 3] << 24));
}

// The order matters: the table bounds are proved first, because the later checks read records
// through those very tables. On failure m_error names the first problem found.
bool ASprite::Validate()
{
	if (m_size < (std::size_t)HEADER_SIZE)
	{
		m_error = "shorter than the header";
		return false;
	}
	// A table fits when it starts inside the file and all its records end inside it.
	auto fits = [this](int offsetWord, int countWord, u32 recordSize, const char* name) {
		const u32 offset = Word(offsetWord);
		const s32 count = countWord >= 0 ? (s32)Word(countWord) : 1;
		if (count < 0)
		{
			m_error = std::string("negative count of the ") + name;
			return false;
		}
		// Summed in 64 bits, since a large offset plus count times record size could wrap around
		// in 32 and seem to fit. An empty table passes with any offset.
		const unsigned long long end = (unsigned long long)offset + (unsigned long long)count * recordSize;
		if (count > 0 && end > m_size)
		{
			m_error = std::string("the ") + name + " lies outside the file";
			return false;
		}
		return true;
	};
	if (!fits(HW_IMAGE_SIZE_OFFSET, -1, 8, "image size") || !fits(HW_MODULE_OFFSET, HW_MODULE_COUNT, MODULE_SIZE, "module table") ||
			!fits(HW_FRAME_OFFSET, HW_FRAME_COUNT, FRAME_SIZE, "frame table") ||
			!fits(HW_FMODULE_OFFSET, HW_FMODULE_COUNT, FMODULE_SIZE, "frame-module table") ||
			!fits(HW_ANIM_OFFSET, HW_ANIM_COUNT, ANIM_SIZE, "animation table") ||
			!fits(HW_AFRAME_OFFSET, HW_AFRAME_COUNT, AFRAME_SIZE, "animation-frame table"))
		return false;

	const std::size_t image = Word(HW_IMAGE_SIZE_OFFSET);
	const s32 imageW = S32(image);
	const s32 imageH = S32(image + 4);
	// Sizes of at least 1 also let PaintModule divide by them.
	if (imageW < 1 || imageH < 1 || imageW > k_maxCoordinate || imageH > k_maxCoordinate)
	{
		m_error = "bad image size";
		return false;
	}

	const s32 moduleCount = (s32)Word(HW_MODULE_COUNT);
	const s32 fmoduleCount = (s32)Word(HW_FMODULE_COUNT);
	const s32 frameCount = (s32)Word(HW_FRAME_COUNT);
	const s32 aframeCount = (s32)Word(HW_AFRAME_COUNT);
	const s32 animCount = (s32)Word(HW_ANIM_COUNT);
	// Frame-modules name their module in 16 bits, 0..65535, so 65536 modules is the most that can
	// be reached.
	if (moduleCount > 0x10000)
	{
		m_error = "more modules than a frame-module can name";
		return false;
	}

	for (s32 f = 0; f < frameCount; ++f)
	{
		const std::size_t at = FrameAt(f);
		const s32 count = S16(at);
		const s32 first = S16(at + 20);
		const u32 desc = (u32)S32(at + 24);
		for (int k = 0; k < 4; ++k)
		{
			const s32 c = S32(at + 4 + 4 * k);
			if (c < -k_maxCoordinate || c > k_maxCoordinate)
			{
				m_error = "frame " + std::to_string(f) + ": bounding rectangle out of range";
				return false;
			}
		}
		// Both values come from 16-bit fields, so the sum cannot overflow. With first 6 and count
		// 3 the table needs at least 9 entries. A count of zero or less means an empty frame,
		// whose first index is not looked at.
		if (count > 0 && (first < 0 || first + count > fmoduleCount))
		{
			m_error = "frame " + std::to_string(f) + ": frame-modules outside the table";
			return false;
		}
		// An offset equal to the file size is accepted: it is an empty description at the very
		// end.
		if (desc > m_size)
		{
			m_error = "frame " + std::to_string(f) + ": description outside the file";
			return false;
		}
	}
	for (s32 i = 0; i < fmoduleCount; ++i)
	{
		if ((s32)U16(FModuleAt(i)) >= moduleCount)
		{
			m_error = "frame-module " + std::to_string(i) + ": no such module";
			return false;
		}
	}
	for (s32 a = 0; a < animCount; ++a)
	{
		const std::size_t at = AnimAt(a);
		const s32 count = S16(at);
		const s32 first = S16(at + 2);
		if (count > 0 && (first < 0 || first + count > aframeCount))
		{
			m_error = "animation " + std::to_string(a) + ": frames outside the table";
			return false;
		}
	}
	for (s32 i = 0; i < aframeCount; ++i)
	{
		if ((s32)U16(AFrameAt(i)) >= frameCount)
		{
			m_error = "animation frame " + std::to_string(i) + ": no such frame";
			return false;
		}
	}
	return true;
}

// The gate in front of the record lookups. An unloaded sprite fails for any index and is reported
// as having 0 records.
bool ASprite::Has(const char* what, int index, int count) const
{
	if (m_data && index >= 0 && index < count)
		return true;
	TellOnce(std::string("has no ") + what + " " + std::to_string(index) + " (it has " +
			std::to_string(m_data ? count : 0) + ")");
	return false;
}

// One flag covers all kinds of problems until the next load, so a sprite painted wrongly on each
// frame fills no log.
void ASprite::TellOnce(const std::string& problem) const
{
	if (m_toldMissing)
		return;
	m_toldMissing = true;
	Report(std::string("ASprite: \"") + (m_file.empty() ? "(in memory)" : m_file) + "\" " + problem +
			": what it lacks is drawn as nothing and measures 0");
}

// Only asserts its range, as do the other lookups below, so callers check the index first. With
// the table at byte 64, module 3 starts at 64 + 3 * 10 = 94.
std::size_t ASprite::ModuleAt(int m) const
{
	NM_ASSERT(m_data && m >= 0 && m < (int)Word(HW_MODULE_COUNT));
	return Word(HW_MODULE_OFFSET) + (std::size_t)m * MODULE_SIZE;
}

std::size_t ASprite::FrameAt(int frame) const
{
	NM_ASSERT(frame >= 0 && frame < (int)Word(HW_FRAME_COUNT));
	return Word(HW_FRAME_OFFSET) + (std::size_t)frame * FRAME_SIZE;
}

std::size_t ASprite::FModuleAt(int index) const
{
	NM_ASSERT(index >= 0 && index < (int)Word(HW_FMODULE_COUNT));
	return Word(HW_FMODULE_OFFSET) + (std::size_t)index * FMODULE_SIZE;
}

std::size_t ASprite::AnimAt(int anim) const
{
	NM_ASSERT(m_data && anim >= 0 && anim < (int)Word(HW_ANIM_COUNT));
	return Word(HW_ANIM_OFFSET) + (std::size_t)anim * ANIM_SIZE;
}

std::size_t ASprite::AFrameAt(int index) const
{
	NM_ASSERT(index >= 0 && index < (int)Word(HW_AFRAME_COUNT));
	return Word(HW_AFRAME_OFFSET) + (std::size_t)index * AFRAME_SIZE;
}

int ASprite::GetNumberOfModules() const
{
	return m_data ? (int)Word(HW_MODULE_COUNT) : 0;
}

int ASprite::GetNumberOfFrames() const
{
	return m_data ? (int)Word(HW_FRAME_COUNT) : 0;
}

int ASprite::GetNumberOfAnims() const
{
	return m_data ? (int)Word(HW_ANIM_COUNT) : 0;
}

int ASprite::GetNumberOfFModules(int frame) const
{
	if (!Has("frame", frame, GetNumberOfFrames()))
		return 0;
	const int n = S16(FrameAt(frame));
	return n > 0 ? n : 0;
}

// Returned as stored. A negative count acts as none: Has then refuses any index and
// GetAnimDuration's loop does not run.
int ASprite::GetNumberOfAFrames(int anim) const
{
	if (!Has("animation", anim, GetNumberOfAnims()))
		return 0;
	return S16(AnimAt(anim));
}

// The index i counts within the animation; the animation's first entry is added to reach the
// shared table, so i = 2 with first entry 10 reads entry 12. For a missing animation the inner
// call reports it and returns 0, which makes Has fail too, silently by then.
int ASprite::GetAFrameTime(int anim, int i) const
{
	if (!Has("animation frame", i, GetNumberOfAFrames(anim)))
		return 0;
	return U16(AFrameAt(S16(AnimAt(anim) + 2) + i) + 2);
}

int ASprite::GetAFrameFrame(int anim, int i) const
{
	if (!Has("animation frame", i, GetNumberOfAFrames(anim)))
		return 0;
	return U16(AFrameAt(S16(AnimAt(anim) + 2) + i));
}

int ASprite::GetAnimDuration(int anim) const
{
	const int n = GetNumberOfAFrames(anim);
	int sum = 0;
	for (int i = 0; i < n; ++i)
		sum += GetAFrameTime(anim, i);
	return sum;
}

int ASprite::GetModuleWidth(int m) const
{
	return Has("module", m, GetNumberOfModules()) ? S16(ModuleAt(m) + 6) : 0;
}

int ASprite::GetModuleHeight(int m) const
{
	return Has("module", m, GetNumberOfModules()) ? S16(ModuleAt(m) + 8) : 0;
}

// Needs a loaded sprite: this and GetImageHeight assert instead of reporting. The header word
// holds the offset of the size block, not the size itself.
int ASprite::GetImageWidth() const
{
	NM_ASSERT(m_data);
	return S32(Word(HW_IMAGE_SIZE_OFFSET));
}

int ASprite::GetImageHeight() const
{
	NM_ASSERT(m_data);
	return S32(Word(HW_IMAGE_SIZE_OFFSET) + 4);
}

core::rect<int> ASprite::GetFrameBoundingRect(int frame) const
{
	if (!Has("frame", frame, GetNumberOfFrames()))
		return core::rect<int>(0, 0, 0, 0);
	const std::size_t at = FrameAt(frame);
	return core::rect<int>(S32(at + 4), S32(at + 8), S32(at + 12), S32(at + 16));
}

// Points into the sprite's own buffer, so it is valid only until the next load or the sprite's
// end. The block has no terminator; read no more than GetFrameDescSize bytes.
const unsigned char* ASprite::GetFrameDesc(int frameIdx) const
{
	if (!Has("frame", frameIdx, GetNumberOfFrames()))
		return k_noDesc;
	return m_data + (u32)S32(FrameAt(frameIdx) + 24);
}

// Runs to the end of the file, so it may take in the descriptions of later frames: offset 480 in a
// file of 500 bytes gives 20. The check comes first because k_noDesc lies outside m_data and the
// subtraction would be meaningless.
int ASprite::GetFrameDescSize(int frame) const
{
	if (!Has("frame", frame, GetNumberOfFrames()))
		return 0;
	return (int)(m_size - (std::size_t)(GetFrameDesc(frame) - m_data));
}

void ASprite::PaintModule(int module, float x, float y, int flags, void* texture, void*, void*,
		const RenderFX* fx) const
{
	if (!fx)
		fx = &DefaultFX();
	if (!Has("module", module, GetNumberOfModules()))
		return;
	const std::size_t at = ModuleAt(module);
	const float mx = (float)S16(at + 2);
	const float my = (float)S16(at + 4);
	const int sizeX = S16(at + 6);
	const int sizeY = S16(at + 8);
	// A module without size in the file cuts nothing from the image.
	if (sizeX <= 0 || sizeY <= 0)
	{
		TellOnce("has module " + std::to_string(module) + " without size");
		return;
	}
	const float w = (float)sizeX;
	const float h = (float)sizeY;

	const float sx = fx->GetScaleX();
	const float sy = fx->GetScaleY();
	const float x1 = x + sx * w;
	const float y1 = y + sy * h;
	const float W = (float)GetImageWidth();
	const float H = (float)GetImageHeight();
	// Texture coordinates as fractions of the image: a module at x 32, 16 wide, in an image 128
	// wide spans 0.25 to 0.375.
	const float L = mx / W, R = (mx + w) / W, T = my / H, B = (my + h) / H;

	const int flips = flags & (FLAG_FLIP_X | FLAG_FLIP_Y);
	const bool rotate = (flags & FLAG_ROT_90) && flips != (FLAG_FLIP_X | FLAG_FLIP_Y);

	video::S3DVertex v[4];
	if (!rotate)
	{
		v[0].Pos.set(x, y, 0);
		v[1].Pos.set(x1, y, 0);
		v[2].Pos.set(x1, y1, 0);
		v[3].Pos.set(x, y1, 0);
	}
	else
	{
		// A quarter turn swaps the extents: the module's height, with the y scale, runs across,
		// and its width, with the x scale, runs down. The corner at x, y stays where it is.
		v[0].Pos.set(x, y, 0);
		v[1].Pos.set(x + sy * h, y, 0);
		v[2].Pos.set(x + sy * h, y + sx * w, 0);
		v[3].Pos.set(x, y + sx * w, 0);
	}

	// Texture corners per vertex 0..3 for each flip and rotate case.
	float u[4], t[4];
	auto set = [&](float u0, float v0, float u1, float v1, float u2, float v2, float u3, float v3) {
		u[0] = u0; t[0] = v0; u[1] = u1; t[1] = v1; u[2] = u2; t[2] = v2; u[3] = u3; t[3] = v3;
	};
	// Vertices run top left, top right, bottom right, bottom left. For a plain rotation the
	// image's top left corner T, L lands on vertex 1, the top right: a clockwise turn with y
	// growing downwards.
	if (flips == (FLAG_FLIP_X | FLAG_FLIP_Y))
		set(R, B, L, B, L, T, R, T);
	else if (rotate && flips == FLAG_FLIP_X)
		set(R, B, R, T, L, T, L, B);
	else if (rotate && flips == FLAG_FLIP_Y)
		set(L, T, L, B, R, B, R, T);
	else if (rotate)
		set(L, B, L, T, R, T, R, B);
	else if (flips == FLAG_FLIP_X)
		set(R, T, L, T, L, B, R, B);
	else if (flips == FLAG_FLIP_Y)
		set(L, B, R, B, R, T, L, T);
	else
		set(L, T, R, T, R, B, L, B);

	u32 alphaByte = 0;
	const bool fade = fx->m_alpha < 1.0f;
	// A fade replaces the alpha of the vertex colours and does not multiply it: 0.5 gives 127
	// whatever they held. At 1 or more they keep their own alpha, and negative values count as 0.
	if (fade)
		alphaByte = fx->m_alpha > 0.0f ? (u32)(fx->m_alpha * 255.0f) : 0;
	for (int i = 0; i < 4; ++i)
	{
		v[i].Pos.Z = fx->m_depth;
		v[i].Normal.set(0, 0, -1);
		v[i].TCoords.set(u[i], t[i]);
		u32 c = fx->m_colors[i];
		if (fade)
			c = (c & 0x00FFFFFFu) | (alphaByte << 24);
		v[i].Color = video::SColor(c);
	}

	if (Graphics* g = CurrentGraphics())
		g->RenderQuadPerspective(v, static_cast<video::ITexture*>(texture), fx, false);
}

// Places one module of a frame. The index i counts within the frame and is added to the frame's
// first entry in the shared table.
void ASprite::PaintFModule(int frame, int i, float x, float y, int flags, void* texture, void*, void*,
		const RenderFX* fx) const
{
	if (!fx)
		fx = &DefaultFX();
	if (!Has("frame-module", i, GetNumberOfFModules(frame)))
		return;
	const std::size_t f = FrameAt(frame);
	const std::size_t fm = FModuleAt(S16(f + 20) + i);
	const int module = U16(fm);
	const int dx = S16(fm + 2);
	const int dy = S16(fm + 4);
	const int fmFlags = m_data[fm + 7];

	// The divisor 65535 makes offsets 1/65535 larger than the scale alone would.
	const float ox = (float)((double)dx * (double)fx->m_scaleX / 65535.0);
	const float oy = (float)((double)dy * (double)fx->m_scaleY / 65535.0);
	// Flipping mirrors the offset about the frame's origin and then steps back by the module's
	// size, as x, y is the quad's top left corner. Unscaled, with x 100, offset 10 and width 20,
	// the module covers 110..130 plain and 70..90 flipped.
	float px = (flags & FLAG_FLIP_X) ? x - ox : x + ox;
	float py = (flags & FLAG_FLIP_Y) ? y - oy : y + oy;
	if (flags & FLAG_FLIP_X)
		px -= (float)std::abs(GetModuleWidth(module));
	if (flags & FLAG_FLIP_Y)
		py -= (float)std::abs(GetModuleHeight(module));
	// The file's flag bits 1, 2 and 4 shifted by four become the paint flags 0x10, 0x20 and 0x40.
	// XOR lets a flip in the file and the same flip from the caller cancel out.
	PaintModule(module, px, py, flags ^ ((fmFlags & 0x0F) << 4), texture, 0, 0, fx);
}

void ASprite::PaintFrame(int frame, float x, float y, int flags, void* texture, void*, void*,
		const RenderFX* fx) const
{
	const int n = GetNumberOfFModules(frame);
	// a frame's modules share the image: one draw where their colours allow
	QuadRunScope run(CurrentGraphics());
	for (int i = 0; i < n; ++i)
		PaintFModule(frame, i, x, y, flags, texture, 0, 0, fx);
}

// Shifts the whole frame by the animation frame's own offset, which is neither scaled nor
// mirrored, and then paints its modules as PaintFrame does.
void ASprite::PaintAFrame(int anim, int i, float x, float y, int flags, void* texture, void*, void*,
		const RenderFX* fx) const
{
	struct
	{
		int startFrame;
		int numFrames;
	} a;
	if (!Has("animation frame", i, GetNumberOfAFrames(anim)))
		return;
	const std::size_t at = AnimAt(anim);
	a.numFrames = S16(at);
	a.startFrame = S16(at + 2);
	const int aframe = a.startFrame + i;
	const std::size_t af = AFrameAt(aframe);
	const int frame = U16(af);
	const float px = x + (float)S16(af + 4);
	const float py = y + (float)S16(af + 6);
	// The animation frame's own flag bits are combined unshifted, where painting never
	// reads them: they flip nothing.
	const int combined = flags ^ (m_data[af + 8] & 0x0F);
	// Validate has proved the frame index, so the count is read directly; a negative one simply
	// paints nothing.
	const int n = S16(FrameAt(frame));
	QuadRunScope run(CurrentGraphics());
	for (int j = 0; j < n; ++j)
		PaintFModule(frame, j, px, py, combined, texture, 0, 0, fx);
}
