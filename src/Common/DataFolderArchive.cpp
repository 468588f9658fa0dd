#include "Common/DataFolderArchive.h"

#include "CFileList.h"
#include "IFileSystem.h"
#include "IReadFile.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>

using namespace irr;

namespace
{
	const char* const kUnreadable = "Could not read, left out of the data folder";
	const char* const kListedAlready = "Folder listed already or holding the data folder, not followed";
}

DataFolderArchive::DataFolderArchive(io::IFileSystem* fs, const io::path& folder)
	: m_pList(nullptr), m_base(folder)
{
	io::path listed = folder;
	listed.replace('\\', '/');
	if (listed.lastChar() != '/')
		listed.append('/');
	m_pList = new io::CFileList(listed, true, false);
	m_base.replace('\\', '/');
	m_base.make_lower();
	if (m_base.size() && m_base.lastChar() != '/')
		m_base.append('/');
	const s32 parent = m_base.size() > 1 ? m_base.findLast('/', m_base.size() - 2) : -1;
	if (parent >= 0)
		m_app = m_base.subString(0, (u32)parent + 1);

	// Links may lead back into the folder, or above it: the folder and every folder above
	// it count as listed, real folders are listed before links to folders are followed,
	// and each folder is listed once, so that the walk ends and real names come first.
	namespace stdfs = std::filesystem;
	const stdfs::path root = stdfs::path(folder.c_str()).lexically_normal();
	for (stdfs::path above = root.parent_path(); !above.empty(); above = above.parent_path())
	{
		struct stat st;
		if (stat(above.c_str(), &st) == 0)
			m_listed.emplace((unsigned long long)st.st_dev, (unsigned long long)st.st_ino);
		if (above == above.parent_path())
			break;
	}
	std::string top = root.string();
	while (top.size() > 1 && top.back() == '/')
		top.pop_back();
	struct stat st;
	if (stat(top.c_str(), &st) != 0)
		return; // no folder, nothing listed
	m_listed.emplace((unsigned long long)st.st_dev, (unsigned long long)st.st_ino);
	std::vector<std::pair<std::string, std::string>> links;
	List(top, "", links);
	for (size_t i = 0; i < links.size(); ++i)
	{
		const std::pair<std::string, std::string> link = links[i];
		if (Enter(link.first, link.second, true))
			List(link.first, link.second + "/", links);
	}
	m_pList->sort();

	// The engine's own folder list, used before, left the working folder in the folder's
	// parent, the application folder (in the folder itself when it had no subfolders), and
	// names outside the list are looked for from there: it stays so.
	bool subfolders = false;
	for (u32 i = 0; i < m_pList->getFileCount() && !subfolders; ++i)
		subfolders = m_pList->isDirectory(i) && m_pList->getFullFileName(i).findFirst('/') < 0;
	if (fs)
		fs->changeWorkingDirectoryTo(subfolders ? root.parent_path().c_str() : top.c_str());
}

DataFolderArchive::~DataFolderArchive()
{
	m_pList->drop();
}

void DataFolderArchive::List(const std::string& path, const std::string& relative,
		std::vector<std::pair<std::string, std::string>>& links)
{
	DIR* dir = opendir(path.c_str());
	if (!dir)
	{
		m_faults.log(kUnreadable, path.c_str(), ELL_ERROR);
		return;
	}
	std::vector<std::string> names;
	for (;;)
	{
		errno = 0;
		const dirent* entry = readdir(dir);
		if (!entry)
		{
			if (errno)
				m_faults.log(kUnreadable, path.c_str(), ELL_ERROR);
			break;
		}
		const std::string name = entry->d_name;
		if (name != "." && name != "..")
			names.push_back(name);
	}
	closedir(dir);
	std::sort(names.begin(), names.end());

	for (const std::string& name : names)
	{
		const std::string full = path + "/" + name, rel = relative + name;
		struct stat st;
		if (lstat(full.c_str(), &st) != 0)
		{
			m_faults.log(kUnreadable, full.c_str(), ELL_ERROR);
			continue;
		}
		const bool link = S_ISLNK(st.st_mode);
		if (link && stat(full.c_str(), &st) != 0)
		{
			m_faults.log(kUnreadable, full.c_str(), ELL_ERROR);
			continue;
		}
		if (S_ISDIR(st.st_mode))
		{
			if (link)
				links.emplace_back(full, rel);
			else if (Enter(full, rel, false))
				List(full, rel + "/", links);
			continue;
		}
		// Anything else is listed: what it is, is looked at when it is opened.
		m_onDisk.push_back(full);
		m_pList->addItem(rel.c_str(), 0, (u32)st.st_size, false, (u32)m_onDisk.size());
	}
}

bool DataFolderArchive::Enter(const std::string& path, const std::string& relative, bool link)
{
	struct stat st;
	if (stat(path.c_str(), &st) != 0)
	{
		m_faults.log(kUnreadable, path.c_str(), ELL_ERROR);
		return false;
	}
	if (!m_listed.emplace((unsigned long long)st.st_dev, (unsigned long long)st.st_ino).second)
	{
		m_faults.log(kListedAlready, path.c_str(), link ? ELL_WARNING : ELL_ERROR);
		return false;
	}
	m_onDisk.push_back(path);
	m_pList->addItem(relative.c_str(), 0, 0, true, (u32)m_onDisk.size());
	return true;
}

io::path DataFolderArchive::Relative(const io::path& name) const
{
	io::path n = name;
	n.replace('\\', '/');
	n.make_lower();
	if (m_base.size() && n.find(m_base.c_str()) == 0)
		return n.subString(m_base.size(), n.size() - m_base.size());
	// The program works from the application folder, so the engine makes a bare name
	// absolute there: it stays a bare name.
	if (m_app.size() && n.find(m_app.c_str()) == 0 && n.findNext('/', m_app.size()) < 0)
		return n.subString(m_app.size(), n.size() - m_app.size());
	if (n.find("data/") == 0)
		return n.subString(5, n.size() - 5);
	// Another absolute spelling of the folder: what follows its last "/data/".
	const s32 at = n.find("/data/");
	if (at >= 0)
		return n.subString((u32)at + 6, n.size() - (u32)at - 6);
	return n;
}

s32 DataFolderArchive::findFile(const io::path& filename, bool isFolder) const
{
	const io::path relative = Relative(filename);
	const s32 found = m_pList->findFile(relative, isFolder);
	if (found >= 0 || relative.findFirst('/') >= 0)
		return found;
	for (u32 i = 0; i < m_pList->getFileCount(); ++i)
		if (m_pList->isDirectory(i) == isFolder && m_pList->getFileName(i) == relative)
			return (s32)i;
	return -1;
}

io::IReadFile* DataFolderArchive::createAndOpenFile(const io::path& filename)
{
	const s32 index = findFile(filename, false);
	return index >= 0 ? createAndOpenFile((u32)index) : nullptr;
}

io::IReadFile* DataFolderArchive::createAndOpenFile(u32 index)
{
	if (index >= m_pList->getFileCount() || m_pList->isDirectory(index))
		return nullptr;
	const u32 id = m_pList->getID(index);
	if (!id || id > m_onDisk.size())
		return nullptr;
	// Opening a FIFO or a device in the folder would wait for a writer.
	const std::string& path = m_onDisk[id - 1];
	if (io::refusedAsDataFile(path.c_str(), m_faults))
		return nullptr;
	return io::createReadFile(path.c_str());
}

u32 DataFolderArchive::getFileCount() const
{
	return m_pList->getFileCount();
}

const io::path& DataFolderArchive::getFileName(u32 index) const
{
	return m_pList->getFileName(index);
}

const io::path& DataFolderArchive::getFullFileName(u32 index) const
{
	return m_pList->getFullFileName(index);
}

u32 DataFolderArchive::getFileSize(u32 index) const
{
	return m_pList->getFileSize(index);
}

u32 DataFolderArchive::getFileOffset(u32 index) const
{
	return m_pList->getFileOffset(index);
}

u32 DataFolderArchive::getID(u32 index) const
{
	return m_pList->getID(index);
}

bool DataFolderArchive::isDirectory(u32 index) const
{
	return m_pList->isDirectory(index);
}

const io::path& DataFolderArchive::getPath() const
{
	return m_pList->getPath();
}

u32 DataFolderArchive::addItem(const io::path&, u32, u32, bool, u32)
{
	// The list is the folder's; nothing is added to it.
	return 0;
}

void DataFolderArchive::sort()
{
}
