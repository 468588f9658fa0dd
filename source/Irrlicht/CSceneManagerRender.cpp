// The scene manager's frame: time (update), culling, registration for the render passes
// and drawAll, which animates nothing.
#include "CSceneManager.h"
#include "IVideoDriver.h"
#include "IMaterialRenderer.h"
#include "ICameraSceneNode.h"
#include "SViewFrustum.h"
#include "os.h"

#include <algorithm>
#include <cstdint>

namespace irr
{
namespace scene
{

namespace
{
// Registrations and refusals of every scene manager of the process, published and zeroed
// by each drawAll.
u32 StatsRegistrations = 0;
u32 StatsRefusals = 0;

// The marker step of update(): follow the engine timer instead of stepping.
const f32 FOLLOW_TIMER = -123456.0f;

// A frustum plane culls a box only when every corner lies farther out than this.
const f32 PLANE_TOLERANCE = 0.000001f;

bool boxesIntersect(const core::aabbox3d<f32>& a, const core::aabbox3d<f32>& b)
{
	// written so that any NaN comparison fails, which counts as no intersection
	return a.MinEdge.X <= b.MaxEdge.X && a.MaxEdge.X >= b.MinEdge.X &&
		a.MinEdge.Y <= b.MaxEdge.Y && a.MaxEdge.Y >= b.MinEdge.Y &&
		a.MinEdge.Z <= b.MaxEdge.Z && a.MaxEdge.Z >= b.MinEdge.Z;
}

bool outsideAnyPlane(const core::aabbox3d<f32>& box, const SViewFrustum& frustum)
{
	const core::vector3df c = (box.MinEdge + box.MaxEdge) * 0.5f;
	const core::vector3df e = c - box.MaxEdge;
	core::vector3df corners[8];
	for (u32 k = 0; k < 8; ++k)
		corners[k].set((k & 1) ? c.X - e.X : c.X + e.X, (k & 2) ? c.Y - e.Y : c.Y + e.Y,
				(k & 4) ? c.Z - e.Z : c.Z + e.Z);

	for (u32 p = 0; p < SViewFrustum::VF_PLANE_COUNT; ++p)
	{
		const core::plane3df& plane = frustum.planes[p];
		bool saved = false;
		for (u32 k = 0; k < 8 && !saved; ++k)
		{
			const f32 d = plane.Normal.dotProduct(corners[k]) + plane.D;
			// a NaN distance saves the box as well
			saved = !(d > PLANE_TOLERANCE);
		}
		if (!saved)
			return true;
	}
	return false;
}

// Whether a solid node's place in the draw order cannot show in the picture: a stock mesh
// node (the game's own nodes draw what they like in render()) whose every material is opaque,
// tests depth as less or less-or-equal and writes it. The nearest fragment then wins whatever
// came first. Blending (transparent and blend types) and depth states that do not keep the
// nearest fragment (no test, no writes, other comparisons) make the order visible, and so
// does debug data drawn over the node. The one case left is two nodes meeting at exactly the
// same depth; the solid order there already depended on texture addresses.
bool drawOrderFree(ISceneNode* node)
{
	switch (node->getType())
	{
	case ESNT_MESH:
	case ESNT_ANIMATED_MESH:
	case ESNT_CUBE:
	case ESNT_SPHERE:
		break;
	default:
		return false;
	}
	if (node->isDebugDataVisible())
		return false;
	const u32 count = node->getMaterialCount();
	for (u32 i = 0; i < count; ++i)
	{
		const video::SMaterial& m = node->getMaterial(i);
		if ((u32)m.MaterialType > (u32)video::EMT_REFLECTION_2_LAYER || !m.ZWriteEnable ||
				(m.ZBuffer != video::ECFN_LESSEQUAL && m.ZBuffer != video::ECFN_LESS))
			return false;
	}
	return count > 0;
}
}

u32 CSceneManager::getRegistrationCount()
{
	return StatsRegistrations;
}

u32 CSceneManager::getRefusalCount()
{
	return StatsRefusals;
}

void CSceneManager::update(f32 timeMs, bool timeOnly)
{
	if (timeMs == FOLLOW_TIMER)
		SceneTime = (f32)os::Timer::getTime();
	else
		SceneTime += timeMs;
	// truncation toward zero; a negative scene time gives 0
	const u32 now = SceneTime > 0.f ? (u32)SceneTime : 0;
	if (timeOnly)
		OnUpdateTime(now);
	else
		OnAnimate(now);
}

bool CSceneManager::isCulled(const ISceneNode* node) const
{
	if (!CullingEnabled || !node)
		return false;
	return isBoxCulled(node->getTransformedBoundingBox(), node->getAutomaticCulling());
}

bool CSceneManager::isCulled(const core::aabbox3d<f32>& box, E_CULLING_TYPE type) const
{
	// ignores the culling switch: callers ask about boxes of their own
	return isBoxCulled(box, type);
}

bool CSceneManager::isBoxCulled(const core::aabbox3d<f32>& box, E_CULLING_TYPE type) const
{
	if (!ActiveCamera)
		return false;
	const SViewFrustum* frustum = ActiveCamera->getViewFrustum();
	if (!frustum)
		return false;
	switch (type)
	{
	case EAC_BOX:
		return !boxesIntersect(box, frustum->getBoundingBox());
	case EAC_FRUSTUM_BOX:
		return outsideAnyPlane(box, *frustum);
	default:
		return false;
	}
}

u32 CSceneManager::registerNodeForRendering(ISceneNode* node, E_SCENE_NODE_RENDER_PASS pass)
{
	++StatsRegistrations;
	u32 taken = 0;
	switch (pass)
	{
	case ESNRP_CAMERA:
		taken = 1;
		for (u32 i = 0; i < CameraList.size() && taken; ++i)
			if (CameraList[i] == node)
				taken = 0;
		if (taken)
			CameraList.push_back(node);
		break;
	case ESNRP_LIGHT:
		LightList.push_back(LightEntry(node, CamWorldPos));
		taken = 1;
		break;
	case ESNRP_SKY_BOX:
		SkyBoxList.push_back(node);
		taken = 1;
		break;
	case ESNRP_AUTOMATIC:
		if (!isCulled(node))
		{
			bool transparent = false;
			for (u32 i = 0; i < node->getMaterialCount() && !transparent; ++i)
			{
				video::IMaterialRenderer* rnd = Driver ? Driver->getMaterialRenderer(node->getMaterial(i).MaterialType) : 0;
				transparent = rnd && rnd->isTransparent();
			}
			if (transparent)
				TransparentNodeList.push_back(TransparentEntry(node, CamWorldPos));
			else
				SolidNodeList.push_back(SolidEntry(node));
			taken = 1;
		}
		break;
	case ESNRP_SOLID:
		if (!isCulled(node))
		{
			SolidNodeList.push_back(SolidEntry(node));
			taken = 1;
		}
		break;
	case ESNRP_SHADOW:
		if (!isCulled(node))
		{
			ShadowNodeList.push_back(node);
			taken = 1;
		}
		break;
	case ESNRP_TRANSPARENT:
		if (!isCulled(node))
		{
			TransparentNodeList.push_back(TransparentEntry(node, CamWorldPos));
			taken = 1;
		}
		break;
	default:
		break;
	}
	if (!taken)
		++StatsRefusals;
	return taken;
}

void CSceneManager::groupSolidsByTexture()
{
	// The sorted order's test is not a total order and leaves nodes of one texture scattered,
	// each change of texture a costly state change in the driver. Runs of nodes whose order
	// cannot show are grouped, keeping their sorted order within a group; every other node
	// keeps its place, and nothing moves across it.
	// material type, then the texture of layer 0: what costs the driver most to change
	auto drawsBefore = [](const SolidEntry& a, const SolidEntry& b) {
		if (a.Material->MaterialType != b.Material->MaterialType)
			return a.Material->MaterialType < b.Material->MaterialType;
		return (uintptr_t)a.Material->getTexture(0) < (uintptr_t)b.Material->getTexture(0);
	};
	SolidEntry* entries = SolidNodeList.pointer();
	const u32 count = SolidNodeList.size();
	u32 first = 0;
	while (first < count)
	{
		if (!drawOrderFree(entries[first].Node))
		{
			++first;
			continue;
		}
		u32 end = first + 1;
		while (end < count && drawOrderFree(entries[end].Node))
			++end;
		if (end - first > 1)
			std::stable_sort(entries + first, entries + end, drawsBefore);
		first = end;
	}
}

void CSceneManager::drawAll()
{
	if (!Driver)
		return;

	Parameters->setAttribute("drawn", 0);
	Driver->setAllowZWriteOnTransparent(Parameters->getAttributeAsBool(ALLOW_ZWRITE_ON_TRANSPARENT));

	CamWorldPos.set(0, 0, 0);
	if (ActiveCamera)
	{
		ActiveCamera->OnRegisterSceneNode();
		CamWorldPos = ActiveCamera->getAbsolutePosition();
	}

	OnRegisterSceneNode();

	CurrentRenderPass = ESNRP_CAMERA;
	for (u32 i = 0; i < CameraList.size(); ++i)
		CameraList[i]->render();
	CameraList.set_used(0);

	CurrentRenderPass = ESNRP_LIGHT;
	Driver->deleteAllDynamicLights();
	Driver->setAmbientLight(AmbientLight);
	LightList.sort();
	// the nearest lights win when the driver has fewer than were registered
	const u32 lightCount = core::min_(Driver->getMaximalDynamicLightAmount(), LightList.size());
	for (u32 i = 0; i < lightCount; ++i)
		LightList[i].Node->render();
	LightList.set_used(0);

	CurrentRenderPass = ESNRP_SKY_BOX;
	for (u32 i = 0; i < SkyBoxList.size(); ++i)
		SkyBoxList[i]->render();
	SkyBoxList.set_used(0);

	CurrentRenderPass = ESNRP_SOLID;
	SolidNodeList.sort();
	groupSolidsByTexture();
	for (u32 i = 0; i < SolidNodeList.size(); ++i)
		SolidNodeList[i].Node->render();
	Parameters->setAttribute("drawn", (s32)SolidNodeList.size());
	SolidNodeList.set_used(0);

	CurrentRenderPass = ESNRP_SHADOW;
	for (u32 i = 0; i < ShadowNodeList.size(); ++i)
		ShadowNodeList[i]->render();
	if (!ShadowNodeList.empty())
		Driver->drawStencilShadow(true, ShadowColor, ShadowColor, ShadowColor, ShadowColor);
	ShadowNodeList.set_used(0);

	CurrentRenderPass = ESNRP_TRANSPARENT;
	TransparentNodeList.sort();
	for (u32 i = 0; i < TransparentNodeList.size(); ++i)
		TransparentNodeList[i].Node->render();
	TransparentNodeList.set_used(0);

	clearDeletionList();

	CurrentRenderPass = ESNRP_COUNT;

	Parameters->setAttribute("calls", (s32)StatsRegistrations);
	Parameters->setAttribute("culled", (s32)StatsRefusals);
	StatsRegistrations = 0;
	StatsRefusals = 0;
}

} // end namespace scene
} // end namespace irr
