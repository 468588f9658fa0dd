// Seeded damage to the avatar engine's files: every damaged record, archive, texture
// library and face sprite is refused, or read and used within its bounds (the test is
// also run under AddressSanitizer).
#include "AvatarFixtures.h"
#include "LibAvatar/AniPlayer.h"
#include "LibAvatar/AvatarDemoModel.h"
#include "LibAvatar/MathInt.h"
#include "LibAvatar/RenderObject.h"
#include "LibAvatar/Resource.h"
#include "LibAvatar/Sprite.h"
#include "LibAvatar/Texture.h"
#include "Root.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

namespace fs = std::filesystem;
using avatarfile::Bytes;

namespace
{
	//! A few bytes changed, a run cut off, or words set to edge values.
	Bytes Damage(const Bytes& good, std::mt19937& rng)
	{
		Bytes b = good;
		// Positions run from 0 to the last byte of the undamaged input, which must not be empty:
		// with a size of 0 the upper bound would wrap round.
		std::uniform_int_distribution<std::size_t> at(0, b.size() - 1);
		switch (rng() % 4)
		{
		case 0:
			for (int i = 0, n = 1 + rng() % 8; i < n; ++i)
				b[at(rng)] = (std::uint8_t)rng();
			break;
		case 1:
			// The new length is at least one byte short of the old one and may be 0.
			b.resize(at(rng));
			break;
		case 2:
		{
			static const std::int32_t edges[] = { 0, -1, 1, 0x7FFFFFFF, (std::int32_t)0x80000000, 0xFFFF, 0x10000, 12 };
			// Rounded down to a multiple of 4: position 9 becomes 8. In data of 10 bytes that word
			// would end at 12, so the check below skips the write and the copy goes back
			// unchanged.
			const std::size_t word = at(rng) & ~std::size_t(3);
			if (word + 4 <= b.size())
				avatar::Wr(b.data() + word, 0, edges[rng() % 8]);
			break;
		}
		default:
			// Flips one to three single bits; the same bit picked twice returns to its old value.
			for (int i = 0, n = 1 + rng() % 3; i < n; ++i)
				b[at(rng)] ^= (std::uint8_t)(1u << (rng() % 8));
			break;
		}
		return b;
	}

	// The object must already have its geometry, and the clip must outlive the calls. The mesh
	// list is built from the object's own count, so a damaged geometry is asked only for meshes it
	// has.
	void Play(C3DRenderObjectInt& object, C3DResAniInt* clip)
	{
		object.m_player->Init(1, 0);
		object.m_player->AddAni(clip, 0, 0);
		std::vector<int> meshes;
		for (int m = 0; m < object.m_meshCount; ++m)
			meshes.push_back(m);
		for (int flags : { 1, 0x10 | 0x100, 0x2 })
		{
			// Each flag set starts the clip afresh, and the steps below add up: while the clip has
			// not ended or wrapped, its time goes 0, 70, 569, 1070, 6070.
			object.m_player->SetAnim(0, 0, flags);
			for (int t : { 0, 70, 499, 501, 5000 })
			{
				object.m_player->SetNextFrame(t);
				object.m_player->ApplySelective(meshes.data(), (int)meshes.size());
			}
		}
	}

	class AvatarFuzz : public testing::Test
	{
	protected:
		AvatarMathTables mTables;
	};

	TEST_F(AvatarFuzz, DamagedGeometriesAndClips)
	{
		// A fixed seed repeats the same damage on every run with the same standard library, so a
		// failing round can be reproduced.
		std::mt19937 rng(20);
		const Bytes geometry = avatarfile::WriteGeometry(avatardemo::Model());
		const Bytes clip = avatarfile::WriteAnimation(avatardemo::Clip(9));
		std::unique_ptr<C3DResourceInt> goodGeometry(C3DResourceInt::LoadFromMemory(geometry.data(), (int)geometry.size(), nullptr));
		ASSERT_TRUE(goodGeometry);
		std::unique_ptr<C3DResourceInt> goodClip(C3DResourceInt::LoadFromMemory(clip.data(), (int)clip.size(), goodGeometry.get()));
		ASSERT_TRUE(goodClip);
		int accepted = 0;
		for (int round = 0; round < 1500; ++round)
		{
			const Bytes g = Damage(geometry, rng);
			// Held as a plain pointer because ownership depends on the outcome: an accepted
			// geometry passes to the render object, while anything else, null included, is deleted
			// in the else branch.
			C3DResourceInt* res = C3DResourceInt::LoadFromMemory(g.data(), (int)g.size(), nullptr);
			if (auto* geom = dynamic_cast<C3DResGeomInt*>(res))
			{
				++accepted;
				C3DRenderObjectInt object;
				object.Init(geom);
				// clips were matched against the good model: play them on this one only if it has as many meshes
				if (geom->m_meshCount >= static_cast<C3DResGeomInt*>(goodGeometry.get())->m_meshCount)
					Play(object, static_cast<C3DResAniInt*>(goodClip.get()));
			}
			else
				delete res;

			const Bytes c = Damage(clip, rng);
			std::unique_ptr<C3DResourceInt> ani(C3DResourceInt::LoadFromMemory(c.data(), (int)c.size(), goodGeometry.get()));
			if (auto* a = dynamic_cast<C3DResAniInt*>(ani.get()))
			{
				C3DRenderObjectInt object;
				// The object takes over its geometry, so each round loads a fresh copy; handing it
				// goodGeometry would give that resource two owners.
				object.Init(static_cast<C3DResGeomInt*>(
						C3DResourceInt::LoadFromMemory(geometry.data(), (int)geometry.size(), nullptr)));
				Play(object, a);
			}
		}
		// A loader that refused every record would never reach playback and still pass, so at
		// least one damaged geometry has to get through.
		EXPECT_GT(accepted, 0);
	}

	class AvatarFileFuzz : public AvatarFolderTest
	{
	protected:
		AvatarMathTables mTables;
	};

	TEST_F(AvatarFileFuzz, DamagedTextureLibraries)
	{
		std::mt19937 rng(7);
		const Bytes good = avatardemo::TextureLibrary(false);
		const fs::path file = mDir / "data/avatar/textureslib.bar";
		std::string error;
		ASSERT_TRUE(avatarfile::WriteFile(file.string(), good, error));
		ASSERT_TRUE(mDevice->getFileSystem()->addFileArchive(mDir.c_str(), true, false, irr::io::EFAT_FOLDER));
		for (int round = 0; round < 300; ++round)
		{
			// the folder was listed once: the file keeps its name, its bytes change
			const Bytes b = Damage(good, rng);
			ASSERT_TRUE(avatarfile::WriteFile(file.string(), b, error));
			TexturesLibrary lib;
			if (lib.Init() != 0)
				continue;
			// Walks the 16-bit ids in random steps of 1 to 5000. Such steps can jump over 302 to
			// 314, so the next loop flags those one by one.
			for (int id = 0; id < 0x10000; id += 1 + (int)(rng() % 5000))
				lib.SetTexFlags((unsigned short)id, 1);
			for (int id = 302; id <= 314; ++id)
				lib.SetTexFlags((unsigned short)id, 1);
			lib.Refresh();
			lib.CleanUsage(1);
		}
	}

	TEST_F(AvatarFileFuzz, DamagedFaceSpritesAndArchives)
	{
		std::mt19937 rng(11);
		const Bytes sprite = avatardemo::FaceSprite(1);
		// the sprite's tables come first; damage lands there more often than in the pixels
		const Bytes tables(sprite.begin(), sprite.begin() + (long)std::min<std::size_t>(sprite.size(), 4000));
		for (int round = 0; round < 600; ++round)
		{
			Bytes b = Damage(tables, rng);
			// The undamaged rest follows directly. If the damage cut the tables to 100 bytes, the
			// rest starts at 100 and everything behind the cut is read at a shifted place.
			b.insert(b.end(), sprite.begin() + (long)tables.size(), sprite.end());
			irr::io::IReadFile* f = mDevice->getFileSystem()->createMemoryReadFile(b.data(), (irr::s32)b.size(), "sprite");
			Sprite s;
			const int r = s.loadSprite(f);
			f->drop();
			if (r != 0)
				continue;
			TextureSurface surface(128, 128, true);
			surface.PrepareForRendering();
			s.m_surface = &surface;
			// Takes in the frame numbers just outside the range on both sides: with 3 frames it
			// paints -1 to 3. The random positions span -50 to 149, so painting also crosses the
			// edges of the 128-pixel surface.
			for (int frame = -1; frame <= s.m_frameCount; ++frame)
				for (unsigned flags : { 0u, 1u, 2u, 3u })
					s.PaintFrame(frame, (int)(rng() % 200) - 50, (int)(rng() % 200) - 50, flags);
			surface.UpdateTextureFromSurface();
		}
		const Bytes archive = avatardemo::MorphObjects();
		for (int round = 0; round < 300; ++round)
		{
			// Needs an archive of at least 2000 bytes, as the iterators here and below step that
			// far.
			const Bytes b = Damage(Bytes(archive.begin(), archive.begin() + 2000), rng);
			Bytes whole = b;
			whole.insert(whole.end(), archive.begin() + 2000, archive.end());
			irr::io::IReadFile* f = mDevice->getFileSystem()->createMemoryReadFile(whole.data(), (irr::s32)whole.size(), "bar");
			FileHeader header;
			// m_last is an index, not a count, hence the <= below. Members are loaded without a
			// geometry and deleted at once, whether null or not.
			if (header.LoadHeader(f, 0) == 0)
				for (int m = 0; m <= header.m_last; ++m)
					if (f->seek(header.m_positions[m]))
						delete C3DResourceInt::Load(f, header.MemberSize(m), nullptr);
			f->drop();
		}
	}
}
