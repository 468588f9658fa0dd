// The coach manager on a null-driver engine with the coaches' files: idling, queued
// animations, timed moves on real time, placement after reloads, releases and bad ids.
#include "3D/CoachManager.h"
#include "CoachFiles.h"
#include "Root.h"
#include "Utility/Math.h"

#include "CGameClock.h"
#include "irrlicht.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace
{
	// The manager under test runs on a null device, so nodes, clips and placements can be checked
	// without a window. SetUp leaves coach 1 current, loaded and enabled, and each test starts
	// from that state. Tests drive time by hand: Finish puts a clip on its last frame, and the
	// next Update reacts to it.
	class Coach : public testing::Test
	{
	protected:
		void SetUp() override
		{
			irr::SIrrlichtCreationParameters p;
			p.DriverType = irr::video::EDT_NULL;
			mDevice = irr::createDeviceEx(p);
			ASSERT_NE(nullptr, mDevice);
			mDevice->getSceneManager()->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, 0),
					irr::core::vector3df(0, 0, 100));
			ASSERT_TRUE(MountCoachFiles(mDevice));
			mRoot = new Root(mDevice);
			mCoach = new CoachManager();
			// Init loads only the coach this id names, so it has to be set before Init runs.
			mCoach->m_nDefaultCoachID = 1;
			mCoach->Init();
			mCoach->SetCoachEnable(true, 1);
		}
		void TearDown() override
		{
			// Teardown runs in reverse order of creation: the manager, then Root, then the device
			// both were built on.
			delete mCoach;
			delete mRoot;
			mDevice->drop();
		}
		irr::scene::IAnimatedMeshSceneNode* Node(int id = 1) { return mCoach->m_pCoachNode[id]; }
		//! The current animation of coach id has played to its end.
		void Finish(int id = 1) { Node(id)->setCurrentFrame((irr::f32)Node(id)->getEndFrame()); }

		irr::IrrlichtDevice* mDevice = nullptr;
		Root* mRoot = nullptr;
		CoachManager* mCoach = nullptr;
	};

	TEST(CoachIdle, ChoiceByDraw)
	{
		// Each row is an inclusive range of draws for one coach. The same draw can mean different
		// clips: 62 gives the glasses clip to coaches 1 and 3 but plain standing to coach 0.
		const struct
		{
			int from, to, coach, anim;
		} rows[] = { { 0, 39, 1, COACH_ANIM_STAND_01 }, { 40, 49, 1, COACH_ANIM_STAND_02 }, { 50, 59, 1, COACH_ANIM_STAND_03 },
			{ 60, 61, 1, COACH_ANIM_INDICATE }, { 62, 63, 1, COACH_ANIM_GLASSES }, { 62, 63, 0, COACH_ANIM_STAND_01 },
			{ 62, 63, 3, COACH_ANIM_GLASSES }, { 64, 65, 2, COACH_ANIM_WRITE } };
		for (const auto& r : rows)
			for (int d = r.from; d <= r.to; ++d)
			{
				EXPECT_EQ(r.anim, CoachManager::IdleAnim(d, r.coach, false)) << d << " coach " << r.coach;
				// With the last argument true, the draw and the coach no longer matter: the result
				// is the first standing clip.
				EXPECT_EQ(COACH_ANIM_STAND_01, CoachManager::IdleAnim(d, r.coach, true));
			}
	}

	TEST_F(Coach, InitLoadsTheCurrentCoachOnly)
	{
		ASSERT_NE(nullptr, Node());
		for (int id : { 0, 2, 3 })
			EXPECT_EQ(nullptr, Node(id));
		// The current coach gets its full set of clips at Init; the coach with id 0 stands for the
		// ones left unloaded.
		for (int a = 0; a < COACH_ANIM_MAX; ++a)
		{
			EXPECT_NE(nullptr, mCoach->m_pppCoachAnim[1][a]);
			EXPECT_EQ(nullptr, mCoach->m_pppCoachAnim[0][a]);
		}
		// This is the default placement; the reload and reset tests below expect the same numbers.
		EXPECT_EQ(irr::core::vector3df(47, -129, 190), Node()->getPosition());
		EXPECT_GT(Node()->getEndFrame(), 1000); // the clip's ticks, played at 4800 a second
		EXPECT_NE(nullptr, mCoach->m_pPageTips);
	}

	TEST_F(Coach, QueuedAnimationsPlayInTurnThenIdle)
	{
		// With both trailing flags false the clip is only queued. The second argument asks for
		// looping, and the id -1 means the current coach.
		mCoach->SetCurrentAnim(COACH_ANIM_HAPPY, false, false, false, -1);
		mCoach->SetCurrentAnim(COACH_ANIM_HAPPY, true, false, false, -1);
		EXPECT_EQ(2u, mCoach->m_pendingAnims[1].size());
		mCoach->Update(); // the current one has not ended
		EXPECT_EQ(2u, mCoach->m_pendingAnims[1].size());
		// Update takes at most one clip from the queue, and only once the playing one has reached
		// its end. Two queued clips therefore need two rounds of Finish and Update.
		Finish();
		mCoach->Update();
		EXPECT_EQ(COACH_ANIM_HAPPY, mCoach->m_nCurrentAnim[1]);
		EXPECT_FALSE(Node()->getLoopMode()); // queued ones never loop
		Finish();
		mCoach->Update();
		EXPECT_EQ(COACH_ANIM_HAPPY, mCoach->m_nCurrentAnim[1]);
		EXPECT_TRUE(mCoach->m_pendingAnims[1].empty());
		// Idle clips normally come from a random draw. This flag pins the choice to the first
		// standing clip, so the result can be checked exactly.
		mCoach->m_bStandIdleOnly = true;
		Finish();
		mCoach->Update();
		EXPECT_EQ(COACH_ANIM_STAND_01, mCoach->m_nCurrentAnim[1]);
		// clear and now: the queue goes, the animation starts at once
		mCoach->SetCurrentAnim(COACH_ANIM_WRITE, false, false, false, -1);
		mCoach->SetCurrentAnim(COACH_ANIM_HELLO, true, true, true, -1);
		EXPECT_TRUE(mCoach->m_pendingAnims[1].empty());
		EXPECT_EQ(COACH_ANIM_HELLO, mCoach->m_nCurrentAnim[1]);
		EXPECT_TRUE(Node()->getLoopMode());
		// a disabled coach does not move on
		mCoach->SetCurrentAnim(COACH_ANIM_WRITE, false, false, false, -1);
		// The clip ends while the coach is disabled, so the queued entry must still be there after
		// Update.
		mCoach->SetCoachEnable(false, 1);
		Finish();
		mCoach->Update();
		EXPECT_EQ(1u, mCoach->m_pendingAnims[1].size());
	}

	TEST_F(Coach, ZeroLengthMoveLandsAtTheNextUpdate)
	{
		irr::core::vector3df target(10, 20, 300);
		// A duration of 0 does not place the coach inside the call. The move is only recorded, and
		// the next Update carries it out.
		mCoach->SetCoachSmoothToTarget(0, -1, &target, nullptr, nullptr);
		EXPECT_EQ(irr::core::vector3df(47, -129, 190), mCoach->m_vCoachPos[1]);
		mCoach->Update();
		EXPECT_EQ(target, mCoach->m_vCoachPos[1]);
		EXPECT_EQ(target, Node()->getPosition());
		EXPECT_FALSE(mCoach->m_bMoving[1]);
		EXPECT_NEAR(0.3f, mCoach->m_vCoachRot[1].Y, 1e-4f); // a null rotation keeps it
	}

	TEST_F(Coach, MovesRunOnRealTime)
	{
		// the game clock stops; the move goes on
		mDevice->getTimer()->stop();
		irr::core::vector3df far(0, 0, 500);
		// This duration is far longer than the test runs, so the move is certain to be under way
		// at the next Update.
		mCoach->SetCoachSmoothToTarget(600000, -1, &far, nullptr, nullptr);
		mCoach->Update();
		EXPECT_TRUE(mCoach->m_bMoving[1]);
		EXPECT_EQ(irr::core::vector3df(47, -129, 190), mCoach->m_vCoachPos[1]); // kept until it ends
		irr::core::vector3df target(1, 2, 3);
		// A second move replaces the one under way: the coach ends at this target and not at the
		// far one.
		mCoach->SetCoachSmoothToTarget(2, -1, &target, nullptr, nullptr);
		// Stepping by 20 passes the duration of 2 without waiting, so the next Update finds the
		// move finished.
		irr::CGameClock::step(20);
		mCoach->Update();
		EXPECT_FALSE(mCoach->m_bMoving[1]);
		EXPECT_EQ(target, mCoach->m_vCoachPos[1]);
		mDevice->getTimer()->start();
		// placing the coach cancels a move
		mCoach->SetCoachSmoothToTarget(600000, -1, &far, nullptr, nullptr);
		// The long move was started just above, so only this placement can have cleared the moving
		// flag.
		mCoach->SetCoachPositon(target, -1);
		EXPECT_FALSE(mCoach->m_bMoving[1]);
	}

	TEST_F(Coach, ReloadPutsTheCoachAtItsDefaultPlacement)
	{
		// Position, rotation and scale are all taken off their defaults first, so the checks after
		// the reload show that each one is put back.
		mCoach->SetCoachPositon(irr::core::vector3df(1, 2, 3), -1);
		mCoach->SetCoachRotation(irr::core::vector3df(0.5f, 0, 0), -1);
		mCoach->SetCoachScale(irr::core::vector3df(2, 2, 2), -1);
		mCoach->ReleaseCurrentCoachRes();
		EXPECT_EQ(nullptr, Node());
		for (int a = 0; a < COACH_ANIM_MAX; ++a)
			EXPECT_EQ(nullptr, mCoach->m_pppCoachAnim[1][a]) << a; // freed with the cache's unused meshes
		mCoach->ReloadCurrentCoachRes();
		ASSERT_NE(nullptr, Node());
		EXPECT_EQ(irr::core::vector3df(47, -129, 190), mCoach->m_vCoachPos[1]);
		EXPECT_EQ(irr::core::vector3df(47, -129, 190), Node()->getPosition());
		EXPECT_EQ(irr::core::vector3df(1, 1, 1), Node()->getScale());
		EXPECT_NEAR(0.3f, mCoach->m_vCoachRot[1].Y, 1e-6f);
		EXPECT_EQ(0.0f, mCoach->m_vCoachRot[1].X);
		// The enable flag from SetUp outlives the release, so the new node is visible without
		// another SetCoachEnable.
		EXPECT_TRUE(Node()->isVisible());
	}

	TEST_F(Coach, AllCoachesThenOnlyTheCurrentOne)
	{
		mCoach->SetCoachEnable(true, 2); // no node yet: only the flag
		// Without a node the getter answers false, yet the request is remembered: after
		// ReloadAllCoachRes coach 2 is visible and counts as enabled.
		EXPECT_FALSE(mCoach->GetCoachEnable(2));
		mCoach->ReloadAllCoachRes();
		for (int id = 0; id < COACH_ID_MAX; ++id)
		{
			ASSERT_NE(nullptr, Node(id)) << id;
			EXPECT_NE(nullptr, mCoach->m_pppCoachAnim[id][COACH_ANIM_STAND_01]);
			EXPECT_NE(nullptr, mCoach->m_pppCoachAnim[id][COACH_ANIM_HELLO]);
		}
		// Loading all coaches brings in a reduced set of clips. Even the current coach lacks the
		// writing clip in this state.
		EXPECT_EQ(nullptr, mCoach->m_pppCoachAnim[1][COACH_ANIM_WRITE]);
		EXPECT_EQ(nullptr, mCoach->m_pppCoachAnim[0][COACH_ANIM_WRITE]);
		EXPECT_TRUE(Node(2)->isVisible());
		EXPECT_TRUE(mCoach->GetCoachEnable(2));
		// This call does two jobs: it frees the nodes and clips of the other coaches, and it
		// leaves the current one with its full set again, including the writing clip that was null
		// above.
		mCoach->ReleaseNotCurrentCoachRes();
		for (int id : { 0, 2, 3 })
		{
			EXPECT_EQ(nullptr, Node(id));
			for (int a = 0; a < COACH_ANIM_MAX; ++a)
				EXPECT_EQ(nullptr, mCoach->m_pppCoachAnim[id][a]);
		}
		for (int a = 0; a < COACH_ANIM_MAX; ++a)
			EXPECT_NE(nullptr, mCoach->m_pppCoachAnim[1][a]) << a;
		mCoach->ResetDefaultPos();
		EXPECT_EQ(irr::core::vector3df(47, -129, 190), Node()->getPosition());
	}

	TEST_F(Coach, RotationAsQuaternionIsStoredAsAngles)
	{
		// The quaternion is built from angles in radians and read back as angles, hence the wider
		// tolerance of 1e-3.
		irr::core::quaternion q;
		q.set(0, 0.5f, 0);
		mCoach->SetCoachRotation(q, -1);
		EXPECT_NEAR(0.5f, mCoach->m_vCoachRot[1].Y, 1e-3f);
		q.set(0, -0.5f, 0);
		mCoach->SetCoachRotation(q, -1);
		// An angle of -0.5 is stored as 2 * PI - 0.5, about 5.783.
		EXPECT_NEAR(2 * irr::core::PI - 0.5f, mCoach->m_vCoachRot[1].Y, 1e-3f); // negative angles plus a turn
	}

	//! A coach whose mesh or animation file is damaged is left out with a line naming the
	//! file; the others come as before, and every operation goes on without it.
	TEST(CoachDamagedFiles, TheCoachIsLeftOutWithTheFileNamed)
	{
		namespace fs = std::filesystem;
		const std::string mesh = "data/3d/characters/teacher_male/teacher_male_mesh.x";
		const std::string hello = "data/3d/characters/teacher_male/male_teacher_animation_hello.x";
		struct Case
		{
			const char* what;
			// The path is relative to the root of the coach files. It selects the file to damage
			// and is also the text looked for in the error message.
			std::string file;
			std::function<void(const fs::path&)> damage;
		};
		const auto keep = [](const fs::path& f, size_t n) {
			// The bytes are read into memory before the file is opened again, because opening with
			// trunc empties it. With n = 0 the file ends up empty.
			std::string bytes(n, '\0');
			std::ifstream(f, std::ios::binary).read(&bytes[0], (std::streamsize)n);
			std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
		};
		const Case cases[] = {
			{"mesh cut to half", mesh, [&](const fs::path& f) { keep(f, fs::file_size(f) / 2); }},
			{"mesh emptied", mesh, [&](const fs::path& f) { keep(f, 0); }},
			{"mesh of random bytes", mesh, [](const fs::path& f) {
				 std::string bytes(fs::file_size(f), '\0');
				 // A fixed start value makes the noise the same on every run, so a failure can be
				 // repeated. The length stays that of the real file, so only the content is wrong.
				 unsigned x = 152;
				 for (char& c : bytes)
					 c = (char)((x = x * 1103515245u + 12345u) >> 16);
				 std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
			 }},
			{"mesh replaced by a folder", mesh, [](const fs::path& f) { fs::remove(f); fs::create_directory(f); }},
			{"animation cut to half", hello, [&](const fs::path& f) { keep(f, fs::file_size(f) / 2); }},
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.what);
			const fs::path root = fs::path(CORTEX_TEST_TMP) / "coach_damaged";
			// Each case starts from a fresh copy, so damage from one case does not reach the next
			// and the original files stay untouched.
			fs::remove_all(root);
			fs::copy(CoachFilesDir(), root, fs::copy_options::recursive);
			c.damage(root / c.file);

			irr::SIrrlichtCreationParameters p;
			p.DriverType = irr::video::EDT_NULL;
			irr::IrrlichtDevice* device = irr::createDeviceEx(p);
			ASSERT_NE(nullptr, device);
			device->getSceneManager()->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, 0), irr::core::vector3df(0, 0, 100));
			// The third argument keeps folder paths, which the files need because they are named
			// by their full relative path.
			ASSERT_TRUE(device->getFileSystem()->addFileArchive(root.c_str(), true, false, irr::io::EFAT_FOLDER));
			Root* r = new Root(device);
			CoachManager* coach = new CoachManager();
			coach->m_nDefaultCoachID = 1;
			// Only the output of Init is captured here, so the message checked below must come
			// from the first load.
			testing::internal::CaptureStderr();
			coach->Init();
			const std::string message = testing::internal::GetCapturedStderr();
			EXPECT_NE(message.find("The game plays on without coach 1: cannot load its"), std::string::npos) << message;
			EXPECT_NE(message.find(c.file), std::string::npos) << message;
			EXPECT_EQ(nullptr, coach->m_pCoachNode[1]);
			// Enabling a coach that failed to load leaves GetCoachEnable false, and the calls that
			// follow have to cope with its null node.
			coach->SetCoachEnable(true, 1);
			EXPECT_FALSE(coach->GetCoachEnable(1));
			coach->SetCurrentAnim(COACH_ANIM_HAPPY, false, true, true, -1);
			coach->SetCurrentAnim(COACH_ANIM_HELLO, false, false, false, -1);
			coach->Update();
			coach->Render();
			coach->ReleaseCurrentCoachRes();
			// The file is still damaged, so another attempt to load it must fail in the same way
			// and leave the node null.
			coach->ReloadCurrentCoachRes();
			EXPECT_EQ(nullptr, coach->m_pCoachNode[1]);
			testing::internal::CaptureStderr();
			coach->ReloadAllCoachRes();
			testing::internal::GetCapturedStderr();
			// One damaged coach must not keep the others from loading.
			for (int id : { 0, 2, 3 })
				EXPECT_NE(nullptr, coach->m_pCoachNode[id]) << id;
			EXPECT_EQ(nullptr, coach->m_pCoachNode[1]);
			coach->ReleaseNotCurrentCoachRes();
			coach->ResetDefaultPos();
			coach->Update();
			delete coach;
			delete r;
			device->drop();
		}
	}

	using CoachDeath = Coach;

	// EXPECT_DEATH runs its statement in a child process, so the fixture's manager survives each
	// of these stops.
	TEST_F(CoachDeath, BadIdsStop)
	{
		EXPECT_DEATH(mCoach->SetCoachEnable(true, 4), "nCoachID < COACH_ID_MAX");
		EXPECT_DEATH(mCoach->SetCoachEnable(true, -1), "nCoachID >= 0");
		EXPECT_DEATH(mCoach->GetCoachEnable(-1), "nCoachID >= 0");
		EXPECT_DEATH(mCoach->SetCoachPositon(irr::core::vector3df(), 4), "nID < COACH_ID_MAX");
		// Here -1 is a legal id for the current coach, so -2 is the first bad value below the
		// range. SetCoachEnable and GetCoachEnable do not accept -1 at all.
		EXPECT_DEATH(mCoach->SetCoachPositon(irr::core::vector3df(), -2), "COACH_ID_MAX");
		EXPECT_DEATH(mCoach->SetCurrentAnim(10, false, true, false, -1), "nCurrentAnimID < COACH_ANIM_MAX");
	}
}
