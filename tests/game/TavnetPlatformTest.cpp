// The online client's platform layer: its folders, clock, country, the photo picker and
// the picture conversions.
#include "TavnetFixture.h"

#include "Game/TavnetOverlayClient.h"
#include "Game/TavnetPhotoChooser.h"
#include "Platform/Documents.h"
#include "Platform/Overlay.h"
#include "ScopedEnv.h"

#include <png.h>

#include <cstring>
#include <fstream>

namespace
{
	// Builds a w by h RGBA picture whose red is 255 in the left half and 0 in the right, and whose
	// green is 255 in the top half and 0 in the bottom, so a flipped, shifted or channel-swapped
	// conversion changes the corners. Halves use integer division: at w = 1, w / 2 is 0 and the
	// whole picture has red 0.
	TavnetPicture Checker(int w, int h)
	{
		TavnetPicture p;
		p.width = w;
		p.height = h;
		// The cast comes first so that the product is computed in size_t rather than int.
		p.rgba.resize((size_t)w * h * 4);
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
			{
				std::uint8_t* px = &p.rgba[((size_t)y * w + x) * 4];
				px[0] = x < w / 2 ? 255 : 0;
				px[1] = y < h / 2 ? 255 : 0;
				px[2] = 40;
				px[3] = 255;
			}
		return p;
	}

	unsigned char* g_picked = nullptr;
	int g_pickedLength = 0;
	int g_callbacks = 0;
	// Takes no arguments, so a test can only see that it ran through the counter.
	void Picked()
	{
		++g_callbacks;
	}
}

TEST(TavnetPlatform, ClockRestartsEvery65536Seconds)
{
	// Whole seconds wrap at 65536 and microseconds are cut to milliseconds: 7 * 65536 seconds wrap
	// to 0 and 4000 microseconds give 4. The highest reading is 65535 * 1000 + 999 = 65535999.
	EXPECT_EQ(TVNClockReading(65536L * 7, 4000), 4);
	EXPECT_EQ(TVNClockReading(65535, 999999), 65535999);
	// The later reading is the smaller one, so a full turn is added: 1000 - 65535000 + 65536000 =
	// 2000.
	EXPECT_EQ(TVNClockDifference(1000, 65535000), 2000);
	EXPECT_EQ(TVNClockDifference(5000, 3000), 2000);
	int now = 42;
	// The source holds a reference to the local now, so it has to be replaced before this test
	// returns.
	TVNSetClockSource([&] { return now; });
	EXPECT_EQ(TVNGetMSTime(), 42);
	// Also across the restart: 42 - 65535990 + 65536000 = 52.
	EXPECT_EQ(TVNElapsedMS(65535990), 52);
	TVNSetClockSource(nullptr);
	EXPECT_LT(TVNGetMSTime(), 65536000);
}

TEST(TavnetPlatform, FoldersAndCountry)
{
	// These are globals shared with the other tests. Both the document path and the save path are
	// emptied below so that the folder comes from XDG_DATA_HOME, then put back.
	const std::string savedSave = g_tvnSavePath, savedResource = g_tvnResourcePath;
	char* savedDocs = g_szDocumentPath;
	g_szDocumentPath = nullptr;
	g_tvnSavePath.clear();
	{
		ScopedEnv home("XDG_DATA_HOME", "/tmp/xdg-test");
		std::string path;
		TVNGetSaveFilePath(path, "profile.sav");
		EXPECT_EQ(path, "/tmp/xdg-test/cortex/profile.sav");
	}
	g_szDocumentPath = savedDocs;
	g_tvnSavePath = savedSave;
	g_tvnResourcePath = savedResource;

	{
		ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
		checkLocal();
		// The country is the part between the underscore and the dot.
		EXPECT_STREQ(tvn_country, "FR");
	}
	{
		// The locale "C" names no country, so the result is an empty string rather than the FR
		// left by the block above.
		ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "C");
		checkLocal();
		EXPECT_STREQ(tvn_country, "");
	}
	EXPECT_TRUE(isFW3());
}

TEST(TavnetPlatform, PicturesConvertBothWays)
{
	const TavnetPicture picture = Checker(100, 30);
	unsigned char* png = nullptr;
	int pngLength = 0;
	ASSERT_TRUE(TavnetUtil::UIImageToPNGBuffer(picture, &png, &pngLength));
	TavnetPicture back;
	ASSERT_TRUE(TVNDecodePicture(png, (size_t)pngLength, back));
	EXPECT_EQ(back.width, 100);
	// PNG is lossless, so every byte must match; the JPEG below can only be compared loosely.
	EXPECT_EQ(back.rgba, picture.rgba);
	delete[] png;

	unsigned char* jpeg = new unsigned char[4];
	int jpegLength = 0;
	ASSERT_TRUE(TavnetUtil::UIImageToJPEGBuffer(picture, &jpeg, &jpegLength));
	ASSERT_TRUE(TVNDecodePicture(jpeg, (size_t)jpegLength, back));
	EXPECT_EQ(back.height, 30);
	EXPECT_GT(back.rgba[0], 200); // the red corner, within JPEG's loss
	delete[] jpeg;

	const TavnetPicture small = TavnetUtil::ResizeImage(picture, 10, 10);
	// 10 * 10 * 4 bytes: the result has exactly the size asked for, although the source is 100 by
	// 30.
	EXPECT_EQ(small.rgba.size(), 400u);
	EXPECT_EQ(small.rgba[0], 255);
	// Byte 397, the green of the last pixel, which lies in the bottom half.
	EXPECT_EQ(small.rgba[(9 * 10 + 9) * 4 + 1], 0);
	// Starts with the JPEG signature, so the decoder must fail on the contents and not just on an
	// unknown format.
	const std::uint8_t junk[] = {0xFF, 0xD8, 0xFF, 0x00, 1, 2};
	EXPECT_FALSE(TVNDecodePicture(junk, sizeof(junk), back));
	EXPECT_FALSE(TVNDecodePicture(nullptr, 0, back));
}

TEST(TavnetPlatform, PictureFilesBeyond8192PixelsASideAreRefused)
{
	const std::string folder = CORTEX_TEST_TMP + "/large-pictures";
	std::filesystem::create_directories(folder);
	// The limit is inclusive and applies to each side by itself. The other side is 1, so a refused
	// picture has only 8193 pixels and its area cannot be the reason.
	const struct
	{
		bool jpeg;
		int width, height;
		TavnetUtil::PictureError expected;
	} cases[] = {
		{false, 1, 8192, TavnetUtil::PictureError::None},
		{false, 1, 8193, TavnetUtil::PictureError::TooLarge},
		{false, 8193, 1, TavnetUtil::PictureError::TooLarge},
		{true, 1, 8192, TavnetUtil::PictureError::None},
		{true, 1, 8193, TavnetUtil::PictureError::TooLarge},
		{true, 8193, 1, TavnetUtil::PictureError::TooLarge},
	};
	for (const auto& c : cases)
	{
		const std::string what = std::string(c.jpeg ? "jpeg " : "png ") + std::to_string(c.width) + " by "
				+ std::to_string(c.height);
		unsigned char* bytes = nullptr;
		int length = 0;
		const TavnetPicture picture = Checker(c.width, c.height);
		// The encoders must accept 8193 pixels too; the refusal under test belongs to
		// LoadPictureFile.
		ASSERT_TRUE(c.jpeg ? TavnetUtil::UIImageToJPEGBuffer(picture, &bytes, &length)
						   : TavnetUtil::UIImageToPNGBuffer(picture, &bytes, &length))
				<< what;
		const std::string path = folder + (c.jpeg ? "/picture.jpg" : "/picture.png");
		// The temporary stream closes at the end of this statement, so the file is complete before
		// it is loaded. Cases of one format reuse the same path, hence trunc.
		std::ofstream(path, std::ios::binary | std::ios::trunc).write((const char*)bytes, length);
		delete[] bytes;
		TavnetPicture read;
		EXPECT_EQ(c.expected, TavnetUtil::LoadPictureFile(path, read)) << what;
		if (c.expected == TavnetUtil::PictureError::None)
		{
			EXPECT_EQ(c.width, read.width) << what;
			EXPECT_EQ(c.height, read.height) << what;
		}
	}
}

TEST(TavnetPlatform, PhotoPickerGivesA64PixelPng)
{
	const std::string folder = CORTEX_TEST_TMP + "/pictures";
	std::filesystem::create_directories(folder);
	unsigned char* png = nullptr;
	int length = 0;
	ASSERT_TRUE(TavnetUtil::UIImageToPNGBuffer(Checker(200, 120), &png, &length));
	std::ofstream(folder + "/me.png", std::ios::binary).write((const char*)png, length);
	delete[] png;
	std::ofstream(folder + "/notes.txt") << "not a picture";
	ScopedEnv pictures("XDG_PICTURES_DIR", folder.c_str());
	// The text file beside the picture must not be listed. The pick further down relies on this
	// list, as it takes files.at(0).
	EXPECT_EQ(TavnetUtil::ListPictureFiles(), std::vector<std::string>{folder + "/me.png"});

	// No chooser: no picker, nothing changes.
	TavnetUtil::SetPicker(nullptr);
	EXPECT_FALSE(TavnetUtil::startPhotoLibraryPiker(nullptr));
	// A cancelled pick leaves the buffer alone and calls nothing.
	TavnetUtil::SetPicker([](const std::vector<std::string>&, TavnetUtil::Chosen chosen) {
		// A null choice means cancelled, which is reported as None and not as an error.
		EXPECT_EQ(TavnetUtil::PictureError::None, chosen(nullptr));
		return true;
	});
	ShowPhotoLibrary(&g_picked, &g_pickedLength, Picked);
	EXPECT_EQ(g_picked, nullptr);
	EXPECT_EQ(g_callbacks, 0);
	// A pick: the picture as a 64 by 64 PNG, then the callback.
	TavnetUtil::SetPicker([](const std::vector<std::string>& files, TavnetUtil::Chosen chosen) {
		EXPECT_EQ(TavnetUtil::PictureError::None, chosen(&files.at(0)));
		return true;
	});
	ShowPhotoLibrary(&g_picked, &g_pickedLength, Picked);
	ASSERT_NE(g_picked, nullptr);
	EXPECT_EQ(g_callbacks, 1);
	TavnetPicture got;
	ASSERT_TRUE(TVNDecodePicture(g_picked, (size_t)g_pickedLength, got));
	// The 200 by 120 source ends up square, so its shape is not kept.
	EXPECT_EQ(got.width, 64);
	EXPECT_EQ(got.height, 64);
	// The caller owns the buffer and frees it with delete[]; the pointer is cleared because it is
	// a global that outlives the test.
	delete[] g_picked;
	g_picked = nullptr;
	TavnetUtil::SetPicker(nullptr);
}

TEST(TavnetPlatform, AnEndedOnlineClientOpensNoPictureChooser)
{
	// Once the view's online client is gone, "add a photo" opens nothing on its overlay (a
	// profile page met later opened the chooser on the old client's overlay, gone by then).
	const std::string folder = CORTEX_TEST_TMP + "/no-pictures";
	std::filesystem::create_directories(folder);
	ScopedEnv pictures("XDG_PICTURES_DIR", folder.c_str());
	// Declared outside the block so that it outlives the client: the chooser must stay shut
	// because the client ended, not because the overlay is gone.
	Overlay overlay;
	{
		TavnetOverlayClient client(&overlay);
		client.Started();
	}
	// The empty folder is not what keeps it shut, since a chooser opens on a folder without
	// pictures too.
	EXPECT_FALSE(TavnetUtil::startPhotoLibraryPiker(nullptr));
	EXPECT_EQ(TavnetPhotoChooser::Shown(), nullptr);
	TavnetUtil::SetPicker(nullptr);
}
