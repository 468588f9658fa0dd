/*
 * Loads the avatar clips and face sheets, keeps a look, a pose and an actor for the player
 * profiles and for a second set of custom avatars, and draws them over the game's own scene. Init
 * must run first: it lays saved player records over default looks and builds the profile actors,
 * while custom actors wait for ReloadCustomActors. Looks and poses live in arrays apart from the
 * actors, so actors can be released and rebuilt without losing them. Drawing goes through
 * BeginDraw and EndDraw, which save and restore the GL state the avatars change.
 */
#include "3D/AvatarManager.h"

#include "3D/PrivateScene.h"
#include "Common/Graphics.h"
#include "LibAvatar/AniPlayer.h"
#include "LibAvatar/MathInt.h"
#include "LibAvatar/Resource.h"
#include "Platform/Shell.h"
#include "NMPlayerMgr.h"
#include "Root.h"
#include "Utility/Log.h"

#include "COpenGLESFunctions.h"

#include <cmath>
#include <initializer_list>
#include <cstring>

namespace
{
	const char* const kArchive = "data/avatar/morphobjects.bar";
	const char* const kBoySprite = "data/avatar/boy_white.bsprite";
	const char* const kGirlSprite = "data/avatar/girl_white.bsprite";

	// Null when there is no Root. BeginDraw and EndDraw use the result unchecked, so the render
	// methods return early when there is no camera.
	irr::IrrlichtDevice* Device()
	{
		return Root::msSingleton ? Root::msSingleton->m_pDevice : nullptr;
	}

	//! False, with the sprite left empty and the refusal reported, when the file cannot be read.
	bool LoadSprite(Sprite& sprite, const char* path)
	{
		irr::io::IReadFile* file = Device() ? Device()->getFileSystem()->createAndOpenFile(path) : nullptr;
		if (!file)
		{
			Logging::Warn(LogCat::Avatar, "Missing avatar face sprite %s; playing on without avatars\n", path);
			return false;
		}
		const int r = sprite.loadSprite(file, 0, false);
		// Dropped before the result is tested, so the file is released on failure as well.
		file->drop();
		if (r < 0)
		{
			sprite.FreeSprite();
			Logging::Warn(LogCat::Avatar, "Unreadable avatar face sprite %s (%d); playing on without avatars\n", path, r);
			return false;
		}
		return true;
	}
}

AvatarManager::AvatarManager()
{
	std::memset(&m_profiles, 0, sizeof m_profiles);
	std::memset(m_customLooks, 0, sizeof m_customLooks);
	// Logic tests run without an engine: then there is nothing to draw through.
	if (!Device())
		return;
	m_sceneManager = CreatePrivateScene(Device()->getSceneManager());
	m_camera = m_sceneManager->addCameraSceneNode(m_sceneManager->getRootSceneNode(), irr::core::vector3df(0, 0, 0),
			irr::core::vector3df(0, 0, 100), -1);
	m_sceneManager->setActiveCamera(m_camera);
	// The angle is in radians, 27 degrees. The near and far values bound the visible depth: the
	// default pose from Init at z 200 lies between 80 and 1500.
	m_camera->setFOV(0.4712389f);
	m_camera->setNearValue(80);
	m_camera->setFarValue(1500);
}

AvatarManager::~AvatarManager()
{
	if (m_math)
	{
		m_math->Cleanup();
		// Cleared only if it still points at this object, so one installed by someone else is left
		// alone.
		if (CMathInt::g_mathObject == m_math)
			CMathInt::g_mathObject = nullptr;
		delete m_math;
	}
	for (CActorContestant*& a : m_profileActors)
		delete a;
	for (CActorContestant*& a : m_customActors)
		delete a;
	if (m_sceneManager)
	{
		irr::scene::ISceneManager* p = m_sceneManager;
		// The drop below must be the last one to free the private scene, and with it the camera; a
		// higher count means something still holds it.
		if (p->getReferenceCount() != 1)
			NmAssertFail("p->getReferenceCount() == 1", "src/Common/Config", __LINE__, __func__);
		p->drop();
	}
	for (C3DResAniInt*& a : m_anims)
		delete a;
}

void AvatarManager::Init()
{
	m_nCurrentProfileID = 0;
	// Poses and enable flags have one entry more than there are actors. That extra slot can be
	// placed and enabled, but Actor returns null for it and the render loops stop before it.
	for (int i = 0; i < PROFILE_COUNT + 1; ++i)
	{
		m_profilePos[i] = irr::core::vector3df(0, 0, 200);
		m_profileRot[i] = irr::core::vector3df(-90, 90, 0);
		BuildModelViewMatrix(m_profileMatrix[i], m_profilePos[i], m_profileRot[i]);
		m_profileEnabled[i] = false;
	}
	m_nCustomAvatarOffset = 0;

	if (!m_math)
	{
		// Made once and kept when Init runs again; the global pointer below is set each time.
		m_math = new CMathInt;
		m_math->Init();
	}
	CMathInt::g_mathObject = m_math;
	m_texLib.Init();
	// Without either face sheet the avatars are left out, as without their archive.
	const bool faces = LoadSprite(m_boySprite, kBoySprite) && LoadSprite(m_girlSprite, kGirlSprite);
	m_profiles.InitDefaultProfiles(-1, true);

	// Only a null result counts as loaded. Missing face sheets skip the archive and were already
	// reported by LoadSprite, so the warning below is kept for refusals that carry a text.
	const char* refused = faces ? LoadClips() : "";
	m_bClipsLoaded = !refused;
	if (refused && *refused)
		Logging::Warn(LogCat::Avatar, "Refused avatar archive %s: %s; playing on without avatars\n", kArchive, refused);

	NMPlayerMgr* players = NMPlayerMgr::msSingleton;
	// Slots without a saved player keep the default look, and they get an actor too.
	// HasProfileActor therefore asks for a player as well as an actor.
	for (int slot = 0; slot < PROFILE_COUNT; ++slot)
	{
		if (players && players->HasPlayer(slot) && players->LoadPlayer(slot))
		{
			const PlayerRecord& record = players->GetPlayer(slot)->GetPlayerRecord();
			CContestantSettings& look = m_profiles.m_profiles[slot];
			std::memcpy(look.m_name, record.name, sizeof look.m_name);
			// The copy fills the whole field, so a name without a terminator is cut by one
			// character here.
			look.m_name[CContestantSettings::NAME_LENGTH - 1] = 0;
			// A saved look outside the tables keeps the random one; a profile's stays a
			// profile's (the editor offers it for choosing and erasing). Only a record saved
			// before its profile was made holds 0 in the own-face flag: any other value is a
			// profile's flag, damaged, and the slot stays the player's on every page.
			CContestantSettings saved = look;
			// Copied into a trial look, so that a record rejected by InTables leaves the generated
			// look untouched apart from its own-face flag.
			std::memcpy(saved.Look(), record.avatar, CContestantSettings::LOOK_VALUES * sizeof(std::int32_t));
			if (saved.m_customLook != 0)
				saved.m_customLook = 1;
			if (saved.InTables())
				look = saved;
			else
				look.m_customLook = saved.m_customLook;
			// Kept beside the look, whether or not the look was accepted, so that SaveAvatar
			// writes the same two values back.
			look.m_savedPair[0] = record.avatar[16];
			look.m_savedPair[1] = record.avatar[17];
		}
		delete m_profileActors[slot];
		m_profileActors[slot] = CreateActor(&m_profiles.m_profiles[slot], true);
	}
	for (int i = 0; i < CUSTOM_COUNT; ++i)
	{
		delete m_customActors[i];
		// Left null until ReloadCustomActors; meanwhile the custom setters still record poses and
		// looks, and drawing does nothing.
		m_customActors[i] = nullptr;
		m_customPos[i] = irr::core::vector3df(0, 0, 200);
		m_customRot[i] = irr::core::vector3df(-90, 90, 0);
		BuildModelViewMatrix(m_customMatrix[i], m_customPos[i], m_customRot[i]);
		m_customLooks[i].m_customLook = 1;
		CActorContestant::GenerateRandomSetting(&m_customLooks[i], -1);
	}
}

// Returns null on success, else the reason for refusal. Member 0 of the archive is the geometry
// and members 1 to ANIM_COUNT are the animations, stored in m_anims one index lower: member 1 goes
// to m_anims[0].
const char* AvatarManager::LoadClips()
{
	irr::io::IReadFile* file = Device() ? Device()->getFileSystem()->createAndOpenFile(kArchive) : nullptr;
	if (!file)
		return "it cannot be opened";
	const char* refused = nullptr;
	FileHeader header;
	header.m_last = 0;
	C3DResourceInt* geometry = nullptr;
	if (header.LoadHeader(file, 0) != 0 || header.m_last < ANIM_COUNT + 1)
		refused = "its member table is unreadable or too short";
	else
	{
		if (file->seek(header.m_positions[0]))
			geometry = C3DResourceInt::Load(file, header.MemberSize(0), nullptr);
		// A failed seek leaves the pointer null, and the cast of null is null, so this one test
		// covers a bad seek, a failed load and a resource of the wrong type.
		if (!dynamic_cast<C3DResGeomInt*>(geometry))
			refused = "its geometry does not load";
	}
	for (int member = 1; !refused && member <= ANIM_COUNT; ++member)
	{
		C3DResourceInt* res = nullptr;
		if (file->seek(header.m_positions[member]))
			res = C3DResourceInt::Load(file, header.MemberSize(member), geometry);
		delete m_anims[member - 1];
		m_anims[member - 1] = dynamic_cast<C3DResAniInt*>(res);
		if (!m_anims[member - 1])
		{
			// The resource may have loaded as another type; the cast then gave null and this is
			// the only pointer left to it.
			delete res;
			refused = "an animation does not load";
		}
	}
	file->drop();
	delete geometry;
	// One refused member discards the clips already read, so m_anims ends up either complete or
	// entirely null.
	if (refused)
		for (C3DResAniInt*& a : m_anims)
		{
			delete a;
			a = nullptr;
		}
	return refused;
}

// The actor is given a pointer to the look, not a look of its own, so the entry must stay in place
// while the actor lives. Callers pass elements of the manager's member arrays.
CActorContestant* AvatarManager::CreateActor(CContestantSettings* look, bool profile)
{
	CActorContestant* actor = new CActorContestant(look);
	actor->LoadAllTextures(&m_texLib);
	// Without the archive's clips the actor stays unloaded: it keeps its look but
	// neither animates nor draws.
	const int loaded = m_bClipsLoaded ? actor->Load(Device() ? Device()->getFileSystem() : nullptr, 0, 1, ANIM_COUNT, m_anims) : -1;
	actor->m_morph->m_loaded = loaded == 1 ? 1 : 0;
	if (profile)
	{
		// 17 is the mode SetAvatarAnim uses for looping. Update with 0 applies the new clip
		// without moving time on.
		actor->SetAnim(0, 17);
		actor->Update(0);
	}
	Repaint(*actor);
	return actor;
}

// Rebuilds the textures from the actor's look after it is created or its look changes. This ends
// on face 0, so a caller that wants another face must choose it again afterwards.
void AvatarManager::Repaint(CActorContestant& actor)
{
	actor.RefreshNonFaceTextures(&m_texLib);
	for (int face = 0; face < 3; ++face)
		actor.RefreshFace(face, m_boySprite, m_girlSprite);
	actor.UpdateTextureColors();
	actor.SetCurrentFace(0);
}

// Advances enabled profile actors only. Custom actors are advanced by their render methods
// instead.
void AvatarManager::Update()
{
	for (int slot = 0; slot < PROFILE_COUNT; ++slot)
		if (m_profileEnabled[slot] && m_profileActors[slot])
			m_profileActors[slot]->Update(gRealTimeInterval);
}

// Maps -1 to the current profile and passes other numbers through unchecked; callers test the
// range themselves.
int AvatarManager::Profile(int profile) const
{
	return profile == -1 ? m_nCurrentProfileID : profile;
}

// Null for a number out of range, for the extra pose slot, and for a slot whose actor has been
// released.
CActorContestant* AvatarManager::Actor(int profile) const
{
	const int p = Profile(profile);
	return p >= 0 && p < PROFILE_COUNT ? m_profileActors[p] : nullptr;
}

// The number is relative to the offset: with offset 6, avatar 2 is entry 8. The result may be null
// while custom actors are released.
CActorContestant* AvatarManager::CustomActor(int avatar) const
{
	const int id = avatar + m_nCustomAvatarOffset;
	NM_ASSERT(id >= 0 && id < 12);
	return m_customActors[id];
}

void AvatarManager::SetCurrentProfileID(int nCurrentID)
{
	NM_ASSERT(nCurrentID <= 4);
	m_nCurrentProfileID = nCurrentID;
}

void AvatarManager::SetAvatarEnable(bool enable, int profile)
{
	const int p = Profile(profile);
	if (p >= 0 && p <= PROFILE_COUNT)
		m_profileEnabled[p] = enable;
}

bool AvatarManager::GetAvatarEnable(int profile) const
{
	const int p = Profile(profile);
	return p >= 0 && p <= PROFILE_COUNT && m_profileEnabled[p];
}

void AvatarManager::SetAvatarPos(const irr::core::vector3df& position, int profile)
{
	const int p = Profile(profile);
	if (p < 0 || p > PROFILE_COUNT)
		return;
	m_profilePos[p] = position;
	BuildModelViewMatrix(m_profileMatrix[p], m_profilePos[p], m_profileRot[p]);
}

void AvatarManager::SetAvatarRot(const irr::core::vector3df& rotation, int profile)
{
	const int p = Profile(profile);
	if (p < 0 || p > PROFILE_COUNT)
		return;
	m_profileRot[p] = rotation;
	BuildModelViewMatrix(m_profileMatrix[p], m_profilePos[p], m_profileRot[p]);
}

// A number out of range yields slot 0's position, since a reference must refer to something.
const irr::core::vector3df& AvatarManager::GetAvatarPos(int profile) const
{
	const int p = Profile(profile);
	return m_profilePos[p >= 0 && p <= PROFILE_COUNT ? p : 0];
}

const irr::core::vector3df& AvatarManager::GetAvatarRot(int profile) const
{
	const int p = Profile(profile);
	return m_profileRot[p >= 0 && p <= PROFILE_COUNT ? p : 0];
}

void AvatarManager::SetAvatarAnim(int nAnim, bool loop, int profile)
{
	NM_ASSERT(nAnim <20);
	// Remembered only when the caller passes -1, even if there is no actor to play it; naming the
	// current profile by its number does not record it.
	if (profile == -1)
		m_nLastAnim = nAnim;
	if (CActorContestant* actor = Actor(profile))
	{
		actor->SetAnim(nAnim, loop ? 17 : 1);
		actor->Update(0);
	}
}

void AvatarManager::SetAvatarNextAnim(int nAnim, bool loop, int profile)
{
	NM_ASSERT(nAnim < 20);
	if (profile == -1)
		m_nNextAnim = nAnim;
	// Unlike SetAvatarAnim, this does not update the actor; the clip is only handed over as the
	// next one.
	if (CActorContestant* actor = Actor(profile))
		actor->SetNextAnimID(nAnim, loop ? 17 : 1);
}

void AvatarManager::SetCustomAvatarOffset(int nOffset)
{
	NM_ASSERT(nOffset < 12);
	m_nCustomAvatarOffset = nOffset;
}

void AvatarManager::SetCustomAvatarPos(const irr::core::vector3df& position, int avatar)
{
	const int nAvatarID = avatar + m_nCustomAvatarOffset;
	NM_ASSERT(nAvatarID < 12);
	NM_ASSERT(nAvatarID >= 0);
	m_customPos[nAvatarID] = position;
	BuildModelViewMatrix(m_customMatrix[nAvatarID], m_customPos[nAvatarID], m_customRot[nAvatarID]);
}

void AvatarManager::SetCustomAvatarAnim(int nAnim, bool loop, int avatar)
{
	const int nAvatarID = avatar + m_nCustomAvatarOffset;
	NM_ASSERT(nAvatarID < 12);
	NM_ASSERT(nAnim <20);
	if (CActorContestant* actor = CustomActor(avatar))
	{
		actor->SetAnim(nAnim, loop ? 17 : 1);
		actor->Update(0);
	}
}

void AvatarManager::SetCustomAvatarFace(int nFace, int avatar)
{
	const int nAvatarID = avatar + m_nCustomAvatarOffset;
	NM_ASSERT(nFace <= 2);
	NM_ASSERT(nAvatarID < 12);
	if (CActorContestant* actor = CustomActor(avatar))
		actor->SetCurrentFace(nFace);
}

void AvatarManager::GenerateCustomAvatarsWithSetting(int avatar, CContestantSettings& look)
{
	const int nAvatarID = avatar + m_nCustomAvatarOffset;
	NM_ASSERT(nAvatarID < 12);
	NM_ASSERT(nAvatarID >= 0);
	// Overwrites the entry in place, because an existing actor points at it and needs only a
	// repaint. Without an actor, ReloadCustomActors picks up the new look later.
	m_customLooks[nAvatarID] = look;
	m_customLooks[nAvatarID].m_customLook = 1;
	if (CActorContestant* actor = m_customActors[nAvatarID])
		Repaint(*actor);
}

// The reverse of the loading in Init, followed by writing the player out. Call it only for a slot
// that holds a player.
void AvatarManager::SaveAvatar(int profile)
{
	const int p = Profile(profile);
	NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
	PlayerRecord& record = players.GetPlayer(p)->GetPlayerRecord();
	const CContestantSettings& look = m_profiles.m_profiles[p];
	std::memcpy(record.name, look.m_name, sizeof record.name);
	std::memcpy(record.avatar, look.Look(), CContestantSettings::LOOK_VALUES * sizeof(std::int32_t));
	record.avatar[16] = look.m_savedPair[0];
	record.avatar[17] = look.m_savedPair[1];
	players.SavePlayer(p);
}

bool AvatarManager::HasProfileActor(int profile) const
{
	const int slot = Profile(profile);
	NMPlayerMgr* players = NMPlayerMgr::msSingleton;
	return slot >= 0 && slot < PROFILE_COUNT && m_profileActors[slot] && players && players->HasPlayer(slot);
}

// Keeps only the current profile's actor. Before switching to another profile, call
// ReloadProfileActors, or Actor returns null for it. The looks stay in m_profiles.
void AvatarManager::ReleaseUnusedProfileActors()
{
	for (int slot = 0; slot < PROFILE_COUNT; ++slot)
		if (slot != m_nCurrentProfileID)
		{
			delete m_profileActors[slot];
			m_profileActors[slot] = nullptr;
		}
}

void AvatarManager::ReloadProfileActors()
{
	for (int slot = 0; slot < PROFILE_COUNT; ++slot)
		if (!m_profileActors[slot])
			m_profileActors[slot] = CreateActor(&m_profiles.m_profiles[slot], true);
}

void AvatarManager::ReleaseCustomActors()
{
	for (CActorContestant*& a : m_customActors)
	{
		delete a;
		a = nullptr;
	}
}

void AvatarManager::ReloadCustomActors()
{
	for (int i = 0; i < CUSTOM_COUNT; ++i)
	{
		// An existing actor is kept with its animation state; only empty entries are built.
		if (m_customActors[i])
			continue;
		m_customActors[i] = CreateActor(&m_customLooks[i], false);
	}
}

// Turns about X, then Y, then Z, in degrees, then moves to the position. The default rotation
// (-90, 90, 0) sends the model's Z axis to +Y, upright, and its X axis to -Z, towards the camera.
void AvatarManager::BuildModelViewMatrix(irr::core::CMatrix4<float>& out, const irr::core::vector3df& position,
		const irr::core::vector3df& rotation)
{
	// Supplies the 0, 0, 0, 1 of elements 3, 7, 11 and 15, which are not written below.
	out.makeIdentity();
	const double rx = rotation.X * 0.017453292, ry = rotation.Y * 0.017453292, rz = rotation.Z * 0.017453292;
	const float cx = (float)std::cos(rx), sx = (float)std::sin(rx), cy = (float)std::cos(ry), sy = (float)std::sin(ry),
				cz = (float)std::cos(rz), sz = (float)std::sin(rz);
	float* m = out.pointer();
	m[0] = cy * cz;
	m[1] = cy * sz;
	m[2] = -sy;
	m[4] = sx * sy * cz - cx * sz;
	m[5] = sx * sy * sz + cx * cz;
	m[6] = sx * cy;
	m[8] = cx * sy * cz + sx * sz;
	m[9] = cx * sy * sz - sx * cz;
	m[10] = cx * cy;
	m[12] = position.X;
	m[13] = position.Y;
	m[14] = position.Z;
	irr::video::IVideoDriver* driver = Device() ? Device()->getVideoDriver() : nullptr;
	// Turns the finished x and y, position included, to match the screen. The swap must come
	// before the sign changes: point (3, 5) becomes (-5, 3) for 1, (-3, -5) for 2 and (5, -3) for
	// 3. The matrix keeps the orientation of the moment it was built.
	const int orientation = driver ? (int)driver->getOrientation3D() : 0;
	if (orientation == 1 || orientation == 3)
		for (int i : { 0, 4, 8, 12 })
			std::swap(m[i], m[i + 1]);
	if (orientation == 2 || orientation == 3)
		for (int i : { 1, 5, 9, 13 })
			m[i] = -m[i];
	if (orientation == 1 || orientation == 2)
		for (int i : { 0, 4, 8, 12 })
			m[i] = -m[i];
}

namespace
{
	// The avatars set the texture environment of units 0 and 1 with GL itself; the video
	// driver keeps its own record of those values and would otherwise skip setting them
	// again (a pulse's grey added by the next sprite, say, would never reach GL).
	const GLenum kTexEnvNames[] = { GL_TEXTURE_ENV_MODE, GL_COMBINE_RGB, GL_COMBINE_ALPHA, GL_SRC0_RGB, GL_SRC1_RGB,
		GL_SRC2_RGB, GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB, GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_SRC2_ALPHA,
		GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA };
	constexpr int kTexEnvCount = sizeof kTexEnvNames / sizeof kTexEnvNames[0];

	struct TexEnvState
	{
		GLint values[2][kTexEnvCount];
		GLfloat colour[2][4];
		GLint active, clientActive;
	};
	// A single shared copy, so BeginDraw and EndDraw pairs must not be nested.
	TexEnvState s_texEnv;

	void SaveTexEnv()
	{
		using irr::video::GL;
		// RestoreTexEnv makes the same test, so without this function neither of them touches GL.
		if (!GL.glGetTexEnviv)
			return;
		// Read before the loop, which switches the active unit to query each one.
		GL.glGetIntegerv(GL_ACTIVE_TEXTURE, &s_texEnv.active);
		GL.glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &s_texEnv.clientActive);
		for (int unit = 0; unit < 2; ++unit)
		{
			GL.glActiveTexture(GL_TEXTURE0 + unit);
			for (int i = 0; i < kTexEnvCount; ++i)
				GL.glGetTexEnviv(GL_TEXTURE_ENV, kTexEnvNames[i], &s_texEnv.values[unit][i]);
			GL.glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, s_texEnv.colour[unit]);
		}
		GL.glActiveTexture((GLenum)s_texEnv.active);
	}

	void RestoreTexEnv()
	{
		using irr::video::GL;
		if (!GL.glGetTexEnviv)
			return;
		for (int unit = 0; unit < 2; ++unit)
		{
			GL.glActiveTexture(GL_TEXTURE0 + unit);
			for (int i = 0; i < kTexEnvCount; ++i)
				GL.glTexEnvi(GL_TEXTURE_ENV, kTexEnvNames[i], s_texEnv.values[unit][i]);
			GL.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, s_texEnv.colour[unit]);
		}
		// Put back last, since the loop above leaves unit 1 active.
		GL.glActiveTexture((GLenum)s_texEnv.active);
		GL.glClientActiveTexture((GLenum)s_texEnv.clientActive);
	}
}

// Needs a device and a camera, and must be matched by EndDraw on every path. The texture
// environment is saved before anything is drawn.
void AvatarManager::BeginDraw()
{
	SaveTexEnv();
	irr::video::IVideoDriver* driver = Device()->getVideoDriver();
	driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
	// Sets the view and projection the actors are drawn with; their own matrices place them in
	// front of this camera.
	m_camera->render();
}

void AvatarManager::EndDraw(bool face)
{
	RestoreTexEnv();
	irr::video::IVideoDriver* driver = Device()->getVideoDriver();
	// Irrlicht applies a material when something is drawn, so the line that follows, a single
	// point just outside the top left corner, brings the default material into effect without
	// showing.
	driver->setMaterial(irr::video::SMaterial());
	driver->draw2DLine(irr::core::position2d<irr::s32>(-1, -1), irr::core::position2d<irr::s32>(-1, -1),
			irr::video::SColor(255, 255, 255, 255));
	if (face && Root::msSingleton->m_pGraphics)
		if (irr::video::ITexture* white = driver->getTexture("data/2d/white.png"))
			Root::msSingleton->m_pGraphics->DrawImagePerspective(white, -10000, 10000, 0, false, 1, 1, 4);
}

// Draws the enabled profiles as they stand; Update moves their animations on.
void AvatarManager::RenderAll()
{
	if (!m_camera)
		return;
	BeginDraw();
	for (int slot = 0; slot < PROFILE_COUNT; ++slot)
		if (m_profileEnabled[slot] && m_profileActors[slot])
			m_profileActors[slot]->RenderActor(m_profileMatrix[slot]);
	EndDraw(false);
}

// Ignores the enable flag. A non-null actor also proves that the current profile is a valid index
// for the matrix.
void AvatarManager::RenderCurrent()
{
	CActorContestant* actor = Actor(-1);
	if (!m_camera || !actor)
		return;
	BeginDraw();
	actor->RenderActor(m_profileMatrix[m_nCurrentProfileID]);
	EndDraw(false);
}

void AvatarManager::RenderFace()
{
	if (!m_camera)
		return;
	BeginDraw();
	if (m_nCurrentProfileID < 4)
		if (CActorContestant* actor = Actor(-1))
			actor->RenderFace(m_profileMatrix[m_nCurrentProfileID]);
	// Runs even when no face was drawn, because BeginDraw has already saved the state.
	EndDraw(true);
}

void AvatarManager::RenderCustomAvatar(int avatar)
{
	CActorContestant* actor = CustomActor(avatar);
	if (!m_camera || !actor)
		return;
	BeginDraw();
	// Time advances with each call, so drawing the same avatar twice in a frame plays it at double
	// speed.
	actor->Update(gRealTimeInterval);
	actor->RenderActor(m_customMatrix[avatar + m_nCustomAvatarOffset]);
	EndDraw(false);
}

void AvatarManager::RenderCustomAvatarFace(int avatar, bool update)
{
	CActorContestant* actor = CustomActor(avatar);
	if (!m_camera || !actor)
		return;
	BeginDraw();
	// Pass false when the avatar was already advanced this frame, for instance by
	// RenderCustomAvatar.
	if (update)
		actor->Update(gRealTimeInterval);
	actor->RenderFace(m_customMatrix[avatar + m_nCustomAvatarOffset]);
	EndDraw(false);
}
