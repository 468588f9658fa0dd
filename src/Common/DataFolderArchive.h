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

#include <string>
#include <unordered_map>

namespace irr
{
	namespace io
	{
		class IFileSystem;
	}
}

class DataFolderArchive : public irr::io::IFileArchive, public irr::io::IFileList
{
public:
	//! Lists the folder (an absolute path) at once.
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
	irr::io::IFileArchive* m_pFolder;
	const irr::io::IFileList* m_pList;
	irr::io::path m_base;  //!< the folder, lower case, ending in '/'
	irr::io::path m_app;   //!< its parent, the application folder, the same way
	//! Each file's real path on disk by its name in the list (lower case, relative), so
	//! that what lies there is looked at before it is opened.
	std::unordered_map<std::string, std::string> m_onDisk;
	irr::io::CFileFaultLog m_faults;
};

#endif
