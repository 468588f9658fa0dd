/*
 * Drops each pixel's alpha byte and has libpng's simplified API write the packed RGB rows to a
 * file.
 */
#include "Platform/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba, std::string& error)
{
	std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
	for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
		std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);

	png_image image;
	std::memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	image.width = width;
	image.height = height;
	image.format = PNG_FORMAT_RGB;
	// The positive row stride of width * 3 bytes means the top row comes first; on failure libpng
	// leaves its reason in image.message.
	if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr))
	{
		error = "cannot write " + path + ": " + image.message;
		return false;
	}
	return true;
}
