// The data folder in the engine's file system: files of one name in different folders
// stay apart, whether asked for as "data/...", by an absolute path or relative to the
// folder, in any case; a bare name is found by name alone. A FIFO the folder lists is
// refused by name and never opened, however it is asked for.
#include "Common/DataFolderArchive.h"

#include "NullDevice.h"
#include "UnreadableFile.h"
#include "irrlicht.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
	std::string Read(irr::io::IFileSystem* files, const std::string& name)
	{
		irr::io::IReadFile* file = files->createAndOpenFile(name.c_str());
		if (!file)
			return "(none)";
		std::string text((size_t)file->getSize(), '\0');
		file->read(&text[0], (irr::u32)text.size());
		file->drop();
		return text;
	}
}

TEST(DataFolderArchive, FilesOfOneNameStayApart)
{
	const fs::path dir = fs::absolute(fs::path(CORTEX_TEST_TMP) / "datafolder" / "data");
	fs::remove_all(dir.parent_path());
	for (const char* game : {"alpha", "beta"})
	{
		fs::create_directories(dir / "minigames" / game);
		std::ofstream(dir / "minigames" / game / "icon.png") << game;
	}
	std::ofstream(dir / "minigames" / "register.lua") << "register";

	irr::SIrrlichtCreationParameters p;
	p.DriverType = irr::video::EDT_NULL;
	irr::IrrlichtDevice* device = irr::createDeviceEx(p);
	ASSERT_NE(nullptr, device);
	irr::io::IFileSystem* files = device->getFileSystem();
	DataFolderArchive* archive = new DataFolderArchive(files, dir.string().c_str());
	ASSERT_TRUE(files->addFileArchive(archive));

	EXPECT_EQ("minigames/beta/icon.png", std::string(archive->Relative("data/Minigames/BETA/icon.png").c_str()));
	EXPECT_EQ("alpha", Read(files, "data/minigames/alpha/icon.png"));
	EXPECT_EQ("beta", Read(files, "data/minigames/beta/icon.png"));
	EXPECT_EQ("beta", Read(files, (dir / "minigames/BETA/Icon.png").string()));
	EXPECT_EQ("beta", Read(files, "/elsewhere/data/minigames/beta/icon.png"));
	EXPECT_EQ("alpha", Read(files, "minigames/alpha/icon.png"));
	EXPECT_EQ("register", Read(files, "register.lua"));
	// Mesh loaders name textures bare; the driver makes them absolute in the working folder.
	EXPECT_EQ("register", Read(files, (dir.parent_path() / "register.lua").string()));
	EXPECT_EQ("(none)", Read(files, (dir.parent_path() / "other" / "register.lua").string()));
	EXPECT_EQ("(none)", Read(files, "data/minigames/gamma/icon.png"));
	EXPECT_TRUE(files->existFile("data/minigames/alpha/icon.png"));
	EXPECT_FALSE(files->existFile("data/minigames/alpha/help.png"));
	device->drop();
}

// The folder refuses a FIFO it lists; the engine's file system then tries the name on the
// disk itself, where opening it would wait for a writer for ever.
TEST(DataFolderArchive, AFifoItListsIsRefusedByNameAndNeverOpened)
{
	const fs::path app = fs::absolute(fs::path(CORTEX_TEST_TMP) / "datafolderfifo"), dir = app / "data";
	fs::remove_all(app);
	fs::create_directories(dir / "menu");
	fs::create_directories(dir / "update");
	const fs::path sprite = dir / "menu" / "sprite.bsprite", pack = dir / "update" / "pack.zip";
	unreadable::WatchedFifo spriteFifo(sprite), packFifo(pack);
	ASSERT_TRUE(spriteFifo.Made() && packFifo.Made());

	NullDevice null;
	ASSERT_NE(nullptr, null.device);
	irr::io::IFileSystem* files = null.device->getFileSystem();
	ASSERT_TRUE(files->addFileArchive(new DataFolderArchive(files, dir.string().c_str())));
	// "data/..." is made absolute in the working folder, which is the application's.
	const fs::path old = fs::current_path();
	fs::current_path(app);
	EXPECT_EQ(nullptr, files->createAndOpenFile("data/menu/sprite.bsprite"));
	EXPECT_EQ(nullptr, files->createAndOpenFile(sprite.string().c_str()));
	EXPECT_EQ(nullptr, files->createXMLReader("data/menu/sprite.bsprite"));
	// An update pack is added by its path.
	EXPECT_FALSE(files->addFileArchive(pack.string().c_str(), true, false, irr::io::EFAT_ZIP));
	fs::current_path(old);

	EXPECT_EQ(0, spriteFifo.Opened());
	EXPECT_EQ(0, packFifo.Opened());
	for (const fs::path& fifo : {sprite, pack})
		EXPECT_EQ(1, null.log.Count(irr::ELL_ERROR, "Refused file, not a regular file: " + fifo.string())) << fifo;
}

// Links in the folder may lead back into it or above it, and some entries cannot be read:
// the list ends, holds each real folder once under its real name, names each entry it
// cannot read and goes on past it, and a FIFO after them is still refused unopened. (On
// the old walk the folder never finished listing: a link back kept it going round.)
TEST(DataFolderArchive, LinksRoundAndUnreadableEntriesEndTheListingWithEveryRealFileInIt)
{
	const fs::path app = fs::absolute(fs::path(CORTEX_TEST_TMP) / "datafolderlinks"), dir = app / "data";
	fs::remove_all(app);
	fs::create_directories(dir / "sub");
	fs::create_directories(dir / "zz");
	fs::create_directories(dir / "locked");
	fs::create_directories(app / "outside");
	std::ofstream(dir / "a.txt") << "a";
	std::ofstream(dir / "sub" / "b.txt") << "b";
	std::ofstream(dir / "zz" / "c.txt") << "c";
	std::ofstream(dir / "locked" / "hidden.txt") << "hidden";
	std::ofstream(app / "outside" / "d.txt") << "d";
	fs::create_directory_symlink(".", dir / "loop");
	fs::create_directory_symlink("..", dir / "sub" / "up");
	fs::create_directory_symlink("../..", dir / "sub" / "upper");
	fs::create_directory_symlink("sub", dir / "another");
	fs::create_directory_symlink("../outside", dir / "ext");
	fs::create_symlink("self", dir / "self");
	fs::create_symlink("nowhere", dir / "dangling");
	const fs::path pipe = dir / "zz" / "pipe.bin";
	unreadable::WatchedFifo fifo(pipe);
	ASSERT_TRUE(fifo.Made());
	fs::permissions(dir / "locked", fs::perms::none);

	NullDevice null;
	ASSERT_NE(nullptr, null.device);
	irr::io::IFileSystem* files = null.device->getFileSystem();
	DataFolderArchive* archive;
	{
		unreadable::NoReadOverride asAnyUser;
		archive = new DataFolderArchive(files, dir.string().c_str());
	}
	fs::permissions(dir / "locked", fs::perms::owner_all);
	ASSERT_TRUE(files->addFileArchive(archive));

	EXPECT_EQ("a", Read(files, "data/a.txt"));
	EXPECT_EQ("b", Read(files, "data/sub/b.txt"));
	EXPECT_EQ("c", Read(files, "data/zz/c.txt"));
	// a link to a folder nothing else lists is followed
	EXPECT_EQ("d", Read(files, "data/ext/d.txt"));
	// the same folders again are not (the file system itself may still open such a name
	// on the disk)
	EXPECT_EQ(-1, archive->findFile("data/loop/a.txt"));
	EXPECT_EQ(-1, archive->findFile("data/another/b.txt"));
	EXPECT_EQ(-1, archive->findFile("data/sub/up/a.txt"));
	EXPECT_EQ(-1, archive->findFile("data/loop", true));
	EXPECT_EQ(-1, archive->findFile("sub/upper/data", true));
	// a.txt, ext and d.txt, locked (as root it was read: its file then stands in the list too),
	// sub, b.txt, zz, c.txt and the FIFO: no link, nothing unreadable, nothing twice
	const bool lockedRead = null.log.Count(irr::ELL_ERROR, "Could not read, left out of the data folder: " + (dir / "locked").string()) == 0;
	EXPECT_EQ(lockedRead ? 10u : 9u, archive->getFileCount());

	for (const char* name : {"self", "dangling"})
		EXPECT_EQ(1, null.log.Count(irr::ELL_ERROR, "Could not read, left out of the data folder: " + (dir / name).string())) << name;
	for (const fs::path& link : {dir / "loop", dir / "another", dir / "sub" / "up", dir / "sub" / "upper"})
		EXPECT_EQ(1, null.log.Count(irr::ELL_WARNING, "Folder listed already or holding the data folder, not followed: " + link.string())) << link;

	EXPECT_EQ(nullptr, files->createAndOpenFile((dir / "zz" / "pipe.bin").string().c_str()));
	EXPECT_EQ(0, fifo.Opened());
	EXPECT_EQ(1, null.log.Count(irr::ELL_ERROR, "Refused file, not a regular file: " + pipe.string()));
}
