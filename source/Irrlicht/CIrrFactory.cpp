/*
 * Supplies the concrete file system, scene manager and GUI environment behind the interfaces a
 * device works with. A device reaches these methods through getInstance(), which falls back to a
 * built-in factory.
 */
#include "CIrrFactory.h"
#include "CSceneManager.h"
#include "CXMLTextGuard.h"
#include "IFileSystem.h"
#include "CGUIEnvironment.h"

namespace irr
{
namespace io
{
	IFileSystem* createFileSystem();
}

CIrrFactory* CIrrFactory::s_instance = 0;

CIrrFactory* CIrrFactory::getInstance()
{
	// An instance that is already set wins; the default is constructed only on the first call that
	// finds none.
	if (s_instance)
		return s_instance;
	static CIrrFactory defaultFactory;
	s_instance = &defaultFactory;
	return s_instance;
}

// Every XML reader of the device checks its text first (CXMLTextGuard.h).
io::IFileSystem* CIrrFactory::createFileSystem()
{
	io::IFileSystem* fs = io::createFileSystem();
	io::IFileSystem* guarded = io::createXMLGuardedFileSystem(fs);
	// Gives up the local reference, so the guarded file system returned below is the only one the
	// caller has to drop.
	if (fs)
		fs->drop();
	return guarded;
}

scene::ISceneManager* CIrrFactory::createSceneManager(video::IVideoDriver* driver, io::IFileSystem* fs,
		gui::ICursorControl* cursorControl, gui::IGUIEnvironment* gui)
{
	return new (EMH_DEFAULT) scene::CSceneManager(driver, fs, cursorControl, 0, gui);
}

gui::IGUIEnvironment* CIrrFactory::createGUIEnvironment(io::IFileSystem* fs, video::IVideoDriver* driver,
		IOSOperator* op)
{
	return new (EMH_DEFAULT) gui::CGUIEnvironment(fs, driver, op);
}

} // end namespace irr
