// The demo data of CatchFly: its tuning script with every global (more insects and
// quicker shots in the later bands), the frogs with their tongue joint and clips, the
// two frog scenes, the lotus leaf and the insects' sprite.
#include "MiniGamesA.h"
#include "MiniGamesBKit.h"

#include "3D/StageSceneWriter.h"
#include "MiniGame/MiniGameCatchFly.h"

#include "irrlicht.h"

namespace
{
	using mgb::XMesh;
	using Keys = std::vector<std::array<float, 4>>;
	using Turns = std::vector<std::array<float, 5>>;

	//! Where the tongue leaves the frog's mouth, in the frog's own units.
	const std::array<float, 3> k_Mouth = {0.0f, 9.0f, -11.0f};
	//! The frog meshes of the two scenes, one per frog: a clip change reaches every
	//! node of a mesh, so no two frogs share one.
	const char* const k_FrogMeshes[2][3] = {
		{"data/3d/scene_bamboo/frog_body_0.x", "data/3d/scene_bamboo/frog_body_1.x", "data/3d/scene_bamboo/frog_body_2.x"},
		{"data/3d/scene_bamboo/frog_body_3.x", "data/3d/scene_bamboo/frog_body_4.x", "data/3d/scene_bamboo/frog_body_5.x"},
	};
	const char* const k_TongueMesh = "data/3d/scene_bamboo/frog_tongue.x";

	//! A green frog of boxes facing -z and sitting on y = 0, drawn back to front.
	XMesh FrogBody()
	{
		XMesh m;
		const int skin = m.Material(0xFF3C9A3C), dark = m.Material(0xFF2A7030), belly = m.Material(0xFFC8E8A0),
				  eye = m.Material(0xFFFFFFFF), pupil = m.Material(0xFF101010), mouth = m.Material(0xFF802030);
		m.Box(-13.0f, 0.0f, 0.0f, -8.0f, 5.0f, 8.0f, dark);
		m.Box(8.0f, 0.0f, 0.0f, 13.0f, 5.0f, 8.0f, dark);
		m.Box(-9.0f, 0.0f, -6.0f, 9.0f, 9.0f, 7.0f, skin);
		m.Box(-6.0f, 1.0f, -6.2f, 6.0f, 6.0f, -6.0f, belly);
		m.Box(-12.0f, 0.0f, -9.0f, -8.0f, 3.0f, -5.0f, dark);
		m.Box(8.0f, 0.0f, -9.0f, 12.0f, 3.0f, -5.0f, dark);
		m.Box(-8.0f, 6.0f, -11.0f, 8.0f, 13.0f, -3.0f, skin);
		m.Box(-6.0f, 8.6f, -11.2f, 6.0f, 9.4f, -11.0f, mouth);
		for (float side : {-5.0f, 5.0f})
		{
			m.Box(side - 2.0f, 12.0f, -9.0f, side + 2.0f, 16.0f, -5.0f, skin);
			m.Disc(side, 14.2f, -9.1f, 1.6f, 10, eye);
			m.Disc(side, 14.2f, -9.2f, 0.8f, 8, pupil);
		}
		return m;
	}

	//! The frog file with keys on its "Frog" frame; the tongue's frame rides on it.
	std::string FrogClip(const XMesh& body, const Keys& places, const Turns& turns)
	{
		XMesh::Joint frog;
		frog.name = "Frog";
		frog.mesh = true;
		frog.places = places;
		frog.turns = turns;
		XMesh::Joint mouth;
		mouth.name = MiniGameCatchFly::k_TongueJoint;
		mouth.parent = 0;
		mouth.at = k_Mouth;
		return body.Rigged({frog, mouth});
	}

	//! A turn of degrees about axis, reached in an eighth of a second and held.
	Turns Hold(float degrees, float ax, float ay, float az)
	{
		return {{0, 0, ax, ay, az}, {600, degrees, ax, ay, az}, {4800, degrees, ax, ay, az}};
	}

	//! The tongue: a thin strip from its root towards -z, one unit long, stretched out
	//! and drawn back by its size keys over frames 0 to 7 (the minigame plays it at 10
	//! frames a second).
	std::string Tongue()
	{
		XMesh m;
		const int pink = m.Material(0xFFE0607A), tip = m.Material(0xFFC03050);
		m.Box(-0.25f, -0.12f, -1.0f, 0.25f, 0.12f, 0.0f, pink);
		m.Box(-0.4f, -0.25f, -1.0f, 0.4f, 0.25f, -0.92f, tip);
		XMesh::Joint j;
		j.name = "Tongue";
		j.mesh = true;
		j.sizes = {{0, 1, 1, 0.05f}, {3, 1, 1, 40.0f}, {6, 1, 1, 0.05f}, {7, 1, 1, 0.05f}};
		return m.Rigged({j});
	}

	//! A lily pad lying flat (y up) with a notch, a darker rim and a light heart.
	std::string Lotus()
	{
		XMesh m;
		const int rim = m.Material(0xFF1F6A2C), leaf = m.Material(0xFF2E8B3E), heart = m.Material(0xFF5FB865);
		const int corners = 24;
		auto ring = [&](float r, float y, int material, bool notch) {
			for (int i = 0; i < corners; ++i)
			{
				if (notch && i == corners / 4)
					continue;
				const float a0 = 2.0f * 3.14159265f * (float)i / corners, a1 = 2.0f * 3.14159265f * (float)(i + 1) / corners;
				m.Quad({0.0f, y, 0.0f}, {r * std::cos(a0), y, r * std::sin(a0)}, {r * std::cos(a1), y, r * std::sin(a1)},
						{0.0f, y, 0.0f}, material);
			}
		};
		ring(32.0f, -0.4f, rim, true);
		ring(30.0f, 0.0f, leaf, true);
		ring(7.0f, 0.2f, heart, false);
		return m.File();
	}

	// ------------------------------------------------------------------ insects

	//! One insect of kind 0..4 (fly, bee, ladybird, butterfly, dragonfly) facing right
	//! in a 32 x 32 cell, its wings up or down.
	void Bug(SpriteImage& img, int kind, bool wingsUp)
	{
		const std::uint32_t wing = 0xB0E8F4FF, dark = 0xFF202020;
		switch (kind)
		{
		case 0: // fly
			mgb::Disc(img, 13.0f, wingsUp ? 10.0f : 13.0f, 6.0f, wing);
			mgb::Disc(img, 16.0f, 17.0f, 6.0f, 0xFF404048);
			mgb::Disc(img, 22.0f, 16.0f, 4.0f, 0xFF303038);
			mgb::Disc(img, 24.0f, 14.0f, 1.6f, 0xFFD02020);
			break;
		case 1: // bee
			mgb::Disc(img, 14.0f, wingsUp ? 9.0f : 12.0f, 5.5f, wing);
			mgb::Disc(img, 14.0f, 18.0f, 7.0f, 0xFFF0C020);
			img.FillRect(9, 12, 3, 12, dark);
			img.FillRect(15, 11, 3, 14, dark);
			mgb::Disc(img, 23.0f, 17.0f, 4.0f, dark);
			break;
		case 2: // ladybird
			mgb::Disc(img, 15.0f, 17.0f, 8.0f, 0xFFD82020);
			img.FillRect(14, 9, 2, 16, dark);
			for (const auto& d : {std::array<float, 2>{11, 14}, {19, 14}, {11, 20}, {19, 20}})
				mgb::Disc(img, d[0], d[1], 1.7f, dark);
			mgb::Disc(img, 23.5f, 17.0f, 3.5f, dark);
			if (wingsUp)
				mgb::Disc(img, 12.0f, 9.0f, 4.0f, wing);
			break;
		case 3: // butterfly
			mgb::Disc(img, 12.0f, wingsUp ? 8.0f : 11.0f, 7.0f, 0xFFF08020);
			mgb::Disc(img, 12.0f, wingsUp ? 8.0f : 11.0f, 2.5f, 0xFF402010);
			mgb::Disc(img, 14.0f, wingsUp ? 17.0f : 20.0f, 5.0f, 0xFFE06010);
			img.FillRect(8, 15, 16, 3, dark);
			mgb::Disc(img, 25.0f, 16.0f, 2.5f, dark);
			break;
		default: // dragonfly
			img.FillRect(3, 15, 20, 3, 0xFF2070E0);
			mgb::Disc(img, 25.0f, 16.0f, 3.5f, 0xFF1050B0);
			mgb::Disc(img, 18.0f, wingsUp ? 8.0f : 11.0f, 4.5f, wing);
			mgb::Disc(img, 13.0f, wingsUp ? 9.0f : 12.0f, 4.5f, wing);
			break;
		}
	}

	//! Frames 0..4 the kinds at rest (the title's icons), 5..9 their wings up, 10..19
	//! the same facing left; animation k flies kind k right, k + 5 left.
	bool BugSprite(mgb::Out& out)
	{
		mgb::Sheet sheet(256);
		int frames[4][5];
		for (int variant = 0; variant < 4; ++variant)
			for (int kind = 0; kind < 5; ++kind)
			{
				const bool left = variant >= 2, up = variant % 2 == 1;
				frames[variant][kind] = sheet.Frame(sheet.Cell(32, 32, [kind, left, up](SpriteImage& img, int x, int y) {
					SpriteImage cell(32, 32);
					Bug(cell, kind, up);
					for (int yy = 0; yy < 32; ++yy)
						for (int xx = 0; xx < 32; ++xx)
							img.SetPixel(x + xx, y + yy, cell.GetPixel(left ? 31 - xx : xx, yy));
				}));
			}
		for (int side = 0; side < 2; ++side)
			for (int kind = 0; kind < 5; ++kind)
				sheet.Anim({frames[2 * side][kind], frames[2 * side + 1][kind]}, 2);
		return sheet.Write(out, MiniGameCatchFly::k_BugSprite, MiniGameCatchFly::k_BugImage);
	}

	// ------------------------------------------------------------------ frog scenes

	//! The scene of three frogs (ids 0, 10, 20) with a tongue each (ids 3, 13, 23),
	//! saved through the engine's scene writer with the meshes named by their game path.
	bool FrogScene(DemoOut& out, irr::scene::ISceneManager* smgr, const char* scene, const char* const meshes[3])
	{
		irr::scene::ISceneManager* s = smgr->createNewSceneManager(false);
		auto load = [&](const char* gamePath) {
			irr::scene::IAnimatedMesh* mesh = s->getMeshCache()->getMeshByName(gamePath);
			if (mesh)
				return mesh;
			mesh = s->getMesh((out.dir / (gamePath + 5)).string().c_str());
			if (mesh)
				s->getMeshCache()->renameMesh(mesh, gamePath);
			return mesh;
		};
		irr::scene::IAnimatedMesh* tongue = load(k_TongueMesh);
		bool ok = tongue != nullptr;
		for (int k = 0; k < 3 && ok; ++k)
		{
			irr::scene::IAnimatedMesh* body = load(meshes[k]);
			ok = body != nullptr;
			if (!ok)
				break;
			irr::scene::IAnimatedMeshSceneNode* frog =
					s->addAnimatedMeshSceneNode(body, nullptr, 10 * k, irr::core::vector3df(0, 0, 50));
			frog->setName(("frog" + std::to_string(k)).c_str());
			frog->setMaterialFlag(irr::video::EMF_LIGHTING, false);
			frog->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
			frog->setAnimationSpeed(4800.0f);
			irr::scene::IAnimatedMeshSceneNode* t = s->addAnimatedMeshSceneNode(tongue, frog, 10 * k + 3);
			t->setName(("tongue" + std::to_string(k)).c_str());
			t->setMaterialFlag(irr::video::EMF_LIGHTING, false);
			// the minigame draws its nodes in the transparent pass only
			t->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
			t->setVisible(false);
		}
		const std::filesystem::path file = out.dir / (scene + 5);
		ok = ok && out.Prepare(scene + 5) && s->saveScene(file.string().c_str())
			&& ClearEmptySceneTextures(file.string());
		s->drop();
		if (!ok)
		{
			if (out.error.empty())
				out.error = "cannot write " + file.string();
			return false;
		}
		++out.files;
		return true;
	}

	bool FrogArt(DemoOut& out)
	{
		mgb::Out art{out.dir, out.files, out.error};
		const XMesh body = FrogBody();
		const Keys still = {{0, 0, 0, 0}, {4800, 0, 0, 0}};
		const Keys bob = {{0, 0, 0, 0}, {2400, 0, 0.8f, 0}, {4800, 0, 0, 0}};
		const std::string waiting = FrogClip(body, bob, Hold(0, 0, 1, 0));
		for (const auto& scene : k_FrogMeshes)
			for (const char* mesh : scene)
				if (!art.Text(mesh, waiting))
					return false;
		// Seen from the front, the frog's left is the screen's right.
		const std::string clips[] = {
			waiting,
			FrogClip(body, still, Hold(-20, 1, 0, 0)),
			FrogClip(body, still, Hold(30, 0, 1, 0)),
			FrogClip(body, still, Hold(60, 0, 1, 0)),
			FrogClip(body, still, Hold(-30, 0, 1, 0)),
			FrogClip(body, still, Hold(-60, 0, 1, 0)),
		};
		for (int i = 0; i < 6; ++i)
			if (!art.Text(MiniGameCatchFly::k_ClipFiles[i], clips[i]))
				return false;
		const Keys hop = {{0, 0, 0, 0}, {1200, 0, 2.5f, 0}, {2400, 0, 0, 0}, {4800, 0, 0, 0}};
		const Turns nod = {{0, 0, 1, 0, 0}, {1200, -15, 1, 0, 0}, {2400, 0, 1, 0, 0}, {4800, 0, 1, 0, 0}};
		if (!art.Text(MiniGameCatchFly::k_ClipFiles[MiniGameCatchFly::Frog::CLIP_OPEN], FrogClip(body, hop, nod))
				|| !art.Text(k_TongueMesh, Tongue()) || !art.Text(MiniGameCatchFly::k_LotusMesh, Lotus())
				|| !BugSprite(art))
			return false;

		irr::SIrrlichtCreationParameters params;
		params.DriverType = irr::video::EDT_NULL;
		irr::IrrlichtDevice* device = irr::createDeviceEx(params);
		if (!device)
		{
			out.error = "cannot start the engine to build the frog scenes";
			return false;
		}
		const bool ok = FrogScene(out, device->getSceneManager(), MiniGameCatchFly::k_FrogScenes[0], k_FrogMeshes[0])
			&& FrogScene(out, device->getSceneManager(), MiniGameCatchFly::k_FrogScenes[1], k_FrogMeshes[1]);
		device->drop();
		return ok;
	}
}

bool WriteCatchFlyData(DemoOut& out)
{
	const char* const script =
		"-- CatchFly tuning: the first level of bands 1..4, then per band 0..4 the insects,\n"
		"-- their speed at the band's first level and its factor per level, the seconds\n"
		"-- between shots and its factor per level.\n"
		"k_TIME_LEVEL_1 = 15\nk_TIME_LEVEL_2 = 40\nk_TIME_LEVEL_3 = 60\nk_TIME_LEVEL_4 = 80\n"
		"k_INSECT_NUM_0 = 2\nk_INSECT_NUM_1 = 3\nk_INSECT_NUM_2 = 3\nk_INSECT_NUM_3 = 4\nk_INSECT_NUM_4 = 5\n"
		"k_SPEED_BASE_0 = 0.8\nk_SPEED_BASE_1 = 1.2\nk_SPEED_BASE_2 = 1.6\nk_SPEED_BASE_3 = 2.0\nk_SPEED_BASE_4 = 2.4\n"
		"k_SPEED_INCREASE_0 = 1.02\nk_SPEED_INCREASE_1 = 1.01\nk_SPEED_INCREASE_2 = 1.01\nk_SPEED_INCREASE_3 = 1.01\n"
		"k_SPEED_INCREASE_4 = 1.01\nk_SPEED_RAND = 0.3\n"
		"k_SPACE_BASE_0 = 2.0\nk_SPACE_BASE_1 = 1.8\nk_SPACE_BASE_2 = 1.6\nk_SPACE_BASE_3 = 1.4\nk_SPACE_BASE_4 = 1.2\n"
		"k_SPACE_REDUCE_RATE_0 = 0.99\nk_SPACE_REDUCE_RATE_1 = 0.99\nk_SPACE_REDUCE_RATE_2 = 0.99\n"
		"k_SPACE_REDUCE_RATE_3 = 0.99\nk_SPACE_REDUCE_RATE_4 = 0.99\n"
		"k_LAST_CATCH_RATE = 0.8\nk_TONGUE_TIME = 0.2\n";
	return out.Script("minigames/catchfly/catchfly_config.lua", script) && FrogArt(out);
}
