// The online client's small platform layer: where its resources and saved files live,
// its millisecond clock, the country and firmware checks, the photo picker that chooses
// a profile picture, picture conversions to PNG and JPEG bytes and to textures, and the
// activity indicator shown while the client starts.
#ifndef CORTEX_TAVNET_GAME_TAVNETUTIL_H
#define CORTEX_TAVNET_GAME_TAVNETUTIL_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

//! Resource folder, ending in '/': the application folder ("data/tavnet/..." lies under it).
extern std::string g_tvnResourcePath;
//! Save folder, ending in '/': the game's Documents folder.
extern std::string g_tvnSavePath;
//! The locale's two-letter country code ("FR" for "fr_FR.UTF-8"), empty when unknown.
extern char tvn_country[3];

//! Resource folder = the application folder, save folder = the Documents folder.
void InitMacPathForTVN();
//! out = save folder + name (the folders are found first when not known yet).
void TVNGetSaveFilePath(std::string& out, const char* name);
//! out = resource folder + name.
void TVNGetConfigFilePath(std::string& out, const char* name);

//! The client's millisecond clock: (seconds mod 65536) * 1000 + milliseconds. It starts
//! again from 0 every 65,536 s.
int TVNGetMSTime();
//! The clock's reading at a time of day: (seconds mod 65536) * 1000 + microseconds / 1000.
int TVNClockReading(long seconds, long microseconds);
//! Milliseconds from the reading since to now, across a restart of the clock.
int TVNElapsedMS(int since);
//! Milliseconds from the reading since to the reading now, across a restart.
int TVNClockDifference(int now, int since);
//! Replaces the clock's source (tests); null restores the system clock.
void TVNSetClockSource(std::function<int()> source);

//! The system is version 3 or later (the desktop is).
bool isFW3();
//! Fills tvn_country from the locale (LC_ALL, else LC_MESSAGES, else LANG).
void checkLocal();
void changeIconBadgeNumber(int);

//! A picture in memory, RGBA, top row first.
struct TavnetPicture
{
	int width = 0;
	int height = 0;
	std::vector<std::uint8_t> rgba;
};

//! Decodes PNG or JPEG bytes; false when they are neither.
bool TVNDecodePicture(const std::uint8_t* data, std::size_t size, TavnetPicture& out);

//! Chooses a profile picture from the pictures folder: *buffer (a new array, owned by the
//! caller) and *length get the 64 by 64 PNG of the chosen picture and the callback runs;
//! a cancelled pick changes nothing.
void ShowPhotoLibrary(unsigned char** buffer, int* length, void (*callback)());
//! The end of a pick, with the chosen picture or none.
void EndPhotoLibrary(const TavnetPicture* picture);

//! The picture side of the photo picker.
class TavnetUtil
{
public:
	//! Shows the picker; false when none can be shown.
	static bool startPhotoLibraryPiker(void* window);
	//! A new picture of that size, the source scaled into it.
	static TavnetPicture ResizeImage(const TavnetPicture& picture, int width, int height);
	//! JPEG of quality 0.8: frees *buffer, stores a new array and its length.
	static bool UIImageToJPEGBuffer(const TavnetPicture& picture, unsigned char** buffer, int* length);
	//! PNG bytes into a new array and its length (the old buffer is not freed).
	static bool UIImageToPNGBuffer(const TavnetPicture& picture, unsigned char** buffer, int* length);

	//! Why a picture file cannot be used.
	enum class PictureError
	{
		None,
		Unreadable,  // missing, not a regular file, or unreadable
		TooLarge,    // more bytes or pixels than a profile picture may have
		Damaged      // neither a whole PNG nor a whole JPEG
	};
	//! The end of a pick: the chosen file, or null when the pick was cancelled. `None`
	//! when the pick has ended (`EndPhotoLibrary` has run), else why the file cannot be
	//! used (the chooser stays open and says so).
	using Chosen = std::function<PictureError(const std::string* file)>;
	//! Shows a chooser of the files that ends through the callback (at once or on a later
	//! frame); false when it cannot be shown.
	using Picker = std::function<bool(const std::vector<std::string>& files, Chosen chosen)>;
	//! Installs the chooser; null: none, so the picker is unavailable.
	static void SetPicker(Picker picker);
	//! Reads and decodes a picture file.
	static PictureError LoadPictureFile(const std::string& path, TavnetPicture& out);
	//! The PNG and JPEG files of the pictures folder, sorted by name.
	static std::vector<std::string> ListPictureFiles();
	//! The pictures folder: $XDG_PICTURES_DIR, else ~/Pictures.
	static std::string PicturesFolder();
};

//! A password as shown: one '*' for each character (UTF-8 code point) of text.
std::string TVNMaskedText(const char* text);

//! A texture holding the PNG picture at the origin, sized to the smallest power of two
//! of at least 64 that holds it; width and height get that side. 0 when the bytes are no
//! picture. The picture fills the texture's last rows, top row first: a region at (0, 0)
//! as large as the picture holds it whole, upright when drawn with TVN_PICTURE_TRANSFORM.
unsigned GenTextureFromPNGBuf(const char* bytes, int length, int& width, int& height);

//! The region transform (mirrored top to bottom) that stands a picture from bytes upright.
constexpr int TVN_PICTURE_TRANSFORM = 1;

//! Shows or hides the activity indicator; while it shows, the host takes no touches.
void DisplayIndicator(void* view, bool show);
//! Whether the indicator shows.
bool TVNIsIndicatorShown();

#endif
