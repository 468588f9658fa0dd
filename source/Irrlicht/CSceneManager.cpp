/*
 * Acts as root node and workshop of the scene: it makes nodes, meshes, animators and triangle
 * selectors and hangs new nodes under a given parent or under itself. Meshes go through the shared
 * cache by name, and only a miss reaches the loaders or the geometry creator. Ownership is by
 * reference count: registered objects are grabbed, while a new node or cached mesh loses its
 * creation reference once its parent or the cache holds it. The entry types at the top give the
 * orders in which nodes are sorted.
 */
#include "CSceneManager.h"

#include <stdint.h>

#include "IVideoDriver.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "IMaterialRenderer.h"
#include "ICameraSceneNode.h"
#include "IAnimatedMesh.h"
#include "IMeshCache.h"
#include "ISceneNodeFactory.h"
#include "ISceneNodeAnimatorFactory.h"
#include "ISceneCollisionManager.h"
#include "os.h"
#include "IGUIEnvironment.h"
#include "SAnimatedMesh.h"

#include "CMeshCache.h"
#include "CGeometryCreator.h"
#include "CAttributes.h"
#include "CSceneCollisionManagerOriented.h"
#include "CXMeshFileLoader.h"
#include "CB3DMeshFileLoader.h"
#include "CMeshFileCheck.h"
#include "CIrrMeshFileLoader.h"
#include "CSkinnedMesh.h"
#include "CMeshSceneNode.h"
#include "CAnimatedMeshSceneNode.h"
#include "CEmptySceneNode.h"
#include "CCubeSceneNode.h"
#include "CSphereSceneNode.h"
#include "CLightSceneNode.h"
#include "CBillboardSceneNode.h"
#include "CSkyBoxSceneNode.h"
#include "CSkyDomeSceneNode.h"
#include "COctreeSceneNode.h"
#include "CWaterSurfaceSceneNode.h"
#include "CVolumeLightSceneNode.h"
#include "CTextSceneNode.h"
#include "CTerrainSceneNode.h"
#include "CTriangleSelector.h"
#include "CTriangleBBSelector.h"
#include "COctreeTriangleSelector.h"
#include "CMetaTriangleSelector.h"
#include "CTerrainTriangleSelector.h"
#include "CSceneNodeAnimatorFlyCircle.h"
#include "CSceneNodeAnimatorFlyStraight.h"
#include "CSceneNodeAnimatorTexture.h"
#include "CSceneNodeAnimatorDelete.h"
#include "CSceneNodeAnimatorCollisionResponse.h"
#include "CSceneNodeAnimatorFollowSpline.h"
#include "CSceneNodeAnimatorRotation.h"
#include "CDummyTransformationSceneNode.h"
#include "CDefaultSceneNodeFactory.h"
#include "CDefaultSceneNodeAnimatorFactory.h"
#include "SViewFrustum.h"

namespace irr
{
namespace scene
{

namespace
{
// Null for a node without materials, which the comparisons below test for. The result points at
// the node's own material, so an entry must not outlive its node.
const video::SMaterial* firstMaterial(ISceneNode* n)
{
	return n->getMaterialCount() ? &n->getMaterial(0) : 0;
}

// Left squared, since ordering needs no root: a node at (3, 4, 0) seen from the origin gives 25.
// The position comes from the absolute transformation as it stands; nothing is updated here.
f32 distanceSQ(ISceneNode* n, const core::vector3df& camera)
{
	const core::vector3df d = n->getAbsoluteTransformation().getTranslation() - camera;
	return d.X * d.X + d.Y * d.Y + d.Z * d.Z;
}
}

CSceneManager::SolidEntry::SolidEntry(ISceneNode* n)
: Node(n), Material(firstMaterial(n))
{
}

bool CSceneManager::SolidEntry::operator<(const SolidEntry& other) const
{
	// all three conditions together, textures compared as unsigned addresses
	return Material && other.Material && Material->MaterialType < other.Material->MaterialType &&
		(uintptr_t)Material->getTexture(0) < (uintptr_t)other.Material->getTexture(0);
}

// The camera offset is added to the squared distance, not to the distance itself: a node 10 units
// away with an offset of 5 sorts at 105, which is like moving it back by about a quarter of a
// unit.
CSceneManager::TransparentEntry::TransparentEntry(ISceneNode* n, const core::vector3df& camera)
: Node(n), Distance(distanceSQ(n, camera) + n->getCameraOffset()), Layer(n->getRenderingLayer()),
  Material(firstMaterial(n))
{
}

// The higher layer sorts first whatever the distance. Within a layer the farther node comes first,
// so nearer ones blend over it, and only an exact tie in distance looks at the material type.
bool CSceneManager::TransparentEntry::operator<(const TransparentEntry& other) const
{
	if (Layer != other.Layer)
		return Layer > other.Layer;
	if (Distance != other.Distance)
		return Distance > other.Distance;
	return Material && other.Material && Material->MaterialType > other.Material->MaterialType;
}

CSceneManager::LightEntry::LightEntry(ISceneNode* n, const core::vector3df& camera)
: Node(n)
{
	const core::vector3df extent = n->getBoundingBox().getExtent();
	const f32 extentSQ = extent.X * extent.X + extent.Y * extent.Y + extent.Z * extent.Z;
	// Takes half the squared box diagonal off the squared distance, so a large light ranks nearer
	// than a small one at the same place. A box of 2 by 2 by 2 at distance 10 gives 100 - 0.5 * 12
	// = 94; close to a big light the value can be negative.
	Distance = (f64)distanceSQ(n, camera) - 0.5 * (f64)extentSQ;
}

// The manager is itself a node, with id -1, no parent and the identity rotation, so top-level
// nodes are simply its children.
CSceneManager::CSceneManager(video::IVideoDriver* driver, io::IFileSystem* fs, gui::ICursorControl* cursorControl,
		IMeshCache* cache, gui::IGUIEnvironment* gui)
: ISceneNode(-1, core::vector3df(0, 0, 0), core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1)),
  Driver(driver), FileSystem(fs), GUIEnvironment(gui), CursorControl(cursorControl), CollisionManager(0),
  ActiveCamera(0), ShadowColor(150, 0, 0, 0), AmbientLight(0, 0, 0, 0), Parameters(0), MeshCache(cache),
  CurrentRenderPass(ESNRP_COUNT), IRR_XML_FORMAT_SCENE(L"irr_scene"), IRR_XML_FORMAT_NODE(L"node"),
  IRR_XML_FORMAT_NODE_ATTR_TYPE(L"type"), CullingEnabled(true), SceneTime(0.f), GeometryCreator(0)
{
	// The root is its own manager; the base constructor was not given one.
	SceneManager = this;

	// Each of these four may be null. Those present are grabbed here and dropped once in the
	// destructor.
	if (Driver)
		Driver->grab();
	if (FileSystem)
		FileSystem->grab();
	if (CursorControl)
		CursorControl->grab();
	if (GUIEnvironment)
		GUIEnvironment->grab();

	// A new cache starts with one reference and a given one is grabbed, so both cases leave
	// exactly one for the destructor to drop.
	if (!MeshCache)
		MeshCache = new CMeshCache();
	else
		MeshCache->grab();

	Parameters = new io::CAttributes();
	GeometryCreator = new CGeometryCreator();
	// The oriented variant makes picking and projecting follow the driver's 3-D orientation.
	CollisionManager = new CSceneCollisionManagerOriented(this, Driver);

	// asked from the last to the first: B3D, then X, then the engine's own format
	MeshLoaderList.push_back(new CIrrMeshFileLoader(this, FileSystem));
	MeshLoaderList.push_back(new CXMeshFileLoader(this, FileSystem));
	MeshLoaderList.push_back(new CB3DMeshFileLoader(this));

	ISceneNodeFactory* nodeFactory = new CDefaultSceneNodeFactory(this);
	registerSceneNodeFactory(nodeFactory);
	// Registering grabbed the factory, so dropping the creation reference leaves the list as its
	// holder.
	nodeFactory->drop();
	ISceneNodeAnimatorFactory* animatorFactory = new CDefaultSceneNodeAnimatorFactory(this, CursorControl);
	registerSceneNodeAnimatorFactory(animatorFactory);
	animatorFactory->drop();
}

CSceneManager::~CSceneManager()
{
	// Runs first, while the nodes waiting for deletion still find the manager's other members
	// alive.
	clearDeletionList();

	if (FileSystem)
		FileSystem->drop();
	if (CursorControl)
		CursorControl->drop();
	if (CollisionManager)
		CollisionManager->drop();
	if (GUIEnvironment)
		GUIEnvironment->drop();
	if (GeometryCreator)
		GeometryCreator->drop();
	for (u32 i = 0; i < MeshLoaderList.size(); ++i)
		MeshLoaderList[i]->drop();
	if (ActiveCamera)
		ActiveCamera->drop();
	// Must be cleared after the drop: removeAll below calls setActiveCamera(0), which would
	// otherwise drop the same camera a second time.
	ActiveCamera = 0;
	if (MeshCache)
		MeshCache->drop();
	for (u32 i = 0; i < SceneNodeFactoryList.size(); ++i)
		SceneNodeFactoryList[i]->drop();
	for (u32 i = 0; i < SceneNodeAnimatorFactoryList.size(); ++i)
		SceneNodeAnimatorFactoryList[i]->drop();

	// the nodes may still use the driver while they go, so it is released last
	removeAll();
	// removeAll deals with the children and the camera; this releases the animators attached to
	// the root itself.
	removeAnimators();
	if (Parameters)
		Parameters->drop();
	if (Driver)
		Driver->drop();
}

// The name as given is the cache key, and a hit never touches the file system. The cache owns the
// result, so the caller does not drop it but grabs it to keep it beyond the cache entry.
IAnimatedMesh* CSceneManager::getMesh(const io::path& filename)
{
	IAnimatedMesh* msh = MeshCache->getMeshByName(filename);
	if (msh)
		return msh;
	io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(filename) : 0;
	if (!file)
	{
		os::Printer::log("Could not load mesh, because file could not be opened.", filename, ELL_ERROR);
		return 0;
	}
	msh = loadMesh(file, filename);
	// The file was opened here, so it is closed here whether or not loading worked. The overload
	// below leaves the caller's file to the caller.
	file->drop();
	return msh;
}

IAnimatedMesh* CSceneManager::getMesh(io::IReadFile* file)
{
	if (!file)
		return 0;
	// The file's own name serves as the key, so a second file object with the same name gets the
	// first mesh and its contents are not read.
	const io::path name = file->getFileName();
	IAnimatedMesh* msh = MeshCache->getMeshByName(name);
	if (msh)
		return msh;
	return loadMesh(file, name);
}

// Tries each loader that accepts the extension until one yields a mesh that passes the check. A
// refused or failed attempt only moves on to the next loader, so a later registered loader can
// fail and an earlier one still succeed.
IAnimatedMesh* CSceneManager::loadMesh(io::IReadFile* file, const io::path& cacheName)
{
	io::path name = file->getFileName();
	// Only the extension test sees the lower-case name, so "Tree.X" is matched as "tree.x"; the
	// cache keeps the spelling of cacheName.
	name.make_lower();
	IAnimatedMesh* msh = 0;
	// the loaders are asked from the last registered to the first
	for (s32 i = (s32)MeshLoaderList.size() - 1; i >= 0 && !msh; --i)
	{
		if (!MeshLoaderList[i]->isALoadableFileExtension(name))
			continue;
		// the published loaders trust the counts, lengths and indices a file gives; a file
		// that would make one spin, allocate without bound or use what it never made is
		// refused before the loader sees it
		const char* fault = 0;
		// The test depends on the loader's class, not on the extension. A loader added from
		// outside matches none of the three and goes straight to createMesh, but its mesh still
		// passes through findMeshFault.
		if (dynamic_cast<CB3DMeshFileLoader*>(MeshLoaderList[i]))
			fault = findB3DFileFault(file);
		else if (dynamic_cast<CIrrMeshFileLoader*>(MeshLoaderList[i]))
			fault = findIrrMeshFileFault(file, FileSystem);
		else if (dynamic_cast<CXMeshFileLoader*>(MeshLoaderList[i]))
			fault = findXFileFault(file);
		if (fault)
		{
			os::Printer::log("Malformed mesh file", (core::stringc(cacheName) + ": " + fault).c_str(), ELL_ERROR);
			continue;
		}
		// a previous loader may have moved the read position
		file->seek(0);
		msh = MeshLoaderList[i]->createMesh(file);
		// what a loader made must not point past its own vertices when it is drawn
		fault = findMeshFault(msh);
		if (fault)
		{
			os::Printer::log("Malformed mesh file", (core::stringc(cacheName) + ": " + fault).c_str(), ELL_ERROR);
			// Resetting the pointer as well as dropping the mesh matters: the loop runs on only
			// while msh is null.
			msh->drop();
			msh = 0;
		}
	}
	if (!msh)
	{
		os::Printer::log("Could not load mesh, file format seems to be unsupported", cacheName, ELL_ERROR);
		return 0;
	}
	MeshCache->addMesh(cacheName, msh);
	// The cache took its own reference in addMesh, so the pointer remains valid for the log line's
	// caller and for the return.
	msh->drop();
	os::Printer::log("Loaded mesh", cacheName, ELL_INFORMATION);
	return msh;
}

// Hands a new node over to its parent, or to the root when the parent is null. The child list
// holds a reference after addChild, so the drop gives up only the one from creation, and the order
// of the two calls cannot be swapped.
ISceneNode* CSceneManager::attach(ISceneNode* node, ISceneNode* parent)
{
	(parent ? parent : this)->addChild(node);
	node->drop();
	return node;
}

// The add methods that take a rotation build their node with zero angles and set the real rotation
// here. The angles are radians: a Y of 1.5708 is a quarter turn.
ISceneNode* CSceneManager::attachRotated(ISceneNode* node, ISceneNode* parent, const core::vector3df& radians)
{
	// exactly the quaternion of the radians, with no detour through degrees
	node->setRotation(core::quaternion(radians));
	return attach(node, parent);
}

IVolumeLightSceneNode* CSceneManager::addVolumeLightSceneNode(ISceneNode* parent, s32 id, const u32 subdivU,
		const u32 subdivV, const video::SColor foot, const video::SColor tail, const core::vector3df& position,
		const core::vector3df& rotation, const core::vector3df& scale)
{
	// the node needs the manager's geometry creator while it is built
	IVolumeLightSceneNode* node = new CVolumeLightSceneNode(0, this, id, subdivU, subdivV, foot, tail,
			position, core::vector3df(0, 0, 0), scale);
	// The returned base pointer is ignored, because the caller is promised the more specific type
	// that node already has.
	attachRotated(node, parent, rotation);
	return node;
}

IMeshSceneNode* CSceneManager::addCubeSceneNode(f32 size, ISceneNode* parent, s32 id, const core::vector3df& position,
		const core::vector3df& rotation, const core::vector3df& scale)
{
	// The parent argument is 0 on purpose: attachRotated adds the node to its parent after the
	// rotation is set.
	IMeshSceneNode* node = new CCubeSceneNode(size, 0, this, id, position, core::vector3df(0, 0, 0), scale);
	attachRotated(node, parent, rotation);
	return node;
}

IMeshSceneNode* CSceneManager::addSphereSceneNode(f32 radius, s32 polyCount, ISceneNode* parent, s32 id,
		const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale)
{
	// The one polyCount serves both directions, so 16 gives a sphere of 16 by 16 divisions.
	IMeshSceneNode* node = new CSphereSceneNode(radius, polyCount, polyCount, 0, this, id, position,
			core::vector3df(0, 0, 0), scale);
	attachRotated(node, parent, rotation);
	return node;
}

IAnimatedMeshSceneNode* CSceneManager::addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent, s32 id,
		const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale,
		bool alsoAddIfMeshPointerZero)
{
	// A null mesh is accepted only when the caller asks for it, for a node whose mesh will be set
	// later; otherwise no node is made.
	if (!alsoAddIfMeshPointerZero && !mesh)
		return 0;
	IAnimatedMeshSceneNode* node = new CAnimatedMeshSceneNode(mesh, 0, this, id, position,
			core::vector3df(0, 0, 0), scale);
	attachRotated(node, parent, rotation);
	return node;
}

IMeshSceneNode* CSceneManager::addMeshSceneNode(IMesh* mesh, ISceneNode* parent, s32 id,
		const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale,
		bool alsoAddIfMeshPointerZero)
{
	if (!alsoAddIfMeshPointerZero && !mesh)
		return 0;
	IMeshSceneNode* node = new CMeshSceneNode(mesh, 0, this, id, position, core::vector3df(0, 0, 0), scale);
	attachRotated(node, parent, rotation);
	return node;
}

ISceneNode* CSceneManager::addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight, f32 waveSpeed, f32 waveLength,
		ISceneNode* parent, s32 id, const core::vector3df& position, const core::vector3df& rotation,
		const core::vector3df& scale)
{
	// Unlike the mesh nodes above, this one has no switch to allow a null mesh.
	if (!mesh)
		return 0;
	ISceneNode* node = new CWaterSurfaceSceneNode(waveHeight, waveSpeed, waveLength, mesh, 0, this, id,
			position, core::vector3df(0, 0, 0), scale);
	return attachRotated(node, parent, rotation);
}

IMeshSceneNode* CSceneManager::addOctTreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent, s32 id,
		s32 minimalPolysPerNode, bool alsoAddIfMeshPointerZero)
{
	if (!alsoAddIfMeshPointerZero && (!mesh || !mesh->getFrameCount()))
		return 0;
	// The tree is built from frame 0 alone, so an animated mesh stays in its first pose. With no
	// mesh or no frames the pointer is null, and the overload below applies the same switch to it
	// again.
	IMesh* frame = (mesh && mesh->getFrameCount()) ? mesh->getMesh(0, 255, -1, -1) : 0;
	return addOctTreeSceneNode(frame, parent, id, minimalPolysPerNode, alsoAddIfMeshPointerZero);
}

IMeshSceneNode* CSceneManager::addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent, s32 id,
		s32 minimalPolysPerNode, bool alsoAddIfMeshPointerZero)
{
	if (!alsoAddIfMeshPointerZero && !mesh)
		return 0;
	COctreeSceneNode* node = new COctreeSceneNode(0, this, id, minimalPolysPerNode);
	// The extra reference keeps the node alive past the drop inside attach, whatever the parent
	// does, until setMesh is done.
	node->grab();
	attach(node, parent);
	// The mesh is set after attaching, so the node already has its place in the scene when the
	// tree is built.
	if (mesh)
		node->setMesh(mesh);
	node->drop();
	return node;
}

ILightSceneNode* CSceneManager::addLightSceneNode(ISceneNode* parent, const core::vector3df& position,
		video::SColorf color, f32 radius, s32 id)
{
	ILightSceneNode* node = new CLightSceneNode(0, this, id, position, color, radius);
	attach(node, parent);
	return node;
}

IBillboardSceneNode* CSceneManager::addBillboardSceneNode(ISceneNode* parent, const core::dimension2d<f32>& size,
		const core::vector3df& position, s32 id, video::SColor colorTop, video::SColor colorBottom)
{
	IBillboardSceneNode* node = new CBillboardSceneNode(0, this, id, position, size, colorTop, colorBottom);
	attach(node, parent);
	return node;
}

ISceneNode* CSceneManager::addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
		video::ITexture* right, video::ITexture* front, video::ITexture* back, ISceneNode* parent, s32 id)
{
	ISceneNode* node = new CSkyBoxSceneNode(top, bottom, left, right, front, back, 0, this, id);
	return attach(node, parent);
}

ISceneNode* CSceneManager::addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes,
		f64 texturePercentage, f64 spherePercentage, ISceneNode* parent, s32 id)
{
	// The percentages are narrowed from double to float, and the dome's radius is fixed at 1000
	// units.
	ISceneNode* node = new CSkyDomeSceneNode(texture, horiRes, vertRes, (f32)texturePercentage,
			(f32)spherePercentage, 1000.f, 0, this, id);
	return attach(node, parent);
}

ITerrainSceneNode* CSceneManager::addTerrainSceneNode(const io::path& heightMapFileName, ISceneNode* parent, s32 id,
		const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale,
		video::SColor vertexColor, s32 maxLOD, E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
		bool addAlsoIfHeightmapEmpty)
{
	// The file may stay null when empty terrains are allowed; the overload below then receives
	// null and goes on without a height map.
	io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(heightMapFileName) : 0;
	if (!file && !addAlsoIfHeightmapEmpty)
	{
		os::Printer::log("Could not load terrain, because file could not be opened.", heightMapFileName, ELL_ERROR);
		return 0;
	}
	ITerrainSceneNode* node = addTerrainSceneNode(file, parent, id, position, rotation, scale, vertexColor, maxLOD,
			patchSize, smoothFactor, addAlsoIfHeightmapEmpty);
	if (file)
		file->drop();
	return node;
}

// The order counts: convert the rotation, build the node, give it the exact quaternion, add it to
// the parent, and only then load the height map.
ITerrainSceneNode* CSceneManager::addTerrainSceneNode(io::IReadFile* file, ISceneNode* parent, s32 id,
		const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale,
		video::SColor vertexColor, s32 maxLOD, E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
		bool addAlsoIfHeightmapEmpty)
{
	if (!file && !addAlsoIfHeightmapEmpty)
	{
		os::Printer::log("Could not load terrain, because file could not be opened.", ELL_ERROR);
		return 0;
	}
	// The terrain bakes its rotation into its vertices, so it must have it, in degrees,
	// before the height map is loaded; the base keeps the exact quaternion of the radians.
	const core::quaternion q(rotation);
	// A Y rotation of 1.5708 radians arrives here as about 90 degrees. Passing the radians on
	// would turn the terrain by less than two degrees.
	const core::vector3df degrees = core::NodeRotation(q).toEulerDegrees();
	CTerrainSceneNode* node = new CTerrainSceneNode(0, 0, FileSystem, id, maxLOD, patchSize, position, degrees, scale);
	// The cast looks the method up in ISceneNode, so an overload declared in the terrain class
	// cannot hide the one taking a quaternion.
	static_cast<ISceneNode*>(node)->setRotation(q);
	(parent ? parent : this)->addChild(node);
	// The height map is always tried, but a failed load discards the node only when empty terrains
	// are not allowed.
	if (!node->loadHeightMap(file, vertexColor, smoothFactor) && !addAlsoIfHeightmapEmpty)
	{
		// Two references exist at this point: remove gives up the parent's, and the drop ends the
		// one from creation.
		node->remove();
		node->drop();
		return 0;
	}
	node->drop();
	return node;
}

ISceneNode* CSceneManager::addEmptySceneNode(ISceneNode* parent, s32 id)
{
	ISceneNode* node = new CEmptySceneNode(0, this, id);
	return attach(node, parent);
}

IDummyTransformationSceneNode* CSceneManager::addDummyTransformationSceneNode(ISceneNode* parent, s32 id)
{
	IDummyTransformationSceneNode* node = new CDummyTransformationSceneNode(id);
	attach(node, parent);
	return node;
}

ITextSceneNode* CSceneManager::addTextSceneNode(gui::IGUIFont* font, const wchar_t* text, video::SColor color,
		ISceneNode* parent, const core::vector3df& position, s32 id)
{
	// A null font gives no node, while the text pointer is passed on unchecked.
	if (!font)
		return 0;
	ITextSceneNode* node = new CTextSceneNode(0, this, id, font, CollisionManager, position, text, color);
	attach(node, parent);
	return node;
}

IBillboardTextSceneNode* CSceneManager::addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text,
		ISceneNode* parent, const core::dimension2d<f32>& size, const core::vector3df& position, s32 id,
		video::SColor colorTop, video::SColor colorBottom)
{
	if (!font)
		return 0;
	IBillboardTextSceneNode* node = new CBillboardTextSceneNode(0, this, id, font, text, position, size,
			colorTop, colorBottom);
	attach(node, parent);
	return node;
}

// Mesh generators: a null (empty) name gives null; a cached name gives the cached mesh.
IAnimatedMesh* CSceneManager::cacheMesh(const io::path& name, IMesh* mesh)
{
	// Nothing is cached when the generator returns no mesh, so a later call with the same name
	// tries again.
	if (!mesh)
		return 0;
	SAnimatedMesh* animatedMesh = new SAnimatedMesh();
	animatedMesh->addMesh(mesh);
	// The wrapper holds the mesh after addMesh, and the cache holds the wrapper further down, so
	// each creation reference is dropped once the next holder has its own.
	mesh->drop();
	// Needed after adding the mesh, since the wrapper's box has to cover its contents before
	// anyone fetches it from the cache.
	animatedMesh->recalculateBoundingBox();
	MeshCache->addMesh(name, animatedMesh);
	animatedMesh->drop();
	return animatedMesh;
}

IAnimatedMesh* CSceneManager::addHillPlaneMesh(const io::path& name, const core::dimension2d<f32>& tileSize,
		const core::dimension2d<u32>& tileCount, video::SMaterial* material, f32 hillHeight,
		const core::dimension2d<f32>& countHills, const core::dimension2d<f32>& textureRepeatCount)
{
	if (name.empty())
		return 0;
	// Only the name is compared. A second call under a used name returns the old mesh even if the
	// sizes or the material differ, so varied shapes need different names. The other generators
	// below work the same way.
	if (MeshCache->isMeshLoaded(name))
		return MeshCache->getMeshByName(name);
	IMesh* mesh = GeometryCreator->createHillPlaneMesh(tileSize, tileCount, material, hillHeight, countHills,
			textureRepeatCount);
	return cacheMesh(name, mesh);
}

IAnimatedMesh* CSceneManager::addTerrainMesh(const io::path& name, video::IImage* texture, video::IImage* heightmap,
		const core::dimension2d<f32>& stretchSize, f32 maxHeight, const core::dimension2d<u32>& defaultVertexBlockSize)
{
	if (name.empty())
		return 0;
	if (MeshCache->isMeshLoaded(name))
		return MeshCache->getMeshByName(name);
	const bool debugBorders = false;
	IMesh* mesh = GeometryCreator->createTerrainMesh(texture, heightmap, stretchSize, maxHeight, Driver,
			defaultVertexBlockSize, debugBorders);
	return cacheMesh(name, mesh);
}

IAnimatedMesh* CSceneManager::addArrowMesh(const io::path& name, video::SColor vtxColor0, video::SColor vtxColor1,
		u32 tesselationCylinder, u32 tesselationCone, f32 height, f32 cylinderHeight, f32 width0, f32 width1)
{
	if (name.empty())
		return 0;
	if (MeshCache->isMeshLoaded(name))
		return MeshCache->getMeshByName(name);
	// The geometry creator wants the tesselation and the sizes first and the colours last, so the
	// arguments change places here.
	IMesh* mesh = GeometryCreator->createArrowMesh(tesselationCylinder, tesselationCone, height, cylinderHeight,
			width0, width1, vtxColor0, vtxColor1);
	return cacheMesh(name, mesh);
}

IAnimatedMesh* CSceneManager::addSphereMesh(const io::path& name, f32 radius, u32 polyCountX, u32 polyCountY)
{
	if (name.empty())
		return 0;
	if (MeshCache->isMeshLoaded(name))
		return MeshCache->getMeshByName(name);
	IMesh* mesh = GeometryCreator->createSphereMesh(radius, polyCountX, polyCountY);
	return cacheMesh(name, mesh);
}

// Depth-first search that tests a node before its children and stops at the first match. A null
// start means the root, which is itself a candidate. Because of that rule a child list must never
// hold null: the search would begin again at the root without end.
template <class Match>
ISceneNode* CSceneManager::findNode(ISceneNode* start, const Match& match)
{
	if (!start)
		start = this;
	if (match(start))
		return start;
	const ISceneNodeList& list = start->getChildren();
	for (ISceneNodeList::ConstIterator it = list.begin(); it != list.end(); ++it)
	{
		ISceneNode* node = findNode(*it, match);
		if (node)
			return node;
	}
	return 0;
}

ISceneNode* CSceneManager::getSceneNodeFromId(s32 id, ISceneNode* start)
{
	// The root has the id -1, so looking for -1 from a null start finds the manager itself before
	// any of its nodes.
	return findNode(start, [id](ISceneNode* n) { return n->getID() == id; });
}

ISceneNode* CSceneManager::getSceneNodeFromUID(const c8* uid, ISceneNode* start)
{
	// The qualified name calls the base version directly on the chosen node, bypassing virtual
	// dispatch.
	return (start ? start : this)->ISceneNode::getSceneNodeFromUID(uid);
}

ISceneNode* CSceneManager::getSceneNodeFromName(const c8* name, ISceneNode* start)
{
	// The wanted name is copied once, outside the walk; names are compared without regard to case,
	// so "Door" also finds "door".
	const core::stringc wanted(name);
	return findNode(start, [&wanted](ISceneNode* n) { return core::stringc(n->getName()).equals_ignore_case(wanted); });
}

ISceneNode* CSceneManager::getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start)
{
	// With ESNT_ANY the very first test succeeds, so the result is the start node or the root.
	return findNode(start, [type](ISceneNode* n) { return type == ESNT_ANY || n->getType() == type; });
}

void CSceneManager::getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes, ISceneNode* start)
{
	if (!start)
		start = this;
	// Appends to the array without clearing it, so results of several calls can be gathered.
	// Parents come before their children, and the start node is included if it matches.
	if (start->getType() == type || ESNT_ANY == type)
		outNodes.push_back(start);
	const ISceneNodeList& list = start->getChildren();
	for (ISceneNodeList::ConstIterator it = list.begin(); it != list.end(); ++it)
		getSceneNodesFromType(type, outNodes, *it);
}

void CSceneManager::setActiveCamera(ICameraSceneNode* camera)
{
	// Grabbing the new camera before dropping the old one matters when both are the same: the
	// other order could delete it in between. Null is allowed and leaves no active camera.
	if (camera)
		camera->grab();
	if (ActiveCamera)
		ActiveCamera->drop();
	ActiveCamera = camera;
}

ISceneNodeAnimator* CSceneManager::createRotationAnimator(const core::vector3df& rotationPerSecond)
{
	// the three components are radians
	return new CSceneNodeAnimatorRotation(os::Timer::getTime(), core::quaternion(rotationPerSecond));
}

ISceneNodeAnimator* CSceneManager::createFlyCircleAnimator(const core::vector3df& center, f32 radius, f32 speed,
		const core::vector3df& direction)
{
	// The animators made here start from the engine timer's present value, and the returned
	// reference belongs to the caller.
	return new CSceneNodeAnimatorFlyCircle(os::Timer::getTime(), center, radius, speed, direction, 0.f);
}

ISceneNodeAnimator* CSceneManager::createFlyStraightAnimator(const core::vector3df& startPoint,
		const core::vector3df& endPoint, u32 timeForWay, bool loop)
{
	return new CSceneNodeAnimatorFlyStraight(startPoint, endPoint, timeForWay, loop, os::Timer::getTime(), false);
}

ISceneNodeAnimator* CSceneManager::createTextureAnimator(const core::array<video::ITexture*>& textures,
		s32 timePerFrame, bool loop)
{
	return new CSceneNodeAnimatorTexture(textures, timePerFrame, loop, os::Timer::getTime());
}

ISceneNodeAnimator* CSceneManager::createDeleteAnimator(u32 when)
{
	// The argument is a delay, turned into a point in time: at 5000 ms, a value of 300 deletes the
	// node at 5300.
	return new CSceneNodeAnimatorDelete(this, os::Timer::getTime() + when);
}

ISceneNodeAnimatorCollisionResponse* CSceneManager::createCollisionResponseAnimator(ITriangleSelector* world,
		ISceneNode* sceneNode, const core::vector3df& ellipsoidRadius, const core::vector3df& gravityPerSecond,
		const core::vector3df& ellipsoidTranslation, f32 slidingValue)
{
	return new CSceneNodeAnimatorCollisionResponse(this, world, sceneNode, ellipsoidRadius, gravityPerSecond,
			ellipsoidTranslation, slidingValue);
}

ISceneNodeAnimator* CSceneManager::createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points,
		f32 speed, f32 tightness)
{
	// The start time comes from the caller here, not from the timer as in the animators above.
	return new CSceneNodeAnimatorFollowSpline(startTime, points, speed, tightness, true, false);
}

ITriangleSelector* CSceneManager::createTriangleSelector(IMesh* mesh, ISceneNode* node)
{
	// No mesh means no selector, but a null node is passed on as it is.
	return mesh ? new CTriangleSelector(mesh, node) : 0;
}

ITriangleSelector* CSceneManager::createTriangleSelectorFromBoundingBox(ISceneNode* node)
{
	return node ? new CTriangleBBSelector(node) : 0;
}

ITriangleSelector* CSceneManager::createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node, s32 minimalPolysPerNode)
{
	return mesh ? new COctreeTriangleSelector(mesh, node, minimalPolysPerNode) : 0;
}

IMetaTriangleSelector* CSceneManager::createMetaTriangleSelector()
{
	return new CMetaTriangleSelector();
}

ITriangleSelector* CSceneManager::createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD)
{
	// the selector reads the node's buffers as it is built
	return node ? new CTerrainTriangleSelector(node, LOD) : 0;
}

void CSceneManager::addExternalMeshLoader(IMeshLoader* externalLoader)
{
	if (!externalLoader)
		return;
	// The grab is matched by the drop in the destructor. Being last in the list, the new loader is
	// asked first, so it can take over an extension that a built-in loader also accepts.
	externalLoader->grab();
	MeshLoaderList.push_back(externalLoader);
}

IMeshLoader* CSceneManager::getMeshLoader(u32 index) const
{
	// The index follows registration: 0 is the engine's own format, 1 X, 2 B3D, and external
	// loaders start at 3. The pointer is returned without a grab.
	return index < MeshLoaderList.size() ? MeshLoaderList[index] : 0;
}

IMeshManipulator* CSceneManager::getMeshManipulator()
{
	return Driver ? Driver->getMeshManipulator() : 0;
}

void CSceneManager::addToDeletionQueue(ISceneNode* node)
{
	if (!node)
		return;
	// The queue's reference keeps the node valid even if something else removes it from the scene
	// before the list is cleared.
	node->grab();
	DeletionList.push_back(node);
}

void CSceneManager::clearDeletionList()
{
	for (u32 i = 0; i < DeletionList.size(); ++i)
	{
		// remove takes the node from its parent, and the drop then gives up the queue's reference.
		// A node queued twice was grabbed twice, so it is still alive at its second turn.
		DeletionList[i]->remove();
		DeletionList[i]->drop();
	}
	DeletionList.clear();
}

bool CSceneManager::postEventFromUser(const SEvent& event)
{
	// The active camera is the only receiver; false tells the caller that the event was not used.
	return ActiveCamera ? ActiveCamera->OnEvent(event) : false;
}

E_SCENE_NODE_RENDER_PASS CSceneManager::setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass)
{
	// The old pass is returned so that a caller can put it back after a temporary change.
	const E_SCENE_NODE_RENDER_PASS previous = CurrentRenderPass;
	CurrentRenderPass = pass;
	return previous;
}

void CSceneManager::registerSceneNodeFactory(ISceneNodeFactory* factoryToAdd)
{
	if (!factoryToAdd)
		return;
	factoryToAdd->grab();
	SceneNodeFactoryList.push_back(factoryToAdd);
}

ISceneNodeFactory* CSceneManager::getSceneNodeFactory(u32 index)
{
	// An index past the end gives null, so callers can count upwards until they get one. No
	// reference is added.
	return index < SceneNodeFactoryList.size() ? SceneNodeFactoryList[index] : 0;
}

void CSceneManager::registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factoryToAdd)
{
	if (!factoryToAdd)
		return;
	factoryToAdd->grab();
	SceneNodeAnimatorFactoryList.push_back(factoryToAdd);
}

ISceneNodeAnimatorFactory* CSceneManager::getSceneNodeAnimatorFactory(u32 index)
{
	return index < SceneNodeAnimatorFactoryList.size() ? SceneNodeAnimatorFactoryList[index] : 0;
}

const c8* CSceneManager::getSceneNodeTypeName(ESCENE_NODE_TYPE type)
{
	// The last registered factory is asked first, so an added one can override the default
	// factory, which sits at index 0.
	for (s32 i = (s32)SceneNodeFactoryList.size() - 1; i >= 0; --i)
	{
		const c8* name = SceneNodeFactoryList[i]->getCreateableSceneNodeTypeName(type);
		if (name)
			return name;
	}
	return 0;
}

ISceneNode* CSceneManager::addSceneNode(const char* sceneNodeTypeName, ISceneNode* parent)
{
	for (s32 i = (s32)SceneNodeFactoryList.size() - 1; i >= 0; --i)
	{
		// The first factory that returns a node wins. It receives the parent, so attaching is its
		// task and nothing is added to the tree here.
		ISceneNode* node = SceneNodeFactoryList[i]->addSceneNode(sceneNodeTypeName, parent);
		if (node)
			return node;
	}
	// A scene file naming a type that nothing here makes loads without that node and its
	// children: worth a warning that says which file and which type.
	if (LoadingSceneFile)
	{
		// A null type name is written as an empty one, since appending a null pointer to the text
		// would not work.
		const core::stringc text = core::stringc("Scene file \"") + core::stringc(*LoadingSceneFile)
			+ "\": a node of unknown type \"" + (sceneNodeTypeName ? sceneNodeTypeName : "") + "\" is left out with its children";
		os::Printer::log(text.c_str(), ELL_WARNING);
	}
	return 0;
}

const c8* CSceneManager::getAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type)
{
	// animator factories are asked in registration order
	for (u32 i = 0; i < SceneNodeAnimatorFactoryList.size(); ++i)
	{
		const c8* name = SceneNodeAnimatorFactoryList[i]->getCreateableSceneNodeAnimatorTypeName(type);
		if (name)
			return name;
	}
	return 0;
}

ISceneNodeAnimator* CSceneManager::createSceneNodeAnimator(const char* typeName, ISceneNode* target)
{
	// Asked in registration order, the reverse of the node factories: the default factory goes
	// first, and a later one only sees the type names that those before it did not make.
	for (u32 i = 0; i < SceneNodeAnimatorFactoryList.size(); ++i)
	{
		ISceneNodeAnimator* anim = SceneNodeAnimatorFactoryList[i]->createSceneNodeAnimator(typeName, target);
		if (anim)
			return anim;
	}
	return 0;
}

ISceneManager* CSceneManager::createNewSceneManager(bool cloneContent)
{
	// The new manager shares the driver, file system, cursor control, GUI and mesh cache with this
	// one and grabs each in its constructor. A mesh loaded through either is thus found by both,
	// while nodes and factories are separate. The caller owns the returned reference.
	CSceneManager* manager = new CSceneManager(Driver, FileSystem, CursorControl, MeshCache, GUIEnvironment);
	if (cloneContent)
	{
		// Copies this root's own state and its children; without it the new manager starts as an
		// empty scene.
		manager->cloneMembers(this);
		// the copied subtree was built detached; the new root hands it its manager
		manager->SceneManager = manager;
		for (ISceneNodeList::ConstIterator it = manager->getChildren().begin(); it != manager->getChildren().end(); ++it)
			(*it)->setSceneManager(manager);
	}
	return manager;
}

ISkinnedMesh* CSceneManager::createSkinnedMesh()
{
	return new CSkinnedMesh();
}

const core::aabbox3d<f32>& CSceneManager::getBoundingBox() const
{
	// The box is returned by reference, so it has to outlive the call. It is a single point at the
	// origin and does not grow with the scene's nodes.
	static const core::aabbox3d<f32> none(0, 0, 0, 0, 0, 0);
	return none;
}

void CSceneManager::removeAll()
{
	ISceneNode::removeAll();
	// The active camera is held by a reference of its own, so emptying the tree alone would leave
	// a detached camera alive and still active.
	setActiveCamera(0);
}

} // end namespace scene
} // end namespace irr
