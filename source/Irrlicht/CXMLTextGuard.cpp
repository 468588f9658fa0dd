#include "CXMLTextGuard.h"
#include "CDataFileCheck.h"
#include "CReadFile.h"
#include "IReadFile.h"
#include "os.h"

#include <sys/stat.h>

#include <cstring>
#include <vector>

namespace irr
{
namespace io
{

namespace
{

const c8* const TEXT_CUT_IN_A_CHARACTER = "the text is cut inside a character";
const c8* const TEXT_ENDS_IN_A_TAG = "the text ends inside a tag";
const c8* const TEXT_ENDS_IN_A_COMMENT = "the text ends inside a comment";
const c8* const COMMENT_CLOSES_TOO_SOON = "a comment closes before it opens";
const c8* const CDATA_CLOSES_TOO_SOON = "a CDATA section closes before it opens";

//! The largest file the device opens for reading: far above any data file of the game.
const long MAX_FILE_SIZE = 256L << 20;

//! Thrown by the walk at its first step past the text.
struct PastTheEnd
{
	const c8* Why;
};

//! The text as the reader holds it: its byte order mark taken off, big-endian units
//! turned up to the first zero unit, each unit widened to wchar_t or cut to char, and
//! the four zero bytes it adds counted in. Units beyond these are not its own.
class ReaderText
{
public:
	ReaderText(const u8* bytes, u32 n, bool wide) : Wide(wide), Read(false), Past(0)
	{
		// The reader gets nothing from an empty file and reads no node.
		if (n == 0)
			return;
		Data.assign(bytes, bytes + n);
		Data.resize(n + 4, 0);
		const u32 size = n + 4;
		u32 head32;
		u16 head16;
		std::memcpy(&head32, &Data[0], 4);
		std::memcpy(&head16, &Data[0], 2);
		if (head32 == 0xFFFE0000u)
			take(4, true, 4, size / 4 - 1);
		else if (head32 == 0x0000FEFFu)
			take(4, false, 4, size / 4 - 1);
		else if (head16 == 0xFFFEu)
			take(2, true, 2, size / 2 - 1);
		else if (head16 == 0xFEFFu)
			take(2, false, 2, size / 2 - 1);
		else if (Data[0] == 0xEF && Data[1] == 0xBB && Data[2] == 0xBF)
			take(1, false, 3, size - 3);
		else
			take(1, false, 0, size);
	}

	//! False for an empty file: the reader then has no text at all.
	bool hasText() const { return Read; }

	//! Where turning the units already ran past the text, or 0.
	const c8* fault() const { return Past; }

	//! Unit i, or the walk stops there with why.
	u32 at(u64 i, const c8* why) const
	{
		if (i >= Units.size())
			throw PastTheEnd{ why };
		return Units[(size_t)i];
	}

	//! The unit count less one, wrapping as the reader's unsigned test has it.
	u32 last() const { return (u32)Units.size() - 1u; }

private:
	u32 unit(u32 width, u32 offset) const
	{
		if (width == 1)
			return Data[offset];
		if (width == 2)
		{
			u16 v;
			std::memcpy(&v, &Data[offset], 2);
			return v;
		}
		u32 v;
		std::memcpy(&v, &Data[offset], 4);
		return v;
	}

	void take(u32 width, bool bigEndian, u32 offset, u32 count)
	{
		Read = true;
		Units.resize(count);
		for (u32 i = 0; i < count; ++i)
			Units[i] = unit(width, offset + i * width);
		if (bigEndian)
		{
			// Turned in place while the unit is not zero: a text with no zero unit is
			// turned on past its end.
			u32 i = 0;
			for (; i < count && Units[i] != 0; ++i)
				Units[i] = width == 2 ? (u32)(u16)((Units[i] >> 8) | (Units[i] << 8))
					: ((Units[i] & 0xff000000u) >> 24) | ((Units[i] & 0x00ff0000u) >> 8) |
						((Units[i] & 0x0000ff00u) << 8) | ((Units[i] & 0x000000ffu) << 24);
			if (i == count)
				Past = TEXT_CUT_IN_A_CHARACTER;
		}
		// The char reader keeps the low byte of a wider unit.
		if (!Wide && width > 1)
			for (u32& u : Units)
				u &= 0xFF;
	}

	bool Wide;
	bool Read;
	const c8* Past;
	std::vector<u8> Data;
	std::vector<u32> Units;
};

bool isBlank(u32 c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

//! The reader's parse, node after node as its callers read them, over the text's units.
class ReaderWalk
{
public:
	explicit ReaderWalk(const ReaderText& text) : T(text), P(0) {}

	void readAll()
	{
		while (P < T.last() && T.at(P, TEXT_CUT_IN_A_CHARACTER) != 0)
			if (!node())
				break;
	}

private:
	u32 at(u64 i, const c8* why) const { return T.at(i, why); }

	bool node()
	{
		const u64 start = P;
		while (at(P, TEXT_CUT_IN_A_CHARACTER) != '<' && at(P, TEXT_CUT_IN_A_CHARACTER))
			++P;
		if (!at(P, TEXT_CUT_IN_A_CHARACTER))
			return false;
		// Text before the '<' is a node of its own unless it is all blanks; the next read
		// starts at the '<'.
		for (u64 i = start; i < P; ++i)
			if (!isBlank(at(i, TEXT_CUT_IN_A_CHARACTER)))
				return true;
		++P;
		switch (at(P, TEXT_ENDS_IN_A_TAG))
		{
		case '/':
			++P;
			skipTo('>', TEXT_ENDS_IN_A_TAG);
			break;
		case '?':
			skipTo('>', TEXT_ENDS_IN_A_TAG);
			break;
		case '!':
			if (!cdata())
				comment();
			break;
		default:
			opening();
			break;
		}
		return true;
	}

	void skipTo(u32 c, const c8* why)
	{
		while (at(P, why) != c)
			++P;
		++P;
	}

	bool cdata()
	{
		if (at(P + 1, TEXT_ENDS_IN_A_TAG) != '[')
			return false;
		for (int count = 0; at(P, TEXT_ENDS_IN_A_TAG) && count < 8; ++count)
			++P;
		if (!at(P, TEXT_ENDS_IN_A_TAG))
			return true;
		const u64 begin = P;
		while (at(P, TEXT_ENDS_IN_A_TAG))
		{
			if (at(P, TEXT_ENDS_IN_A_TAG) == '>' && at(P - 1, TEXT_ENDS_IN_A_TAG) == ']' &&
				at(P - 2, TEXT_ENDS_IN_A_TAG) == ']')
			{
				// The section's length is taken as unsigned: one closing before its
				// begin would be copied on far past the text.
				if (P - 2 < begin)
					throw PastTheEnd{ CDATA_CLOSES_TOO_SOON };
				++P;
				return true;
			}
			++P;
		}
		return true;
	}

	void comment()
	{
		P += 1;
		const u64 begin = P;
		for (int depth = 1; depth;)
		{
			const u32 c = at(P, TEXT_ENDS_IN_A_COMMENT);
			if (c == '>')
				--depth;
			else if (c == '<')
				++depth;
			++P;
		}
		// The comment's text runs from two past its begin to three before the end,
		// its length taken as unsigned.
		if (P < begin + 5)
			throw PastTheEnd{ COMMENT_CLOSES_TOO_SOON };
	}

	void opening()
	{
		const c8* why = TEXT_ENDS_IN_A_TAG;
		while (at(P, why) != '>' && !isBlank(at(P, why)))
			++P;
		while (at(P, why) != '>')
		{
			if (isBlank(at(P, why)))
				++P;
			else if (at(P, why) != '/')
			{
				while (!isBlank(at(P, why)) && at(P, why) != '=')
					++P;
				++P;
				while (at(P, why) != '"' && at(P, why) != '\'' && at(P, why))
					++P;
				if (!at(P, why))
					return;
				const u32 quote = at(P, why);
				++P;
				while (at(P, why) != quote && at(P, why))
					++P;
				if (!at(P, why))
					return;
				++P;
			}
			else
			{
				++P;
				break;
			}
		}
		++P;
	}

	const ReaderText& T;
	u64 P;
};

class CXMLGuardedFileSystem : public IFileSystem
{
public:
	explicit CXMLGuardedFileSystem(IFileSystem* fs) : FS(fs)
	{
		FS->grab();
	}

	~CXMLGuardedFileSystem()
	{
		FS->drop();
	}

	IXMLReader* createXMLReader(const path& filename) override
	{
		return checkedReader<IXMLReader>(filename, true, &IFileSystem::createXMLReader);
	}
	IXMLReader* createXMLReader(IReadFile* file) override
	{
		return checkedReader<IXMLReader>(file, true, &IFileSystem::createXMLReader);
	}
	IXMLReaderUTF8* createXMLReaderUTF8(const path& filename) override
	{
		return checkedReader<IXMLReaderUTF8>(filename, false, &IFileSystem::createXMLReaderUTF8);
	}
	IXMLReaderUTF8* createXMLReaderUTF8(IReadFile* file) override
	{
		return checkedReader<IXMLReaderUTF8>(file, false, &IFileSystem::createXMLReaderUTF8);
	}

	IReadFile* createAndOpenFile(const path& filename) override
	{
		if (filename.empty())
			return 0;
		IReadFile* file = 0;
		if (notOnTheDisk(filename, false, file))
			return checkedFile(file);
		return checkedFile(FS->createAndOpenFile(filename));
	}
	IReadFile* createMemoryReadFile(void* memory, s32 len, const path& fileName, bool deleteMemoryWhenDropped) override
	{
		return FS->createMemoryReadFile(memory, len, fileName, deleteMemoryWhenDropped);
	}
	IReadFile* createLimitReadFile(const path& fileName, IReadFile* alreadyOpenedFile, long pos, long areaSize) override
	{
		return FS->createLimitReadFile(fileName, alreadyOpenedFile, pos, areaSize);
	}
	IWriteFile* createMemoryWriteFile(void* memory, s32 len, const path& fileName, bool deleteMemoryWhenDropped) override
	{
		return FS->createMemoryWriteFile(memory, len, fileName, deleteMemoryWhenDropped);
	}
	IWriteFile* createAndWriteFile(const path& filename, bool append) override
	{
		return FS->createAndWriteFile(filename, append);
	}
	bool addFileArchive(const path& filename, bool ignoreCase, bool ignorePaths, E_FILE_ARCHIVE_TYPE archiveType,
			const core::stringc& password, IFileArchive** retArchive) override
	{
		// A folder is an archive of its own.
		IReadFile* file = 0;
		if (!notOnTheDisk(filename, true, file))
			return FS->addFileArchive(filename, ignoreCase, ignorePaths, archiveType, password, retArchive);
		const bool added = file && FS->addFileArchive(file, ignoreCase, ignorePaths, archiveType, password, retArchive);
		if (file)
			file->drop();
		return added;
	}
	bool addFileArchive(IReadFile* file, bool ignoreCase, bool ignorePaths, E_FILE_ARCHIVE_TYPE archiveType,
			const core::stringc& password, IFileArchive** retArchive) override
	{
		return FS->addFileArchive(file, ignoreCase, ignorePaths, archiveType, password, retArchive);
	}
	bool addFileArchive(IFileArchive* archive) override { return FS->addFileArchive(archive); }
	u32 getFileArchiveCount() const override { return FS->getFileArchiveCount(); }
	bool removeFileArchive(u32 index) override { return FS->removeFileArchive(index); }
	bool removeFileArchive(const path& filename) override { return FS->removeFileArchive(filename); }
	bool removeFileArchive(const IFileArchive* archive) override { return FS->removeFileArchive(archive); }
	bool moveFileArchive(u32 sourceIndex, s32 relative) override { return FS->moveFileArchive(sourceIndex, relative); }
	IFileArchive* getFileArchive(u32 index) override { return FS->getFileArchive(index); }
	void addArchiveLoader(IArchiveLoader* loader) override { FS->addArchiveLoader(loader); }
	u32 getArchiveLoaderCount() const override { return FS->getArchiveLoaderCount(); }
	IArchiveLoader* getArchiveLoader(u32 index) const override { return FS->getArchiveLoader(index); }
	const path& getWorkingDirectory() override { return FS->getWorkingDirectory(); }
	bool changeWorkingDirectoryTo(const path& newDirectory) override { return FS->changeWorkingDirectoryTo(newDirectory); }
	path getAbsolutePath(const path& filename) const override { return FS->getAbsolutePath(filename); }
	path getFileDir(const path& filename) const override { return FS->getFileDir(filename); }
	path getFileBasename(const path& filename, bool keepExtension) const override
	{
		return FS->getFileBasename(filename, keepExtension);
	}
	path& flattenFilename(path& directory, const path& root) const override
	{
		return FS->flattenFilename(directory, root);
	}
	path getRelativeFilename(const path& filename, const path& directory) const override
	{
		return FS->getRelativeFilename(filename, directory);
	}
	IFileList* createFileList() override { return FS->createFileList(); }
	IFileList* createEmptyFileList(const io::path& path, bool ignoreCase, bool ignorePaths) override
	{
		return FS->createEmptyFileList(path, ignoreCase, ignorePaths);
	}
	EFileSystemType setFileListSystem(EFileSystemType listType) override { return FS->setFileListSystem(listType); }
	bool existFile(const path& filename) const override { return FS->existFile(filename); }
	IXMLWriter* createXMLWriter(const path& filename) override { return FS->createXMLWriter(filename); }
	IXMLWriter* createXMLWriter(IWriteFile* file) override { return FS->createXMLWriter(file); }
	IAttributes* createEmptyAttributes(video::IVideoDriver* driver) override
	{
		return FS->createEmptyAttributes(driver);
	}

private:
	//! Whether what stands on the disk in filename's place must not be opened (a FIFO or
	//! a device; a folder unless folders are taken). The engine's own file system opens on
	//! the disk whatever no archive gives it, and opening a FIFO waits for a writer: then
	//! only an archive may give the file, in file (0 when none does, told by name unless
	//! an archive that holds the name refused it and told why).
	bool notOnTheDisk(const path& filename, bool folders, IReadFile*& file)
	{
		const core::stringc onDisk = FS->getAbsolutePath(filename);
		if (!whyNotADataFile(onDisk.c_str(), folders))
			return false;
		file = 0;
		for (u32 i = 0; i < FS->getFileArchiveCount() && !file; ++i)
			file = FS->getFileArchive(i)->createAndOpenFile(filename);
		if (!file && !heldByAnArchive(filename))
			refusedAsDataFile(onDisk.c_str(), Faults, folders);
		return true;
	}

	//! Whether an archive lists that name: a folder archive looks at its own files before
	//! it opens them, and tells why it refuses one.
	bool heldByAnArchive(const path& filename)
	{
		for (u32 i = 0; i < FS->getFileArchiveCount(); ++i)
		{
			const IFileList* list = FS->getFileArchive(i)->getFileList();
			if (list && list->findFile(filename) >= 0)
				return true;
		}
		return false;
	}

	template <class Reader>
	Reader* checkedReader(const path& filename, bool wide, Reader* (IFileSystem::*create)(IReadFile*))
	{
		IReadFile* file = createAndOpenFile(filename);
		if (!file)
			return 0;
		Reader* reader = checkedReader(file, wide, create);
		file->drop();
		return reader;
	}

	template <class Reader>
	Reader* checkedReader(IReadFile* file, bool wide, Reader* (IFileSystem::*create)(IReadFile*))
	{
		IReadFile* text = checkedText(file, wide);
		if (!text)
			return 0;
		Reader* reader = (FS->*create)(text);
		text->drop();
		return reader;
	}

	//! The file, or 0 after logging why it is refused: a folder or device opened by its
	//! name, or a size no reader can take in one piece (a folder's size reads as LONG_MAX,
	//! which a reader would ask to allocate).
	IReadFile* checkedFile(IReadFile* file)
	{
		if (!file)
			return 0;
		const c8* fault = 0;
		struct stat st;
		if (dynamic_cast<CReadFile*>(file) && stat(core::stringc(file->getFileName()).c_str(), &st) == 0
				&& !S_ISREG(st.st_mode))
			fault = "Refused file, not a regular file";
		else if (file->getSize() < 0 || file->getSize() > MAX_FILE_SIZE)
			fault = "Refused file, its size is beyond what a data file can be";
		if (!fault)
			return file;
		Faults.log(fault, core::stringc(file->getFileName()).c_str(), ELL_ERROR);
		file->drop();
		return 0;
	}

	//! The rest of the file from its position, as a memory file of the same name when the
	//! reader stays within it; 0 after logging why not.
	IReadFile* checkedText(IReadFile* file, bool wide)
	{
		if (!file)
			return 0;
		const long pos = file->getPos();
		const long size = file->getSize();
		const long left = size > pos && pos >= 0 ? size - pos : 0;
		c8* bytes = new c8[left > 0 ? left : 1];
		s32 got = left > 0 ? file->read(bytes, (u32)left) : 0;
		if (got < 0)
			got = 0;
		if (const c8* fault = findXMLTextFault(bytes, (u32)got, wide))
		{
			delete[] bytes;
			const core::stringc why = core::stringc("Refused XML file, ") + fault;
			Faults.log(why.c_str(), core::stringc(file->getFileName()).c_str(), ELL_ERROR);
			return 0;
		}
		return FS->createMemoryReadFile(bytes, got, file->getFileName(), true);
	}

	IFileSystem* FS;
	//! Each refusal told once, however often the file is asked for.
	CFileFaultLog Faults;
};

} // end namespace

const c8* findXMLTextFault(const void* bytes, u32 size, bool wide)
{
	const ReaderText text(static_cast<const u8*>(bytes), size, wide);
	if (text.fault())
		return text.fault();
	if (!text.hasText())
		return 0;
	try
	{
		ReaderWalk(text).readAll();
	}
	catch (const PastTheEnd& past)
	{
		return past.Why;
	}
	return 0;
}

IFileSystem* createXMLGuardedFileSystem(IFileSystem* fs)
{
	return fs ? new CXMLGuardedFileSystem(fs) : 0;
}

} // end namespace io
} // end namespace irr
