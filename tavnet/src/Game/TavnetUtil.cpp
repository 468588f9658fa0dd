/*
 * Gives the online client its platform services: file paths, a wrapping millisecond clock, the
 * country code, picture decoding, scaling and encoding, and textures. A profile picture travels
 * from ShowPhotoLibrary, which stores where the result goes, through the installed picker to
 * LoadPictureFile, and then to EndPhotoLibrary, which shrinks it, encodes it as PNG and calls
 * back. Pictures in between are RGBA with four bytes a pixel. The pending request, the picker, the
 * clock source and the size flag of the decoders are shared state of the file, with no locking
 * around them.
 */
#include "Game/TavnetUtil.h"

#include "CGameClock.h"

#include "Platform/Documents.h"
#include "Platform/Options.h"
#include "Platform/Shell.h"

#include <GLES/gl.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/time.h>

// InitMacPathForTVN fills both paths; a path that is not empty ends in '/', so names are simply
// appended.
std::string g_tvnResourcePath;
std::string g_tvnSavePath;
// Two capital letters and a terminator, or all zero when the territory is unknown.
char tvn_country[3] = {0, 0, 0};

namespace
{
	// One lap of the clock: it restarts after 65,536 s.
	const int kClockLap = 65536 * 1000;

	// A static inside a function is built on first use, so the source can be set or read even
	// while other globals are still being constructed.
	std::function<int()>& ClockSource()
	{
		static std::function<int()> source;
		return source;
	}

	// The pointers are borrowed from the caller of ShowPhotoLibrary and must stay valid until the
	// pick has ended.
	struct PickRequest
	{
		unsigned char** buffer = nullptr;
		int* length = nullptr;
		void (*callback)() = nullptr;
	};
	// There is one slot only: a new request replaces the one before it.
	PickRequest g_pick;

	TavnetUtil::Picker& PickerSlot()
	{
		static TavnetUtil::Picker picker;
		return picker;
	}

	bool g_indicatorShown = false;
	// Set by the decoders when a picture has more pixels a side than they take.
	bool g_decodeTooLarge = false;

	bool HasPictureExtension(const std::string& name)
	{
		const size_t dot = name.rfind('.');
		if (dot == std::string::npos)
			return false;
		std::string ext = name.substr(dot + 1);
		// The cast matters: tolower is undefined for negative values, which a plain char can hold
		// in a UTF-8 name.
		for (char& c : ext)
			c = (char)std::tolower((unsigned char)c);
		return ext == "png" || ext == "jpg" || ext == "jpeg";
	}

	// Empty files count as unreadable, and a file of exactly 64 MiB still passes. Once fdopen
	// succeeds the stream owns the descriptor, so fclose closes both; only a failed fdopen leaves
	// the descriptor to close by hand.
	TavnetUtil::PictureError ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out)
	{
		using Error = TavnetUtil::PictureError;
		// Pictures larger than this are not profile pictures.
		const long kLimit = 64L << 20;
		// Not blocking: a pipe put in the folder's place must not hold the game.
		const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
		std::FILE* f = fd >= 0 ? fdopen(fd, "rb") : nullptr;
		if (!f)
		{
			if (fd >= 0)
				close(fd);
			return Error::Unreadable;
		}
		// The size of what was opened, so a file swapped after a check cannot slip past it.
		struct stat st;
		Error error = Error::None;
		if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
			error = Error::Unreadable;
		else if (st.st_size > kLimit)
			error = Error::TooLarge;
		else
		{
			out.resize((size_t)st.st_size);
			if (std::fread(out.data(), 1, out.size(), f) != out.size())
				error = Error::Unreadable;
		}
		std::fclose(f);
		return error;
	}

	// Uses libpng's simplified interface, which needs the structure zeroed and its version set
	// before the first call. On failure out keeps its old content.
	bool DecodePng(const std::uint8_t* data, std::size_t size, TavnetPicture& out)
	{
		png_image image;
		std::memset(&image, 0, sizeof(image));
		image.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_memory(&image, data, size))
			return false;
		// Asking for RGBA makes libpng convert palette, grey and 16-bit pictures too, so the rest
		// of the code knows one layout.
		image.format = PNG_FORMAT_RGBA;
		// Pictures beyond 8192 pixels a side are refused before anything is allocated.
		if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192)
		{
			g_decodeTooLarge = image.width > 8192 || image.height > 8192;
			png_image_free(&image);
			return false;
		}
		std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
		if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
		{
			png_image_free(&image);
			return false;
		}
		out.width = (int)image.width;
		out.height = (int)image.height;
		out.rgba.swap(pixels);
		return true;
	}

	struct JpegError
	{
		// Must stay the first member: JpegFail turns the pointer to it back into a pointer to the
		// whole JpegError.
		jpeg_error_mgr mgr;
		std::jmp_buf jump;
	};

	// libjpeg requires that error_exit does not return; the jump lands in the setjmp of the
	// running decoder or encoder, which cleans up and returns false.
	void JpegFail(j_common_ptr info)
	{
		std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
	}

	void JpegQuiet(j_common_ptr, int)
	{
	}

	void JpegNoMessage(j_common_ptr)
	{
	}

	//! Failures jump back to the caller's setjmp; messages go nowhere.
	jpeg_error_mgr* QuietErrors(JpegError& error)
	{
		jpeg_error_mgr* mgr = jpeg_std_error(&error.mgr);
		error.mgr.error_exit = JpegFail;
		error.mgr.emit_message = JpegQuiet;
		error.mgr.output_message = JpegNoMessage;
		return mgr;
	}

	// What the JPEG calls fill; on the heap, so that a failure's jump back finds it whole.
	struct JpegBuffers
	{
		std::vector<std::uint8_t> pixels;
		std::vector<std::uint8_t> row;
		unsigned char* mem = nullptr;
		unsigned long memSize = 0;
		// The encoder's memory comes from jpeg_mem_dest, which uses malloc, hence free and not
		// delete[].
		~JpegBuffers() { std::free(mem); }
	};

	bool DecodeJpeg(const std::uint8_t* data, std::size_t size, TavnetPicture& out)
	{
		// A JPEG starts with the bytes FF D8; anything else is turned down before libjpeg is set
		// up.
		if (size < 3 || data[0] != 0xFF || data[1] != 0xD8)
			return false;
		jpeg_decompress_struct info;
		JpegError error;
		info.err = QuietErrors(error);
		// Allocated before setjmp and never reassigned, so the pointer still has a defined value
		// after a jump back.
		JpegBuffers* const b = new JpegBuffers();
		if (setjmp(error.jump))
		{
			jpeg_destroy_decompress(&info);
			delete b;
			return false;
		}
		jpeg_create_decompress(&info);
		jpeg_mem_src(&info, const_cast<unsigned char*>(data), (unsigned long)size);
		jpeg_read_header(&info, TRUE);
		// Has to stand between reading the header, which sets a default, and starting the decoder,
		// which uses it.
		info.out_color_space = JCS_RGB;
		if (info.image_width == 0 || info.image_height == 0 || info.image_width > 8192 || info.image_height > 8192)
		{
			g_decodeTooLarge = info.image_width > 8192 || info.image_height > 8192;
			jpeg_destroy_decompress(&info);
			delete b;
			return false;
		}
		jpeg_start_decompress(&info);
		const size_t w = info.output_width;
		// Filling with 255 makes the picture opaque; the loop below copies only red, green and
		// blue over it.
		b->pixels.assign(w * info.output_height * 4, 255);
		b->row.resize(w * 3);
		while (info.output_scanline < info.output_height)
		{
			// Read before the call, because jpeg_read_scanlines moves output_scanline on.
			const size_t y = info.output_scanline;
			JSAMPROW rows[1] = {b->row.data()};
			jpeg_read_scanlines(&info, rows, 1);
			for (size_t x = 0; x < w; ++x)
				std::memcpy(&b->pixels[(y * w + x) * 4], &b->row[x * 3], 3);
		}
		jpeg_finish_decompress(&info);
		out.width = (int)w;
		out.height = (int)info.output_height;
		jpeg_destroy_decompress(&info);
		out.rgba.swap(b->pixels);
		delete b;
		return true;
	}

	// The copy is made with new[] and belongs to the receiver. Empty input still gives a buffer of
	// one byte, not null.
	unsigned char* NewCopy(const std::vector<std::uint8_t>& bytes)
	{
		unsigned char* copy = new unsigned char[bytes.empty() ? 1 : bytes.size()];
		if (!bytes.empty())
			std::memcpy(copy, bytes.data(), bytes.size());
		return copy;
	}

	bool EncodePng(const TavnetPicture& picture, std::vector<std::uint8_t>& out)
	{
		if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < (size_t)picture.width * picture.height * 4)
			return false;
		png_image image;
		std::memset(&image, 0, sizeof(image));
		image.version = PNG_IMAGE_VERSION;
		image.width = (png_uint_32)picture.width;
		image.height = (png_uint_32)picture.height;
		image.format = PNG_FORMAT_RGBA;
		png_alloc_size_t size = 0;
		// The first call has no buffer and only reports the size needed; the second one writes,
		// and the vector is then cut to what was written.
		if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr))
			return false;
		out.resize(size);
		return png_image_write_to_memory(&image, out.data(), &size, 0, picture.rgba.data(), 0, nullptr) != 0
			&& (out.resize(size), true);
	}

	// Alpha is dropped without blending, so transparent pixels show whatever colour they carry.
	bool EncodeJpeg(const TavnetPicture& picture, int quality, std::vector<std::uint8_t>& out)
	{
		if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < (size_t)picture.width * picture.height * 4)
			return false;
		jpeg_compress_struct info;
		JpegError error;
		info.err = QuietErrors(error);
		JpegBuffers* const b = new JpegBuffers();
		if (setjmp(error.jump))
		{
			jpeg_destroy_compress(&info);
			delete b;
			return false;
		}
		jpeg_create_compress(&info);
		jpeg_mem_dest(&info, &b->mem, &b->memSize);
		info.image_width = (JDIMENSION)picture.width;
		info.image_height = (JDIMENSION)picture.height;
		info.input_components = 3;
		info.in_color_space = JCS_RGB;
		// The defaults depend on the input colour space, so that must be set first; the quality
		// then adjusts the tables made here.
		jpeg_set_defaults(&info);
		jpeg_set_quality(&info, quality, TRUE);
		jpeg_start_compress(&info, TRUE);
		b->row.resize((size_t)picture.width * 3);
		while (info.next_scanline < info.image_height)
		{
			const std::uint8_t* src = &picture.rgba[(size_t)info.next_scanline * picture.width * 4];
			for (int x = 0; x < picture.width; ++x)
				std::memcpy(&b->row[(size_t)x * 3], src + (size_t)x * 4, 3);
			JSAMPROW rows[1] = {b->row.data()};
			jpeg_write_scanlines(&info, rows, 1);
		}
		// Finishing flushes the last bytes and settles mem and memSize, so the result can be
		// copied only after it.
		jpeg_finish_compress(&info);
		jpeg_destroy_compress(&info);
		out.assign(b->mem, b->mem + b->memSize);
		delete b;
		return true;
	}
}

void InitMacPathForTVN()
{
	g_tvnResourcePath = appPath;
	if (!g_tvnResourcePath.empty() && g_tvnResourcePath.back() != '/')
		g_tvnResourcePath += '/';
	// The save path ends up with at least a '/', and TVNGetSaveFilePath takes a path that is not
	// empty as already set.
	g_tvnSavePath = g_szDocumentPath ? std::string(g_szDocumentPath) : DefaultDocsDir();
	if (g_tvnSavePath.empty() || g_tvnSavePath.back() != '/')
		g_tvnSavePath += '/';
}

void TVNGetSaveFilePath(std::string& out, const char* name)
{
	if (g_tvnSavePath.empty())
		InitMacPathForTVN();
	out = g_tvnSavePath + (name ? name : "");
}

// Unlike the save path, this one is not filled on demand: before InitMacPathForTVN has run, the
// result is the bare name.
void TVNGetConfigFilePath(std::string& out, const char* name)
{
	out = g_tvnResourcePath + (name ? name : "");
}

int TVNGetMSTime()
{
	if (ClockSource())
		return ClockSource()();
	long seconds = 0, microseconds = 0;
	irr::CGameClock::getWallTimeOfDay(seconds, microseconds);
	return TVNClockReading(seconds, microseconds);
}

// Folding the seconds keeps the result inside an int: 65,537 s and 250,000 us give 1 * 1000 + 250
// = 1250.
int TVNClockReading(long seconds, long microseconds)
{
	return (int)(seconds % 65536) * 1000 + (int)(microseconds / 1000);
}

// Survives one restart of the clock: now 500 and since 65,535,900 give -65,535,400, and adding a
// lap gives 600 ms. Spans of a lap (about 18 hours) or more lose their whole laps.
int TVNClockDifference(int now, int since)
{
	int d = (now - since) % kClockLap;
	if (d < 0)
		d += kClockLap;
	return d;
}

int TVNElapsedMS(int since)
{
	return TVNClockDifference(TVNGetMSTime(), since);
}

// An empty function brings back the wall clock.
void TVNSetClockSource(std::function<int()> source)
{
	ClockSource() = std::move(source);
}

bool isFW3()
{
	return !IsFirmwareSDK2();
}

void checkLocal()
{
	tvn_country[0] = tvn_country[1] = tvn_country[2] = 0;
	const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
	for (const char* name : names)
	{
		const char* value = std::getenv(name);
		if (!value || !*value)
			continue;
		// "fr_FR.UTF-8": the territory follows the '_'.
		const char* under = std::strchr(value, '_');
		if (under && std::isalpha((unsigned char)under[1]) && std::isalpha((unsigned char)under[2]))
		{
			tvn_country[0] = (char)std::toupper((unsigned char)under[1]);
			tvn_country[1] = (char)std::toupper((unsigned char)under[2]);
		}
		// The first variable that is set decides, even without a territory: LC_ALL=C leaves the
		// country empty whatever LANG says.
		return;
	}
}

void changeIconBadgeNumber(int)
{
}

// The content decides the format, not the file's extension; out changes only on success.
bool TVNDecodePicture(const std::uint8_t* data, std::size_t size, TavnetPicture& out)
{
	if (!data || size == 0)
		return false;
	return DecodePng(data, size, out) || DecodeJpeg(data, size, out);
}

void ShowPhotoLibrary(unsigned char** buffer, int* length, void (*callback)())
{
	// The request is stored before the picker starts, since the picker may deliver a choice before
	// it returns.
	g_pick.buffer = buffer;
	g_pick.length = length;
	g_pick.callback = callback;
	TavnetUtil::startPhotoLibraryPiker(nullptr);
}

void EndPhotoLibrary(const TavnetPicture* picture)
{
	if (!picture)
		return;
	// Both sides are forced to 64, so a picture that is not square is stretched.
	const TavnetPicture small = TavnetUtil::ResizeImage(*picture, 64, 64);
	std::vector<std::uint8_t> png;
	if (!EncodePng(small, png) || !g_pick.buffer || !g_pick.length)
		return;
	*g_pick.buffer = NewCopy(png);
	*g_pick.length = (int)png.size();
	if (g_pick.callback)
		g_pick.callback();
}

// The picker gets the file list and a function to call with the choice, or with null for none.
// False means no picker is installed or the picker itself returned false.
bool TavnetUtil::startPhotoLibraryPiker(void*)
{
	Picker& picker = PickerSlot();
	if (!picker)
		return false;
	return picker(ListPictureFiles(), [](const std::string* file) {
		TavnetPicture picture;
		const PictureError error = file ? LoadPictureFile(*file, picture) : PictureError::None;
		// A file that fails to load leaves the request open, so the picker can show the error and
		// offer another choice.
		if (error == PictureError::None)
			EndPhotoLibrary(file ? &picture : nullptr);
		return error;
	});
}

TavnetUtil::PictureError TavnetUtil::LoadPictureFile(const std::string& path, TavnetPicture& out)
{
	std::vector<std::uint8_t> bytes;
	const PictureError read = ReadWholeFile(path, bytes);
	if (read != PictureError::None)
		return read;
	// The decoders write this flag only when they refuse a picture's size, so an old value would
	// make a damaged file look too large.
	g_decodeTooLarge = false;
	if (TVNDecodePicture(bytes.data(), bytes.size(), out))
		return PictureError::None;
	return g_decodeTooLarge ? PictureError::TooLarge : PictureError::Damaged;
}

// A target size of zero or less gives an empty picture; an unusable source gives a fully
// transparent one of the target size.
TavnetPicture TavnetUtil::ResizeImage(const TavnetPicture& picture, int width, int height)
{
	TavnetPicture out;
	if (width <= 0 || height <= 0)
		return out;
	out.width = width;
	out.height = height;
	out.rgba.assign((size_t)width * height * 4, 0);
	if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < (size_t)picture.width * picture.height * 4)
		return out;
	// Each target pixel averages the source pixels its area covers (at least one).
	for (int y = 0; y < height; ++y)
	{
		const int y0 = y * picture.height / height;
		const int y1 = std::max(y0 + 1, (y + 1) * picture.height / height);
		for (int x = 0; x < width; ++x)
		{
			// Shrinking 100 pixels to 64, target 1 covers source 1 and 2 (100 / 64 = 1, 200 / 64 =
			// 3, end excluded). When enlarging, the range can be empty, and the max then keeps one
			// pixel in it.
			const int x0 = x * picture.width / width;
			const int x1 = std::max(x0 + 1, (x + 1) * picture.width / width);
			unsigned sum[4] = {0, 0, 0, 0};
			for (int sy = y0; sy < y1; ++sy)
				for (int sx = x0; sx < x1; ++sx)
					for (int c = 0; c < 4; ++c)
						sum[c] += picture.rgba[((size_t)sy * picture.width + sx) * 4 + c];
			// Adding n / 2 rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3.
			const unsigned n = (unsigned)((y1 - y0) * (x1 - x0));
			for (int c = 0; c < 4; ++c)
				out.rgba[((size_t)y * width + x) * 4 + c] = (std::uint8_t)((sum[c] + n / 2) / n);
		}
	}
	return out;
}

bool TavnetUtil::UIImageToJPEGBuffer(const TavnetPicture& picture, unsigned char** buffer, int* length)
{
	std::vector<std::uint8_t> jpeg;
	if (!buffer || !length || !EncodeJpeg(picture, 80, jpeg))
		return false;
	// Freed only once the encoding has succeeded, so a failure leaves the caller's picture in
	// place. The buffer must be null or come from new[].
	delete[] *buffer;
	*buffer = NewCopy(jpeg);
	*length = (int)jpeg.size();
	return true;
}

bool TavnetUtil::UIImageToPNGBuffer(const TavnetPicture& picture, unsigned char** buffer, int* length)
{
	std::vector<std::uint8_t> png;
	if (!buffer || !length || !EncodePng(picture, png))
		return false;
	*buffer = NewCopy(png);
	*length = (int)png.size();
	return true;
}

void TavnetUtil::SetPicker(Picker picker)
{
	PickerSlot() = std::move(picker);
}

std::string TavnetUtil::PicturesFolder()
{
	const char* dir = std::getenv("XDG_PICTURES_DIR");
	if (dir && *dir)
		return dir;
	const char* home = std::getenv("HOME");
	return std::string(home ? home : "") + "/Pictures";
}

std::vector<std::string> TavnetUtil::ListPictureFiles()
{
	std::vector<std::string> files;
	const std::string folder = PicturesFolder();
	DIR* dir = opendir(folder.c_str());
	if (!dir)
		return files;
	while (dirent* entry = readdir(dir))
	{
		const std::string name = entry->d_name;
		if (name.empty() || name[0] == '.' || !HasPictureExtension(name))
			continue;
		const std::string path = folder + "/" + name;
		struct stat st;
		// stat follows links, so a link to a picture is listed, while a folder named like one is
		// not.
		if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
			files.push_back(path);
	}
	closedir(dir);
	// readdir gives no fixed order; sorting by bytes keeps the list stable, capitals ahead of
	// small letters.
	std::sort(files.begin(), files.end());
	return files;
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "né" is three
// bytes and gives two asterisks.
std::string TVNMaskedText(const char* text)
{
	size_t n = 0;
	for (const char* p = text; p && *p; ++p)
		if (((unsigned char)*p & 0xC0) != 0x80)
			++n;
	return std::string(n, '*');
}

// Needs a current GL context and leaves the new texture bound. On failure it returns 0 and leaves
// width and height alone.
unsigned GenTextureFromPNGBuf(const char* bytes, int length, int& width, int& height)
{
	TavnetPicture picture;
	if (!bytes || length <= 0 || !TVNDecodePicture(reinterpret_cast<const std::uint8_t*>(bytes), (size_t)length, picture))
		return 0;
	// The smallest power of two from 64 up that holds both sides: 100 by 70 gives 128. The caller
	// receives this side, not the picture's own size.
	int side = 64;
	while (side < picture.width || side < picture.height)
		side *= 2;
	width = height = side;
	// The picture at the origin of a side by side bitmap whose y axis points up, alpha
	// premultiplied: it fills the bitmap's last rows, top row first, so a region at (0, 0)
	// as tall as the picture holds it whole and stands it upright when drawn mirrored top
	// to bottom (transform 1).
	std::vector<std::uint8_t> bitmap((size_t)side * side * 4, 0);
	for (int y = 0; y < picture.height; ++y)
		for (int x = 0; x < picture.width; ++x)
		{
			const std::uint8_t* s = &picture.rgba[((size_t)y * picture.width + x) * 4];
			// A picture 70 high in a bitmap of 128 starts at row 58 and ends at row 127.
			std::uint8_t* d = &bitmap[((size_t)(side - picture.height + y) * side + x) * 4];
			const unsigned a = s[3];
			d[0] = (std::uint8_t)((s[0] * a + 127) / 255);
			d[1] = (std::uint8_t)((s[1] * a + 127) / 255);
			d[2] = (std::uint8_t)((s[2] * a + 127) / 255);
			d[3] = (std::uint8_t)a;
		}
	GLuint texture = 0;
	glGenTextures(1, &texture);
	glBindTexture(GL_TEXTURE_2D, texture);
	// The default minifying filter expects mipmaps; as none are uploaded, the texture would be
	// incomplete without this.
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.data());
	return texture;
}

// Only records the state, which TVNIsIndicatorShown reports; nothing is drawn here.
void DisplayIndicator(void*, bool show)
{
	g_indicatorShown = show;
}

bool TVNIsIndicatorShown()
{
	return g_indicatorShown;
}
