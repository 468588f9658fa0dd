// The avatar engine without drawing: integer math, resource records (and what they refuse),
// clip playback and the archive header.
#include "3D/AvatarManager.h"
#include "AvatarFixtures.h"
#include "LibAvatar/AniPlayer.h"
#include "LibAvatar/AvatarDemoModel.h"
#include "LibAvatar/AvatarWriters.h"
#include "LibAvatar/MathInt.h"
#include "LibAvatar/RenderObject.h"
#include "LibAvatar/Resource.h"
#include "LibAvatar/Texture.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace avatarfile;

namespace
{
	class AvatarMath : public testing::Test
	{
	protected:
		AvatarMathTables mTables;
	};

	TEST_F(AvatarMath, SquareRootsFromTheTable)
	{
		const struct
		{
			unsigned v;
			int root;
		} cases[] = { { 0, 0 }, { 4095, 63 }, { 65535, 255 }, { 65536, 256 }, { 1u << 24, 4096 }, { 0xFFFFFFFFu, 65534 },
			{ 100, 10 }, { 1000000, 999 } };
		for (const auto& c : cases)
			EXPECT_EQ(c.root, CMathInt::Sqrt((int)c.v)) << c.v;
	}

	TEST_F(AvatarMath, TrigonometryTables)
	{
		EXPECT_EQ(65536, CMathInt::Cos(0));
		// entry 1024 is computed from a float angle just past 90 degrees
		EXPECT_EQ(65535, CMathInt::Sin(1024));
		EXPECT_EQ(CMathInt::Sin(0), CMathInt::Sin(4096));
		EXPECT_EQ(CMathInt::Sin(3072), CMathInt::Sin(-1024));
		EXPECT_EQ(1024, CMathInt::Acos(0));
		EXPECT_EQ(2048, CMathInt::Acos(-65536));
	}

	TEST_F(AvatarMath, SlerpEnds)
	{
		const C3DQuatInt id = { 0, 0, 0, 65536 };
		C3DQuatInt r = id.Slerp(id, 30000);
		EXPECT_NEAR(65536, r.w, 64);
		EXPECT_EQ(0, r.x);
		// a quarter turn about z: t = 0 gives the start
		const C3DQuatInt quarter = { 0, 0, 46341, 46341 };
		r = id.Slerp(quarter, 0);
		EXPECT_NEAR(65536, r.w, 64);
		EXPECT_NEAR(0, r.z, 64);
		r = id.Slerp(quarter, 32768);
		EXPECT_NEAR(25080, r.z, 200); // sin(22.5 degrees)
		// the short arc: the negated end is the same rotation
		const C3DQuatInt negQuarter = { 0, 0, -46341, -46341 };
		const C3DQuatInt s = id.Slerp(negQuarter, 32768);
		EXPECT_NEAR(r.z, s.z, 2);
		EXPECT_NEAR(r.w, s.w, 2);
		// zero stays zero
		const C3DQuatInt zero;
		r = zero.Slerp(zero, 1000);
		EXPECT_EQ(0, r.x | r.y | r.z | r.w);
	}

	TEST_F(AvatarMath, CompositionMovesLikeBothInTurn)
	{
		C3DMatrixInt a, b;
		a.SetRotation({ 0, 0, 46341, 46341 }); // quarter turn about z
		a.m[9] = 100;
		b.SetIdentity();
		b.m[0] = 2 * 65536; // scale x by 2
		b.m[10] = 7;
		const C3DMatrixInt c = a.Then(b);
		// translation: a's moved by b, plus b's
		EXPECT_EQ(200, c.m[9]);
		EXPECT_EQ(7, c.m[10]);
	}

	// ------------------------------------------------------------------ records

	//! A small geometry: 3 pivots, two meshes of a triangle each, two bones (the first mesh skinned).
	Geometry SmallGeometry()
	{
		Geometry g;
		g.pivots.resize(3);
		g.pivots[0].pos = { 100, 0, 0 };
		Bone root;
		root.id = 1;
		root.parent = -1;
		root.pos = { 0, 0, 4096 };
		root.bindPos = { 0, 0, -4096 }; // the inverse of its rest place
		Bone child;
		child.id = 2;
		child.parent = 0;
		child.rotationFrom = child.positionFrom = 0;
		child.pos = { 0, 4096, 0 };
		child.bindPos = { 0, -4096, -4096 };
		g.bones = { root, child };
		for (int k = 0; k < 2; ++k)
		{
			Mesh m;
			m.pivot = k + 1;
			m.points = { { 0, 0, 0 }, { 4096 * 64, 0, 0 }, { 0, 4096 * 64, 0 } };
			m.uvs = { { 0, 0 }, { 1, 0 }, { 0, 1 } };
			m.vertexPoint = { 0, 1, 2 };
			m.vertexUV = { 0, 1, 2 };
			m.groups = { { k, { 0, 1, 2 } } };
			if (k == 0)
			{
				m.skinned = 1;
				m.skinEntries = { { 0, 1 }, { 1, 1 } };
				m.influences = { { 0, 65536 }, { 1, 65536 } };
				m.pointToSkin = { 0, 0, 1 };
				Mesh::Morph morph;
				morph.id = 7;
				morph.offsets = { { 0, 0, 0 }, { 0, 0, 0 }, { 0, 0, 4096 * 64 } };
				m.morphs = { morph };
			}
			g.meshes.push_back(m);
		}
		return g;
	}

	Animation SmallClip(int length = 1000)
	{
		Animation a;
		a.lengthMs = length;
		a.keyRate = 10;
		BoneTrack t;
		t.boneId = 2;
		t.rot[0] = { 0, 0 };
		t.rot[1] = { 0, 0 };
		t.rot[2] = { 0, 46341 };
		t.rot[3] = { 65536, 46341 };
		a.bones = { t };
		MeshTrack mt;
		mt.mesh = 1;
		mt.points = { { 2, { { 0, 0, 0 }, { 0, 0, 4096 * 10 } } } };
		a.meshes = { mt };
		return a;
	}

	template <typename T>
	std::unique_ptr<T> LoadAs(const Bytes& b, C3DResourceInt* geometry = nullptr)
	{
		return std::unique_ptr<T>(dynamic_cast<T*>(C3DResourceInt::LoadFromMemory(b.data(), (int)b.size(), geometry)));
	}

	TEST(AvatarResources, GeometryAndAnimationLoad)
	{
		auto geom = LoadAs<C3DResGeomInt>(WriteGeometry(SmallGeometry()));
		ASSERT_TRUE(geom);
		EXPECT_EQ(3, geom->m_pivotCount);
		EXPECT_EQ(2, geom->m_meshCount);
		EXPECT_EQ(2, geom->m_boneCount);
		EXPECT_EQ(3, geom->m_meshes[0].VertexCount());
		EXPECT_EQ(1, geom->m_meshes[0].m_morphCount);
		auto clip = LoadAs<C3DResAniInt>(WriteAnimation(SmallClip()), geom.get());
		ASSERT_TRUE(clip);
		EXPECT_EQ(1000, clip->Length());
		ASSERT_EQ(2, clip->m_boneMapCount);
		EXPECT_EQ(-1, clip->m_boneToTrack[0]);
		EXPECT_EQ(0, clip->m_boneToTrack[1]);
		// an animation needs its geometry
		EXPECT_FALSE(LoadAs<C3DResAniInt>(WriteAnimation(SmallClip())));
		// the demo model holds together too
		EXPECT_TRUE(LoadAs<C3DResGeomInt>(WriteGeometry(avatardemo::Model())));
	}

	TEST(AvatarResources, GeometryWithoutBoneListIgnoresBoneTracks)
	{
		Geometry g = SmallGeometry();
		g.bones.clear();
		g.meshes[0].skinned = 0;
		g.meshes[0].skinEntries.clear();
		g.meshes[0].influences.clear();
		g.meshes[0].pointToSkin.clear();
		auto geom = LoadAs<C3DResGeomInt>(WriteGeometry(g));
		ASSERT_TRUE(geom);
		EXPECT_EQ(0, geom->m_boneCount);
		auto clip = LoadAs<C3DResAniInt>(WriteAnimation(SmallClip()), geom.get());
		ASSERT_TRUE(clip);
		EXPECT_EQ(0, clip->m_boneTrackCount);
	}

	TEST(AvatarResources, DamagedRecordsAreRefused)
	{
		const struct
		{
			const char* what;
			std::function<void(Geometry&)> damage;
		} geometryCases[] = {
			{ "pivot index", [](Geometry& g) { g.meshes[1].pivot = 3; } },
			{ "mesh attachment", [](Geometry& g) { g.meshes[1].attachment = 0x10005; } },
			{ "bone attachment", [](Geometry& g) { g.meshes[1].attachment = 0x20002; } },
			{ "influence bone", [](Geometry& g) { g.meshes[0].influences[1].first = 2; } },
			{ "skin entry past the influences", [](Geometry& g) { g.meshes[0].skinEntries[1] = { 1, 2 }; } },
			{ "point-to-skin entry", [](Geometry& g) { g.meshes[0].pointToSkin[2] = 2; } },
			{ "skinned without map", [](Geometry& g) { g.meshes[0].pointToSkin.clear(); } },
			{ "point index", [](Geometry& g) { g.meshes[1].vertexPoint[2] = 3; } },
			{ "vertex index after the 16-bit wrap", [](Geometry& g) { g.meshes[1].groups[0].indices[1] = 65536 + 3; } },
			{ "texture list short of the vertices", [](Geometry& g) { g.meshes[1].vertexUV.pop_back(); } },
			{ "normal indices without normals", [](Geometry& g) { g.meshes[1].vertexNormal = { 0, 0, 0 }; } },
			{ "bone naming itself", [](Geometry& g) { g.bones[1].rotationFrom = 1; } },
			{ "bone naming a later one", [](Geometry& g) { g.bones[1].positionFrom = 2; } },
			{ "morph offsets short of the points", [](Geometry& g) { g.meshes[0].morphs[0].offsets.pop_back(); } },
		};
		for (const auto& c : geometryCases)
		{
			Geometry g = SmallGeometry();
			c.damage(g);
			EXPECT_FALSE(LoadAs<C3DResGeomInt>(WriteGeometry(g))) << c.what;
		}

		auto geom = LoadAs<C3DResGeomInt>(WriteGeometry(SmallGeometry()));
		ASSERT_TRUE(geom);
		const struct
		{
			const char* what;
			std::function<void(Animation&)> damage;
		} clipCases[] = {
			{ "mesh index", [](Animation& a) { a.meshes[0].mesh = 2; } },
			{ "point index", [](Animation& a) { a.meshes[0].points[0].point = 3; } },
			{ "key block of no keys", [](Animation& a) { a.bones[0].rot[2].clear(); } },
			{ "weight slot past the morphs", [](Animation& a) {
				 a.meshes[0].mesh = 0;
				 a.meshes[0].weights = { { 1, 7, { 100 } } };
			 } },
		};
		for (const auto& c : clipCases)
		{
			Animation a = SmallClip();
			c.damage(a);
			EXPECT_FALSE(LoadAs<C3DResAniInt>(WriteAnimation(a), geom.get())) << c.what;
		}

		// chunk sizes: 0, past the parent, a record cut short
		Bytes good = WriteGeometry(SmallGeometry());
		Bytes zero = good;
		avatar::Wr(zero.data() + 16 + 24, 1, 0); // the pivot list's size
		EXPECT_FALSE(LoadAs<C3DResGeomInt>(zero));
		Bytes past = good;
		avatar::Wr(past.data() + 16 + 24, 1, 1 << 20);
		EXPECT_FALSE(LoadAs<C3DResGeomInt>(past));
		Bytes counts = good;
		avatar::Wr(counts.data() + 16 + 24, 2, 1000); // more pivots than the chunk holds
		EXPECT_FALSE(LoadAs<C3DResGeomInt>(counts));
		for (int cut : { 8, 20, 39, 60 })
		{
			Bytes shortRecord(good.begin(), good.begin() + cut);
			avatar::Wr(shortRecord.data(), 1, cut);
			EXPECT_FALSE(C3DResourceInt::LoadFromMemory(shortRecord.data(), cut, nullptr)) << cut;
		}
		// the size must be the member's; the first word must be 0; the type must be known
		EXPECT_FALSE(C3DResourceInt::LoadFromMemory(good.data(), (int)good.size() - 4, nullptr));
		Bytes type = good;
		avatar::Wr(type.data(), 2, 3);
		EXPECT_FALSE(LoadAs<C3DResourceInt>(type));
	}

	// ------------------------------------------------------------------ playback

	class AvatarPlayback : public AvatarMath
	{
	protected:
		void SetUp() override
		{
			AvatarMath::SetUp();
			C3DResourceInt* g = C3DResourceInt::LoadFromMemory(nullptr, 0, nullptr);
			EXPECT_EQ(nullptr, g);
			const Bytes geom = WriteGeometry(SmallGeometry());
			mGeomForClips.reset(LoadAs<C3DResGeomInt>(geom).release());
			mClip.reset(LoadAs<C3DResAniInt>(WriteAnimation(SmallClip()), mGeomForClips.get()).release());
			ASSERT_TRUE(mClip);
			mObject.Init(LoadAs<C3DResGeomInt>(geom).release());
			mObject.m_player->Init(2, 0);
			mObject.m_player->AddAni(mClip.get(), 0, 0);
		}
		std::unique_ptr<C3DResGeomInt> mGeomForClips;
		std::unique_ptr<C3DResAniInt> mClip;
		C3DRenderObjectInt mObject;
	};

	TEST_F(AvatarPlayback, OnceClipStopsAtItsEnd)
	{
		C3DAniPlayerInt& p = *mObject.m_player;
		p.SetAnim(0, 0, 1);
		p.SetNextFrame(1000);
		EXPECT_EQ(1, p.m_channel.m_playing); // the length itself is not past the end
		p.SetNextFrame(500);
		EXPECT_EQ(1000, p.m_channel.m_time);
		EXPECT_EQ(1, p.m_channel.m_wrapped);
		EXPECT_EQ(0, p.m_channel.m_playing);
		p.SetNextFrame(500);
		EXPECT_EQ(1000, p.m_channel.m_time);
		EXPECT_EQ(1, p.m_channel.m_wrapped);
		// a slot not below the count stores nothing
		EXPECT_EQ(-1, p.AddAni(mClip.get(), 2, 0));
		EXPECT_EQ(-1, p.AddAni(mClip.get(), -1, 0));
		// not playing: a static frame changes nothing
		p.SetStaticFrame(300);
		EXPECT_EQ(1000, p.m_channel.m_time);
	}

	TEST_F(AvatarPlayback, LoopedClipWrapsAndBanksPivotZero)
	{
		C3DAniPlayerInt& p = *mObject.m_player;
		// pivot 0 of the geometry moves 100 along x; every bank adds it to the root
		p.SetAnim(0, 0, 0x10);
		EXPECT_EQ(100, mObject.m_root.m[9]);
		p.SetNextFrame(3000); // from 0: wraps twice, ends at the length
		EXPECT_EQ(1000, p.m_channel.m_time);
		EXPECT_EQ(300, mObject.m_root.m[9]);
		p.SetAnim(0, 0, 0x10);
		p.SetNextFrame(100);
		const int banked = mObject.m_root.m[9];
		p.SetNextFrame(3000); // from 100: wraps three times, back at 100
		EXPECT_EQ(100, p.m_channel.m_time);
		EXPECT_EQ(banked + 300, mObject.m_root.m[9]);
		EXPECT_EQ(1, p.m_channel.m_wrapped);
		EXPECT_EQ(1, p.m_channel.m_playing);
	}

	TEST_F(AvatarPlayback, LoopOfNoLengthDoesNotSpin)
	{
		auto clip = LoadAs<C3DResAniInt>(WriteAnimation(SmallClip(0)), mGeomForClips.get());
		ASSERT_TRUE(clip);
		C3DAniPlayerInt& p = *mObject.m_player;
		p.AddAni(clip.get(), 1, 0);
		p.SetAnim(1, 0, 0x10);
		p.SetNextFrame(1000); // returns at once
		EXPECT_EQ(0, p.m_channel.m_time);
		// an empty slot starts nothing
		p.AddAni(nullptr, 1, 0);
		p.SetAnim(1, 0, 1);
		EXPECT_EQ(0, p.m_channel.m_playing);
		p.ApplySelective(nullptr, 0);
	}

	TEST_F(AvatarPlayback, PoseMovesPointsAndBones)
	{
		C3DAniPlayerInt& p = *mObject.m_player;
		p.SetAnim(0, 0, 1);
		p.SetNextFrame(1000); // the last key: the bone turned a quarter, the point track at its end
		int meshes[2] = { 0, 1 };
		p.ApplySelective(meshes, 2);
		// mesh 1, not skinned: point 2 set by its track (file units >> 12)
		EXPECT_EQ(10, mObject.m_meshes[1].m_points[2 * 3 + 2]);
		EXPECT_EQ(10, mObject.m_meshes[1].m_positions[2 * 3 + 2]);
		// mesh 0, skinned: point 2 (0, 64, 0) turns a quarter about z around bone 1 at (0, 1, 1):
		// (0, 63, -1) becomes (63, 0, -1), back at the bone (63, 1, 0)
		const std::int32_t* pt = mObject.m_meshes[0].m_points + 2 * 3;
		EXPECT_NEAR(63, pt[0], 1);
		EXPECT_NEAR(1, pt[1], 1);
		EXPECT_NEAR(0, pt[2], 1);
		// its pivot no longer applies
		EXPECT_EQ(65536, mObject.m_pivotMats[1].m[0]);
		// far past the last key the values hold
		p.SetAnim(0, 0, 1 | ANI_REVERSE);
		p.ApplySelective(meshes, 2);
		EXPECT_EQ(10, mObject.m_meshes[1].m_points[2 * 3 + 2]); // reverse at 0 samples the last key
	}

	TEST_F(AvatarPlayback, RootBoneTrackWithoutPositionKeepsItsPlace)
	{
		Animation a = SmallClip();
		a.bones[0].boneId = 1; // the root bone, no position blocks
		auto clip = LoadAs<C3DResAniInt>(WriteAnimation(a), mGeomForClips.get());
		ASSERT_TRUE(clip);
		mObject.m_player->AddAni(clip.get(), 1, 0);
		mObject.m_player->SetAnim(1, 0, 1);
		int meshes[1] = { 0 };
		mObject.m_player->ApplySelective(meshes, 1);
		EXPECT_EQ(4096, avatar::Rd(mObject.m_geometry->Bone(0), 6));
	}

	// ------------------------------------------------------------------ archives

	TEST(AvatarArchive, HeaderCounts)
	{
		irr::SIrrlichtCreationParameters p;
		p.DriverType = irr::video::EDT_NULL;
		irr::IrrlichtDevice* device = irr::createDeviceEx(p);
		ASSERT_TRUE(device);
		for (int count : { 0, 1, 1023, 1024 })
		{
			Bytes bytes(2 + 4 * (count ? count : 1), 0);
			bytes[0] = (std::uint8_t)count;
			bytes[1] = (std::uint8_t)(count >> 8);
			irr::io::IReadFile* f = device->getFileSystem()->createMemoryReadFile(bytes.data(), (irr::s32)bytes.size(), "h");
			FileHeader header;
			const int r = header.LoadHeader(f, 0);
			f->drop();
			EXPECT_EQ(count == 1 || count == 1023 ? 0 : -2, r) << count;
			if (r == 0)
			{
				EXPECT_EQ(count - 1, header.m_last);
				EXPECT_EQ(2u + 4u * count, header.m_positions[0]);
				EXPECT_EQ(0, header.MemberSize(count - 1)); // the last member has no stated length
			}
		}
		FileHeader header;
		EXPECT_EQ(-1, header.LoadHeader(nullptr, 0));
		device->drop();
	}
}

namespace
{
	TEST(AvatarManagerDeath, OutOfRangeNumbersStop)
	{
		AvatarManager avatars; // no engine: looks and numbers only
		EXPECT_DEATH(avatars.SetAvatarAnim(20, true, -1), "nAnim <20");
		EXPECT_DEATH(avatars.SetAvatarNextAnim(20, true, -1), "nAnim < 20");
		EXPECT_DEATH(avatars.SetCurrentProfileID(5), "nCurrentID <= 4");
		EXPECT_DEATH(avatars.SetCustomAvatarOffset(12), "nOffset < 12");
		EXPECT_DEATH(avatars.SetCustomAvatarFace(3, 0), "nFace <= 2");
		avatars.SetCustomAvatarOffset(7);
		EXPECT_DEATH(avatars.SetCustomAvatarPos(irr::core::vector3df(), 5), "nAvatarID < 12");
		// profile 4 is accepted; what needs its actor does nothing
		avatars.SetCurrentProfileID(4);
		avatars.SetAvatarAnim(3, true, -1);
		avatars.RenderAll();
		avatars.RenderFace();
		EXPECT_EQ(3, avatars.m_nLastAnim);
	}
}
