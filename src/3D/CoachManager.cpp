/*
 * Keeps the coach figures in a private Irrlicht scene: it loads their meshes and animation files,
 * starts clips, glides figures to new placements and frees what is unused. The constructor makes
 * the scene and camera, Init adds the light, the current coach and the speech page, and after that
 * Update and Render do the work of each frame. The placement setters write a stored value and, if
 * the coach has a node, the node too. Animation pointers are borrowed from the mesh cache, so
 * freeing goes through ClearUnusedMeshes, which forgets the pointers that died. Without an engine
 * device there is no scene, and loading, freeing and drawing coaches is skipped.
 */
#include "3D/CoachManager.h"

#include "3D/PrivateScene.h"
#include "GameMenu/PageTips.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/Math.h"

// WriteCoachFiles skips the first five characters of these paths, so they must go on starting with
// "data/".
#define COACH_DIR "data/3d/characters/"

namespace
{
	// Has to list every CoachAnimId: RequireAnims loads just what it is given, and ApplyAnim does
	// not load at all.
	const std::initializer_list<int> kAllAnims = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
}

const char* const CoachManager::m_ppCoachMeshName[COACH_ID_MAX] = {
	COACH_DIR "teacher_female/teacher_female_mesh.x",
	COACH_DIR "teacher_male/teacher_male_mesh.x",
	COACH_DIR "jp_girl/jp_girl.x",
	COACH_DIR "jp_oldman/jp_oldman_mesh.x",
};

// One row of COACH_ANIM_MAX files per coach, in CoachAnimId order: coach 2 with animation 3 is
// entry 2 * 10 + 3 = 23, jp_girl_hello.x. The place in the row decides the use, not the file name:
// entry 30 is jp_oldman_stand02.x but serves as COACH_ANIM_STAND_01.
const char* const CoachManager::m_ppCoachAnimName[COACH_ID_MAX * COACH_ANIM_MAX] = {
	COACH_DIR "teacher_female/teacher_female_stand_01.x",
	COACH_DIR "teacher_female/teacher_female_stand_02.x",
	COACH_DIR "teacher_female/teacher_female_stand_03.x",
	COACH_DIR "teacher_female/teacher_female_hello.x",
	COACH_DIR "teacher_female/teacher_female_disappoint.x",
	COACH_DIR "teacher_female/teacher_female_glasses.x",
	COACH_DIR "teacher_female/teacher_female_happy.x",
	COACH_DIR "teacher_female/teacher_female_indicate.x",
	COACH_DIR "teacher_female/teacher_female_suprised.x",
	COACH_DIR "teacher_female/teacher_female_write.x",
	COACH_DIR "teacher_male/male_teacher_animation_stand.x",
	COACH_DIR "teacher_male/male_teacher_animation_stand_a.x",
	COACH_DIR "teacher_male/male_teacher_animation_stand_b.x",
	COACH_DIR "teacher_male/male_teacher_animation_hello.x",
	COACH_DIR "teacher_male/male_teacher_animation_disappoint.x",
	COACH_DIR "teacher_male/male_teacher_animation_glasses.x",
	COACH_DIR "teacher_male/male_teacher_animation_happy.x",
	COACH_DIR "teacher_male/male_teacher_animation_indicate.x",
	COACH_DIR "teacher_male/male_teacher_animation_surprise.x",
	COACH_DIR "teacher_male/male_teacher_animation_wrote.x",
	COACH_DIR "jp_girl/jp_girl_stand.x",
	COACH_DIR "jp_girl/jp_girl_chayao.x",
	COACH_DIR "jp_girl/jp_girl_chensi.x",
	COACH_DIR "jp_girl/jp_girl_hello.x",
	COACH_DIR "jp_girl/jp_girl_disappoint.x",
	COACH_DIR "jp_girl/jp_girl_glasses.x",
	COACH_DIR "jp_girl/jp_girl_happy.x",
	COACH_DIR "jp_girl/jp_girl_indicate.x",
	COACH_DIR "jp_girl/jp_girl_surprise.x",
	COACH_DIR "jp_girl/jp_girl_write_note.x",
	COACH_DIR "jp_oldman/jp_oldman_stand02.x",
	COACH_DIR "jp_oldman/jp_oldman_stand.x",
	COACH_DIR "jp_oldman/jp_oldman_stand_01.x",
	COACH_DIR "jp_oldman/jp_oldman_hello.x",
	COACH_DIR "jp_oldman/jp_oldman_disappoint.x",
	COACH_DIR "jp_oldman/jp_oldman_glasses.x",
	COACH_DIR "jp_oldman/jp_oldman_happy.x",
	COACH_DIR "jp_oldman/jp_oldman_indicate.x",
	COACH_DIR "jp_oldman/jp_oldman_surprise.x",
	COACH_DIR "jp_oldman/jp_oldman_wrote.x",
};

const irr::core::vector3df CoachManager::k_DefaultPos(47, -129, 190);
// In radians: 0.3 turns the figure about 17 degrees around the Y axis.
const irr::core::vector3df CoachManager::k_DefaultRot(0, 0.3f, 0);

namespace
{
	irr::IrrlichtDevice* Device()
	{
		return Root::msSingleton ? Root::msSingleton->m_pDevice : nullptr;
	}

	irr::core::quaternion EulerToQuat(const irr::core::vector3df& radians)
	{
		irr::core::quaternion q;
		q.set(radians.X, radians.Y, radians.Z);
		q.normalize();
		return q;
	}
}

CoachManager::CoachManager()
	: m_nDefaultCoachID(1), m_bStandIdleOnly(false), m_pSceneManager(nullptr), m_pPageTips(nullptr), m_bShowTips(true)
{
	for (int i = 0; i < COACH_ID_MAX; ++i)
	{
		m_pCoachNode[i] = nullptr;
		m_bCoachEnable[i] = false;
		m_vCoachScale[i] = m_vStartScale[i] = m_vTargetScale[i] = irr::core::vector3df(0, 0, 0);
		m_nCurrentAnim[i] = 0;
		m_bMoving[i] = false;
		m_nMoveStart[i] = m_nMoveDuration[i] = 0;
		// The two teachers start unlocked, coaches 2 and 3 locked.
		m_bLockCoach[i] = i >= 2;
		for (int a = 0; a < COACH_ANIM_MAX; ++a)
			m_pppCoachAnim[i][a] = nullptr;
		m_pendingAnims[i].clear();
	}
	// Logic tests run without an engine: the coach then only keeps its values.
	if (!Device())
		return;
	// The one place here that makes the scene, so after Release the object behaves as it does
	// without an engine.
	m_pSceneManager = CreatePrivateScene(Device()->getSceneManager());
	m_pSceneManager->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));
	ResetCoachCamera();
}

CoachManager::~CoachManager()
{
	Release();
	for (irr::core::array<int>& a : m_pendingAnims)
		a.clear();
}

int CoachManager::Id(int nID) const
{
	// -1 stands for the current coach; other values must be valid indices, because callers use the
	// result on the arrays unchecked.
	const int id = nID == -1 ? m_nDefaultCoachID : nID;
	NM_ASSERT(id >= 0 && id < COACH_ID_MAX);
	return id;
}

unsigned CoachManager::RealTime() const
{
	return Device() ? Device()->getTimer()->getRealTime() : 0;
}

void CoachManager::ResetCoachCamera()
{
	if (!m_pSceneManager)
		return;
	// The coach is seen from where the main scene's camera stands at this moment, so the main
	// scene needs an active camera before the constructor runs. Later moves of that camera are not
	// followed.
	irr::scene::ICameraSceneNode* pActiveCamera = Device()->getSceneManager()->getActiveCamera();
	NM_ASSERT(pActiveCamera != __null);
	irr::scene::ICameraSceneNode* camera = m_pSceneManager->addCameraSceneNode(nullptr,
			pActiveCamera->getAbsolutePosition(), pActiveCamera->getTarget());
	// In radians, 27 degrees.
	camera->setFOV(0.4712389f);
	camera->setFarValue(700);
	camera->setNearValue(150);
}

irr::scene::IAnimatedMesh* CoachManager::LoadAnim(int nCoachID, int anim)
{
	// Loaded on first use and then reused. The pointer is not grabbed, so the mesh cache stays its
	// owner; a file that failed leaves null and is tried again on the next call.
	if (!m_pppCoachAnim[nCoachID][anim])
		m_pppCoachAnim[nCoachID][anim] = m_pSceneManager->getMesh(m_ppCoachAnimName[nCoachID * COACH_ANIM_MAX + anim]);
	return m_pppCoachAnim[nCoachID][anim];
}

bool CoachManager::RequireAnims(int nCoachID, std::initializer_list<int> anims)
{
	for (int anim : anims)
		if (!LoadAnim(nCoachID, anim))
		{
			Logging::Error(LogCat::Game, "The game plays on without coach %d: cannot load its animation \"%s\"\n",
					nCoachID, m_ppCoachAnimName[nCoachID * COACH_ANIM_MAX + anim]);
			// Dropping the node is what leaves the coach out: the other methods take a null node
			// to mean that there is nothing to show. Animations loaded before the failing one stay
			// in the table.
			RemoveNode(nCoachID);
			return false;
		}
	return true;
}

bool CoachManager::LoadCoach(int nCoachID, std::initializer_list<int> anims)
{
	// CreateNode overwrites the node pointer, so a coach that already has a node must lose it
	// before this is called.
	if (!CreateNode(nCoachID) || !RequireAnims(nCoachID, anims))
		return false;
	m_nCurrentAnim[nCoachID] = 0;
	// Played once, so that Update finds it finished and goes on with a queued or idle animation.
	ApplyAnim(nCoachID, 0, false);
	return true;
}

bool CoachManager::CreateNode(int nCoachID)
{
	irr::scene::IAnimatedMesh* mesh = m_pSceneManager->getMesh(m_ppCoachMeshName[nCoachID]);
	if (!mesh)
	{
		Logging::Error(LogCat::Game, "The game plays on without coach %d: cannot load its mesh \"%s\"\n", nCoachID,
				m_ppCoachMeshName[nCoachID]);
		return false;
	}
	// The material is lit, so the normals have to follow the joints or the shading would stay that
	// of the rest pose.
	if (mesh->getMeshType() == irr::scene::EAMT_SKINNED)
		static_cast<irr::scene::ISkinnedMesh*>(mesh)->updateNormalsWhenAnimating(true);
	irr::scene::IAnimatedMeshSceneNode* node = m_pSceneManager->addAnimatedMeshSceneNode(mesh, nullptr, -1);
	node->setMaterialFlag(irr::video::EMF_LIGHTING, true);
	node->setMaterialType((irr::video::E_MATERIAL_TYPE)26);
	node->setDebugDataVisible(0);
	// Frames per second; WriteCoachX times its keys in the same 4800 ticks a second, so one clip
	// second lasts one real second.
	node->setAnimationSpeed(4800.0f);
	node->setLoopMode(true);
	node->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, true);
	node->setMaterialFlag(irr::video::EMF_ZBUFFER, true);
	// SetCoachEnable may have been called before the node existed; its stored flag takes effect
	// here.
	node->setVisible(m_bCoachEnable[nCoachID]);
	if (node->getMaterialCount() > 0)
		node->getMaterial(0).SpecularColor = irr::video::SColor(0x64010101);
	// Stored before the setters below run, since they reach the node through this array.
	m_pCoachNode[nCoachID] = node;
	m_bMoving[nCoachID] = false;
	SetCoachPositon(k_DefaultPos, nCoachID);
	SetCoachRotation(k_DefaultRot, nCoachID);
	m_vCoachScale[nCoachID] = irr::core::vector3df(1, 1, 1);
	SetCoachScale(m_vCoachScale[nCoachID], nCoachID);
	return true;
}

void CoachManager::RemoveNode(int nCoachID)
{
	irr::scene::IAnimatedMeshSceneNode* p = m_pCoachNode[nCoachID];
	if (!p)
		return;
	// Only the parent may hold the node: remove() then deletes it and takes its hold off the mesh,
	// which lets ClearUnusedMeshes free that mesh.
	NM_ASSERT(p->getReferenceCount() == 1);
	if (!p->getParent())
		NmAssertFail("0", __FILE__, __LINE__, __func__);
	p->remove();
	m_pCoachNode[nCoachID] = nullptr;
}

void CoachManager::ClearUnusedMeshes()
{
	irr::scene::IMeshCache* cache = m_pSceneManager->getMeshCache();
	cache->clearUnusedMeshes();
	// An animation that only the cache held is gone now. The lookup just compares addresses, so it
	// can be asked about a deleted mesh, and a negative index means the pointer must be forgotten.
	for (auto& coach : m_pppCoachAnim)
		for (irr::scene::IAnimatedMesh*& anim : coach)
			if (anim && cache->getMeshIndex(anim) < 0)
				anim = nullptr;
}

void CoachManager::ApplyAnim(int nCoachID, int anim, bool loop)
{
	irr::scene::IAnimatedMeshSceneNode* node = m_pCoachNode[nCoachID];
	// Does not load: a null entry leaves the node as it was, standing at its end frame, so Update
	// picks again on the next frame. This happens after ReloadAllCoachRes, which keeps animations
	// 0 and 3 only.
	irr::scene::IAnimatedMesh* source = m_pppCoachAnim[nCoachID][anim];
	if (!node || !source)
		return;
	// The node keeps its own mesh and borrows only the keys. Irrlicht pairs the joints by name, so
	// an animation file must use the joint names of the coach's mesh.
	irr::scene::IAnimatedMesh* mesh = node->getMesh();
	if (mesh->getMeshType() == irr::scene::EAMT_SKINNED && source->getMeshType() == irr::scene::EAMT_SKINNED)
		static_cast<irr::scene::ISkinnedMesh*>(mesh)->useAnimationFrom(static_cast<irr::scene::ISkinnedMesh*>(source));
	node->setFrameLoop(0, source->getFrameCount());
	node->setLoopMode(loop);
	node->setAnimationSpeed(4800.0f);
	// Starting over from the first frame also keeps Update from taking the new clip for a finished
	// one.
	node->setCurrentFrame((irr::f32)node->getStartFrame());
}

void CoachManager::Init()
{
	// Coaches 0 and 1 start hidden, and Update does not animate a hidden coach; SetCoachEnable
	// brings one out.
	m_bCoachEnable[0] = m_bCoachEnable[1] = false;
	if (m_pSceneManager)
	{
		irr::scene::ILightSceneNode* light = m_pSceneManager->addLightSceneNode(nullptr, irr::core::vector3df(0, 0, 0),
				irr::video::SColorf(1, 1, 1, 1), 100, -1);
		irr::video::SLight data = light->getLightData();
		// Replaces the radius of 100 given at creation; the changed copy counts only once it is
		// handed back with setLightData.
		data.Radius = 500;
		data.SpecularColor = irr::video::SColorf(0.15f, 0.15f, 0.15f);
		light->setLightData(data);
		LoadCoach(Id(-1), kAllAnims);
	}
	// Made even without a scene, and kept if Init runs again.
	if (!m_pPageTips)
	{
		m_pPageTips = new PageTips();
		m_pPageTips->CreateMenuItemSceneNode(0);
	}
}

int CoachManager::IdleAnim(int d, int nCoachID, bool standOnly)
{
	// Of the 66 draws 0..65, 40 give the first stand, 10 each the second and third, and 2 each the
	// last three cases. A draw of 62 gives coach 1 the glasses but coach 0 the first stand.
	if (standOnly || d <= 39)
		return COACH_ANIM_STAND_01;
	if (d <= 49)
		return COACH_ANIM_STAND_02;
	if (d <= 59)
		return COACH_ANIM_STAND_03;
	if (d <= 61)
		return COACH_ANIM_INDICATE;
	if (d <= 63)
		return nCoachID == COACH_TEACHER_FEMALE ? COACH_ANIM_STAND_01 : COACH_ANIM_GLASSES;
	return COACH_ANIM_WRITE;
}

void CoachManager::Update()
{
	for (int i = 0; i < COACH_ID_MAX; ++i)
	{
		// A clip played once stops exactly on its end frame, so equality means finished. Coaches
		// without a node or not enabled keep their queue untouched.
		irr::scene::IAnimatedMeshSceneNode* node = m_pCoachNode[i];
		if (!node || !m_bCoachEnable[i] || node->getFrameNr() != (irr::f32)node->getEndFrame())
			continue;
		int next;
		if (!m_pendingAnims[i].empty())
		{
			// Oldest first: SetCurrentAnim appends at the back, and erasing the front moves the
			// rest up.
			next = m_pendingAnims[i][0];
			m_pendingAnims[i].erase(0);
		}
		else
		{
			const int d = Math::Rand(0, 65, 0);
			next = IdleAnim(d, i, m_bStandIdleOnly);
		}
		m_nCurrentAnim[i] = next;
		// Queued and idle clips play once, whatever loop value was given when they were queued.
		ApplyAnim(i, next, false);
	}
	for (int i = 0; i < COACH_ID_MAX; ++i)
	{
		irr::scene::IAnimatedMeshSceneNode* node = m_pCoachNode[i];
		if (!node || !m_bMoving[i])
			continue;
		const long long now = RealTime();
		// Added as 64-bit values, so a start time near the top of the 32-bit clock does not wrap.
		// A duration of 0 fails this test at once and never reaches the division below.
		if (now < (long long)(unsigned)m_nMoveStart[i] + m_nMoveDuration[i])
		{
			// Start 1000, duration 400 and now 1100 give t = 0.25, a quarter of the way. Only the
			// node moves during the glide; the stored placement changes on arrival.
			const float t = (float)(now - (unsigned)m_nMoveStart[i]) / (float)m_nMoveDuration[i];
			node->setPosition(m_vStartPos[i] + (m_vTargetPos[i] - m_vStartPos[i]) * t);
			node->setScale(m_vStartScale[i] + (m_vTargetScale[i] - m_vStartScale[i]) * t);
			irr::core::quaternion q;
			q.slerp(m_qStartRot[i], m_qTargetRot[i], t);
			node->setRotation(q);
		}
		else
		{
			const irr::core::vector3df pos = m_vTargetPos[i], scale = m_vTargetScale[i];
			const irr::core::quaternion rot = m_qTargetRot[i];
			// The exact targets are set on arrival, since the last frame of the glide seldom falls
			// on t = 1.
			node->setPosition(pos);
			m_vCoachPos[i] = pos;
			SetCoachRotation(rot, i);
			node->setScale(scale);
			m_vCoachScale[i] = scale;
			m_bMoving[i] = false;
		}
	}
}

void CoachManager::Render()
{
	if (!m_bRender)
		return;
	// The result pages hide the speech.
	if (m_pPageTips && m_bShowTips)
		m_pPageTips->Paint();
	if (!m_pSceneManager)
		return;
	// Drawn after the speech page, so where the two overlap the coach is painted later.
	m_pSceneManager->update(-123456.0f, false);
	m_pSceneManager->drawAll();
}

void CoachManager::ClearAnimStack(int nCoachID)
{
	NM_ASSERT(nCoachID < COACH_ID_MAX);
	m_pendingAnims[Id(nCoachID)].clear();
}

void CoachManager::SetCurrentAnim(int nCurrentAnimID, bool loop, bool now, bool clear, int nCoachID)
{
	NM_ASSERT(nCurrentAnimID < COACH_ANIM_MAX);
	NM_ASSERT(nCurrentAnimID >= 0);
	const int id = Id(nCoachID);
	// Clearing comes first, so that an animation queued by this same call survives. Without clear,
	// an animation started now is followed by what was already waiting.
	if (clear)
		ClearAnimStack(id);
	if (now)
	{
		m_nCurrentAnim[id] = nCurrentAnimID;
		ApplyAnim(id, nCurrentAnimID, loop);
	}
	else
		m_pendingAnims[id].push_back(nCurrentAnimID);
}

void CoachManager::SetCoachEnable(bool enable, int nCoachID)
{
	NM_ASSERT(nCoachID < COACH_ID_MAX);
	NM_ASSERT(nCoachID >= 0);
	// Kept even without a node; unlike most setters this one does not take -1.
	m_bCoachEnable[nCoachID] = enable;
	if (m_pCoachNode[nCoachID])
		m_pCoachNode[nCoachID]->setVisible(enable);
}

bool CoachManager::GetCoachEnable(int nCoachID) const
{
	NM_ASSERT(nCoachID < COACH_ID_MAX);
	NM_ASSERT(nCoachID >= 0);
	// A coach that was left out counts as disabled even if its flag is set.
	return m_pCoachNode[nCoachID] ? m_bCoachEnable[nCoachID] : false;
}

void CoachManager::SetLockCoach(int nCoachID, bool locked)
{
	NM_ASSERT(nCoachID >= 0 && nCoachID < COACH_ID_MAX);
	// Just a flag for callers to ask about: loading or enabling a coach here does not consult it.
	m_bLockCoach[nCoachID] = locked;
}

bool CoachManager::GetLockCoach(int nCoachID) const
{
	NM_ASSERT(nCoachID >= 0 && nCoachID < COACH_ID_MAX);
	return m_bLockCoach[nCoachID];
}

void CoachManager::SetCoachPositon(const irr::core::vector3df& position, int nID)
{
	NM_ASSERT(nID < COACH_ID_MAX);
	const int id = Id(nID);
	if (m_pCoachNode[id])
		m_pCoachNode[id]->setPosition(position);
	m_vCoachPos[id] = position;
	// Ends a running glide as a whole, its rotation and scale parts included.
	m_bMoving[id] = false;
}

void CoachManager::SetCoachRotation(const irr::core::vector3df& rotation, int nID)
{
	NM_ASSERT(nID < COACH_ID_MAX);
	const int id = Id(nID);
	m_vCoachRot[id] = rotation;
	if (m_pCoachNode[id])
		m_pCoachNode[id]->setRotation(EulerToQuat(rotation));
	m_bMoving[id] = false;
}

void CoachManager::SetCoachRotation(const irr::core::quaternion& rotation, int nID)
{
	NM_ASSERT(nID < COACH_ID_MAX);
	const int id = Id(nID);
	if (m_pCoachNode[id])
		m_pCoachNode[id]->setRotation(rotation);
	// Stored as Euler angles in radians from 0 up to a full turn, the form SetCoachSmoothToTarget
	// reads back: -90 degrees becomes 270 and is kept as about 4.71.
	irr::core::vector3df degrees = rotation.getMatrix().getRotationDegrees();
	for (irr::f32* v : { &degrees.X, &degrees.Y, &degrees.Z })
		if (*v < 0)
			*v += 360;
	m_vCoachRot[id] = degrees * (irr::core::PI / 180.0f);
	m_bMoving[id] = false;
}

void CoachManager::SetCoachScale(const irr::core::vector3df& scale, int nID)
{
	NM_ASSERT(nID < COACH_ID_MAX);
	const int id = Id(nID);
	if (m_pCoachNode[id])
		m_pCoachNode[id]->setScale(scale);
	m_vCoachScale[id] = scale;
	m_bMoving[id] = false;
}

void CoachManager::SetCoachSmoothToTarget(int durationMs, int nCoachID, irr::core::vector3df* position,
		irr::core::vector3df* rotation, irr::core::vector3df* scale)
{
	const int id = Id(nCoachID);
	m_bMoving[id] = true;
	m_nMoveStart[id] = (int)RealTime();
	m_nMoveDuration[id] = durationMs;
	// Starts from the stored placement. The targets are copied, so the caller's vectors may go
	// away after the call.
	m_vStartPos[id] = m_vCoachPos[id];
	m_vStartScale[id] = m_vCoachScale[id];
	m_qStartRot[id] = EulerToQuat(m_vCoachRot[id]);
	m_vTargetPos[id] = position ? *position : m_vStartPos[id];
	m_vTargetScale[id] = scale ? *scale : m_vStartScale[id];
	m_qTargetRot[id] = rotation ? EulerToQuat(*rotation) : m_qStartRot[id];
}

void CoachManager::ResetDefaultPos()
{
	for (int i = 0; i < COACH_ID_MAX; ++i)
		if (m_pCoachNode[i])
		{
			SetCoachPositon(k_DefaultPos, i);
			SetCoachRotation(k_DefaultRot, i);
			SetCoachScale(irr::core::vector3df(1, 1, 1), i);
		}
}

void CoachManager::ReleaseCurrentCoachRes()
{
	if (!m_pSceneManager)
		return;
	// The node goes first, as it holds the mesh that the cache is then to drop.
	RemoveNode(Id(-1));
	ClearUnusedMeshes();
}

void CoachManager::ReloadCurrentCoachRes()
{
	if (!m_pSceneManager)
		return;
	const int id = Id(-1);
	// Without this, LoadCoach would add a second node and lose track of the first.
	RemoveNode(id);
	ClearUnusedMeshes();
	LoadCoach(id, kAllAnims);
}

void CoachManager::ReleaseNotCurrentCoachRes()
{
	if (!m_pSceneManager)
		return;
	const int id = Id(-1);
	for (int i = 0; i < COACH_ID_MAX; ++i)
		if (i != id)
			RemoveNode(i);
	// Nothing but the cache holds the current coach's animations, so ClearUnusedMeshes would drop
	// them with the rest. The extra reference carries them through and is given back afterwards.
	for (int a = 0; a < COACH_ANIM_MAX; ++a)
		if (LoadAnim(id, a))
			m_pppCoachAnim[id][a]->grab();
	ClearUnusedMeshes();
	for (int a = 0; a < COACH_ANIM_MAX; ++a)
		if (m_pppCoachAnim[id][a])
			m_pppCoachAnim[id][a]->drop();
}

void CoachManager::ReloadAllCoachRes()
{
	if (!m_pSceneManager)
		return;
	// A coach whose animations fail loses its node here, so for the coaches that still have one
	// the entries grabbed below are not null.
	for (int j = 0; j < COACH_ID_MAX; ++j)
		if (m_pCoachNode[j])
			RequireAnims(j, kAllAnims);
	for (int j = 0; j < COACH_ID_MAX; ++j)
		if (m_pCoachNode[j])
		{
			// Stand and hello, the two animations the other coaches get below, are held through
			// the clearing.
			m_pppCoachAnim[j][0]->grab();
			m_pppCoachAnim[j][3]->grab();
		}
	ClearUnusedMeshes();
	for (int j = 0; j < COACH_ID_MAX; ++j)
		if (m_pCoachNode[j])
		{
			m_pppCoachAnim[j][0]->drop();
			m_pppCoachAnim[j][3]->drop();
			for (int i = 0; i < COACH_ANIM_MAX; ++i)
				if (i != 0 && i != 3)
					m_pppCoachAnim[j][i] = nullptr;
		}
	// The coaches without a node follow last, after the clearing has freed what is no longer used.
	for (int j = 0; j < COACH_ID_MAX; ++j)
		if (!m_pCoachNode[j])
			LoadCoach(j, { COACH_ANIM_STAND_01, COACH_ANIM_HELLO });
}

void CoachManager::Release()
{
	if (m_pSceneManager)
	{
		// removeAll destroys the nodes, so the pointers are forgotten first.
		for (int i = 0; i < COACH_ID_MAX; ++i)
			m_pCoachNode[i] = nullptr;
		m_pSceneManager->getRootSceneNode()->removeAll();
		irr::scene::ISceneManager* p = m_pSceneManager;
		// Nobody else may hold the scene, or drop() would not destroy it. A second call to Release
		// finds null pointers and does nothing.
		NM_ASSERT(p->getReferenceCount() == 1);
		p->drop();
		m_pSceneManager = nullptr;
	}
	delete m_pPageTips;
	m_pPageTips = nullptr;
}
