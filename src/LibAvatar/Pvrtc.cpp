/*
 * Converts between RGBA pixels and PVRTC 4 bpp blocks. Each block stores two colours and a 2-bit
 * weight for each of its pixels; the two colours are interpolated across neighbouring blocks
 * before the weight mixes them. Encode uses the same Upscaled and Blend steps as Decode, so it
 * picks weights by what decoding will give. WritePvr puts a header before the encoded data.
 */
#include "LibAvatar/Pvrtc.h"

#include <cstring>

namespace pvrtc
{
namespace
{
	struct Colour
	{
		int c[4]; // r, g, b, a in 8 bits
	};

	unsigned Log2(unsigned v)
	{
		unsigned n = 0;
		while ((1u << n) < v)
			++n;
		return n;
	}

	//! Block index of block (x, y): y bits at even positions, x bits at odd ones, up to the
	//! smaller side; the larger side's remaining bits above.
	std::size_t Morton(unsigned x, unsigned y, unsigned bw, unsigned bh)
	{
		const unsigned lw = Log2(bw), lh = Log2(bh), common = lw < lh ? lw : lh;
		std::size_t index = 0;
		for (unsigned i = 0; i < common; ++i)
			index |= (std::size_t)((y >> i) & 1) << (2 * i) | (std::size_t)((x >> i) & 1) << (2 * i + 1);
		// On a 16 x 4 block grid common is 2. Block (13, 2) interleaves its low two bits to 6, the
		// rest is 13 >> 2 = 3, and the index is 6 + (3 << 4) = 54. On a square grid the rest is 0.
		const unsigned rest = lw > lh ? (x >> common) : (y >> common);
		return index | (std::size_t)rest << (2 * common);
	}

	// Repeats the top bits below the value so that the full range is reached: 5-bit 31 becomes 255
	// and 16 becomes 132.
	int Expand(int v, int bits)
	{
		switch (bits)
		{
		case 3: return (v << 5) | (v << 2) | (v >> 1);
		case 4: return (v << 4) | v;
		default: return (v << 3) | (v >> 2);
		}
	}

	//! Colour A sits in bits 1..15 of the colour word, colour B in bits 16..31.
	Colour Unpack(std::uint32_t word, bool b)
	{
		Colour out;
		const std::uint32_t v = b ? word >> 16 : word & 0xFFFF;
		if (v & 0x8000)
		{
			out.c[0] = Expand((v >> 10) & 31, 5);
			out.c[1] = Expand((v >> 5) & 31, 5);
			// Bit 0 of the lower half is the block's mode flag, so colour A has one blue bit less
			// than B. It is shifted out and the top bit repeated: 9 becomes 19.
			out.c[2] = b ? Expand(v & 31, 5) : Expand((((v >> 1) & 15) << 1) | (((v >> 1) & 15) >> 3), 5);
			out.c[3] = 255;
		}
		else
		{
			const int r4 = (v >> 8) & 15, g4 = (v >> 4) & 15;
			out.c[0] = Expand((r4 << 1) | (r4 >> 3), 5);
			out.c[1] = Expand((g4 << 1) | (g4 >> 3), 5);
			if (b)
			{
				const int b4 = v & 15;
				out.c[2] = Expand((b4 << 1) | (b4 >> 3), 5);
			}
			else
			{
				const int b3 = (v >> 1) & 7;
				out.c[2] = Expand((b3 << 2) | (b3 >> 1), 5);
			}
			// Three alpha bits are doubled to four, so the highest value here is 14, which expands
			// to 238. Full opacity exists only in the opaque layout above.
			out.c[3] = Expand(((v >> 12) & 7) << 1, 4);
		}
		return out;
	}

	//! Quantises a colour for slot A or B: opaque 5-5-4 / 5-5-5, else alpha 3 with 4-4-3 / 4-4-4.
	std::uint32_t Pack(const Colour& col, bool b)
	{
		auto q = [](int v, int bits) { return (v * ((1 << bits) - 1) + 127) / 255; };
		std::uint32_t v;
		// Colour A's blue is shifted up by one, which leaves bit 0 clear: blocks packed here are
		// in mode 0. Alpha 128 is stored as 4 and unpacks to 136.
		if (col.c[3] >= 248)
			v = 0x8000 | q(col.c[0], 5) << 10 | q(col.c[1], 5) << 5 | (b ? q(col.c[2], 5) : q(col.c[2], 4) << 1);
		else
			v = q(col.c[3], 3) << 12 | q(col.c[0], 4) << 8 | q(col.c[1], 4) << 4 | (b ? q(col.c[2], 4) : q(col.c[2], 3) << 1);
		return b ? v << 16 : v;
	}

	// A view of block data owned elsewhere, which must outlive it. The memcpy reads make no demand
	// on the alignment of the bytes.
	struct Blocks
	{
		const std::uint8_t* data;
		unsigned bw, bh;
		std::uint32_t Mod(unsigned x, unsigned y) const
		{
			std::uint32_t v;
			std::memcpy(&v, data + 8 * Morton(x, y, bw, bh), 4);
			return v;
		}
		std::uint32_t Col(unsigned x, unsigned y) const
		{
			std::uint32_t v;
			std::memcpy(&v, data + 8 * Morton(x, y, bw, bh) + 4, 4);
			return v;
		}
	};

	//! Colour A or B at pixel (x, y), bilinear between the four nearest block centres
	//! (each at pixel 4 * block + 2), wrapping at the edges.
	Colour Upscaled(const Blocks& blk, unsigned x, unsigned y, bool b)
	{
		const int px = (int)x - 2, py = (int)y - 2;
		// Division rounds towards zero, so the pixels left of or above the first centre need -1
		// set by hand. Pixel 0 gives px = -2, block -1 and weight 2: halfway between the wrapped
		// last block and block 0.
		const int bx0 = px >= 0 ? px / 4 : -1, by0 = py >= 0 ? py / 4 : -1;
		const int wx = px - 4 * bx0, wy = py - 4 * by0;
		auto wrap = [](int v, unsigned n) { return (unsigned)((v % (int)n + (int)n) % (int)n); };
		const Colour P = Unpack(blk.Col(wrap(bx0, blk.bw), wrap(by0, blk.bh)), b);
		const Colour Q = Unpack(blk.Col(wrap(bx0 + 1, blk.bw), wrap(by0, blk.bh)), b);
		const Colour R = Unpack(blk.Col(wrap(bx0, blk.bw), wrap(by0 + 1, blk.bh)), b);
		const Colour S = Unpack(blk.Col(wrap(bx0 + 1, blk.bw), wrap(by0 + 1, blk.bh)), b);
		Colour out;
		for (int i = 0; i < 4; ++i)
			out.c[i] = (P.c[i] * (4 - wx) * (4 - wy) + Q.c[i] * wx * (4 - wy) + R.c[i] * (4 - wx) * wy
					+ S.c[i] * wx * wy + 8) / 16;
		return out;
	}

	// Weights of colour B in eighths, by mode and index. In mode 1, indices 1 and 2 both mix half
	// and half, but index 2 also clears alpha.
	const int kWeights[2][4] = { { 0, 3, 5, 8 }, { 0, 4, 4, 8 } };

	void Blend(const Colour& a, const Colour& b, int mode, int index, std::uint8_t* out)
	{
		const int w = kWeights[mode][index];
		for (int i = 0; i < 4; ++i)
			out[i] = (std::uint8_t)((a.c[i] * (8 - w) + b.c[i] * w + 4) / 8);
		if (mode == 1 && index == 2)
			out[3] = 0; // punch-through
	}
}

bool SizeOk(unsigned w, unsigned h)
{
	return w >= 1 && h >= 1 && w <= 2048 && h <= 2048 && (w & (w - 1)) == 0 && (h & (h - 1)) == 0;
}

// A 4 x 4 image is stored as 8 x 8 and takes 32 bytes, that is four blocks.
std::size_t DataSize(unsigned w, unsigned h)
{
	return (std::size_t)(w < 8 ? 8 : w) * (h < 8 ? 8 : h) / 2;
}

bool Decode(const std::uint8_t* data, std::size_t size, unsigned w, unsigned h, std::vector<std::uint8_t>& rgba)
{
	if (!data || !SizeOk(w, h) || size < DataSize(w, h))
		return false;
	// Small images are decoded on the padded block grid, but only their own w x h pixels are
	// written out.
	const unsigned pw = w < 8 ? 8 : w, ph = h < 8 ? 8 : h;
	const Blocks blk = { data, pw / 4, ph / 4 };
	rgba.assign((std::size_t)w * h * 4, 0);
	for (unsigned y = 0; y < h; ++y)
		for (unsigned x = 0; x < w; ++x)
		{
			const Colour a = Upscaled(blk, x, y, false), b = Upscaled(blk, x, y, true);
			// Weights and mode come from the pixel's own block, while its colours come from up to
			// four blocks.
			const std::uint32_t mod = blk.Mod(x / 4, y / 4), col = blk.Col(x / 4, y / 4);
			// Two bits per pixel, row by row from the lowest: pixel (6, 1) is number 6 in its
			// block and uses bits 12 and 13.
			const int index = (mod >> (2 * ((y & 3) * 4 + (x & 3)))) & 3;
			Blend(a, b, col & 1, index, &rgba[((std::size_t)y * w + x) * 4]);
		}
	return true;
}

std::vector<std::uint8_t> Encode(const std::uint8_t* rgba, unsigned w, unsigned h)
{
	if (!rgba || !SizeOk(w, h))
		return {};
	const unsigned pw = w < 8 ? 8 : w, ph = h < 8 ? 8 : h, bw = pw / 4, bh = ph / 4;
	std::vector<std::uint8_t> out(DataSize(w, h), 0);
	// The modulo repeats the image over the padding when a side is below 8.
	auto pixel = [&](unsigned x, unsigned y) { return rgba + ((std::size_t)(y % h) * w + (x % w)) * 4; };

	// Colours: the darkest and the brightest corner of each block's box of colours.
	for (unsigned by = 0; by < bh; ++by)
		for (unsigned bx = 0; bx < bw; ++bx)
		{
			// The extremes are taken per channel, so neither colour need occur in the block. Alpha
			// counts too: a block with clear and solid pixels gets a translucent A and an opaque
			// B.
			Colour lo = { { 255, 255, 255, 255 } }, hi = { { 0, 0, 0, 0 } };
			for (unsigned y = 0; y < 4; ++y)
				for (unsigned x = 0; x < 4; ++x)
				{
					const std::uint8_t* p = pixel(bx * 4 + x, by * 4 + y);
					for (int i = 0; i < 4; ++i)
					{
						lo.c[i] = p[i] < lo.c[i] ? p[i] : lo.c[i];
						hi.c[i] = p[i] > hi.c[i] ? p[i] : hi.c[i];
					}
				}
			const std::uint32_t col = Pack(lo, false) | Pack(hi, true);
			std::memcpy(&out[8 * Morton(bx, by, bw, bh) + 4], &col, 4);
		}

	// Modulation: per pixel the weight whose blend of the upscaled colours comes closest.
	const Blocks blk = { out.data(), bw, bh };
	// This needs a second pass, because Upscaled reads the colours of neighbouring blocks,
	// including those wrapped round the edges; all must be written first.
	for (unsigned by = 0; by < bh; ++by)
		for (unsigned bx = 0; bx < bw; ++bx)
		{
			std::uint32_t mod = 0;
			for (unsigned y = 0; y < 4; ++y)
				for (unsigned x = 0; x < 4; ++x)
				{
					const unsigned ix = bx * 4 + x, iy = by * 4 + y;
					const Colour a = Upscaled(blk, ix, iy, false), b = Upscaled(blk, ix, iy, true);
					const std::uint8_t* p = pixel(ix, iy);
					// The start value exceeds the largest possible error, 4 * 255 * 255 = 260100.
					// On a tie the lower index stays.
					int best = 0, bestErr = 1 << 30;
					for (int index = 0; index < 4; ++index)
					{
						std::uint8_t got[4];
						Blend(a, b, 0, index, got);
						int err = 0;
						for (int i = 0; i < 4; ++i)
							err += (got[i] - p[i]) * (got[i] - p[i]);
						if (err < bestErr)
						{
							bestErr = err;
							best = index;
						}
					}
					mod |= (std::uint32_t)best << (2 * (y * 4 + x));
				}
			std::memcpy(&out[8 * Morton(bx, by, bw, bh)], &mod, 4);
		}
	return out;
}

std::vector<std::uint8_t> WritePvr(const std::uint8_t* rgba, unsigned w, unsigned h, bool alpha)
{
	const std::vector<std::uint8_t> data = Encode(rgba, w, h);
	if (data.empty())
		return {};
	// Height comes before width in this header. The words are copied in the machine's own byte
	// order.
	const std::uint32_t header[13] = { PVR_HEADER_SIZE, h, w, 0, 0x19u | (alpha ? 0x8000u : 0u),
		(std::uint32_t)data.size(), 4, 0, 0, 0, alpha ? 1u : 0u, 0x21525650u /* "PVR!" */, 1 };
	std::vector<std::uint8_t> file(PVR_HEADER_SIZE + data.size());
	std::memcpy(file.data(), header, PVR_HEADER_SIZE);
	std::memcpy(file.data() + PVR_HEADER_SIZE, data.data(), data.size());
	return file;
}
}
