// The game's data folder as an archive of the engine's file system: names are looked up
// with their folders, ignoring case, whether they are asked for as "data/...", by their
// absolute path or relative to the folder. A bare file name, also made absolute in the
// application folder, is looked up by name alone.
// The engine's folder archive either keeps paths (and then finds only names relative to
// itself) or drops them (and then mixes up files of one name in different folders, such
// as the minigames' "icon.png").
#ifndef CORTEX_COMMON_DATAFOLDERARCHIVE_H
#define CORTEX_COMMON_DATAFOLDERARCHIVE_H

#include "CDataFileCheck.h"
#include "IFileArchive.h"
#include "IFileList.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace irr
{
	namespace io
	{
		class CFileList;
		class IFileSystem;
	}
}

class DataFolderArchive : public irr::io::IFileArchive, public irr::io::IFileList
{
public:
	//! Lists the folder (an absolute path) at once. Each real folder is listed once, under
	//! its first name: a link to a folder listed already, or to one that holds this one, is
	//! not followed. An entry that cannot be read is named in the log and left out.
	DataFolderArchive(irr::io::IFileSystem* fs, const irr::io::path& folder);
	~DataFolderArchive() override;

	//! The name as the folder's list holds it: lower case, relative to the folder.
	irr::io::path Relative(const irr::io::path& name) const;

	irr::io::IReadFile* createAndOpenFile(const irr::io::path& filename) override;
	irr::io::IReadFile* createAndOpenFile(irr::u32 index) override;
	const irr::io::IFileList* getFileList() const override { return this; }
	irr::io::E_FILE_ARCHIVE_TYPE getType() const override { return irr::io::EFAT_FOLDER; }

	irr::u32 getFileCount() const override;
	const irr::io::path& getFileName(irr::u32 index) const override;
	const irr::io::path& getFullFileName(irr::u32 index) const override;
	irr::u32 getFileSize(irr::u32 index) const override;
	irr::u32 getFileOffset(irr::u32 index) const override;
	irr::u32 getID(irr::u32 index) const override;
	bool isDirectory(irr::u32 index) const override;
	irr::s32 findFile(const irr::io::path& filename, bool isFolder = false) const override;
	const irr::io::path& getPath() const override;
	irr::u32 addItem(const irr::io::path& fullPath, irr::u32 offset, irr::u32 size, bool isDirectory,
			irr::u32 id = 0) override;
	void sort() override;

private:
	//! A folder by its device and inode.
	using FolderId = std::pair<unsigned long long, unsigned long long>;
	//! A folder's entries, real folders within it at once and links to folders into
	//! links, to be followed once every real folder is listed.
	void List(const std::string& path, const std::string& relative,
			std::vector<std::pair<std::string, std::string>>& links);
	//! A folder the list goes into, unless it was listed already.
	bool Enter(const std::string& path, const std::string& relative, bool link);

	irr::io::CFileList* m_pList;
	irr::io::path m_base;  //!< the folder, lower case, ending in '/'
	irr::io::path m_app;   //!< its parent, the application folder, the same way
	//! Each listed file's path on disk by its ID in the list less one, so that what lies
	//! there is looked at before it is opened.
	std::vector<std::string> m_onDisk;
	std::set<FolderId> m_listed;
	irr::io::CFileFaultLog m_faults;
};

#endif
