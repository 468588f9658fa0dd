/*
 * Translates this engine's driver calls into the forms the software rasteriser takes. The
 * overrides repack or fill in arguments and forward to CBurningVideoDriver, which does the
 * drawing. createSoftwareDriver2 builds the adapter from default creation parameters plus the
 * window size and fullscreen flag.
 */
#include "CSoftwareDriver2Adapter.h"
#include "CSoftwareDriver2Attributes.h"
#include "CAttributes.h"
#include "irrMemHint.h"

namespace irr
{
namespace video
{

io::IAttributes* softwareDriverAttributes()
{
	// Static storage, so the pointer stays valid between calls and callers must not drop it.
	static io::CAttributes attributes;
	return &attributes;
}

CSoftwareDriver2Adapter::CSoftwareDriver2Adapter(const SIrrlichtCreationParameters& params,
		io::IFileSystem* io, IImagePresenter* presenter)
: CBurningVideoDriver(params, io, presenter)
{
}

bool CSoftwareDriver2Adapter::beginScene(bool backBuffer, bool zBuffer, SColor color, void* windowId,
		core::rect<s32>* sourceRect)
{
	return CBurningVideoDriver::beginScene(backBuffer, zBuffer, color, SExposedVideoData(windowId), sourceRect);
}

IImage* CSoftwareDriver2Adapter::createScreenShot()
{
	return CBurningVideoDriver::createScreenShot(ECF_UNKNOWN, ERT_FRAME_BUFFER);
}

ITexture* CSoftwareDriver2Adapter::addRenderTargetTexture(const core::dimension2d<u32>& size, const c8* name,
		const ECOLOR_FORMAT format)
{
	return CBurningVideoDriver::addRenderTargetTexture(size, io::path(name ? name : ""), format);
}

void CSoftwareDriver2Adapter::drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail)
{
	// Wraps the caller's vertices without copying; the last argument keeps the list's destructor
	// from freeing them. A null pointer or a count not above zero passes an empty list.
	core::array<core::vector3df> list;
	if (triangles && count > 0)
		list.set_pointer(const_cast<core::vector3df*>(triangles), (u32)count, false, false);
	CBurningVideoDriver::drawStencilShadowVolume(list, zfail, 0);
}

IVideoDriver* createSoftwareDriver2(const core::dimension2d<u32>& windowSize, bool fullscreen,
		io::IFileSystem* io, IImagePresenter* presenter)
{
	SIrrlichtCreationParameters params;
	params.WindowSize = windowSize;
	params.Fullscreen = fullscreen;
	// The caller receives the creation reference and must drop it.
	return new (EMH_DEFAULT) CSoftwareDriver2Adapter(params, io, presenter);
}

} // end namespace video
} // end namespace irr
