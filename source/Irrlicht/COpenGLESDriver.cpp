// Entry point of the OpenGL ES 1.x driver; the driver itself is not assembled yet, so the
// device reports it as unavailable.
#include "SIrrCreationParameters.h"
#include "IVideoDriver.h"
#include "os.h"

namespace irr
{
class CIrrDeviceIPhoneOS;
namespace io { class IFileSystem; }

namespace video
{

IVideoDriver* createOpenGLDriver(const SIrrlichtCreationParameters& params, io::IFileSystem* io,
		CIrrDeviceIPhoneOS* device)
{
	os::Printer::log("The OpenGL ES driver is not available in this build.", ELL_ERROR);
	return 0;
}

} // end namespace video
} // end namespace irr
