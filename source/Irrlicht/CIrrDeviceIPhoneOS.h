// The phone device: no window and no event loop of its own. The platform view calls run()
// once a frame, posts touches as mouse events and presents frames itself.
#ifndef __C_IRR_DEVICE_IPHONE_OS_H_INCLUDED__
#define __C_IRR_DEVICE_IPHONE_OS_H_INCLUDED__

#include "CIrrDeviceStub.h"
#include "IImagePresenter.h"
#include "ICursorControl.h"

namespace irr
{

class CIrrDeviceIPhoneOS : public CIrrDeviceStub, public video::IImagePresenter
{
public:
	CIrrDeviceIPhoneOS(const SIrrlichtCreationParameters& params);
	virtual ~CIrrDeviceIPhoneOS();

	virtual bool run();
	virtual void yield();
	virtual void sleep(u32 timeMs, bool pauseTimer = false);
	virtual video::IVideoModeList* getVideoModeList() { return 0; }
	virtual void setWindowCaption(const wchar_t* text) {}
	virtual bool isWindowActive() const { return true; }
	virtual bool isWindowFocused() const { return true; }
	virtual bool isWindowMinimized() const { return false; }
	virtual bool isFullscreen() const { return CreationParams.Fullscreen; }
	virtual video::ECOLOR_FORMAT getColorFormat() const { return video::ECF_R5G6B5; }
	virtual void closeDevice() { Running = false; }

	virtual bool present(video::IImage* surface, void* windowId = 0, core::rect<s32>* src = 0) { return true; }

	//! Called by the OpenGL ES driver at the end of every scene; the view presents.
	void flush() {}

	class CCursorControl : public gui::ICursorControl
	{
	public:
		CCursorControl(const core::dimension2d<u32>& wsize, CIrrDeviceIPhoneOS* device);

		virtual void setVisible(bool visible) { IsVisible = visible; }
		virtual bool isVisible() const { return IsVisible; }
		virtual void setPosition(const core::position2d<f32>& pos) { setPosition(pos.X, pos.Y); }
		virtual void setPosition(f32 x, f32 y);
		virtual void setPosition(const core::position2d<s32>& pos);
		virtual void setPosition(s32 x, s32 y);
		virtual const core::position2d<s32>& getPosition() { return CursorPos; }
		virtual core::position2d<f32> getRelativePosition();
		virtual void setReferenceRect(core::rect<s32>* rect = 0);

	private:
		core::position2d<s32> CursorPos;
		core::dimension2d<s32> WindowSize;
		core::dimension2d<f32> InvWindowSize;
		core::rect<s32> ReferenceRect;
		CIrrDeviceIPhoneOS* Device;
		bool IsVisible;
		bool UseReferenceRect;
	};

private:
	void createDriver();

	bool Running;
};

} // end namespace irr

#endif
