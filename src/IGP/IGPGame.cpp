/*
 * Finds each advertised game's pack, reads it and orders the games for the lists. A game takes its
 * configuration record in SetRecord, then CheckForStatus looks for its pack through IGPLibrary,
 * whose pack index must have been read by then; loading and GetPriority rest on the m_available it
 * sets. Source copies what a read needs into a PackSource, and the static readers work from that
 * alone, so screenshots can be read on another thread and handed back through SetScreenshots.
 */
#include "IGP/IGPGame.h"
#include "IGP/IGPTrace.h"

#include "Utility/Log.h"
#include "CDataFileCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace igpfile;

namespace
{
	const size_t kMaxTextures = 32u * 1024 * 1024;

	//! A line told once a run for each text: the catalogue asks for its files again and again.
	void WarnOnce(const std::string& line)
	{
		static std::mutex lock;
		static std::set<std::string> told;
		std::lock_guard<std::mutex> hold(lock);
		if (told.insert(line).second)
			Logging::Warn(LogCat::Catalogue, "%s\n", line.c_str());
	}

	//! A file at path that opens for reading. It is looked at before it is opened, so that a
	//! FIFO is never opened (it would hold the game); what stands there but cannot be opened
	//! (a folder, a FIFO, a file without read permission) is told by name, and the caller
	//! looks in its next place.
	bool Opens(const std::string& path)
	{
		std::FILE* f = irr::io::openDataFile(path.c_str());
		if (f)
		{
			std::fclose(f);
			return true;
		}
		// errno is saved at once because lstat may overwrite it. lstat does not follow links, so a
		// link to nothing is reported while a missing name stays silent.
		const int why = errno;
		struct stat st;
		if (lstat(path.c_str(), &st) == 0)
			WarnOnce("Refused catalogue file " + path + ": " + (why == EISDIR ? std::string("it is a folder")
					: why == EINVAL ? std::string("it is not a regular file")
					: "it cannot be read: " + std::string(std::strerror(why))));
		return false;
	}

	//! Width and height of a PNG or JPEG picture; false when neither header is found.
	bool PictureSize(const std::string& b, unsigned& w, unsigned& h)
	{
		auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(b[i])); };
		// A PNG holds its size big-endian, the width at bytes 16 to 19 and the height at 20 to 23.
		if (b.size() >= 24 && b.compare(1, 3, "PNG") == 0)
		{
			w = (byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19);
			h = (byte(20) << 24) | (byte(21) << 16) | (byte(22) << 8) | byte(23);
			return true;
		}
		// JPEG segments follow the two start bytes. Each is 0xFF, a marker and a length that
		// counts its own two bytes, so a length of 16 moves i by 18. C0 to C3 are frame headers,
		// with height before width.
		for (size_t i = 2; i + 9 < b.size();)
		{
			if (byte(i) != 0xFF)
				return false;
			const unsigned marker = byte(i + 1);
			if (marker >= 0xC0 && marker <= 0xC3)
			{
				h = (byte(i + 5) << 8) | byte(i + 6);
				w = (byte(i + 7) << 8) | byte(i + 8);
				return true;
			}
			i += 2 + ((byte(i + 2) << 8) | byte(i + 3));
		}
		return false;
	}
}

bool ReadCatalogueFile(const std::string& path, size_t limit, std::string& bytes,
		const std::function<bool(const std::string&, std::string&)>& parse)
{
	std::string why;
	if (!ReadFileBounded(path, limit, bytes))
	{
		if (access(path.c_str(), F_OK) != 0)
			return false;
		why = "it cannot be read or is too long";
	}
	else if (parse(bytes, why))
		return true;
	Logging::Warn(LogCat::Catalogue, "Refused catalogue file %s: %s\n", path.c_str(), why.c_str());
	return false;
}

std::string IGPLibrary::Find(const std::string& name) const
{
	if (Opens(dataDir + name))
		return dataDir + name;
	if (Opens(docsDir + name))
		return docsDir + name;
	return "";
}

bool IGPLibrary::ReadPackIndex()
{
	packs.clear();
	// A PackSource taken earlier keeps its own share of the old bytes, so a read under way is not
	// disturbed.
	textures.reset();
	auto file = std::make_shared<std::string>();
	const auto parse = [this](const std::string& b, std::string& error) { return ParsePackIndex(b, packs, error); };
	const bool read = ReadCatalogueFile(dataDir + "textures", kMaxTextures, *file, parse);
	textures = file;
	// A refused index may have left some entries behind.
	if (!read)
		packs.clear();
	return read;
}

int IGPLibrary::PackIndexOf(const std::string& name) const
{
	for (size_t i = 0; i < packs.size(); ++i)
		if (packs[i].name == name)
			return static_cast<int>(i);
	return -1;
}

void IGPGame::SetRecord(const ConfigRecord& record, const std::string& country)
{
	m_code = record.code;
	std::copy(record.priorities, record.priorities + 3, m_priorities);
	m_hasNewPrice = record.newPrice;
	m_hasPrice = PriceFor(record.priceList, country, m_price);
	if (!m_hasPrice)
		m_price.clear();
	m_priceUpdated = false;
	m_md5 = record.md5;
	// Only a clean web address is ever downloaded, and only a plain name ever names a file.
	m_url = IsCleanUrl(record.url) ? record.url : "";
	m_badFileName = !record.fileName.empty() && !IsPlainFileName(record.fileName);
	m_fileName = m_badFileName ? "" : record.fileName;
	// Makes LoadRes read again. CheckForStatus must run before that, since m_available and
	// m_packIndex still describe the previous record.
	m_loaded = false;
}

void IGPGame::CheckForStatus(const IGPLibrary& library)
{
	m_available = m_upToDate = false;
	m_packIndex = -1;
	if (m_badFileName)
	{
		trace(IGP_TRACE_GAMES, "Game %s names a file it may not use: not available\n", m_code.c_str());
		return;
	}
	if (!m_fileName.empty())
	{
		const std::string path = library.Find(m_fileName);
		std::string bytes;
		if (!path.empty())
		{
			// A file of its own wins over a pack of that name in "textures". With the wrong MD5 it
			// still counts as available and can be loaded, but m_upToDate is false.
			m_available = true;
			m_upToDate = ReadFileBounded(path, kMaxBlob, bytes) && Md5Matches(bytes, m_md5);
			return;
		}
		m_packIndex = library.PackIndexOf(m_fileName);
		m_available = m_packIndex >= 0;
		return;
	}
	// With no name given, the country's pack is tried before the language's: code ABCD with EN and
	// US looks for ABCD_EN_US.IGP, then ABCD_EN.IGP. Only the index is searched, and a find counts
	// as up to date without an MD5 check.
	for (const std::string& name : {m_code + "_" + library.lang + "_" + library.country + ".IGP",
			 m_code + "_" + library.lang + ".IGP"})
	{
		m_packIndex = library.PackIndexOf(name);
		if (m_packIndex >= 0)
		{
			m_fileName = name;
			m_available = m_upToDate = true;
			return;
		}
	}
	trace(IGP_TRACE_GAMES, "Game %s is not available\n", m_code.c_str());
}

IGPGame::PackSource IGPGame::Source(const IGPLibrary& library) const
{
	PackSource source;
	source.code = m_code;
	source.available = m_available;
	// The index is checked again because ReadPackIndex may have emptied the list since
	// CheckForStatus.
	if (m_packIndex >= 0 && static_cast<size_t>(m_packIndex) < library.packs.size() && library.textures)
	{
		source.textures = library.textures;
		source.offset = library.packs[static_cast<size_t>(m_packIndex)].offset;
		source.path = library.dataDir + "textures";
	}
	else
		source.path = library.Find(m_fileName);
	return source;
}

bool IGPGame::ReadPack(const PackSource& source, int parts, Pack& pack)
{
	std::string error;
	bool ok;
	if (source.textures)
		ok = ParsePack(*source.textures, source.offset, parts, pack, error);
	else
	{
		std::string bytes;
		// A pack's own file starts at offset 0. If the read fails, error stays empty and the
		// warning below supplies the words.
		ok = !source.path.empty() && ReadFileBounded(source.path, kMaxBlob, bytes) &&
			 ParsePack(bytes, 0, parts, pack, error);
	}
	if (!ok)
	{
		trace(IGP_TRACE_GAMES, "Pack of %s unreadable %s\n", source.code.c_str(), error.c_str());
		if (!source.path.empty())
			WarnOnce("Refused the pack of " + source.code + " in catalogue file " + source.path + ": "
				+ (error.empty() ? std::string("it cannot be read or is too long") : error));
	}
	return ok;
}

bool IGPGame::LoadRes(const IGPLibrary& library)
{
	// A failed load is not remembered, so the next call reads the file again.
	if (!m_available || m_loaded)
		return m_loaded;
	Pack pack;
	if (!ReadPack(Source(library), PACK_TEXTS, pack))
		return false;
	// The cover shows only in the two cover lists.
	m_cover = m_priorities[1] != 0 || m_priorities[2] != 0 ? pack.cover : std::string();
	m_icon = pack.icon;
	m_name = pack.name;
	m_shortName = pack.shortName;
	m_description = pack.description;
	m_loaded = true;
	return true;
}

bool IGPGame::LoadScreenshots(const IGPLibrary& library)
{
	if (!m_available)
		return false;
	if (m_screenshotsLoaded)
		return true;
	std::string shots[3];
	if (!ReadScreenshots(Source(library), shots))
		return false;
	SetScreenshots(shots);
	return true;
}

bool IGPGame::ReadScreenshots(const PackSource& source, std::string (&shots)[3])
{
	Pack pack;
	if (!source.available || !ReadPack(source, PACK_SCREENSHOTS, pack))
		return false;
	for (int i = 0; i < 3; ++i)
		shots[i] = std::move(pack.screenshots[i]);
	return true;
}

void IGPGame::SetScreenshots(std::string (&shots)[3])
{
	for (int i = 0; i < 3; ++i)
		m_screenshots[i] = std::move(shots[i]);
	m_screenshotsLoaded = true;
	trace(IGP_TRACE_GAMES, "Screenshots for game %s were succesfully loaded!\n", m_code.c_str());
}

void IGPGame::ReleaseScreenshots()
{
	for (std::string& shot : m_screenshots)
		shot.clear();
	m_screenshotsLoaded = false;
}

std::string IGPGame::GetScreenshot(int i) const
{
	return i >= 0 && i < 3 ? m_screenshots[i] : std::string();
}

bool IGPGame::IsLandscape(int i) const
{
	unsigned w = 0, h = 0;
	// An index out of range or a screenshot not loaded gives empty bytes and so false; a square
	// picture is not landscape either.
	return PictureSize(GetScreenshot(i), w, h) && w > h;
}

int MakeListOfGamesAccordingToPrio(const std::vector<IGPGame*>& games, std::vector<IGPGame*>& out, int priority,
	bool centred)
{
	// The games are gathered before out is resized, so both may be the same vector. GetPriority
	// gives 0 for a game without a pack, which leaves it out here.
	std::vector<IGPGame*> scratch;
	for (IGPGame* g : games)
		if (g && g->GetPriority(priority) >= 1)
			scratch.push_back(g);
	const int count = static_cast<int>(scratch.size());
	out.assign(static_cast<size_t>(count), nullptr);
	for (int k = 0; k < count; ++k)
	{
		size_t best = 0;
		for (size_t i = 1; i < scratch.size(); ++i)
			if (scratch[i]->GetPriority(priority) < scratch[best]->GetPriority(priority))
				best = i;
		const int s = (k % 2) ? -1 : 1;
		// Centred, five games land on 2, 1, 3, 0, 4 and four on 2, 1, 3, 0. For even k the halving
		// drops a remainder and for odd k it is exact, so each slot is filled once.
		const int at = centred ? count / 2 + s * (k + 1) / 2 : k;
		out[static_cast<size_t>(at)] = scratch[best];
		scratch.erase(scratch.begin() + static_cast<long>(best));
	}
	return count / 2;
}
