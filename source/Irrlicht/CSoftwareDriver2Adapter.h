// The software rasteriser on our driver base: the published driver's calls under the
// names and forms our driver interface uses.
#ifndef __C_SOFTWARE_DRIVER_2_ADAPTER_H_INCLUDED__
#define __C_SOFTWARE_DRIVER_2_ADAPTER_H_INCLUDED__

#include "CSoftwareDriver2.h"

namespace irr
{
namespace video
{

class CSoftwareDriver2Adapter : public CBurningVideoDriver
{
public:
	CSoftwareDriver2Adapter(const SIrrlichtCreationParameters& params, io::IFileSystem* io,
			IImagePresenter* presenter);

	using CBurningVideoDriver::beginScene;
	virtual bool beginScene(bool backBuffer, bool zBuffer, SColor color, void* windowId,
			core::rect<s32>* sourceRect);
	using CBurningVideoDriver::createScreenShot;
	//! A copy of the back buffer: the last frame drawn, or the one being drawn.
	virtual IImage* createScreenShot();
	using CBurningVideoDriver::addRenderTargetTexture;
	virtual ITexture* addRenderTargetTexture(const core::dimension2d<u32>& size, const c8* name,
			const ECOLOR_FORMAT format);
	using CBurningVideoDriver::drawStencilShadowVolume;
	virtual void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail);
};

//! The software rasteriser, presenting each finished frame through the presenter.
IVideoDriver* createSoftwareDriver2(const core::dimension2d<u32>& windowSize, bool fullscreen,
		io::IFileSystem* io, IImagePresenter* presenter);

} // end namespace video
} // end namespace irr

#endif
