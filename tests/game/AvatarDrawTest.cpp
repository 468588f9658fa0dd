// The avatar manager and its actors on the real OpenGL ES driver (Mesa): start-up, looks,
// tints, painted faces, saving, and the pixels of a drawn avatar and coach.
#include "GLESFixture.h"

#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "AvatarFiles.h"
#include "LibAvatar/AniPlayer.h"
#include "LibAvatar/AvatarDemoModel.h"
#include "LibAvatar/AvatarWriters.h"
#include "LibAvatar/Sprite.h"
#include "LibAvatar/Resource.h"
#include "NMPlayerMgr.h"
#include "Platform/Documents.h"
#include "Root.h"

#include <cstring>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace
{
	// Starts the avatar and coach managers on a real driver with generated data, and checks them
	// by reading their slots, tints and matrices or by reading back drawn pixels. SetUp writes and
	// mounts the data, then makes the root, the document folder and the player manager; each test
	// then starts the managers it needs. The restart tests delete the avatar manager and make it
	// again over the same document folder. The two tests that draw whole figures clear to
	// kBackground, so a pixel of another colour counts as drawn.
	const Rgba kBackground(100, 101, 140, 255);

	class AvatarDraw : public GLESFixture
	{
	protected:
		void SetUp() override
		{
			GLESFixture::SetUp();
			// A failed assertion in the base SetUp only returns from that function, so this one
			// must stop by itself before it uses the device.
			if (HasFatalFailure())
				return;
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			mDir = fs::path(CORTEX_TEST_TMP) / (std::string("avatar_") + info->name());
			// The folder has the test's name and is emptied first, so players saved by an earlier
			// run cannot be loaded as this run's.
			fs::remove_all(mDir);
			fs::create_directories(mDir / "docs");
			// white part textures: a tint shows as it is
			int files = 0;
			std::string error;
			ASSERT_TRUE(avatardemo::WriteAvatarData((mDir / "data").string(), true, files, error)) << error;
			for (int coach = 0; coach < COACH_ID_MAX; ++coach)
				ASSERT_TRUE(WriteCoachFiles((mDir / "data").string(), coach, files, error)) << error;
			ASSERT_TRUE(device->getFileSystem()->addFileArchive(mDir.c_str(), true, false, irr::io::EFAT_FOLDER));
			device->getSceneManager()->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, 0),
					irr::core::vector3df(0, 0, 100));
			mRoot = new Root(device);
			mRoot->m_pDriver = driver;
			ASSERT_TRUE(InitDocumentPath((mDir / "docs").string(), error)) << error;
			mPlayers = new NMPlayerMgr();
		}

		void TearDown() override
		{
			// The managers go before the root and the driver they were started on. Deleting a null
			// pointer does nothing, so a test need not have started them all.
			delete mAvatars;
			delete mCoach;
			delete mPlayers;
			delete mRoot;
			delete[] g_szDocumentPath;
			// The path is a global that outlives the test, so it must not be left pointing at
			// freed memory.
			g_szDocumentPath = nullptr;
			GLESFixture::TearDown();
		}

		void StartAvatars()
		{
			// The old pointer is overwritten, so a test that restarts must delete the previous
			// manager first.
			mAvatars = new AvatarManager();
			mAvatars->Init();
		}

		//! The whole frame buffer, rows bottom up.
		std::vector<Rgba> Frame()
		{
			const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
			std::vector<unsigned char> px(w * h * 4);
			irr::video::GL.glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
			std::vector<Rgba> out(w * h);
			for (int i = 0; i < w * h; ++i)
				out[i] = Rgba(px[i * 4], px[i * 4 + 1], px[i * 4 + 2], px[i * 4 + 3]);
			return out;
		}

		static bool Near(const Rgba& a, const Rgba& b, int d)
		{
			// Alpha is left out of the comparison.
			return std::abs(a.r - b.r) <= d && std::abs(a.g - b.g) <= d && std::abs(a.b - b.b) <= d;
		}

		//! Window rectangle of a box in model space under model-view and projection.
		irr::core::rect<int> Project(const irr::core::aabbox3df& box, const irr::core::matrix4& modelView,
				const irr::core::matrix4& proj)
		{
			const irr::core::rect<irr::s32>& vp = driver->getViewPort();
			// The rectangle starts inside out, so the first corner sets all four of its sides.
			irr::core::rect<int> r(100000, 100000, -100000, -100000);
			irr::core::vector3df corners[8];
			box.getEdges(corners);
			for (const irr::core::vector3df& c : corners)
			{
				float v[4] = { c.X, c.Y, c.Z, 1 }, e[4], p[4];
				// The matrices are stored by columns, with the translation in elements 12 to 14.
				// The first loop takes the corner to eye space, the second to clip space.
				for (int i = 0; i < 4; ++i)
					e[i] = modelView[i] * v[0] + modelView[4 + i] * v[1] + modelView[8 + i] * v[2] + modelView[12 + i] * v[3];
				for (int i = 0; i < 4; ++i)
					p[i] = proj[i] * e[0] + proj[4 + i] * e[1] + proj[8 + i] * e[2] + proj[12 + i] * e[3];
				// After the division by p[3] the range -1 to 1 covers the viewport, so 0 falls in
				// its middle. This holds only for corners in front of the eye, where p[3] is
				// positive. Y is not flipped, because OpenGL counts rows from the bottom;
				// UpperLeftCorner.Y therefore holds the lowest row.
				const int x = (int)(vp.UpperLeftCorner.X + (p[0] / p[3] + 1) * 0.5f * vp.getWidth());
				const int y = (int)((p[1] / p[3] + 1) * 0.5f * vp.getHeight());
				r.UpperLeftCorner.X = std::min(r.UpperLeftCorner.X, x);
				r.UpperLeftCorner.Y = std::min(r.UpperLeftCorner.Y, y);
				r.LowerRightCorner.X = std::max(r.LowerRightCorner.X, x);
				r.LowerRightCorner.Y = std::max(r.LowerRightCorner.Y, y);
			}
			return r;
		}

		//! Pixels not of the background that lie outside r (GL window coordinates, 1 pixel spare).
		int OutsideOf(const std::vector<Rgba>& frame, const irr::core::rect<int>& r, int& inside)
		{
			const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
			int outside = 0;
			inside = 0;
			for (int y = 0; y < h; ++y)
				for (int x = 0; x < w; ++x)
				{
					// The comparison is exact, so a drawn pixel that happens to have this very
					// colour counts as background.
					if (frame[y * w + x] == kBackground)
						continue;
					const bool in = x >= r.UpperLeftCorner.X - 1 && x <= r.LowerRightCorner.X + 1
						&& y >= r.UpperLeftCorner.Y - 1 && y <= r.LowerRightCorner.Y + 1;
					(in ? inside : outside)++;
				}
			return outside;
		}

		fs::path mDir;
		Root* mRoot = nullptr;
		NMPlayerMgr* mPlayers = nullptr;
		// Null until StartAvatars. A test that deletes the manager must set this back to null, or
		// TearDown would delete it a second time.
		AvatarManager* mAvatars = nullptr;
		CoachManager* mCoach = nullptr;
	};

	TEST_F(AvatarDraw, InitSetsUpTheSlotsAndTheSharedClips)
	{
		StartAvatars();
		for (int slot = 0; slot < 4; ++slot)
		{
			EXPECT_EQ(irr::core::vector3df(0, 0, 200), mAvatars->GetAvatarPos(slot));
			EXPECT_EQ(irr::core::vector3df(-90, 90, 0), mAvatars->GetAvatarRot(slot));
			EXPECT_FALSE(mAvatars->GetAvatarEnable(slot));
			ASSERT_NE(nullptr, mAvatars->m_profileActors[slot]);
			EXPECT_EQ(1, mAvatars->m_profileActors[slot]->m_morph->m_loaded);
		}
		// clip slot c plays archive member c + 1; slot 0 stays empty
		C3DAniPlayerInt& player = *mAvatars->m_profileActors[0]->m_morph->m_player;
		EXPECT_EQ(nullptr, player.m_primary[0]);
		for (int c = 1; c < 22; ++c)
		{
			ASSERT_NE(nullptr, player.m_primary[c]) << c;
			EXPECT_EQ(avatardemo::Clip(c + 1).lengthMs, player.m_primary[c]->Length()) << c;
		}
		// the looks of the slots: 1 a boy, 2 and 3 girls, none custom
		EXPECT_EQ(1, mAvatars->m_profiles.m_profiles[1].m_sex);
		EXPECT_EQ(0, mAvatars->m_profiles.m_profiles[2].m_sex);
		EXPECT_EQ(0, mAvatars->m_profiles.m_profiles[0].m_customLook);
		EXPECT_EQ(999999999, mAvatars->m_profiles.m_profiles[0].m_bestTime);
		// the current actor follows its animations
		mAvatars->SetAvatarAnim(6, false, -1);
		// Animation numbers are not clip slots: animation 6 plays clip slot 8, and animation 0
		// plays slot 14. The -1 makes a wrong clip show up as a plain number in the failure.
		EXPECT_EQ(8, player.m_channel.m_clip == player.m_primary[8] ? 8 : -1);
		mAvatars->SetAvatarNextAnim(5, true, -1);
		// The following animation is kept under its animation number and not under its clip slot.
		EXPECT_EQ(5, mAvatars->m_profileActors[0]->m_morph->m_nextAnim);
	}

	TEST_F(AvatarDraw, TintsFollowTheCustomLook)
	{
		StartAvatars();
		CContestantSettings& look = mAvatars->m_profiles.m_profiles[0];
		CActorContestant& actor = *mAvatars->m_profileActors[0];
		look.m_customLook = 1;
		look.m_hairColor = 1;      // (243, 23, 23)
		look.m_lowerBodyColor = 3; // (0, 138, 255)
		look.m_upperBodyColor = 0; // (255, 217, 11)
		actor.UpdateTextureColors();
		// The tints are five groups of red, green, blue and alpha. The second takes the hair
		// colour, the third the lower body and the fourth the upper body; the first stays at -1
		// and the last is white.
		const float expected[20] = { -1, -1, -1, -1, 243 / 255.0f, 23 / 255.0f, 23 / 255.0f, 1, 0, 138 / 255.0f, 1, 1, 1,
			217 / 255.0f, 11 / 255.0f, 1, 1, 1, 1, 1 };
		for (int i = 0; i < 20; ++i)
			EXPECT_FLOAT_EQ(expected[i], actor.m_tints[i]) << i;
		// The three colours are still set in the look. With the custom flag off they must be
		// ignored, which leaves zeros with an alpha of 1.
		look.m_customLook = 0;
		actor.UpdateTextureColors();
		const float plain[20] = { -1, -1, -1, -1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1 };
		for (int i = 0; i < 20; ++i)
			EXPECT_FLOAT_EQ(plain[i], actor.m_tints[i]) << i;
	}

	TEST_F(AvatarDraw, AFaceSheetIsUploadedOnlyWhenItsTextureIsAsked)
	{
		// A 2x2 sheet of blue-green-red-alpha pixels; painting reads them from memory.
		avatarfile::Sprite desc;
		desc.width = 2;
		desc.height = 2;
		desc.modules = { { 0, 0, 2, 2 } };
		desc.frames = { { { 0, 0, 0, 0 } } };
		desc.pixels = { 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255 };
		const avatarfile::Bytes bytes = avatarfile::WriteSprite(desc);
		irr::io::IReadFile* f = device->getFileSystem()->createMemoryReadFile(
				const_cast<std::uint8_t*>(bytes.data()), (irr::s32)bytes.size(), "sheet");
		Sprite sheet(0);
		ASSERT_EQ(0, sheet.loadSprite(f));
		f->drop();
		// Loading alone makes no texture; the first call of TextureName does. The second call
		// below must return the same name, and the pixels must stay in memory for painting.
		EXPECT_EQ(0u, sheet.m_texture);

		const GLuint name = sheet.TextureName();
		ASSERT_NE(0u, name);
		EXPECT_TRUE(irr::video::GL.glIsTexture(name));
		EXPECT_EQ(name, sheet.TextureName());
		ASSERT_NE(nullptr, sheet.m_pixels);

		// The texture over the whole surface: each texel in red-green-blue order.
		using irr::video::GL;
		// With a viewport of 2 by 2 pixels and a quad from -1 to 1, each texel lands on exactly
		// one pixel.
		GL.glViewport(0, 0, 2, 2);
		GL.glMatrixMode(GL_PROJECTION);
		GL.glLoadIdentity();
		GL.glMatrixMode(GL_MODELVIEW);
		GL.glLoadIdentity();
		// Blending, lighting or a test left on by the driver could change the colours or drop the
		// pixels.
		for (GLenum cap : { GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_LIGHTING, GL_ALPHA_TEST, GL_SCISSOR_TEST })
			GL.glDisable(cap);
		// With a buffer bound, glVertexPointer would take the address of corners as an offset into
		// that buffer.
		GL.glBindBuffer(GL_ARRAY_BUFFER, 0);
		GL.glActiveTexture(GL_TEXTURE0);
		GL.glClientActiveTexture(GL_TEXTURE0);
		GL.glDisableClientState(GL_COLOR_ARRAY);
		GL.glDisableClientState(GL_NORMAL_ARRAY);
		GL.glEnable(GL_TEXTURE_2D);
		GL.glBindTexture(GL_TEXTURE_2D, name);
		// GL_REPLACE puts out the texel itself, not its product with the current colour.
		GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
		const GLfloat corners[] = { -1, -1, 1, -1, -1, 1, 1, 1 };
		const GLfloat uv[] = { 0, 0, 1, 0, 0, 1, 1, 1 };
		GL.glEnableClientState(GL_VERTEX_ARRAY);
		GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
		GL.glVertexPointer(2, GL_FLOAT, 0, corners);
		GL.glTexCoordPointer(2, GL_FLOAT, 0, uv);
		GL.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
		GL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
		GL.glDisable(GL_TEXTURE_2D);
		// The first pixel was stored blue first as 10, 20, 30, so it reads 30, 20, 10. The sheet's
		// first row is drawn at the bottom, because v = 0 goes with y = -1.
		EXPECT_EQ(Rgba(30, 20, 10, 255), ReadPixel(0, 0));
		EXPECT_EQ(Rgba(60, 50, 40, 255), ReadPixel(1, 0));
		EXPECT_EQ(Rgba(90, 80, 70, 255), ReadPixel(0, 1));
		EXPECT_EQ(Rgba(120, 110, 100, 255), ReadPixel(1, 1));
	}

	TEST_F(AvatarDraw, FacesPaintTheFramesOfTheLook)
	{
		// a sheet whose frame f paints one pixel at column f of the top row
		avatarfile::Sprite s;
		s.width = 4;
		s.height = 4;
		s.modules = { { 0, 0, 1, 1 } };
		for (int f = 0; f < 120; ++f)
			s.frames.push_back({ { 0, (std::int16_t)f, 0, 0 } });
		// All pixels are opaque white, so an alpha of 255 marks a painted column.
		s.pixels.assign(4 * 4 * 4, 255);
		const avatarfile::Bytes bytes = avatarfile::WriteSprite(s);
		Sprite boy, girl;
		irr::io::IReadFile* f = device->getFileSystem()->createMemoryReadFile(const_cast<std::uint8_t*>(bytes.data()),
				(irr::s32)bytes.size(), "face");
		ASSERT_EQ(0, boy.loadSprite(f));
		// The first load has moved the read position, so the second must start again from the
		// beginning.
		f->seek(0);
		ASSERT_EQ(0, girl.loadSprite(f));
		f->drop();

		CContestantSettings look = {};
		look.m_sex = 1;
		look.m_customLook = 1;
		look.m_brow = 4;
		look.m_eye = 2;
		look.m_eyeColor = 3;
		look.m_nose = 1;
		look.m_mouth = 2;
		look.m_glasses = 1;
		// The actor works from the look it is pointed to, so the changes to look further down show
		// at the next RefreshFace.
		CActorContestant actor(&look);
		auto painted = [&](int face) {
			actor.RefreshFace(face, boy, girl);
			// read the face texture back through a frame buffer; the flipped top row is the last
			GLuint fbo = 0;
			GLint previous = 0;
			// The frame buffer bound before is put back afterwards, so that the later steps do not
			// go on using the deleted one.
			irr::video::GL.glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &previous);
			irr::video::GL.glGenFramebuffersOES(1, &fbo);
			irr::video::GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo);
			// OpenGL ES cannot read a texture's pixels directly, so the texture is attached to a
			// frame buffer and read from there.
			irr::video::GL.glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
					actor.m_faces[face]->m_texture, 0);
			std::vector<unsigned char> row(128 * 4);
			irr::video::GL.glReadPixels(0, 127, 128, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
			irr::video::GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, previous);
			irr::video::GL.glDeleteFramebuffersOES(1, &fbo);
			std::vector<int> frames;
			for (int x = 0; x < 128; ++x)
				if (row[x * 4 + 3] == 255)
					frames.push_back(x);
			return frames;
		};
		// boy: base 1; brow 26 + face + 3 * 4; eye 41 + face + 3 * 3 + 12 * 2; nose 2 + 1;
		// mouth 8 + face + 3 * 2; glasses 115 + 0
		EXPECT_EQ(std::vector<int>({ 1, 3, 14, 38, 74, 115 }), painted(0));
		// Face 1 moves mouth, brow and eye on by one frame; base, nose and glasses do not depend
		// on the face.
		EXPECT_EQ(std::vector<int>({ 1, 3, 15, 39, 75, 115 }), painted(1));
		const std::vector<int> face2 = painted(2);
		EXPECT_NE(face2.end(), std::find(face2.begin(), face2.end(), 26 + 14)); // face 2, brow 4: F + 14
		look.m_glasses = 0;
		look.m_eye = 2;
		const std::vector<int> face1 = painted(1);
		EXPECT_NE(face1.end(), std::find(face1.begin(), face1.end(), 41 + 34)); // face 1, eye 2, colour 3: F + 34
		EXPECT_EQ(face1.end(), std::find(face1.begin(), face1.end(), 115));     // no glasses
		look.m_customLook = 0;
		// Without a custom look only frame 0 is painted, whatever the parts are set to.
		EXPECT_EQ(std::vector<int>({ 0 }), painted(0));
	}

	TEST_F(AvatarDraw, ModelViewMatrixFollowsTheOrientation)
	{
		irr::core::matrix4 plain, turned;
		const irr::core::vector3df pos(10, 20, 200), rot(-90, 90, 0);
		AvatarManager::BuildModelViewMatrix(plain, pos, rot);
		driver->setOrientation3D(irr::video::EOO_HALF_TURN);
		AvatarManager::BuildModelViewMatrix(turned, pos, rot);
		// The orientation is read while the matrix is built, so it is set for the second matrix
		// only and then put back.
		driver->setOrientation3D(irr::video::EOO_NONE);
		for (int i = 0; i < 16; ++i)
		{
			// A half turn about the view axis negates x and y. With storage by columns, these two
			// rows are the elements whose index leaves 0 or 1 when divided by 4.
			const bool negated = i % 4 == 0 || i % 4 == 1;
			EXPECT_FLOAT_EQ(negated ? -plain[i] : plain[i], turned[i]) << i;
		}
		EXPECT_FLOAT_EQ(-10, turned[12]);
		EXPECT_FLOAT_EQ(-20, turned[13]);
	}

	TEST_F(AvatarDraw, SavedLookComesBackAfterARestart)
	{
		StartAvatars();
		CContestantSettings& look = mAvatars->m_profiles.m_profiles[2];
		look.m_customLook = 1;
		look.m_hair = 3;
		look.m_hairColor = 5;
		look.m_savedPair[0] = 7;
		look.m_savedPair[1] = 21;
		std::wcscpy(look.m_name, L"Ada");
		// This is a copy, because look refers into the manager and dies with it.
		const CContestantSettings saved = look;
		mAvatars->SaveAvatar(2);
		delete mAvatars;
		mAvatars = nullptr;
		StartAvatars();
		const CContestantSettings& back = mAvatars->m_profiles.m_profiles[2];
		EXPECT_EQ(0, std::memcmp(saved.Look(), back.Look(), CContestantSettings::LOOK_VALUES * 4));
		EXPECT_EQ(1, back.m_customLook);
		EXPECT_EQ(7, back.m_savedPair[0]);
		EXPECT_EQ(21, back.m_savedPair[1]);
		EXPECT_STREQ(L"Ada", back.m_name);

		// a saved look outside the tables keeps the random one
		mPlayers->GetPlayer(3)->GetPlayerRecord().avatar[0] = 5;
		mPlayers->SavePlayer(3);
		delete mAvatars;
		mAvatars = nullptr;
		StartAvatars();
		EXPECT_TRUE(mAvatars->m_profiles.m_profiles[3].InTables());
	}

	TEST_F(AvatarDraw, AProfileWhoseSavedLookIsDamagedStaysAProfileAndAnUnfinishedOneStaysEmpty)
	{
		// A saved profile whose look holds a value outside the tables (a damaged file)
		// comes back with a random look, still a profile with its name; a record of no
		// profile (the first play's, saved before its profile is) stays an empty slot.
		struct Case
		{
			// A damaged value of 0 means that the record is left as it was saved.
			int custom, damaged, expected;
		} cases[] = {{1, 5, 1}, {0, 5, 0}, {0, 0, 0}};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(testing::Message() << c.custom << " " << c.damaged);
			StartAvatars();
			CContestantSettings& look = mAvatars->m_profiles.m_profiles[1];
			look.m_customLook = c.custom;
			std::wcscpy(look.m_name, L"Ada");
			// The manager first saves a sound look with its name; only then is the first value of
			// the record spoiled and saved again.
			mAvatars->SaveAvatar(1);
			if (c.damaged)
			{
				mPlayers->GetPlayer(1)->GetPlayerRecord().avatar[0] = c.damaged;
				mPlayers->SavePlayer(1);
			}
			delete mAvatars;
			mAvatars = nullptr;
			StartAvatars();
			const CContestantSettings& back = mAvatars->m_profiles.m_profiles[1];
			EXPECT_TRUE(back.InTables());
			EXPECT_EQ(c.expected, back.m_customLook);
			EXPECT_STREQ(L"Ada", back.m_name);
			// Each case must start from the saved files alone, so the manager does not live on
			// into the next round.
			delete mAvatars;
			mAvatars = nullptr;
		}
	}

	TEST_F(AvatarDraw, ProfileAndCustomActorsAreReleasedAndMadeAgain)
	{
		StartAvatars();
		mAvatars->SetCurrentProfileID(2);
		mAvatars->ReleaseUnusedProfileActors();
		// Only the actor of the current profile is kept. After the reload each slot has an actor
		// again, and all of them, the kept one included, play animation 0 in a loop.
		for (int slot = 0; slot < 4; ++slot)
			EXPECT_EQ(slot == 2, mAvatars->m_profileActors[slot] != nullptr) << slot;
		mAvatars->ReloadProfileActors();
		for (int slot = 0; slot < 4; ++slot)
		{
			ASSERT_NE(nullptr, mAvatars->m_profileActors[slot]);
			C3DAniPlayerInt& p = *mAvatars->m_profileActors[slot]->m_morph->m_player;
			EXPECT_EQ(p.m_primary[14], p.m_channel.m_clip); // animation 0, looped
			EXPECT_TRUE(p.m_channel.m_flags & ANI_LOOP);
		}
		// current profile 4: nothing to act on, nothing drawn
		mAvatars->SetCurrentProfileID(4);
		mAvatars->SetAvatarAnim(3, true, -1);
		mAvatars->RenderCurrent();
		mAvatars->RenderFace();

		// The offset is added to the index of the later calls, so avatar 2 is entry 11 of the
		// looks and actors.
		mAvatars->SetCustomAvatarOffset(9);
		mAvatars->ReloadCustomActors();
		CContestantSettings look = mAvatars->m_customLooks[0];
		look.m_sex = 1;
		// The flag is cleared on purpose: the generated look must come out as custom all the same.
		look.m_customLook = 0;
		mAvatars->GenerateCustomAvatarsWithSetting(2, look);
		EXPECT_EQ(1, mAvatars->m_customLooks[11].m_sex);
		EXPECT_EQ(1, mAvatars->m_customLooks[11].m_customLook);
		mAvatars->SetCustomAvatarAnim(14, false, 2);
		mAvatars->SetCustomAvatarFace(1, 2);
		// Choosing face 1 makes that face's texture the actor's first one.
		EXPECT_EQ((int)mAvatars->m_customActors[11]->m_faces[1]->m_texture, mAvatars->m_customActors[11]->m_textures[0]);
		mAvatars->ReleaseCustomActors();
		for (CActorContestant* a : mAvatars->m_customActors)
			EXPECT_EQ(nullptr, a);
		mAvatars->RenderCustomAvatar(2); // none: nothing happens
	}

	TEST_F(AvatarDraw, CustomLookShowsItsTintsAndFaceWithinItsBounds)
	{
		StartAvatars();
		CContestantSettings& look = mAvatars->m_profiles.m_profiles[0];
		look.m_sex = 1;
		look.m_hair = 4;
		look.m_customLook = 1;
		look.m_hairColor = 1;      // (243, 23, 23)
		look.m_upperBodyColor = 4; // (32, 255, 2)
		look.m_lowerBodyColor = 3; // (0, 138, 255)
		// The actor was made with the earlier look, so the new colours and parts have to be
		// painted into it.
		mAvatars->Repaint(*mAvatars->m_profileActors[0]);
		mAvatars->SetAvatarEnable(true, 0);
		mAvatars->SetAvatarRot(irr::core::vector3df(-90, 60, 0), 0);
		mAvatars->SetAvatarPos(irr::core::vector3df(0, 0, 180), 0); // near enough to count its parts
		mAvatars->Update();

		driver->beginScene(true, true, irr::video::SColor(255, kBackground.r, kBackground.g, kBackground.b));
		mAvatars->RenderAll();
		// The picture is read before endScene, while it is certain to be in the frame buffer
		// still.
		const std::vector<Rgba> frame = Frame();
		driver->endScene();

		int hair = 0, upper = 0, lower = 0, skin = 0;
		// The part textures are white, so each tint appears almost unchanged, and a difference of
		// 4 per channel is enough to tell the parts apart.
		for (const Rgba& p : frame)
		{
			hair += Near(p, Rgba(243, 23, 23), 4);
			upper += Near(p, Rgba(32, 255, 2), 4);
			lower += Near(p, Rgba(0, 138, 255), 4);
			skin += Near(p, Rgba(0xF2, 0xC9, 0xA6), 4); // the painted face's skin
		}
		EXPECT_GT(hair, 20);
		EXPECT_GT(upper, 100);
		EXPECT_GT(lower, 50);
		EXPECT_GT(skin, 50);

		const irr::core::matrix4 proj = mAvatars->m_camera->getProjectionMatrix();
		// The demo figure stands from about 13 to 35 units above its placing point.
		const irr::core::aabbox3df model(-12, -12, 9, 12, 12, 39);
		int inside = 0;
		EXPECT_EQ(0, OutsideOf(frame, Project(model, mAvatars->m_profileMatrix[0], proj), inside));
		// An empty picture would also have nothing outside the box, so this makes sure that the
		// figure was drawn.
		EXPECT_GT(inside, 300);
	}

	TEST_F(AvatarDraw, CoachCoversOnlyItsBounds)
	{
		mCoach = new CoachManager();
		// The default coach is chosen before Init and is the same one that is enabled and measured
		// below.
		mCoach->m_nDefaultCoachID = 2;
		mCoach->Init();
		mCoach->SetCoachEnable(true, 2);
		irr::scene::IAnimatedMeshSceneNode* node = mCoach->m_pCoachNode[2];
		ASSERT_NE(nullptr, node);
		// nearer and turned, so it fills more of the picture
		mCoach->SetCoachPositon(irr::core::vector3df(10, -100, 260), 2);

		driver->beginScene(true, true, irr::video::SColor(255, kBackground.r, kBackground.g, kBackground.b));
		mCoach->Render();
		const std::vector<Rgba> frame = Frame();
		driver->endScene();

		irr::scene::ICameraSceneNode* camera = mCoach->m_pSceneManager->getActiveCamera();
		ASSERT_NE(nullptr, camera);
		// The node's transformation stands on the right and so applies first: the box goes from
		// the node's own space to the world, and from there to the eye.
		const irr::core::matrix4 modelView = camera->getViewMatrix() * node->getAbsoluteTransformation();
		int inside = 0;
		EXPECT_EQ(0, OutsideOf(frame, Project(node->getBoundingBox(), modelView, camera->getProjectionMatrix()), inside));
		// As with the avatar, this rules out passing with nothing drawn.
		EXPECT_GT(inside, 1000);
	}
}
