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
	std::vector<unsigned char> rgb;   //!< top row first, three bytes a pixel
};

inline PngPicture ReadPngRgb(const std::string& path)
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
	image.format = PNG_FORMAT_RGB;
	picture.rgb.resize(PNG_IMAGE_SIZE(image));
	if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr))
	{
		picture.error = image.message;
		return picture;
	}
	picture.ok = true;
	return picture;
}

#endif
