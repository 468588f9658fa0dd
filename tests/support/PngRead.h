// Decodes a PNG file for checks on written pictures.
#ifndef CORTEX_TESTS_PNGREAD_H
#define CORTEX_TESTS_PNGREAD_H

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

struct PngPicture
{
	bool ok = false;
	std::string error;
	unsigned width = 0;
	unsigned height = 0;
	unsigned char fileFormat = 0;     //!< PNG_FORMAT_* the file holds
	std::vector<unsigned char> rgb;   //!< top row first, three bytes a pixel (four from ReadPngRgba)
};

//! The picture with `format` (PNG_FORMAT_RGB or PNG_FORMAT_RGBA) in `rgb`.
inline PngPicture ReadPngAs(const std::string& path, png_uint_32 format)
{
	PngPicture picture;
	png_image image;
	std::memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, path.c_str()))
	{
		picture.error = image.message;
		return picture;
	}
	picture.width = image.width;
	picture.height = image.height;
	picture.fileFormat = static_cast<unsigned char>(image.format);
	image.format = format;
	picture.rgb.resize(PNG_IMAGE_SIZE(image));
	if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr))
	{
		picture.error = image.message;
		return picture;
	}
	picture.ok = true;
	return picture;
}

inline PngPicture ReadPngRgb(const std::string& path)
{
	return ReadPngAs(path, PNG_FORMAT_RGB);
}

//! Four bytes a pixel, the alpha last.
inline PngPicture ReadPngRgba(const std::string& path)
{
	return ReadPngAs(path, PNG_FORMAT_RGBA);
}

#endif
