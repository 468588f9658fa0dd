// The engine's entry point and the globals the published engine files use. The globals are
// dynamically initialised: no other static initialiser may use them.
#include "irrlicht.h"
#include "CIrrDeviceIPhoneOS.h"

namespace irr
{

IrrlichtDevice* createDeviceEx(const SIrrlichtCreationParameters& params)
{
	CIrrDeviceIPhoneOS* dev = new CIrrDeviceIPhoneOS(params);
	if (dev->getVideoDriver())
		return dev;
	if (params.DriverType == video::EDT_NULL)
		return dev;
	dev->drop();
	return 0;
}

namespace core
{
	const matrix4 IdentityMatrix(matrix4::EM4CONST_IDENTITY);
	irr::core::stringc LOCALE_DECIMAL_POINTS(".");
}

namespace video
{
	SMaterial IdentityMaterial;
}

} // end namespace irr
