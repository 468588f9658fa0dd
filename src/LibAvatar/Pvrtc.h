// PVRTC 4 bits per pixel: our decoder (the GL here has no compressed PVRTC formats, so
// textures are decoded to RGBA8 before upload) and a small encoder for our own data.
// Blocks of 4x4 pixels, 8 bytes each (modulation word, then colour word), in Morton order.
#ifndef CORTEX_LIBAVATAR_PVRTC_H
#define CORTEX_LIBAVATAR_PVRTC_H

#include <cstdint>
#include <string>
#include <vector>

namespace pvrtc
{
	//! Bytes of a w x h image (each side at least 8 for the format).
	std::size_t DataSize(unsigned w, unsigned h);
	//! Sides the codec takes: powers of two from 1 to 2048.
	bool SizeOk(unsigned w, unsigned h);
	//! Decodes into w * h RGBA pixels; false when the sizes do not fit the data.
	bool Decode(const std::uint8_t* data, std::size_t size, unsigned w, unsigned h, std::vector<std::uint8_t>& rgba);
	//! Encodes w * h RGBA pixels (row after row); empty when the sizes do not fit.
	std::vector<std::uint8_t> Encode(const std::uint8_t* rgba, unsigned w, unsigned h);

	//! A PVR version 2 file: the 52-byte header and PVRTC 4 bpp data of the image.
	std::vector<std::uint8_t> WritePvr(const std::uint8_t* rgba, unsigned w, unsigned h, bool alpha);
	enum { PVR_HEADER_SIZE = 52 };
}

#endif
