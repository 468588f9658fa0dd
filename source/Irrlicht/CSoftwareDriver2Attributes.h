// Read first by the software rasteriser's own source: it records its limits in driver
// attributes, which our driver base does not keep and nothing here reads. They land in one
// process-wide record instead.
#ifndef __C_SOFTWARE_DRIVER_2_ATTRIBUTES_H_INCLUDED__
#define __C_SOFTWARE_DRIVER_2_ATTRIBUTES_H_INCLUDED__

#include "IAttributes.h"

namespace irr
{
namespace video
{
	io::IAttributes* softwareDriverAttributes();
}
}

#define DriverAttributes (::irr::video::softwareDriverAttributes())

#endif
