// Builds ".bsprite" files (the layout is described in ASprite.h) and the PNG images they
// cut their modules from. Tests and the demo-data generator make every sprite and sprite
// font with it.
//
//   ASpriteWriter w(64, 32);                       // the image the modules are cut from
//   int m = w.AddModule(0, 0, 16, 16);
//   int f = w.AddFrame({ { m, 0, 0, 0 } });         // bounding rectangle from its modules
//   w.AddAnim({ { f, 2, 0, 0, 0 } });              // one frame shown for 2 ticks
//   w.Write("data/2d/thing.bsprite", error);
//
// Fonts: AddGlyph(character, x, y, w, h) adds a module and a frame whose description
// names the character ('"' is written as the "dual quot" marker the font reads).
#ifndef CORTEX_COMMON_ASPRITEWRITER_H
#define CORTEX_COMMON_ASPRITEWRITER_H

#include <cstdint>
#include <string>
#include <vector>

class ASpriteWriter
{
public:
	struct FModule
	{
		int module;
		int dx;
		int dy;
		int flags; //!< 1 flip x, 2 flip y, 4 rotate
	};
	struct AFrame
	{
		int frame;
		int ticks;
		int dx;
		int dy;
		int flags;
	};
	struct Frame
	{
		std::vector<FModule> modules;
		int left, top, right, bottom;
		std::vector<std::uint8_t> desc;
	};

	ASpriteWriter(int imageWidth, int imageHeight) : m_imageWidth(imageWidth), m_imageHeight(imageHeight) {}

	int AddModule(int x, int y, int w, int h);
	//! A frame whose bounding rectangle encloses its modules at their offsets.
	int AddFrame(const std::vector<FModule>& modules, const std::vector<std::uint8_t>& desc = {});
	//! A frame with an explicit bounding rectangle.
	int AddFrame(const std::vector<FModule>& modules, int left, int top, int right, int bottom,
			const std::vector<std::uint8_t>& desc = {});
	int AddAnim(const std::vector<AFrame>& frames);
	//! A glyph of a sprite font: one module, one frame of its size at (0, 0).
	int AddGlyph(wchar_t character, int x, int y, int w, int h);

	//! The description block naming a glyph's character.
	static std::vector<std::uint8_t> CharDesc(wchar_t character);

	std::vector<std::uint8_t> Build() const;
	bool Write(const std::string& path, std::string& error) const;

	int GetModuleCount() const { return (int)m_modules.size(); }
	int GetFrameCount() const { return (int)m_frames.size(); }

private:
	struct Module
	{
		int x, y, w, h;
	};
	int m_imageWidth;
	int m_imageHeight;
	std::vector<Module> m_modules;
	std::vector<Frame> m_frames;
	std::vector<std::vector<AFrame> > m_anims;
};

//! An RGBA picture for sprite images, top row first.
class SpriteImage
{
public:
	SpriteImage(int width, int height) : m_width(width), m_height(height), m_rgba((std::size_t)width * height * 4, 0) {}

	//! ARGB colour, as the engine writes colours.
	void FillRect(int x, int y, int w, int h, std::uint32_t argb);
	void SetPixel(int x, int y, std::uint32_t argb);
	std::uint32_t GetPixel(int x, int y) const;
	bool WritePng(const std::string& path, std::string& error) const;
	//! The picture as PNG file bytes (empty on a failure).
	std::string PngBytes() const;

	int Width() const { return m_width; }
	int Height() const { return m_height; }

private:
	int m_width;
	int m_height;
	std::vector<std::uint8_t> m_rgba;
};

#endif
