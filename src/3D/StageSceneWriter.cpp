#include "3D/StageSceneWriter.h"

#include "3D/NM2DSceneNode.h"
#include "3D/NMSceneNodeAnimatorFactory.h"
#include "3D/NMSceneNodeFactory.h"
#include "Common/ASpriteWriter.h"

#include "irrlicht.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace irr;
using namespace irr::scene;

namespace fs = std::filesystem;

const char* const TRACE_BURST_COLOUR_NAMES[9] = {
	"green", "red", "yellow", "lightpurple", "darkblue", "brown", "darkpurple", "orange", "lightblue",
};

bool ClearEmptySceneTextures(const std::string& file)
{
	std::ifstream in(file, std::ios::binary);
	std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	in.close();
	// The scene is UTF-32LE text: compare whole code units.
	auto wide = [](const std::string& ascii) {
		std::string out;
		for (char c : ascii)
			out += std::string{c, 0, 0, 0};
		return out;
	};
	const std::string from = wide("value=\"0\" />"), to = wide("value=\"\" />");
	const std::string texture = wide("<texture ");
	std::string result;
	size_t pos = 0;
	while (true)
	{
		const size_t t = bytes.find(texture, pos);
		if (t == std::string::npos || t % 4)
			break;
		const size_t end = bytes.find(wide("/>"), t);
		if (end == std::string::npos)
			break;
		std::string element = bytes.substr(t, end + 8 - t);
		const size_t v = element.find(from);
		if (v != std::string::npos)
			element.replace(v, from.size(), to);
		result += bytes.substr(pos, t - pos) + element;
		pos = end + 8;
	}
	result += bytes.substr(pos);
	std::ofstream out(file, std::ios::binary | std::ios::trunc);
	out << result;
	return (bool)out;
}

namespace
{

//! The colour of each burst set, in the order of TRACE_BURST_COLOUR_NAMES.
const std::uint32_t k_BurstColours[9] = {
	0xFF40D040, 0xFFE03030, 0xFFF0E030, 0xFFC090F0, 0xFF2040C0, 0xFF905020, 0xFF602090, 0xFFF09020, 0xFF60C0F0,
};

//! A texture that only carries its name: the scenes name their pictures by path, and a
//! null driver (which the generator runs on) makes no textures of its own.
class NamedTexture : public video::ITexture
{
public:
	NamedTexture(const io::path& name, u32 size) : video::ITexture(name), m_size(size, size) {}
	void* lock(video::E_TEXTURE_LOCK_MODE, u32) override { return nullptr; }
	void unlock() override {}
	const core::dimension2d<u32>& getOriginalSize() const override { return m_size; }
	const core::dimension2d<u32>& getSize() const override { return m_size; }
	video::E_DRIVER_TYPE getDriverType() const override { return video::EDT_NULL; }
	video::ECOLOR_FORMAT getColorFormat() const override { return video::ECF_A8R8G8B8; }
	u32 getPitch() const override { return m_size.Width * 4; }
	void regenerateMipMapLevels(void*) override {}

private:
	core::dimension2d<u32> m_size;
};

class Writer
{
public:
	Writer(IrrlichtDevice* device, const std::string& dataDir, int& files, std::string& error)
		: m_device(device), m_driver(device->getVideoDriver()), m_dir(dataDir), m_files(files), m_error(error)
	{
	}

	bool Fail(const std::string& why)
	{
		m_error = why;
		return false;
	}

	bool MakeParent(const fs::path& file)
	{
		std::error_code ec;
		fs::create_directories(file.parent_path(), ec);
		return !ec || Fail("cannot create " + file.parent_path().string() + ": " + ec.message());
	}

	//! A background of one colour: what stands on it reads against a quiet ground.
	bool Picture(const char* name, int w, int h, std::uint32_t argb)
	{
		SpriteImage img(w, h);
		img.FillRect(0, 0, w, h, argb);
		const fs::path file = m_dir / name;
		std::string why;
		if (!MakeParent(file) || !img.WritePng(file.string(), why))
			return Fail("cannot write " + file.string() + ": " + why);
		++m_files;
		return true;
	}

	//! A round white dot fading out at its rim, registered under its game path so scenes
	//! that use it name that path.
	video::ITexture* Dot()
	{
		if (m_dot)
			return m_dot;
		const int n = 16;
		SpriteImage img(n, n);
		video::IImage* image = m_driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(n, n));
		for (int y = 0; y < n; ++y)
			for (int x = 0; x < n; ++x)
			{
				const float dx = x - 7.5f, dy = y - 7.5f;
				const float d = std::sqrt(dx * dx + dy * dy) / 8.0f;
				const int a = d >= 1.0f ? 0 : (int)(255 * (1.0f - d));
				const std::uint32_t c = ((std::uint32_t)a << 24) | 0x00FFFFFF;
				img.SetPixel(x, y, c);
				image->setPixel(x, y, video::SColor(c));
			}
		const fs::path file = m_dir / "3d/common/dot.png";
		std::string why;
		if (!MakeParent(file) || !img.WritePng(file.string(), why))
		{
			image->drop();
			Fail("cannot write " + file.string() + ": " + why);
			return nullptr;
		}
		++m_files;
		m_dot = m_driver->addTexture("data/3d/common/dot.png", image);
		image->drop();
		return m_dot;
	}

	//! A scene manager set up as the game sets up its own.
	ISceneManager* NewScene()
	{
		ISceneManager* smgr = m_device->getSceneManager()->createNewSceneManager(false);
		InitSceneNodeFactory(smgr);
		InitSceneNodeAnimatorFactory(smgr);
		return smgr;
	}

	bool Save(ISceneManager* smgr, const char* name)
	{
		const fs::path file = m_dir / name;
		const bool ok = MakeParent(file) && smgr->saveScene(file.string().c_str()) && ClearEmptySceneTextures(file.string());
		smgr->drop();
		if (!ok)
			return m_error.empty() ? Fail("cannot write " + file.string()) : false;
		++m_files;
		return true;
	}

	IBillboardSceneNode* Billboard(ISceneManager* smgr, s32 id, const char* name, f32 x, f32 y, f32 z, f32 w,
			f32 h, video::SColor colour)
	{
		IBillboardSceneNode* b = smgr->addBillboardSceneNode(0, core::dimension2d<f32>(w, h),
				core::vector3df(x, y, z), id, colour, colour);
		b->setName(name);
		b->setMaterialFlag(video::EMF_LIGHTING, false);
		b->setMaterialTexture(0, Dot());
		b->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
		return b;
	}

	IParticleSystemSceneNode* Particles(ISceneManager* smgr, s32 id, const char* name, const core::vector3df& pos,
			bool emitter, video::SColor colour, ISceneNode* parent = nullptr)
	{
		IParticleSystemSceneNode* ps = smgr->addParticleSystemSceneNode(false, parent, id, pos);
		ps->setName(name);
		ps->setMaterialFlag(video::EMF_LIGHTING, false);
		ps->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
		ps->setMaterialTexture(0, Dot());
		ps->setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
		ps->setParticleSize(core::dimension2d<f32>(6, 6));
		if (emitter)
		{
			IParticleEmitter* e = ps->createBoxEmitter(core::aabbox3d<f32>(-20, -2, -2, 20, 2, 2),
					core::vector3df(0, -0.05f, 0), 4, 8, colour, colour, 1500, 3000, 10);
			ps->setEmitter(e);
			e->drop();
		}
		return ps;
	}

	//! The stage scenes: a few decorations each, and the nodes the stage manager animates.
	bool Scenes()
	{
		struct Stage
		{
			const char* file;
			std::uint32_t colour;
		};
		const Stage plain[] = {
			{ "3d/scene_violet/scene_violet.irr", 0xFFB080E0 },
			{ "3d/scene_snow/scene_snow.irr", 0xFFE0F0FF },
			{ "3d/scene_rose/scene_rose.irr", 0xFFF07090 },
			{ "3d/scene_maple/scene_maple.irr", 0xFFE08030 },
			{ "3d/scene_number_hunter/scene_number_hunter.irr", 0xFFF0D060 },
			{ "3d/scene_blue/scene_blue.irr", 0xFF6090F0 },
			{ "3d/scene_catcher/scene_catcher.irr", 0xFFF0F060 },
			{ "3d/scene_moonriver/scene_moonriver.irr", 0xFFC0C0F0 },
			{ "3d/scene_fall/scene_fall.irr", 0xFFD09050 },
			{ "3d/scene_africa/scene_africa.irr", 0xFFE0B060 },
			{ "3d/scene_city/scene_city.irr", 0xFFA0A0B0 },
			{ "3d/scene_china/scene_china.irr", 0xFFE04040 },
		};
		// The minigames' boards, pads and answer rows take the middle of the screen; at this
		// depth the visible width is about +-218 units, so the decorations keep to the strips
		// left and right of x +-188, where nothing of a minigame stands in front of them.
		// Their heights keep them clear of what some minigames set at the screen's sides:
		// StressBus' ready button (design y 168 to 213 on the right), CrazyShapes' counters
		// (above y 80) and its bars and buttons (below y 385).
		const float decoX[4] = { -200, 200, -200, 200 }, decoY[4] = { 60, 60, -70, -40 };
		for (const Stage& s : plain)
		{
			ISceneManager* smgr = NewScene();
			for (int i = 0; i < 4; ++i)
				Billboard(smgr, -1, "deco", decoX[i], decoY[i], 200, 24, 24, video::SColor(s.colour));
			if (!Save(smgr, s.file))
				return false;
		}

		// bamboo and lotus: the swaying stalks 100 to 103
		const char* stalkScenes[2] = { "3d/scene_bamboo/scene_bamboo.irr", "3d/scene_bamboo/scene_lotus.irr" };
		for (int k = 0; k < 2; ++k)
		{
			ISceneManager* smgr = NewScene();
			for (int i = 0; i < 4; ++i)
				Billboard(smgr, 100 + i, "stalk", -150.0f + 100 * i, 0, 220, 10, 200,
						video::SColor(k ? 0xFF80D080 : 0xFF60B040));
			if (!Save(smgr, stalkScenes[k]))
				return false;
		}

		// forest: blinking billboards 200 to 209 behind, the moving glow in front
		{
			ISceneManager* smgr = NewScene();
			for (int i = 0; i < 10; ++i)
				Billboard(smgr, 200 + i, "firefly", -180.0f + 40 * i, (i % 3) * 40.0f - 40, 200, 12, 12,
						video::SColor(0xFFF0FF80));
			if (!Save(smgr, "3d/scene_forest_1/scene_forest_bg.irr"))
				return false;
			// The glow is drawn over the minigame and hops about x -200..200, y -70..-30 at
			// depth 130 of its parent: over the forest games' answers. Its parent turns
			// that field into the strip left of the boards (design x 62 to 117, y 130 to
			// 480, at depth 200), where neither forest minigame draws anything.
			ISceneManager* fg = NewScene();
			ISceneNode* field = fg->addEmptySceneNode(0, -1);
			field->setName("GlowField");
			field->setPosition(core::vector3df(-181.7f, -48.5f, 141.0f));
			field->setRotation(core::vector3df(0, 0, -90));
			field->setScale(core::vector3df(0.454f, 0.454f, 0.454f));
			Particles(fg, -1, "MovingGlow", core::vector3df(0, -50, 130), false, video::SColor(0xFFFFFFFF), field);
			if (!Save(fg, "3d/scene_forest_1/scene_forest_fg.irr"))
				return false;
		}

		// snow: the two particle systems of the minigame's scene
		{
			ISceneManager* smgr = NewScene();
			Particles(smgr, -1, "particle", core::vector3df(0, 160, 150), true, video::SColor(0xFFFFFFFF));
			Particles(smgr, -1, "particle_2", core::vector3df(0, 170, 180), true, video::SColor(0xFFFFFFFF));
			if (!Save(smgr, "3d/scene_snow/snowparticletest.irr"))
				return false;
		}

		// music: the two scrolling staves, thin and pale, behind everything: Hohiha's faces
		// (design y 120 to 410 for any number of avatars), its calls' icons (y 87 to 123)
		// and its button (from y 433) keep the screen's middle, so one staff runs between
		// the title bar and the icons and one between the faces and the button.
		{
			ISceneManager* smgr = NewScene();
			video::ITexture* lines = Staff();
			if (!lines)
			{
				smgr->drop();
				return false;
			}
			for (int i = 0; i < 2; ++i)
			{
				ISceneNode* staff = smgr->addSceneNode(NM2DSceneNode::SceneNodeTypeName);
				staff->setName(i ? "music02" : "music01");
				staff->setPosition(core::vector3df(0, i ? -121.0f : 113.5f, 220));
				static_cast<NM2DSceneNode*>(staff)->Width = 400;
				static_cast<NM2DSceneNode*>(staff)->Height = 12;
				static_cast<NM2DSceneNode*>(staff)->ResizeMesh();
				staff->setMaterialTexture(0, lines);
				staff->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
				staff->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
			}
			if (!Save(smgr, "3d/scene_music/scene_music.irr"))
				return false;
		}

		// universe: the twinkling stars 101 to 110
		{
			ISceneManager* smgr = NewScene();
			for (int i = 0; i < 10; ++i)
				Billboard(smgr, 101 + i, "star", -200.0f + 45 * i, ((i * 37) % 5) * 30.0f - 60, 230, 8, 8,
						video::SColor(0xFFFFFFFF));
			if (!Save(smgr, "3d/scene_universe/scene_universe.irr"))
				return false;
		}
		return true;
	}

	bool Pictures()
	{
		struct P
		{
			const char* name;
			std::uint32_t colour;
		};
		const P pictures[] = {
			{ "3d/scene_bamboo/bamboo_background.png", 0xFF2E6B30 },
			{ "3d/scene_bamboo/lotus_background.png", 0xFF3A7A60 },
			{ "3d/scene_forest_1/forest_background.png", 0xFF1E4A28 },
			{ "3d/scene_violet/texturebg_violet.png", 0xFF503070 },
			{ "3d/scene_snow/snow_bg.png", 0xFF8090B0 },
			{ "3d/scene_rose/texture_rose.png", 0xFF803048 },
			{ "3d/scene_maple/autumn_bg.png", 0xFF805020 },
			{ "3d/scene_music/mainmenu_new.png", 0xFF304080 },
			{ "3d/scene_number_hunter/nh_bg.png", 0xFF706020 },
			{ "3d/scene_blue/blue_background.png", 0xFF203C80 },
			{ "3d/scene_catcher/catcher_background.png", 0xFF707020 },
			{ "3d/scene_universe/universe_background.png", 0xFF101030 },
			// Light enough for the dark figures drawn on it (Triangles' lines).
			{ "3d/scene_moonriver/moonriver_background.png", 0xFF7888C0 },
			{ "3d/scene_fall/fall_background.png", 0xFF604020 },
			{ "3d/scene_africa/africa_background.png", 0xFF806030 },
			{ "3d/scene_city/city_background.png", 0xFF404850 },
			{ "3d/scene_china/china_background.png", 0xFF702020 },
		};
		// Each is drawn from the left of the visible area at 1.5 times its size: 480 x 320
		// covers the 720 x 480 the player sees.
		for (const P& p : pictures)
			if (!Picture(p.name, 480, 320, p.colour))
				return false;
		// The menus' background is stretched 2.8125 to 3.8125 across and 1.875 down.
		if (!Picture("2d/bg_001.png", 256, 256, 0xFF283878))
			return false;
		// the forest's foreground pictures: mostly clear, with a dark band at the bottom
		const char* masks[2] = { "3d/scene_forest_1/forest_foreground.png", "3d/scene_forest_1/forest_1_mask_daylight.png" };
		for (const char* name : masks)
		{
			SpriteImage img(32, 32);
			img.FillRect(0, 26, 32, 6, 0xC0102010);
			const fs::path file = m_dir / name;
			std::string why;
			if (!MakeParent(file) || !img.WritePng(file.string(), why))
				return Fail("cannot write " + file.string() + ": " + why);
			++m_files;
		}
		return true;
	}

	//! The menu background's two sweeping lines: one frame each. Faint light-blue glows that
	//! fade out at both ends and towards their edges: a hard grey bar read as a stray rule
	//! across the pages drawn over the background (between a result's panel and the coach).
	bool Lines()
	{
		for (int i = 1; i <= 2; ++i)
		{
			const int w = 256, h = 8;
			SpriteImage img(w, h);
			const std::uint32_t rgb = i == 1 ? 0xC0D8FF : 0xA0C0FF;
			const float peak = i == 1 ? 56.0f : 44.0f;
			const float across[h] = { 0.0f, 0.2f, 0.5f, 1.0f, 1.0f, 0.5f, 0.2f, 0.0f };
			for (int x = 0; x < w; ++x)
			{
				const float along = std::sin(3.14159265f * (x + 0.5f) / w);
				for (int y = 0; y < h; ++y)
				{
					const auto a = (std::uint32_t)(peak * along * across[y] + 0.5f);
					img.SetPixel(x, y, (a << 24) | rgb);
				}
			}
			ASpriteWriter sprite(w, h);
			const int m = sprite.AddModule(0, 0, w, h);
			const int f = sprite.AddFrame({ { m, 0, 0, 0 } });
			sprite.AddAnim({ { f, 2, 0, 0, 0 } });
			char base[32];
			std::snprintf(base, sizeof base, "2d/line0%d", i);
			const fs::path png = m_dir / (std::string(base) + ".png");
			const fs::path spr = m_dir / (std::string(base) + ".bsprite");
			std::string why;
			if (!MakeParent(png) || !img.WritePng(png.string(), why) || !sprite.Write(spr.string(), why))
				return Fail("cannot write " + png.string() + ": " + why);
			m_files += 2;
		}
		return true;
	}

	//! The countdown's four signs (3, 2, 1, GO) in the cells of a 2 x 2 picture: white
	//! segment figures with a dark rim on a panel of the style's colour, so that each
	//! reads from across the room.
	bool CountdownPicture(const fs::path& file, std::uint32_t panel)
	{
		const int cell = 64;
		SpriteImage img(cell * 2, cell * 2);
		// Seven segments a, b, c, d, e, f, g (top, upper right, lower right, bottom,
		// lower left, upper left, middle), and h, a middle bar from the figure's middle
		// only: the 3 with a full bar reads as a backwards E. One figure 20 x 36 pixels,
		// strokes 6 wide.
		struct Seg
		{
			int x, y, w, h;
		};
		const Seg segs[8] = { { 0, 0, 20, 6 }, { 14, 0, 6, 21 }, { 14, 15, 6, 21 }, { 0, 30, 20, 6 },
			{ 0, 15, 6, 21 }, { 0, 0, 6, 21 }, { 0, 15, 20, 6 }, { 8, 15, 12, 6 } };
		const char* signs[4][2] = { { "abcdh", nullptr }, { "abged", nullptr }, { "bc", nullptr }, { "afedc", "abcdef" } };
		for (int k = 0; k < 4; ++k)
		{
			const int cx = (k % 2) * cell, cy = (k / 2) * cell;
			img.FillRect(cx + 2, cy + 2, cell - 4, cell - 4, 0xFF202020);
			img.FillRect(cx + 4, cy + 4, cell - 8, cell - 8, panel);
			const int figures = signs[k][1] ? 2 : 1;
			const int width = figures * 20 + (figures - 1) * 4;
			int x = cx + (cell - width) / 2;
			const int y = cy + (cell - 36) / 2;
			for (int f = 0; f < figures; ++f, x += 24)
			{
				for (int pass = 0; pass < 2; ++pass)
					for (const char* c = signs[k][f]; *c; ++c)
					{
						const Seg& g = segs[*c - 'a'];
						if (pass == 0)
							img.FillRect(x + g.x - 2, y + g.y - 2, g.w + 4, g.h + 4, 0xFF202020);
						else
							img.FillRect(x + g.x, y + g.y, g.w, g.h, 0xFFFFFFFF);
					}
			}
		}
		std::string why;
		if (!MakeParent(file) || !img.WritePng(file.string(), why))
			return Fail("cannot write " + file.string() + ": " + why);
		++m_files;
		return true;
	}

	//! The countdown meshes: four panels (three, two, one, go), each in place for its
	//! second and far aside otherwise, drifting back a little while it shows, in the ticks
	//! the engine plays at 4800 a second.
	bool Countdown()
	{
		const char* colours[6] = { "blue", "green", "purple", "red", "yellow", "autumn" };
		const std::uint32_t argb[6] = { 0xFF3366FF, 0xFF33CC4D, 0xFF994DCC, 0xFFE63333, 0xFFE6CC33, 0xFFCC8033 };
		const char* names[4] = { "Three", "Two", "One", "Go" };
		for (int c = 0; c < 6; ++c)
		{
			const std::string picture = std::string("3d/common/321go_") + colours[c] + ".png";
			if (!CountdownPicture(m_dir / picture, argb[c]))
				return false;
			std::string text = "xof 0303txt 0032\n\n";
			char part[1024];
			for (int k = 0; k < 4; ++k)
			{
				const float u = (k % 2) * 0.5f, v = (k / 2) * 0.5f;
				std::snprintf(part, sizeof part,
					"Frame %s {\n"
					" FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }\n"
					" Mesh Panel%s {\n  4;\n  -20.0;-20.0;0.0;,\n  20.0;-20.0;0.0;,\n  20.0;20.0;0.0;,\n  -20.0;20.0;0.0;;\n"
					"  2;\n  3;0,2,1;,\n  3;0,3,2;;\n"
					"  MeshMaterialList { 1; 2; 0, 0;; Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;;\n"
					"   TextureFilename { \"data/%s\"; } } }\n"
					"  MeshNormals { 1; 0.0;0.0;-1.0;; 2; 3;0,0,0;, 3;0,0,0;; }\n"
					"  MeshTextureCoords { 4; %.2f;%.2f;, %.2f;%.2f;, %.2f;%.2f;, %.2f;%.2f;; }\n"
					" }\n}\n\n",
					names[k], names[k], picture.c_str(), u, v + 0.5f, u + 0.5f, v + 0.5f, u + 0.5f, v, u, v);
				text += part;
			}
			// No AnimTicksPerSecond: the engine's loader does not read it, and warns of it.
			text += "AnimationSet Count {\n";
			for (int k = 0; k < 4; ++k)
			{
				// Keys a tick apart make the jumps; between them the panel drifts back.
				std::string keys;
				int count = 0;
				auto key = [&](int tick, float x, float z) {
					char one[64];
					std::snprintf(one, sizeof one, "%s   %d;3;%.1f,0.0,%.1f;;", count ? ",\n" : "", tick, x, z);
					keys += one;
					++count;
				};
				const float aside = 10000.0f;
				const int from = 4800 * k, to = 4800 * (k + 1);
				if (k > 0)
				{
					key(0, aside, 0.0f);
					key(from - 1, aside, 0.0f);
				}
				key(from, 0.0f, 0.0f);
				if (k < 3)
				{
					key(to - 1, 0.0f, 10.0f);
					key(to, aside, 0.0f);
					key(19200, aside, 0.0f);
				}
				else
					key(to, 0.0f, 10.0f);
				std::snprintf(part, sizeof part, " Animation {\n  { %s }\n  AnimationKey {\n   2;\n   %d;\n", names[k], count);
				text += part + keys + ";\n  }\n }\n";
			}
			text += "}\n";
			const fs::path file = m_dir / (std::string("3d/common/321go_") + colours[c] + ".x");
			if (!MakeParent(file))
				return false;
			std::ofstream out(file, std::ios::binary);
			out << text;
			if (!out)
				return Fail("cannot write " + file.string());
			++m_files;
		}
		return true;
	}

	//! A picture written under its game path and registered under it, so that the scene
	//! naming it names that path.
	video::ITexture* NamedPicture(const std::string& name, const SpriteImage& img, u32 size)
	{
		const fs::path file = m_dir / name;
		std::string why;
		if (!MakeParent(file) || !img.WritePng(file.string(), why))
		{
			Fail("cannot write " + file.string() + ": " + why);
			return nullptr;
		}
		++m_files;
		m_named.push_back(new NamedTexture(("data/" + name).c_str(), size));
		return m_named.back();
	}

	//! Five pale lines of a music staff on a clear ground; the same all along, so the
	//! stage's sideways scroll leaves it whole.
	video::ITexture* Staff()
	{
		const int n = 16;
		SpriteImage img(n, n);
		for (int y : { 1, 4, 8, 11, 14 })
			for (int x = 0; x < n; ++x)
				img.SetPixel(x, y, 0x90E0E8FF);
		return NamedPicture("3d/scene_music/staff.png", img, n);
	}

	//! A small spark of one colour, the burst colours' pictures: a white-hot core in the
	//! colour's glow, fading out well inside the square, so that a particle drawn large
	//! near the camera still reads as a spark. The effects set their particles' start
	//! colour to white, so the texture gives them their colour.
	video::ITexture* ColourDot(int set)
	{
		const int n = 32;
		SpriteImage img(n, n);
		const std::uint32_t rgb = k_BurstColours[set] & 0x00FFFFFF;
		for (int y = 0; y < n; ++y)
			for (int x = 0; x < n; ++x)
			{
				const float dx = x - 15.5f, dy = y - 15.5f;
				const float r = std::sqrt(dx * dx + dy * dy);
				// Opaque to radius 2, gone at radius 6 of the 16.
				const float glow = r <= 2.0f ? 1.0f : std::max(0.0f, 1.0f - (r - 2.0f) / 4.0f);
				const int a = (int)(255 * glow * glow);
				// The core whitens towards its middle.
				const float hot = std::max(0.0f, 1.0f - r / 2.5f);
				std::uint32_t c = 0;
				for (int shift = 0; shift < 24; shift += 8)
				{
					const int v = (int)((rgb >> shift) & 0xFF);
					c |= (std::uint32_t)(v + (int)((255 - v) * hot)) << shift;
				}
				img.SetPixel(x, y, ((std::uint32_t)a << 24) | c);
			}
		return NamedPicture(std::string("minigames/numberhunter/particle_") + TRACE_BURST_COLOUR_NAMES[set] + ".png", img, n);
	}

	//! One burst template: particles leave a small box in every direction. The
	//! effects set the rates, the size and the position; the template gives the shape,
	//! the speed, the life of a particle and the colour.
	void Burst(ISceneManager* smgr, s32 id, const char* name, video::ITexture* colour, f32 radius, f32 speed,
			u32 lifeMin, u32 lifeMax)
	{
		IParticleSystemSceneNode* ps = smgr->addParticleSystemSceneNode(false, 0, id, core::vector3df(0, 0, 0));
		ps->setName(name);
		ps->setMaterialFlag(video::EMF_LIGHTING, false);
		ps->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
		ps->setMaterialTexture(0, colour);
		ps->setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
		ps->setParticleSize(core::dimension2d<f32>(6, 6));
		IParticleEmitter* e = ps->createBoxEmitter(core::aabbox3d<f32>(-radius, -radius, -radius, radius, radius, radius),
				core::vector3df(0, speed, 0), 10, 20, video::SColor(0xFFFFFFFF), video::SColor(0xFFFFFFFF), lifeMin,
				lifeMax, 180);
		ps->setEmitter(e);
		e->drop();
	}

	//! The particle templates effects are cloned from, by id.
	bool Trace()
	{
		ISceneManager* smgr = NewScene();
		Particles(smgr, TRACE_TEMPLATE_SPARK, "spark", core::vector3df(0, 0, 0), true, video::SColor(0xFFFFE080));
		Particles(smgr, TRACE_TEMPLATE_STAR, "star", core::vector3df(0, 0, 0), true, video::SColor(0xFF80C0FF));
		Particles(smgr, TRACE_TEMPLATE_SNOW, "snow", core::vector3df(0, 0, 0), true, video::SColor(0xFFFFFFFF));
		for (int k = 0; k < 9; ++k)
		{
			video::ITexture* colour = ColourDot(k);
			if (!colour)
			{
				smgr->drop();
				return false;
			}
			const s32 first = TRACE_TEMPLATE_BURST_FIRST + 3 * k;
			Burst(smgr, first, "burst_spark", colour, 1.0f, 0.05f, 250, 400);
			Burst(smgr, first + 1, "burst_dust", colour, 2.0f, 0.03f, 300, 500);
			Burst(smgr, first + 2, "burst_glow", colour, 0.5f, 0.012f, 200, 350);
		}
		return Save(smgr, "minigames/numberhunter/trace.irr");
	}

private:
	IrrlichtDevice* m_device;
	video::IVideoDriver* m_driver;
	fs::path m_dir;
	int& m_files;
	std::string& m_error;
	video::ITexture* m_dot = nullptr;
	std::vector<NamedTexture*> m_named;

public:
	~Writer()
	{
		for (NamedTexture* t : m_named)
			t->drop();
	}
};

} // namespace

bool WriteStageData(IrrlichtDevice* device, const std::string& dataDir, int& files, std::string& error)
{
	if (!device || !device->getVideoDriver())
	{
		error = "no engine device to build the stage scenes with";
		return false;
	}
	Writer w(device, dataDir, files, error);
	return w.Pictures() && w.Lines() && w.Countdown() && w.Scenes() && w.Trace();
}
