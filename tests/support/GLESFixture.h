// Test fixture for rendering on the real OpenGL ES 1.1 driver (Mesa, SDL's offscreen video
// driver): an offscreen GLView, whose 320x480 portrait surface is bound, and an engine
// device with driver type 5 drawing into it. Only for tests linked with cortex_game.
//
//   class MyTest : public GLESFixture {};
//   TEST_F(MyTest, ClearsRed)
//   {
//       driver->beginScene(true, true, irr::video::SColor(255, 255, 0, 0));
//       EXPECT_EQ(Rgba(255, 0, 0, 255), ReadPixel(10, 10));
//       driver->endScene();
//   }
//
// Members: view (the GLView), device, driver (the device's driver), gles (the same driver
// as the OpenGL ES class, for its state caches), log (the engine's log lines, captured
// instead of printed). A test that must change something before the device starts (swap
// an entry of the GL dispatch table, change creation parameters) overrides SetUp and
// calls CreateView(), its own step, then CreateDevice(params).
#ifndef CORTEX_TESTS_GLES_FIXTURE_H
#define CORTEX_TESTS_GLES_FIXTURE_H

#include <gtest/gtest.h>

#include "EngineLog.h"
#include "Platform/GLView.h"
#include "irrlicht.h"
#include "COpenGLESDriver.h"
#include "COpenGLESFunctions.h"

#include <ostream>
#include <string>
#include <vector>

//! One pixel as read from GL.
struct Rgba
{
	Rgba(int red = 0, int green = 0, int blue = 0, int alpha = 0) : r(red), g(green), b(blue), a(alpha) {}
	bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
	bool operator!=(const Rgba& o) const { return !(*this == o); }
	int r, g, b, a;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
	return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

class GLESFixture : public testing::Test
{
protected:
	void SetUp() override
	{
		CreateView();
		if (HasFatalFailure())
			return;
		CreateDevice(DefaultParameters());
	}

	void TearDown() override
	{
		// the driver releases its GL objects while the view's context still exists
		if (device)
			device->drop();
		device = nullptr;
		driver = nullptr;
		gles = nullptr;
		view.Destroy();
	}

	//! Driver type 5, a 320x480 window, the fixture's log as event receiver.
	irr::SIrrlichtCreationParameters DefaultParameters()
	{
		irr::SIrrlichtCreationParameters p;
		p.DriverType = irr::video::EDT_OPENGL;
		p.WindowSize = irr::core::dimension2d<irr::u32>(GLView::kSurfaceWidth, GLView::kSurfaceHeight);
		p.EventReceiver = &log;
		return p;
	}

	void CreateView()
	{
		std::string error;
		ASSERT_TRUE(view.Create(true, error)) << error;
	}

	void CreateDevice(const irr::SIrrlichtCreationParameters& params)
	{
		device = irr::createDeviceEx(params);
		ASSERT_NE(nullptr, device);
		driver = device->getVideoDriver();
		ASSERT_NE(nullptr, driver);
		ASSERT_EQ(irr::video::EDT_OPENGL, driver->getDriverType());
		gles = static_cast<irr::video::COpenGLESDriver*>(driver);
	}

	//! A pixel of the bound frame buffer in GL's coordinates (origin bottom left).
	static Rgba ReadPixel(int x, int y)
	{
		unsigned char p[4] = { 0, 0, 0, 0 };
		irr::video::GL.glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
		return Rgba(p[0], p[1], p[2], p[3]);
	}

	static GLint GetInteger(GLenum name)
	{
		GLint value = 0;
		irr::video::GL.glGetIntegerv(name, &value);
		return value;
	}

	GLView view;
	EngineLog log;
	irr::IrrlichtDevice* device = nullptr;
	irr::video::IVideoDriver* driver = nullptr;
	irr::video::COpenGLESDriver* gles = nullptr;
};

#endif
