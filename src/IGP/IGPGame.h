// One advertised game of the catalogue: its configuration record, where its pack is, and
// what the pack holds once loaded.
#ifndef CORTEX_IGP_IGPGAME_H
#define CORTEX_IGP_IGPGAME_H

#include "IGP/IGPFiles.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

//! Reads a catalogue file; a missing one is no fault, one that is there but cannot be
//! read or parsed (parse sets why) is reported with its name.
bool ReadCatalogueFile(const std::string& path, size_t limit, std::string& bytes,
		const std::function<bool(const std::string&, std::string&)>& parse);

//! The catalogue's files: the data folder's (bundle) and the Documents folder's.
struct IGPLibrary
{
	std::string dataDir;  //!< ends with '/'
	std::string docsDir;  //!< ends with '/'
	igpfile::Identity identity;
	std::string lang;     //!< two-letter language code in use
	std::string country;  //!< two-letter country code
	std::vector<igpfile::PackIndexEntry> packs;
	//! The bundle's "textures" file, read once; shared with a screenshot load under way.
	std::shared_ptr<const std::string> textures;

	//! The bundle's path of a name when it opens, else the Documents one; empty when neither opens.
	std::string Find(const std::string& name) const;
	std::string DocPath(const std::string& name) const { return docsDir + name; }
	//! Reads "textures" and its index; false (no packs) when missing or damaged.
	bool ReadPackIndex();
	//! The index of a pack name, -1 when absent.
	int PackIndexOf(const std::string& name) const;
	//! "IGPCFG_<lang>_<country>".
	std::string ConfigName() const { return "IGPCFG_" + lang + "_" + country; }
};

class IGPGame
{
public:
	//! Takes a configuration record; a file name or URL the catalogue may not use is dropped.
	void SetRecord(const igpfile::ConfigRecord& record, const std::string& country);

	const std::string& GetCode() const { return m_code; }
	//! The priority for a list (0 catalogue, 1 wn, 2 bs); 0 when the game has no pack.
	int GetPriority(int i) const { return m_available && i >= 0 && i < 3 ? m_priorities[i] : 0; }
	void SetPriority(int value, int i) { m_priorities[i] = value; }
	const std::string& GetURL() const { return m_url; }
	const std::string& GetFileName() const { return m_fileName; }
	const std::string& GetMD5() const { return m_md5; }
	bool HasPrice() const { return m_hasPrice; }
	const std::string& GetPrice() const { return m_price; }
	const std::u16string& GetName() const { return m_name; }
	const std::u16string& GetShortName() const { return m_shortName; }
	const std::u16string& GetDescription() const { return m_description; }
	const std::string& GetIcon() const { return m_icon; }
	const std::string& GetSplash() const { return m_cover; }
	//! Screenshot i's image bytes (empty when not loaded).
	std::string GetScreenshot(int i) const;
	//! Screenshot i is wider than high.
	bool IsLandscape(int i) const;

	//! Finds the pack: own file (checked against the MD5) or the bundle's "textures".
	void CheckForStatus(const IGPLibrary& library);
	//! Loads cover, icon and texts once.
	bool LoadRes(const IGPLibrary& library);
	bool LoadScreenshots(const IGPLibrary& library);
	void ReleaseScreenshots();

	//! Where the game's pack is: taken on the frame, so another thread may read it alone.
	struct PackSource
	{
		std::string code;
		bool available = false;
		std::shared_ptr<const std::string> textures;  //!< the bundle's file, when the pack is in it
		size_t offset = 0;
		std::string path;  //!< the pack's own file otherwise; the bundle's "textures" when in it
	};
	PackSource Source(const IGPLibrary& library) const;
	//! Reads the three screenshots of a pack; false when it has none or is unreadable.
	static bool ReadScreenshots(const PackSource& source, std::string (&shots)[3]);
	//! Takes screenshots read elsewhere.
	void SetScreenshots(std::string (&shots)[3]);

	bool m_available = false;
	bool m_upToDate = false;
	bool m_hasNewPrice = false;
	bool m_priceUpdated = false;
	bool m_loaded = false;
	bool m_screenshotsLoaded = false;
	//! The configuration gave a file name it may not use: the game has no pack.
	bool m_badFileName = false;
	int m_packIndex = -1;

private:
	static bool ReadPack(const PackSource& source, int parts, igpfile::Pack& pack);

	std::string m_code;
	int m_priorities[3] = {0, 0, 0};
	std::string m_url, m_md5, m_fileName;
	std::string m_price;
	bool m_hasPrice = false;
	std::u16string m_name, m_shortName, m_description;
	std::string m_cover, m_icon;
	// Loaded and released on the frame only, so a view never shows one being replaced.
	std::string m_screenshots[3];
};

//! Fills out with the games whose priority for the index is at least 1: by ascending
//! priority (the first of equals first), or centred (the best in the middle, then
//! alternately left and right of it). Returns the centre (count / 2).
int MakeListOfGamesAccordingToPrio(const std::vector<IGPGame*>& games, std::vector<IGPGame*>& out, int priority,
	bool centred);

#endif
