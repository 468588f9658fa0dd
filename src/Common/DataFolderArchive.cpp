#include "Common/DataFolderArchive.h"

#include "CMountPointReader.h"

#include <cctype>
#include <filesystem>

using namespace irr;

DataFolderArchive::DataFolderArchive(io::IFileSystem* fs, const io::path& folder)
	: m_pFolder(new io::CMountPointReader(fs, folder, true, false)), m_pList(nullptr), m_base(folder)
{
	m_pList = m_pFolder->getFileList();
	m_base.replace('\\', '/');
	m_base.make_lower();
	if (m_base.size() && m_base.lastChar() != '/')
		m_base.append('/');
	const s32 parent = m_base.size() > 1 ? m_base.findLast('/', m_base.size() - 2) : -1;
	if (parent >= 0)
		m_app = m_base.subString(0, (u32)parent + 1);

	// The engine's list keeps lower-case names only; the disk wants them as they are.
	namespace stdfs = std::filesystem;
	std::error_code error;
	const stdfs::path root(folder.c_str());
	for (stdfs::recursive_directory_iterator it(root, stdfs::directory_options::follow_directory_symlink, error), end;
			!error && it != end; it.increment(error))
	{
		std::string name = it->path().lexically_relative(root).generic_string();
		for (char& c : name)
			c = (char)std::tolower((unsigned char)c);
		m_onDisk.emplace(name, it->path().string());
	}
}

DataFolderArchive::~DataFolderArchive()
{
	m_pFolder->drop();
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
	if (index >= m_pList->getFileCount())
		return nullptr;
	// Opening a FIFO or a device in the folder would wait for a writer.
	const auto found = m_onDisk.find(m_pList->getFullFileName(index).c_str());
	if (found != m_onDisk.end() && io::refusedAsDataFile(found->second.c_str(), m_faults))
		return nullptr;
	return m_pFolder->createAndOpenFile(index);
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
