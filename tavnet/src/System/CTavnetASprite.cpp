/*
 * Loads a sprite from a ".bsprite" table file and a ".gtx" image and paints it. The tables build
 * on one another: an animation is a run of animation frames, each naming a frame; a frame is a run
 * of placed modules; a module is a rectangle of the image. Painting walks down that chain, adding
 * offsets and combining mirror flags at each level until PaintModule draws one region. Separate
 * opacity queries tell which parts of a frame hide what is under them, so that covered pixels need
 * not be filled. Indexes from outside and from the file are checked before a table is read.
 */
#include "System/CTavnetASprite.h"

#include "Game/CTavnet.h"
#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "System/CTavnetStream.h"

#include <algorithm>
#include <string>

namespace tavnet
{
	namespace
	{
		//! Little-endian reads that refuse to pass the end.
		class Reader
		{
		public:
			// Null data or an offset outside it makes the reader start in the failed state. That
			// state lasts: later reads give 0, so a caller can read several values and test Ok
			// once.
			Reader(const unsigned char* data, int length, int offset)
				: m_data(data), m_length(length), m_at(offset), m_ok(data && offset >= 0 && offset <= length)
			{
			}
			bool Has(long n) const { return m_ok && n >= 0 && (long)m_at + n <= m_length; }
			int U8() { return Has(1) ? m_data[m_at++] : Fail(); }
			int S8() { return Has(1) ? (signed char)m_data[m_at++] : Fail(); }
			int U16()
			{
				if (!Has(2))
					return Fail();
				const int v = m_data[m_at] | (m_data[m_at + 1] << 8);
				m_at += 2;
				return v;
			}
			// Reinterprets the 16 bits as signed: 0xFFFE becomes -2.
			int S16() { return (std::int16_t)U16(); }
			std::uint32_t U32()
			{
				if (!Has(4))
					return (std::uint32_t)Fail();
				// The top byte is widened to unsigned before the shift, because 0x80 or more
				// shifted by 24 does not fit a signed int.
				const std::uint32_t v = m_data[m_at] | (m_data[m_at + 1] << 8) | (m_data[m_at + 2] << 16)
					| ((std::uint32_t)m_data[m_at + 3] << 24);
				m_at += 4;
				return v;
			}
			// Returns a pointer into the caller's data, not a copy, so it is good only as long as
			// that data.
			const unsigned char* Take(long n)
			{
				if (!Has(n))
				{
					Fail();
					return nullptr;
				}
				const unsigned char* p = m_data + m_at;
				m_at += (int)n;
				return p;
			}
			bool Ok() const { return m_ok; }

		private:
			int Fail()
			{
				m_ok = false;
				return 0;
			}
			const unsigned char* m_data;
			int m_length;
			int m_at;
			bool m_ok;
		};

		//! The signed 16-bit little-endian number at p.
		int S16At(const unsigned char* p)
		{
			return (std::int16_t)(p[0] | (p[1] << 8));
		}

		//! Paint flags (1 mirror x, 2 mirror y, 4 turn) to the graphics' region transform.
		int FlagsToTransform(int flags)
		{
			static constexpr int kTransform[8] = {0, 2, 1, 3, 5, 7, 7, 6};
			return kTransform[flags & 7];
		}
	}

	CTavnetASprite::CTavnetASprite() : m_fmoduleSize(6), m_image(nullptr), m_ownImage(nullptr), m_anchor(0)
	{
	}

	CTavnetASprite::CTavnetASprite(const char* name, const char* image, int value, bool flipRows)
		: m_fmoduleSize(6), m_image(nullptr), m_ownImage(nullptr), m_anchor(0)
	{
		Load(name, image, value, flipRows);
	}

	CTavnetASprite::~CTavnetASprite()
	{
		// Only an image the cache did not take is deleted; m_image may point to one the host owns.
		delete m_ownImage;
	}

	// Empties the tables but leaves the images, which Load replaces by itself.
	void CTavnetASprite::Clear()
	{
		m_moduleX.clear();
		m_moduleY.clear();
		m_moduleW.clear();
		m_moduleH.clear();
		m_fmodules.clear();
		m_fmoduleSize = 6;
		m_frameCounts.clear();
		m_frameFirst.clear();
		m_frameRects.clear();
		m_frameExtras.clear();
		m_aframes.clear();
		m_animCounts.clear();
		m_animFirst.clear();
	}

	void CTavnetASprite::Load(const char* name, const char* image, int value, bool flipRows)
	{
		// The owned image goes first and both pointers are reset, so a load that finds no name
		// does not leave a pointer to a deleted image.
		delete m_ownImage;
		m_ownImage = nullptr;
		m_image = nullptr;
		LoadSprite(name);
		// Without an image name of its own the sprite uses its own name: "hero" reads hero.bsprite
		// and hero.gtx.
		LoadImage(image ? image : name, value, flipRows);
	}

	bool CTavnetASprite::LoadSprite(const char* name)
	{
		Clear();
		if (!name)
			return false;
		// The stream may end with this method, since the parser copies what it keeps.
		CTavnetMemoryStream stream((std::string(name) + ".bsprite").c_str());
		return Load(stream.Data(), stream.GetLength(), 0);
	}

	void CTavnetASprite::LoadImage(const char* name, int, bool flipRows)
	{
		if (!name)
			return;
		const std::string file = std::string(name) + ".gtx";
		if (g_pTavnetInstance)
		{
			// An image already in the cache is shared between sprites and not owned here. It is
			// used as it was first loaded; flipRows has no effect on it.
			if (CGLImage* cached = g_pTavnetInstance->FindCachedImage(file.c_str()))
			{
				m_image = cached;
				return;
			}
		}
		CTavnetMemoryStream stream(file.c_str());
		CGLImage* image = new CGLImage(stream, flipRows);
		m_image = image;
		// The host's cache owns what it takes; a full cache leaves the image to the sprite.
		if (!g_pTavnetInstance || !g_pTavnetInstance->CacheImage(file.c_str(), image))
			m_ownImage = image;
	}

	// Reads the tables in file order: modules, placed modules, frames, frame rectangles, extras,
	// animation frames, animations. Sizes are checked before each table is read, and a failure
	// part way empties all tables, so no half-loaded sprite remains.
	bool CTavnetASprite::Load(const unsigned char* data, int length, int offset)
	{
		Clear();
		Reader r(data, length, offset);
		const int version = r.U16();
		const std::uint32_t flags = r.U32();
		const int modules = r.U16();
		if (!r.Ok())
			return false;
		// Bytes per module: one extra byte in files not of kVersion, 4 for a position, 4 for a
		// size. With both flags set that is 8 for kVersion and 9 otherwise.
		const long moduleBytes = (version != kVersion ? 1 : 0) + ((flags & 0x20) ? 4 : 0) + ((flags & 0x10) ? 4 : 0);
		if (!r.Has(moduleBytes * modules))
			return false;
		// Values the file does not carry stay 0. Modules without a size are therefore never drawn,
		// as PaintModule skips zero width or height.
		m_moduleX.assign((size_t)modules, 0);
		m_moduleY.assign((size_t)modules, 0);
		m_moduleW.assign((size_t)modules, 0);
		m_moduleH.assign((size_t)modules, 0);
		for (int m = 0; m < modules; ++m)
		{
			if (version != kVersion)
				r.U8();
			if (flags & 0x20)
			{
				m_moduleX[(size_t)m] = (std::int16_t)r.S16();
				m_moduleY[(size_t)m] = (std::int16_t)r.S16();
			}
			if (flags & 0x10)
			{
				m_moduleW[(size_t)m] = (std::uint16_t)r.U16();
				m_moduleH[(size_t)m] = (std::uint16_t)r.U16();
			}
		}

		const int fmodules = r.U16();
		m_fmoduleSize = (flags & 0x400) ? 6 : 4;
		const unsigned char* fm = r.Take((long)fmodules * m_fmoduleSize);
		if (!r.Ok())
			return Clear(), false;
		m_fmodules.assign(fm, fm + (size_t)fmodules * m_fmoduleSize);

		const int frames = r.U16();
		// Has also fails once an earlier read has failed, even for 0 records, so a missing count
		// is caught here too.
		if (!r.Has(4L * frames))
			return Clear(), false;
		for (int f = 0; f < frames; ++f)
		{
			m_frameCounts.push_back((std::uint8_t)r.U8());
			r.U8();
			m_frameFirst.push_back((std::uint16_t)r.U16());
		}
		if (!(flags & 0x1000))
		{
			// Four numbers per frame: signed bytes in kVersion files, which makes 4 bytes a frame,
			// else 16-bit numbers, which makes 8.
			const bool bytes = version == kVersion;
			if (!r.Has((bytes ? 4L : 8L) * frames))
				return Clear(), false;
			for (int i = 0; i < frames * 4; ++i)
				m_frameRects.push_back((std::int16_t)(bytes ? r.S8() : r.S16()));
		}
		if (flags & 0x2000)
		{
			const unsigned char* extras = r.Take(4L * frames);
			if (!r.Ok())
				return Clear(), false;
			m_frameExtras.assign(extras, extras + (size_t)frames * 4);
		}

		const int aframes = r.U16();
		// A record takes 7 bytes in the file (1+1+2+2+1) but five numbers in m_aframes, which is
		// why PaintAFrame steps by 5.
		if (!r.Has(7L * aframes))
			return Clear(), false;
		for (int a = 0; a < aframes; ++a)
		{
			m_aframes.push_back((std::int16_t)r.U8());
			m_aframes.push_back((std::int16_t)r.U8());
			m_aframes.push_back((std::int16_t)r.S16());
			m_aframes.push_back((std::int16_t)r.S16());
			m_aframes.push_back((std::int16_t)r.U8());
		}
		const int anims = r.U16();
		if (!r.Has(4L * anims))
			return Clear(), false;
		for (int a = 0; a < anims; ++a)
		{
			m_animCounts.push_back((std::uint8_t)r.U8());
			r.U8();
			m_animFirst.push_back((std::uint16_t)r.U16());
		}
		if (!r.Ok())
			return Clear(), false;
		return true;
	}

	int CTavnetASprite::GetFrameModuleCount(int frame) const
	{
		// A bad frame number counts as an empty frame, so loops over its modules do not run.
		return frame >= 0 && frame < GetFrameCount() ? m_frameCounts[(size_t)frame] : 0;
	}

	int CTavnetASprite::GetAnimFrameCount(int anim) const
	{
		return anim >= 0 && anim < GetAnimCount() ? m_animCounts[(size_t)anim] : 0;
	}

	int CTavnetASprite::GetModuleWidth(int module) const
	{
		return module >= 0 && module < GetModuleCount() ? m_moduleW[(size_t)module] : 0;
	}

	int CTavnetASprite::GetModuleHeight(int module) const
	{
		return module >= 0 && module < GetModuleCount() ? m_moduleH[(size_t)module] : 0;
	}

	// Succeeds only when the frame's modules are all opaque and together fill a rectangle without
	// a gap. The edges of all modules cut the area into a grid, and each cell must lie in some
	// module. Tiles at x 0 to 8 and 8 to 16 of equal height pass; move the second to 9 and the
	// cell from 8 to 9 fails.
	bool CTavnetASprite::OpaqueFrameBox(int frame, int* box) const
	{
		const int n = GetFrameModuleCount(frame);
		if (!m_image || n < 1)
			return false;
		std::vector<int> rects, xs, ys;
		for (int i = 0; i < n; ++i)
		{
			int b[4];
			if (!OpaqueFModuleBox(frame, i, b))
				return false;
			const int x = b[0], y = b[1], w = b[2], h = b[3];
			// Stored as left, top, right, bottom; the cell test steps through the list by four.
			rects.insert(rects.end(), {x, y, x + w, y + h});
			xs.insert(xs.end(), {x, x + w});
			ys.insert(ys.end(), {y, y + h});
		}
		std::sort(xs.begin(), xs.end());
		// unique drops only neighbouring equals, so the edges must be sorted first. Shared edges
		// would otherwise make cells of no width.
		xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
		std::sort(ys.begin(), ys.end());
		ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
		// Tiles may overlap: every cell between the modules' edges must lie in one of them.
		for (size_t cx = 0; cx + 1 < xs.size(); ++cx)
			for (size_t cy = 0; cy + 1 < ys.size(); ++cy)
			{
				// No module edge runs through the inside of a cell, so a cell is either wholly
				// inside a module or wholly outside it.
				bool covered = false;
				for (size_t r = 0; r < rects.size() && !covered; r += 4)
					covered = rects[r] <= xs[cx] && xs[cx + 1] <= rects[r + 2] && rects[r + 1] <= ys[cy]
						&& ys[cy + 1] <= rects[r + 3];
				if (!covered)
					return false;
			}
		box[0] = xs.front();
		box[1] = ys.front();
		box[2] = xs.back() - xs.front();
		box[3] = ys.back() - ys.front();
		return true;
	}

	// Shrinks the opaque box by inset on each side and demands that the modules reaching into the
	// rest also have opaque texels one step round them, so sampling at their edges picks up no
	// transparency. A box of 32 by 32 with inset 2 leaves 28 by 28. An inset that leaves nothing
	// fails.
	bool CTavnetASprite::OpaqueFrameInterior(int frame, int inset, int* box) const
	{
		int full[4];
		if (inset < 0 || !OpaqueFrameBox(frame, full))
			return false;
		const int x0 = full[0] + inset, y0 = full[1] + inset;
		const int x1 = full[0] + full[2] - inset, y1 = full[1] + full[3] - inset;
		if (x1 <= x0 || y1 <= y0)
			return false;
		for (int i = 0; i < GetFrameModuleCount(frame); ++i)
		{
			// Cannot be null here: OpaqueFrameBox has already found a record for each module.
			const unsigned char* fm = FModule(frame, i);
			const int m = ModuleOf(fm);
			const int mx = S16At(fm + 1), my = S16At(fm + 3), w = GetModuleWidth(m), h = GetModuleHeight(m);
			// Modules lying wholly in the border are left out; their surroundings do not matter.
			if (mx + w <= x0 || x1 <= mx || my + h <= y0 || y1 <= my)
				continue;
			// The image's edge gives no texel round it (the sampler wraps): such a module fails.
			if (!m_image->IsOpaque(m_moduleX[(size_t)m] - 1, m_moduleY[(size_t)m] - 1, w + 2, h + 2))
				return false;
		}
		box[0] = x0;
		box[1] = y0;
		box[2] = x1 - x0;
		box[3] = y1 - y0;
		return true;
	}

	// The box is x, y, width, height relative to the frame's origin. It is written only on
	// success.
	bool CTavnetASprite::OpaqueFModuleBox(int frame, int i, int* box) const
	{
		const unsigned char* fm = FModule(frame, i);
		if (!fm || !m_image)
			return false;
		const int m = ModuleOf(fm);
		const int w = GetModuleWidth(m), h = GetModuleHeight(m);
		if (w < 1 || h < 1 || !m_image->IsOpaque(m_moduleX[(size_t)m], m_moduleY[(size_t)m], w, h))
			return false;
		box[0] = S16At(fm + 1);
		box[1] = S16At(fm + 3);
		box[2] = w;
		box[3] = h;
		return true;
	}

	const unsigned char* CTavnetASprite::FModule(int frame, int i) const
	{
		// The bound on i comes from the frame's own count; the check below is still needed,
		// because the first index comes from the file and may point past the table.
		if (frame < 0 || frame >= GetFrameCount() || i < 0 || i >= m_frameCounts[(size_t)frame])
			return nullptr;
		// The painters read 6-byte records; one that would pass the table's end is not read.
		const size_t at = ((size_t)m_frameFirst[(size_t)frame] + (size_t)i) * 6;
		return at + 6 <= m_fmodules.size() ? &m_fmodules[at] : nullptr;
	}

	int CTavnetASprite::GetFrameModuleX(int frame, int i) const
	{
		const unsigned char* fm = FModule(frame, i);
		return fm ? S16At(fm + 1) : 0;
	}

	int CTavnetASprite::GetFrameModuleY(int frame, int i) const
	{
		const unsigned char* fm = FModule(frame, i);
		return fm ? S16At(fm + 3) : 0;
	}

	int CTavnetASprite::GetFrameModuleWidth(int frame, int i) const
	{
		const unsigned char* fm = FModule(frame, i);
		return fm ? GetModuleWidth(ModuleOf(fm)) : 0;
	}

	int CTavnetASprite::GetFrameModuleHeight(int frame, int i) const
	{
		const unsigned char* fm = FModule(frame, i);
		return fm ? GetModuleHeight(ModuleOf(fm)) : 0;
	}

	// Gives one rectangle per module as left, top, right, bottom from the frame's origin: the part
	// still worth painting. Later modules lie on top, so only they can cut earlier ones. A wholly
	// hidden module gets an empty rectangle.
	std::vector<std::array<int, 4>> CTavnetASprite::UncoveredParts(int frame) const
	{
		const int count = std::max(GetFrameModuleCount(frame), 0);
		std::vector<std::array<int, 4>> opaque((size_t)count), cuts((size_t)count);
		std::vector<bool> isOpaque((size_t)count);
		for (int i = 0; i < count; ++i)
		{
			int box[4] = {};
			isOpaque[(size_t)i] = OpaqueFModuleBox(frame, i, box);
			opaque[(size_t)i] = {box[0], box[1], box[0] + box[2], box[1] + box[3]};
		}
		for (int i = 0; i < count; ++i)
		{
			const int mx = GetFrameModuleX(frame, i), my = GetFrameModuleY(frame, i);
			int x0 = mx, y0 = my, x1 = mx + GetFrameModuleWidth(frame, i), y1 = my + GetFrameModuleHeight(frame, i);
			// What a later opaque module covers across the whole width or height is painted over
			// anyway: the rasteriser need not fill it twice.
			for (int j = i + 1; j < count && x0 < x1 && y0 < y1; ++j)
			{
				if (!isOpaque[(size_t)j])
					continue;
				const auto& o = opaque[(size_t)j];
				// It spans the full height, so it may cut the left or right side. A part from 0 to
				// 10 under a module from 6 to 16 ends at 6. One from 4 to 6 cuts nothing, since
				// the two remaining pieces would not make one rectangle.
				if (o[1] <= y0 && y1 <= o[3])
				{
					// The min keeps the left edge from passing the right: a part from 0 to 10
					// under one from 0 to 16 becomes 10 to 10, which ends the loop.
					if (o[0] <= x0 && x0 < o[2])
						x0 = std::min(o[2], x1);
					else if (x0 < o[0] && o[0] < x1 && x1 <= o[2])
						x1 = o[0];
				}
				else if (o[0] <= x0 && x1 <= o[2])
				{
					if (o[1] <= y0 && y0 < o[3])
						y0 = std::min(o[3], y1);
					else if (y0 < o[1] && o[1] < y1 && y1 <= o[3])
						y1 = o[1];
				}
			}
			cuts[(size_t)i] = {x0, y0, x1, y1};
		}
		return cuts;
	}

	// Takes the rectangles from UncoveredParts for the same frame, and a clip of x, y, width,
	// height that must not be null.
	void CTavnetASprite::PaintFrameParts(CTavnetGraphics* g, int frame, int x, int y,
		const std::vector<std::array<int, 4>>& parts, const int* clip)
	{
		const int count = std::min(GetFrameModuleCount(frame), (int)parts.size());
		for (int i = 0; i < count; ++i)
		{
			const auto& p = parts[(size_t)i];
			// Moves the part to the screen and cuts it to the clip: a part from 0 to 6 painted at
			// x 16 with a clip from 0 to 20 leaves 16 to 20.
			const int x0 = std::max(x + p[0], clip[0]), y0 = std::max(y + p[1], clip[1]);
			const int x1 = std::min(x + p[2], clip[0] + clip[2]), y1 = std::min(y + p[3], clip[1] + clip[3]);
			if (x0 >= x1 || y0 >= y1)
				continue;
			g->SetClip(x0, y0, x1 - x0, y1 - y0);
			// The module is painted at its normal place and the clip does the cutting. Flags are 0
			// because the parts were worked out for an unmirrored frame.
			PaintFModule(g, frame, i, x, y, 0);
		}
		// Puts the caller's clip back after the loop has narrowed it.
		g->SetClip(clip[0], clip[1], clip[2], clip[3]);
	}

	void CTavnetASprite::PaintModule(CTavnetGraphics* g, int module, int x, int y, int flags)
	{
		const int w = GetModuleWidth(module), h = GetModuleHeight(module);
		// The width and height are 0 for a bad module number as well, so this test also protects
		// the table reads below.
		if (!g || w == 0 || h == 0)
			return;
		g->DrawRegion(m_image, m_moduleX[(size_t)module], m_moduleY[(size_t)module], w, h, FlagsToTransform(flags), x, y,
			m_anchor);
	}

	void CTavnetASprite::PaintFModule(CTavnetGraphics* g, int frame, int i, int x, int y, int flags)
	{
		const unsigned char* fm = FModule(frame, i);
		if (!fm)
			return;
		const int module = ModuleOf(fm);
		const int dx = S16At(fm + 1), dy = S16At(fm + 3);
		// Mirroring the frame turns the module to the other side of the origin, so its offset
		// changes sign and its own size is taken off too. With x 100, offset 3 and width 10 it
		// covers 103 to 113, mirrored 87 to 97.
		x += (flags & 1) ? -dx : dx;
		y += (flags & 2) ? -dy : dy;
		if (flags & 1)
			x -= GetModuleWidth(module);
		if (flags & 2)
			y -= GetModuleHeight(module);
		// Exclusive or lets two mirrors cancel: a module mirrored in x inside a frame mirrored in
		// x is drawn plain.
		PaintModule(g, module, x, y, flags ^ (fm[5] & 15));
	}

	void CTavnetASprite::PaintFrame(CTavnetGraphics* g, int frame, int x, int y, int flags, ...)
	{
		const int count = GetFrameModuleCount(frame);
		// Painted in table order, so later modules cover earlier ones; UncoveredParts relies on
		// this.
		for (int i = 0; i < count; ++i)
			PaintFModule(g, frame, i, x, y, flags);
	}

	void CTavnetASprite::PaintAFrame(CTavnetGraphics* g, int anim, int i, int x, int y, int flags, int dx, int dy)
	{
		// A bad animation number has a frame count of 0, so this also guards the read of
		// m_animFirst.
		if (i < 0 || i >= GetAnimFrameCount(anim))
			return;
		const size_t af = ((size_t)m_animFirst[(size_t)anim] + (size_t)i) * 5;
		if (af + 5 > m_aframes.size())
			return;
		// The frame's own offset is added to dx, with its sign turned when mirrored, and the sum
		// is subtracted from x: with x 100, dx 0 and offset 4 the frame is painted at 96, mirrored
		// at 104.
		dx += (flags & 1) ? -m_aframes[af + 2] : m_aframes[af + 2];
		dy += (flags & 2) ? -m_aframes[af + 3] : m_aframes[af + 3];
		PaintFrame(g, m_aframes[af], x - dx, y - dy, flags ^ (m_aframes[af + 4] & 15));
	}
}
