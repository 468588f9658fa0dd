// The catalogue's file formats: the identity file "igpdata", the configuration, the
// "textures" pack index, game packs, the "window" images and the "strings.bar" string
// library; each with a reader that refuses damaged bytes with a reason, and a writer.
// Numbers are little-endian.
#ifndef CORTEX_IGP_IGPFILES_H
#define CORTEX_IGP_IGPFILES_H

#include <cstdint>
#include <string>
#include <vector>

namespace igpfile
{
	//! Bounds of what the catalogue reads.
	enum : size_t
	{
		kMaxBlob = 512 * 1024,  //!< one image, pack file, MD5 input or download
		kMaxGames = 100,
		kMaxPrices = 200,
		kMaxPriceList = 1022,
		kMaxUrl = 127,
		kMaxFileName = 14,
		kMaxName = 1024,  //!< characters of a game's text
		kStringCount = 41,
		kWindowImages = 14
	};

	extern const char kConfigVersion[];  // "v1.3.1"

	// ---- igpdata
	struct Identity
	{
		std::string code;     //!< product code
		std::string version;  //!< catalogue version text
		std::vector<std::string> languages;  //!< two-letter codes in the game's language order
		//! The code for a language index, "EN" when the file has none for it.
		std::string Language(int index) const;
	};
	bool ParseIdentity(const std::string& bytes, Identity& out, std::string& error);
	std::string WriteIdentity(const Identity& identity);

	// ---- configuration
	struct ConfigRecord
	{
		std::string code;  //!< four characters
		int priorities[3] = {0, 0, 0};  //!< catalogue, wn, bs
		bool newPrice = false;
		std::string priceList;  //!< "US:0.99;FR:0,79;"
		std::string md5;
		std::string url;
		std::string fileName;
	};
	//! False with a reason for anything but a whole "v1.3.1" configuration.
	bool ParseConfig(const std::string& bytes, std::vector<ConfigRecord>& out, std::string& error);
	std::string WriteConfig(const std::vector<ConfigRecord>& records);
	//! The price listed for the country (the last pair for it wins); false when none is.
	//! Pairs end with ';'; a final pair without one is ignored; at most kMaxPrices pairs.
	bool PriceFor(const std::string& priceList, const std::string& country, std::string& price);

	//! A pack file name used as it stands: 1..14 of [A-Za-z0-9._-], not "." or "..".
	bool IsPlainFileName(const std::string& name);
	//! An http or https address without blanks or control characters.
	bool IsCleanUrl(const std::string& url);

	// ---- "textures" and game packs
	struct PackIndexEntry
	{
		std::string name;
		std::uint32_t offset = 0;
	};
	bool ParsePackIndex(const std::string& bytes, std::vector<PackIndexEntry>& out, std::string& error);

	struct Pack
	{
		std::string cover;  //!< image bytes (PNG)
		std::string icon;
		std::u16string name, shortName, description;
		std::string screenshots[3];
	};
	enum PackParts
	{
		PACK_TEXTS = 1,        //!< cover, icon and texts
		PACK_SCREENSHOTS = 2,  //!< the three screenshots
		PACK_ALL = 3
	};
	//! Reads the pack starting at offset of a file's bytes (a shared image may point
	//! anywhere in the same file).
	bool ParsePack(const std::string& file, size_t offset, int parts, Pack& out, std::string& error);
	//! One pack on its own; images are stored inline.
	std::string WritePack(const Pack& pack);
	//! A "textures" file: the index, then the packs, named in order.
	std::string WriteTextures(const std::vector<std::pair<std::string, Pack>>& packs);

	// ---- "window"
	struct Window
	{
		std::string images[kWindowImages];
		std::string background, glow;
		std::string badge1, badge2;  //!< of the catalogue's language
	};
	bool ParseWindow(const std::string& bytes, int languageCount, int language, Window& out, std::string& error);
	//! badges holds two pictures for each language.
	std::string WriteWindow(const Window& window, const std::vector<std::string>& badges);

	// ---- "strings.bar"
	//! The 41 strings of a language.
	bool ParseStrings(const std::string& bytes, int language, std::vector<std::u16string>& out, std::string& error);
	//! One list of 41 strings per language.
	std::string WriteStrings(const std::vector<std::vector<std::u16string>>& languages);

	// ---- checks
	//! Upper-case hex MD5 of the bytes.
	std::string Md5Hex(const std::string& bytes);
	//! The bytes' MD5 equals the hex text, in either case.
	bool Md5Matches(const std::string& bytes, const std::string& hex);

	//! An RGBA picture (top row first) as PNG bytes; empty on failure.
	std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgba);
	//! Decodes PNG bytes to RGBA (top row first); false, and nothing out, for anything
	//! else or a picture over 2048 pixels a side.
	bool DecodePng(const char* data, size_t length, int& width, int& height, std::vector<unsigned char>& rgba);
	//! A pack's or the window's picture, PNG or JPEG, as RGBA; false for anything else or
	//! one larger than 2048 a side.
	bool DecodePicture(const char* data, size_t length, int& width, int& height, std::vector<unsigned char>& rgba);

	//! Reads a whole file of at most limit bytes; false when missing, unreadable or longer.
	bool ReadFileBounded(const std::string& path, size_t limit, std::string& out);
	//! Writes through a temporary file renamed into place.
	bool WriteFileAtomic(const std::string& path, const std::string& bytes);
}

#endif
