/*
 * Converts the catalogue's binary files between bytes and structures (identity, configuration,
 * picture packs, window images, string libraries), and handles MD5 text, PNG pictures and bounded
 * file reads. The parsers go through Reader, where one failed read makes the later ones fail too,
 * so several fields can be read before Ok is tested once. A parser that refuses its input returns
 * false and puts the reason in error. The Write functions build the same layouts in memory, so a
 * change of field order or width has to be made on both sides.
 */
#include "IGP/IGPFiles.h"
#include "CDataFileCheck.h"

#include <openssl/evp.h>
#include <png.h>

#include "Game/TavnetUtil.h"

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace igpfile
{
	// ParseConfig reads exactly six bytes and compares them with this text, so a version of
	// another length needs that count changed as well.
	const char kConfigVersion[] = "v1.3.1";

	namespace
	{
		//! Reads little-endian fields from bytes; every read checks what is left.
		class Reader
		{
		public:
			// Holds a reference to the bytes, not a copy, so the string must outlive the reader.
			Reader(const std::string& bytes, size_t at = 0) : mBytes(bytes), mAt(at) {}
			bool Ok() const { return mOk; }
			size_t At() const { return mAt; }
			// The comparison keeps the unsigned subtraction from wrapping to a huge count if the
			// start lies past the end.
			size_t Left() const { return mAt <= mBytes.size() ? mBytes.size() - mAt : 0; }
			bool Bytes(size_t n, std::string& out)
			{
				// A failure is sticky: mOk stays false, the position does not move and out keeps
				// its old content, even if a later, smaller read would fit.
				if (!mOk || n > Left())
					return mOk = false;
				out.assign(mBytes, mAt, n);
				mAt += n;
				return true;
			}
			std::uint32_t U32()
			{
				std::string b;
				if (!Bytes(4, b))
					return 0;
				const auto* p = reinterpret_cast<const unsigned char*>(b.data());
				// The top byte is widened to unsigned first, because 128 or more shifted by 24
				// does not fit a signed int. Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
				return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
			}
			std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
			int I16()
			{
				std::string b;
				if (!Bytes(2, b))
					return 0;
				// The cast extends the sign, so FF FF reads as -1; callers that want 0 to 65535
				// mask the result with 0xFFFF.
				return static_cast<std::int16_t>(static_cast<unsigned char>(b[0]) | (static_cast<unsigned char>(b[1]) << 8));
			}
			int I8()
			{
				std::string b;
				return Bytes(1, b) ? static_cast<signed char>(b[0]) : 0;
			}
			//! A length-prefixed blob of at most limit bytes.
			bool Blob(size_t limit, std::string& out)
			{
				const std::int32_t n = I32();
				// The sign is tested before the cast, since -1 as a size_t would be enormous. A
				// refused length also sets mOk, which stops the reads that follow.
				if (!mOk || n < 0 || static_cast<size_t>(n) > limit)
					return mOk = false;
				return Bytes(static_cast<size_t>(n), out);
			}

		private:
			const std::string& mBytes;
			size_t mAt;
			bool mOk = true;
		};

		void PutU32(std::string& out, std::uint32_t v)
		{
			for (int i = 0; i < 4; ++i)
				out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
		}
		void PutBlob(std::string& out, const std::string& bytes)
		{
			PutU32(out, static_cast<std::uint32_t>(bytes.size()));
			out += bytes;
		}
		void PutText(std::string& out, const std::u16string& text)
		{
			PutU32(out, static_cast<std::uint32_t>(text.size() * 2));
			for (char16_t c : text)
			{
				out.push_back(static_cast<char>(c & 0xFF));
				out.push_back(static_cast<char>(c >> 8));
			}
		}
		std::string Padded(const std::string& text, size_t width)
		{
			// Longer text is cut and shorter text filled with zero bytes, so the field is exactly
			// width bytes: "AB" at width 4 becomes A, B, 0, 0.
			std::string out = text.substr(0, width);
			out.resize(width, '\0');
			return out;
		}
		std::string Unpadded(const std::string& field)
		{
			// A field filled to its last byte has no zero; find then gives npos and substr returns
			// the whole field.
			return field.substr(0, field.find('\0'));
		}
		bool Fail(std::string& error, const std::string& why)
		{
			error = why;
			return false;
		}
	}

	// ---- igpdata

	std::string Identity::Language(int index) const
	{
		// An index outside the list, negative ones included, falls back to "EN" instead of
		// failing.
		return index >= 0 && static_cast<size_t>(index) < languages.size() ? languages[static_cast<size_t>(index)] : "EN";
	}

	bool ParseIdentity(const std::string& bytes, Identity& out, std::string& error)
	{
		Reader r(bytes);
		std::string code, version, count;
		r.Bytes(5, code);
		r.Bytes(6, version);
		r.Bytes(1, count);
		// One test covers the three reads of the 12-byte header, and count[0] below depends on it.
		// From here on out is overwritten, so a file cut inside its languages leaves a partly
		// filled identity.
		if (!r.Ok())
			return Fail(error, "identity file too short");
		out = Identity();
		out.code = Unpadded(code);
		out.version = Unpadded(version);
		// The count byte is taken as unsigned; as a signed char, 200 languages would read as -56
		// and the loop would not run.
		for (int i = 0; i < static_cast<unsigned char>(count[0]); ++i)
		{
			std::string lang;
			if (!r.Bytes(2, lang))
				return Fail(error, "identity file cut inside its languages");
			out.languages.push_back(lang);
		}
		return true;
	}

	std::string WriteIdentity(const Identity& identity)
	{
		std::string out = Padded(identity.code, 5) + Padded(identity.version, 6);
		out.push_back(static_cast<char>(identity.languages.size()));
		for (const std::string& lang : identity.languages)
			out += Padded(lang, 2);
		return out;
	}

	// ---- configuration

	bool ParseConfig(const std::string& bytes, std::vector<ConfigRecord>& out, std::string& error)
	{
		out.clear();
		Reader r(bytes);
		std::string version;
		if (!r.Bytes(6, version) || version != kConfigVersion)
			return Fail(error, "not a v1.3.1 configuration");
		const std::int32_t count = r.I32();
		if (!r.Ok() || count < 0 || count > static_cast<std::int32_t>(kMaxGames))
			return Fail(error, "configuration game count out of range");
		// Each record is added only once it has been read whole, so after a failure out still
		// holds the games before the damaged one.
		for (std::int32_t i = 0; i < count; ++i)
		{
			ConfigRecord rec;
			std::string flag, urlLength, nameLength;
			r.Bytes(4, rec.code);
			for (int& p : rec.priorities)
				p = r.I32();
			r.Bytes(1, flag);
			rec.newPrice = r.Ok() && flag[0] != 0;
			r.Blob(kMaxPriceList, rec.priceList);
			r.Bytes(32, rec.md5);
			const int urlSize = r.I8();
			// The URL and file name lengths are single signed bytes, so 0x80 and above come out
			// negative and must be refused before the cast to size_t. After an earlier failure I8
			// gives 0, and the test at the end of the record reports the cut.
			if (r.Ok() && urlSize < 0)
				return Fail(error, "configuration URL length negative");
			r.Bytes(static_cast<size_t>(urlSize), rec.url);
			const int nameSize = r.I8();
			if (r.Ok() && nameSize < 0)
				return Fail(error, "configuration file name length negative");
			r.Bytes(static_cast<size_t>(nameSize), rec.fileName);
			if (!r.Ok())
				return Fail(error, "configuration cut inside game " + std::to_string(i));
			out.push_back(rec);
		}
		return true;
	}

	std::string WriteConfig(const std::vector<ConfigRecord>& records)
	{
		std::string out = kConfigVersion;
		PutU32(out, static_cast<std::uint32_t>(records.size()));
		for (const ConfigRecord& rec : records)
		{
			out += Padded(rec.code, 4);
			for (int p : rec.priorities)
				PutU32(out, static_cast<std::uint32_t>(p));
			out.push_back(rec.newPrice ? 1 : 0);
			PutBlob(out, rec.priceList);
			out += Padded(rec.md5, 32);
			// The length byte and the text are cut at the same limit, so they agree and a reader
			// stays in step with the next field.
			out.push_back(static_cast<char>(std::min<size_t>(rec.url.size(), kMaxUrl)));
			out += rec.url.substr(0, kMaxUrl);
			out.push_back(static_cast<char>(std::min<size_t>(rec.fileName.size(), kMaxUrl)));
			out += rec.fileName.substr(0, kMaxUrl);
		}
		return out;
	}

	// Walks a list of "country:price;" pairs. For "US:1;GB:2;" and GB, the first pass finds the
	// colon at 2 and the semicolon at 4, the next starts at 5 and takes "2". The walk does not
	// stop at a match, so the last of several equal countries wins. A final pair without its
	// semicolon is ignored, and price is left alone when nothing matches.
	bool PriceFor(const std::string& priceList, const std::string& country, std::string& price)
	{
		bool found = false;
		size_t at = 0;
		for (size_t pairs = 0; pairs < kMaxPrices && at < priceList.size(); ++pairs)
		{
			const size_t colon = priceList.find(':', at);
			if (colon == std::string::npos)
				break;
			const size_t end = priceList.find(';', colon + 1);
			if (end == std::string::npos)
				break;
			if (priceList.compare(at, colon - at, country) == 0 && !country.empty())
			{
				price = priceList.substr(colon + 1, end - colon - 1);
				found = true;
			}
			at = end + 1;
		}
		return found;
	}

	bool IsPlainFileName(const std::string& name)
	{
		// The two dot names are made of allowed characters, so they need their own test. Slashes,
		// backslashes, colons and blanks fail the character test, which keeps a name from pointing
		// into another directory.
		if (name.empty() || name.size() > kMaxFileName || name == "." || name == "..")
			return false;
		for (char c : name)
			if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
					c == '-'))
				return false;
		return true;
	}

	bool IsCleanUrl(const std::string& url)
	{
		if (url.compare(0, 7, "http://") != 0 && url.compare(0, 8, "https://") != 0)
			return false;
		// The unsigned char matters: where char is signed, bytes from 0x80 up would be negative
		// and be refused along with the control characters. The scheme is compared in lower case
		// only.
		for (unsigned char c : url)
			if (c <= ' ' || c == 0x7F)
				return false;
		return true;
	}

	// ---- packs

	bool ParsePackIndex(const std::string& bytes, std::vector<PackIndexEntry>& out, std::string& error)
	{
		out.clear();
		Reader r(bytes);
		const std::uint32_t count = r.U32();
		// An entry takes 19 bytes, 15 of name and 4 of offset. Dividing what is left, rather than
		// multiplying the count, cannot overflow and bounds the loop by the real file size.
		if (!r.Ok() || count > r.Left() / 19)
			return Fail(error, "pack index count beyond the file");
		for (std::uint32_t i = 0; i < count; ++i)
		{
			PackIndexEntry e;
			std::string name;
			r.Bytes(15, name);
			e.name = Unpadded(name);
			e.offset = r.U32();
			if (!r.Ok())
				return Fail(error, "pack index cut short");
			out.push_back(e);
		}
		return true;
	}

	namespace
	{
		//! An image entry: inline, or shared at a position of the same file.
		bool ReadImage(Reader& r, const std::string& file, std::string& out)
		{
			std::string flag;
			if (!r.Bytes(1, flag))
				return false;
			if (flag[0] == 0)
				return r.Blob(kMaxBlob, out);
			const std::uint32_t position = r.U32();
			if (!r.Ok() || position >= file.size())
				return false;
			// The position names the flag byte of the entry that holds the image, so the blob's
			// length starts one byte later. A second reader fetches it, leaving r just after the
			// four position bytes, ready for the next field.
			Reader shared(file, static_cast<size_t>(position) + 1);
			return shared.Blob(kMaxBlob, out);
		}
		bool ReadText(Reader& r, std::u16string& out)
		{
			std::string bytes;
			// A UTF-16 unit takes two bytes, so an odd byte count means damage.
			if (!r.Blob(kMaxName * 2, bytes) || bytes.size() % 2)
				return false;
			out.clear();
			for (size_t i = 0; i < bytes.size(); i += 2)
				out.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
													(static_cast<unsigned char>(bytes[i + 1]) << 8)));
			return true;
		}
	}

	bool ParsePack(const std::string& file, size_t offset, int parts, Pack& out, std::string& error)
	{
		if (offset >= file.size())
			return Fail(error, "pack offset beyond the file");
		Reader r(file, offset);
		Pack pack;
		// Fields have no fixed size, so the cover and icon must be read to reach the texts even
		// when the caller does not want them. The && chain stops at the first damaged field.
		const bool ok = ReadImage(r, file, pack.cover) && ReadImage(r, file, pack.icon) && ReadText(r, pack.name) &&
						ReadText(r, pack.shortName) && ReadText(r, pack.description);
		if (!ok)
			return Fail(error, "pack damaged in its cover, icon or texts");
		if (parts & PACK_SCREENSHOTS)
			for (std::string& shot : pack.screenshots)
				if (!ReadImage(r, file, shot))
					return Fail(error, "pack damaged in its screenshots");
		// Without PACK_TEXTS only the two pictures are dropped; the name, short name and
		// description are still handed over.
		if (!(parts & PACK_TEXTS))
		{
			pack.cover.clear();
			pack.icon.clear();
		}
		// out is replaced only here, so a damaged pack leaves the caller's old one untouched.
		out = std::move(pack);
		return true;
	}

	// Writes each image inline, with flag 0 and never as a shared position, in the order ParsePack
	// reads them. The screenshots are always written, empty ones as a length of 0.
	std::string WritePack(const Pack& pack)
	{
		std::string out;
		auto image = [&](const std::string& bytes) {
			out.push_back(0);
			PutBlob(out, bytes);
		};
		image(pack.cover);
		image(pack.icon);
		PutText(out, pack.name);
		PutText(out, pack.shortName);
		PutText(out, pack.description);
		for (const std::string& shot : pack.screenshots)
			image(shot);
		return out;
	}

	std::string WriteTextures(const std::vector<std::pair<std::string, Pack>>& packs)
	{
		std::string body;
		std::vector<std::uint32_t> offsets;
		// Offsets count from the start of the file, so the index size has to be known before the
		// first pack is placed: with two packs it starts at 4 + 19 * 2 = 42.
		const size_t header = 4 + 19 * packs.size();
		for (const auto& p : packs)
		{
			offsets.push_back(static_cast<std::uint32_t>(header + body.size()));
			body += WritePack(p.second);
		}
		std::string out;
		PutU32(out, static_cast<std::uint32_t>(packs.size()));
		for (size_t i = 0; i < packs.size(); ++i)
		{
			out += Padded(packs[i].first, 15);
			PutU32(out, offsets[i]);
		}
		return out + body;
	}

	// ---- window

	bool ParseWindow(const std::string& bytes, int languageCount, int language, Window& out, std::string& error)
	{
		Reader r(bytes);
		Window w;
		for (std::string& image : w.images)
			r.Blob(kMaxBlob, image);
		r.Blob(kMaxBlob, w.background);
		r.Blob(kMaxBlob, w.glow);
		// The badge pairs of all languages follow one another without an index, so each pair is
		// read to get past it and only the chosen one is kept. A language outside the count leaves
		// both badges empty.
		for (int i = 0; i < languageCount && r.Ok(); ++i)
		{
			std::string a, b;
			r.Blob(kMaxBlob, a);
			r.Blob(kMaxBlob, b);
			if (i == language)
			{
				w.badge1 = a;
				w.badge2 = b;
			}
		}
		if (!r.Ok())
			return Fail(error, "window file damaged or cut short");
		out = std::move(w);
		return true;
	}

	// The badges are expected as two per language, in language order, because ParseWindow takes
	// them in pairs.
	std::string WriteWindow(const Window& window, const std::vector<std::string>& badges)
	{
		std::string out;
		for (const std::string& image : window.images)
			PutBlob(out, image);
		PutBlob(out, window.background);
		PutBlob(out, window.glow);
		for (const std::string& badge : badges)
			PutBlob(out, badge);
		return out;
	}

	// ---- strings.bar

	bool ParseStrings(const std::string& bytes, int language, std::vector<std::u16string>& out, std::string& error)
	{
		out.clear();
		Reader r(bytes);
		const int n = r.I16();
		// The header holds n offsets of four bytes, the last one marking the end, so there are n -
		// 1 resources. Each language owns two: its text at 2 * language and its table of string
		// ends at 2 * language + 1.
		if (!r.Ok() || n < 1 || static_cast<size_t>(n) > r.Left() / 4)
			return Fail(error, "string library header damaged");
		std::vector<std::uint32_t> offsets;
		for (int i = 0; i < n; ++i)
			offsets.push_back(r.U32());
		// The stored offsets are relative to the first byte after the offset list.
		const size_t base = r.At();
		auto resource = [&](int i, std::string& res) {
			if (language < 0 || i + 1 >= n)
				return false;
			const std::uint32_t from = offsets[static_cast<size_t>(i)], to = offsets[static_cast<size_t>(i) + 1];
			if (to < from || base + to > bytes.size())
				return false;
			res.assign(bytes, base + from, to - from);
			return true;
		};
		std::string text, table;
		if (!resource(2 * language, text) || !resource(2 * language + 1, table))
			return Fail(error, "string library has no such language");
		Reader t(table);
		const int count = t.I16() & 0xFFFF;
		// The table lists where each string ends, which is where the next one starts; the first
		// start, 0, is implied.
		std::vector<size_t> starts{0};
		size_t wrap = 0;
		int previous = -1;
		for (int k = 0; k < count && t.Ok(); ++k)
		{
			const int value = t.I16() & 0xFFFF;
			// A value smaller than the last has wrapped past 65,535 bytes.
			if (value < previous)
				wrap += 65536;
			previous = value;
			// Byte positions become UTF-16 units here. Ends of 65000 and then 500 mean a wrap, so
			// the second is (65536 + 500) / 2 = 33018.
			starts.push_back((wrap + static_cast<size_t>(value)) / 2);
		}
		if (!t.Ok())
			return Fail(error, "string table cut short");
		const size_t units = text.size() / 2;
		// Exactly kStringCount strings come out, whatever the table holds: one without a start
		// begins at units and stays empty, so callers can index by number.
		for (size_t k = 0; k < kStringCount; ++k)
		{
			std::u16string s;
			for (size_t u = k < starts.size() ? starts[k] : units; u < units; ++u)
			{
				const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(text[2 * u]) |
														 (static_cast<unsigned char>(text[2 * u + 1]) << 8));
				if (c == 0)
					break;
				s.push_back(c);
			}
			out.push_back(s);
		}
		return true;
	}

	std::string WriteStrings(const std::vector<std::vector<std::u16string>>& languages)
	{
		std::vector<std::string> resources;
		for (const auto& strings : languages)
		{
			std::string text, table;
			std::vector<std::uint32_t> ends;
			for (const std::u16string& s : strings)
			{
				for (char16_t c : s)
				{
					text.push_back(static_cast<char>(c & 0xFF));
					text.push_back(static_cast<char>(c >> 8));
				}
				// The terminating zero unit is counted in the end position, and ParseStrings stops
				// at it. "A" followed by an empty string gives ends 4 and 6.
				text.append(2, '\0');
				ends.push_back(static_cast<std::uint32_t>(text.size()));
			}
			table.push_back(static_cast<char>(ends.size() & 0xFF));
			table.push_back(static_cast<char>(ends.size() >> 8));
			for (std::uint32_t e : ends)
			{
				// Only the low 16 bits of an end are stored; the reader rebuilds the rest from the
				// drop in value.
				table.push_back(static_cast<char>(e & 0xFF));
				table.push_back(static_cast<char>((e >> 8) & 0xFF));
			}
			resources.push_back(text);
			resources.push_back(table);
		}
		std::string out;
		const size_t n = resources.size() + 1;
		out.push_back(static_cast<char>(n & 0xFF));
		out.push_back(static_cast<char>(n >> 8));
		std::uint32_t at = 0;
		for (const std::string& res : resources)
		{
			PutU32(out, at);
			at += static_cast<std::uint32_t>(res.size());
		}
		// The closing offset gives the last resource its end. With resources of 6 and 6 bytes the
		// list is 0, 6, 12 and n is 3.
		PutU32(out, at);
		for (const std::string& res : resources)
			out += res;
		return out;
	}

	// ---- checks and files

	std::string Md5Hex(const std::string& bytes)
	{
		unsigned char digest[EVP_MAX_MD_SIZE];
		unsigned int length = 0;
		EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
		static const char kHex[] = "0123456789ABCDEF";
		std::string out;
		for (unsigned i = 0; i < length; ++i)
		{
			out.push_back(kHex[digest[i] >> 4]);
			out.push_back(kHex[digest[i] & 15]);
		}
		return out;
	}

	bool Md5Matches(const std::string& bytes, const std::string& hex)
	{
		const std::string own = Md5Hex(bytes);
		if (hex.size() != own.size())
			return false;
		// Md5Hex writes upper case, so only the given text is raised; a checksum in lower case
		// matches as well.
		for (size_t i = 0; i < own.size(); ++i)
			if (std::toupper(static_cast<unsigned char>(hex[i])) != own[i])
				return false;
		return true;
	}

	std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgba)
	{
		if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
			return "";
		png_image image;
		std::memset(&image, 0, sizeof(image));
		image.version = PNG_IMAGE_VERSION;
		image.width = static_cast<png_uint_32>(width);
		image.height = static_cast<png_uint_32>(height);
		image.format = PNG_FORMAT_RGBA;
		png_alloc_size_t size = 0;
		// With no buffer the first call only works out the size needed; the second writes into a
		// string of that size, which is then trimmed to the bytes really used.
		if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), width * 4, nullptr))
			return "";
		std::string out(size, '\0');
		if (!png_image_write_to_memory(&image, &out[0], &size, 0, rgba.data(), width * 4, nullptr))
			return "";
		out.resize(size);
		return out;
	}

	bool DecodePng(const char* data, size_t length, int& width, int& height, std::vector<unsigned char>& rgba)
	{
		width = height = 0;
		rgba.clear();
		png_image image;
		std::memset(&image, 0, sizeof(image));
		image.version = PNG_IMAGE_VERSION;
		if (!data || !length || !png_image_begin_read_from_memory(&image, data, length))
			return false;
		// The size is checked before the pixels are allocated, which holds a picture to 2048 *
		// 2048 * 4 bytes, or 16 MiB. Leaving here needs png_image_free, because the read has
		// begun; png_image_finish_read releases the image itself.
		if (image.width == 0 || image.height == 0 || image.width > 2048 || image.height > 2048)
		{
			png_image_free(&image);
			return false;
		}
		image.format = PNG_FORMAT_RGBA;
		rgba.resize(PNG_IMAGE_SIZE(image));
		if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
		{
			rgba.clear();
			return false;
		}
		width = static_cast<int>(image.width);
		height = static_cast<int>(image.height);
		return true;
	}

	bool DecodePicture(const char* data, size_t length, int& width, int& height, std::vector<unsigned char>& rgba)
	{
		// Tries PNG first and then the other decoder under the same size limit. The failed PNG
		// attempt has already cleared the outputs, so a complete failure leaves both sizes 0 and
		// rgba empty.
		if (DecodePng(data, length, width, height, rgba))
			return true;
		TavnetPicture picture;
		if (!data || !length || !TVNDecodePicture(reinterpret_cast<const std::uint8_t*>(data), length, picture) ||
			picture.width > 2048 || picture.height > 2048)
			return false;
		width = picture.width;
		height = picture.height;
		rgba = std::move(picture.rgba);
		return true;
	}

	bool ReadFileBounded(const std::string& path, size_t limit, std::string& out)
	{
		std::FILE* f = irr::io::openDataFile(path.c_str());
		if (!f)
			return false;
		out.clear();
		char block[16384];
		size_t n;
		bool ok = true;
		while ((n = std::fread(block, 1, sizeof(block), f)) > 0)
		{
			// Tested before appending, so out never grows past limit, and a file of exactly limit
			// bytes is accepted. On failure out may hold the part read so far.
			if (out.size() + n > limit)
			{
				ok = false;
				break;
			}
			out.append(block, n);
		}
		// fread gives 0 both at the end and on an error; ferror tells them apart.
		ok = ok && !std::ferror(f);
		std::fclose(f);
		return ok;
	}

	bool WriteFileAtomic(const std::string& path, const std::string& bytes)
	{
		const std::string temp = path + ".part";
		std::FILE* f = std::fopen(temp.c_str(), "wb");
		if (!f)
			return false;
		const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
		// The order of the tests matters: the file is closed first in every case, and the rename
		// happens only after a full write and a good close. Until then path is not touched, so a
		// failed write leaves the earlier file in place and removes the partial one.
		if (std::fclose(f) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0)
		{
			std::remove(temp.c_str());
			return false;
		}
		return true;
	}
}
