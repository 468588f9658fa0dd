// Creates a device's file system, scene manager and GUI environment. The factory in use is
// CIrrFactory::s_instance; only the built-in default exists.
#ifndef __C_IRR_FACTORY_H_INCLUDED__
#define __C_IRR_FACTORY_H_INCLUDED__

namespace irr
{
class IOSOperator;
namespace io { class IFileSystem; }
namespace video { class IVideoDriver; }
namespace gui { class ICursorControl; class IGUIEnvironment; }
namespace scene { class ISceneManager; }

class CIrrFactory
{
public:
	virtual ~CIrrFactory() {}

	static CIrrFactory* getInstance();

	//! Each returns a new object with one reference, owned by the caller.
	virtual io::IFileSystem* createFileSystem();
	virtual scene::ISceneManager* createSceneManager(video::IVideoDriver* driver, io::IFileSystem* fs,
			gui::ICursorControl* cursorControl, gui::IGUIEnvironment* gui);
	virtual gui::IGUIEnvironment* createGUIEnvironment(io::IFileSystem* fs, video::IVideoDriver* driver,
			IOSOperator* op);

	static CIrrFactory* s_instance;
};

} // end namespace irr

#endif
