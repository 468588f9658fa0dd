// The scene manager interface: per-frame update separate from drawing, lookup by unique
// id, culling switches and a settable render pass, beside the engine's classic creators.
#ifndef __I_SCENE_MANAGER_H_INCLUDED__
#define __I_SCENE_MANAGER_H_INCLUDED__

#include "IReferenceCounted.h"
#include "irrArray.h"
#include "irrString.h"
#include "path.h"
#include "vector3d.h"
#include "dimension2d.h"
#include "SColor.h"
#include "ETerrainElements.h"
#include "ESceneNodeTypes.h"
#include "ESceneNodeAnimatorTypes.h"
#include "EMeshWriterEnums.h"
#include "ECullingTypes.h"
#include "SceneParameters.h"
#include "IGeometryCreator.h"
#include "ISkinnedMesh.h"

namespace irr
{
// Gathers in one abstract class the calls that build, search, advance and draw a tree of scene
// nodes. In a frame, update moves time and animation forward first; drawAll then lets the nodes
// enter themselves through registerNodeForRendering and draws them pass by pass. Nodes from the
// add operations belong to their parent, or to the root if none is given, and their pointers are
// borrowed; results of the create operations belong to the caller, who drops them. The active
// camera, current pass, ambient light and shadow colour are state shared by all nodes of a
// manager.
struct SKeyMap;
struct SEvent;

namespace io
{
	// Forward declarations suffice for these types because the interface handles them only through
	// pointers. Code that calls their methods has to include their headers itself.
	class IReadFile;
	class IAttributes;
	class IWriteFile;
	class IFileSystem;
}
namespace gui
{
	class IGUIFont;
	class IGUIEnvironment;
}
namespace video
{
	class IVideoDriver;
	class SMaterial;
	class IImage;
	class ITexture;
}

namespace scene
{

//! Render passes; 7 (count) is the current pass outside drawAll.
enum E_SCENE_NODE_RENDER_PASS
{
	// Passes are consecutive numbers, not bits, so they can't be combined: light | sky box is 1 |
	// 2 = 3, which is ESNRP_AUTOMATIC.
	ESNRP_CAMERA = 0,
	ESNRP_LIGHT = 1,
	ESNRP_SKY_BOX = 2,
	// A request rather than a stage of its own: the manager looks at the node's materials and
	// files it as solid or transparent.
	ESNRP_AUTOMATIC = 3,
	ESNRP_SOLID = 4,
	ESNRP_SHADOW = 5,
	ESNRP_TRANSPARENT = 6,
	// Values are written out, so a pass added before this one means raising the number by hand.
	ESNRP_COUNT = 7,

	// Names of later engine code, mapped onto this engine's passes.
	ESNRP_TRANSPARENT_EFFECT = ESNRP_TRANSPARENT,
	// Not zero, so a pass can't be tested as a truth value; zero is the camera pass. A switch
	// can't have both this and ESNRP_COUNT as case labels, as they are equal.
	ESNRP_NONE = ESNRP_COUNT
};

class IAnimatedMesh;
class IAnimatedMeshSceneNode;
class IBillboardSceneNode;
class IBillboardTextSceneNode;
class ICameraSceneNode;
class IDummyTransformationSceneNode;
class ILightManager;
class ILightSceneNode;
class IMesh;
class IMeshBuffer;
class IMeshCache;
class IMeshLoader;
class IMeshManipulator;
class IMeshSceneNode;
class IMeshWriter;
class IMetaTriangleSelector;
class IParticleSystemSceneNode;
class ISceneCollisionManager;
class ISceneLoader;
class ISceneNode;
class ISceneNodeAnimator;
class ISceneNodeAnimatorCollisionResponse;
class ISceneNodeAnimatorFactory;
class ISceneNodeFactory;
class ISceneUserDataSerializer;
class ITerrainSceneNode;
class ITextSceneNode;
class ITriangleSelector;
class IVolumeLightSceneNode;

namespace quake3
{
	struct IShader;
	// Both names denote one type, so a pointer to either can be passed to addQuake3SceneNode.
	typedef IShader SShader;
}

// The virtual base gives an implementation one reference counter even if it also derives from
// another interface that inherits IReferenceCounted virtually.
class ISceneManager : public virtual IReferenceCounted
{
public:
	virtual ~ISceneManager() {}

	// A mesh already in the cache is returned without loading the file again. The result is null
	// if loading fails, and it is borrowed from the cache, so don't drop it.
	virtual IAnimatedMesh* getMesh(const io::path& filename) = 0;
	// The file's name serves as the cache key. The caller still owns the file and drops it
	// afterwards.
	virtual IAnimatedMesh* getMesh(io::IReadFile* file) = 0;
	//! Always fails: no Collada support.
	virtual bool loadColladaScene(const c8* filename) = 0;
	virtual bool loadColladaScene(io::IReadFile* file) = 0;
	virtual IMeshCache* getMeshCache() = 0;
	virtual video::IVideoDriver* getVideoDriver() = 0;
	virtual gui::IGUIEnvironment* getGUIEnvironment() = 0;

	// SColor takes alpha first, so the foot starts at alpha 51 of 255, one fifth opaque, and the
	// tail ends at 0.
	virtual IVolumeLightSceneNode* addVolumeLightSceneNode(ISceneNode* parent = 0, s32 id = -1,
			const u32 subdivU = 32, const u32 subdivV = 32,
			const video::SColor foot = video::SColor(51, 0, 230, 180),
			const video::SColor tail = video::SColor(0, 0, 0, 0),
			const core::vector3df& position = core::vector3df(0, 0, 0),
			const core::vector3df& rotation = core::vector3df(0, 0, 0),
			const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;
	virtual IMeshSceneNode* addCubeSceneNode(f32 size = 10.0f, ISceneNode* parent = 0, s32 id = -1,
			const core::vector3df& position = core::vector3df(0, 0, 0),
			const core::vector3df& rotation = core::vector3df(0, 0, 0),
			const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;
	virtual IMeshSceneNode* addSphereSceneNode(f32 radius = 5.0f, s32 polyCount = 16, ISceneNode* parent = 0,
			s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0),
			const core::vector3df& rotation = core::vector3df(0, 0, 0),
			const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;
	// A null mesh makes the call return null unless alsoAddIfMeshPointerZero is true; then the
	// node exists without a mesh until one is set.
	virtual IAnimatedMeshSceneNode* addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = 0,
			s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0),
			const core::vector3df& rotation = core::vector3df(0, 0, 0),
			const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
			bool alsoAddIfMeshPointerZero = false) = 0;
	virtual IMeshSceneNode* addMeshSceneNode(IMesh* mesh, ISceneNode* parent = 0, s32 id = -1,
			const core::vector3df& position = core::vector3df(0, 0, 0),
			const core::vector3df& rotation = core::vector3df(0, 0, 0),
			const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
			bool alsoAddIfMeshPointerZero = false) = 0;
	virtual ISceneNode* addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight = 2.0f, f32 waveSpeed = 300.0f,
			f32 waveLength = 10.0f, ISceneNode* parent = 0, s32 id = -1,
			const core::vector3df& position = core::vector3df(0, 0, 0),
			const core::vector3df& rotation = core::vector3df(0, 0, 0),
			const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;
	// The static type of the mesh pointer picks the overload, and with it the default: 512
	// polygons here, 256 for a plain IMesh. Parts below this limit are not split further.
	virtual IMeshSceneNode* addOctTreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = 0, s32 id = -1,
			s32 minimalPolysPerNode = 512, bool alsoAddIfMeshPointerZero = false) = 0;
	virtual IMeshSceneNode* addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent = 0, s32 id = -1,
			s32 minimalPolysPerNode = 256, bool alsoAddIfMeshPointerZero = false) = 0;
	// lookat is a point, not a direction. A camera placed at (0, 0, 200) with the default target
	// (0, 0, 100) therefore looks backwards along z.
	virtual ICameraSceneNode* addCameraSceneNode(ISceneNode* parent = 0,
			const core::vector3df& position = core::vector3df(0, 0, 0),
			const core::vector3df& lookat = core::vector3df(0, 0, 100), s32 id = -1) = 0;
	//! A camera that keeps looking at the given node.
	virtual ICameraSceneNode* addCameraSceneNodeTargetTraker(ISceneNode* parent = 0,
			const core::vector3df& position = core::vector3df(0, 0, 0),
			const ISceneNode* target = 0, s32 id = -1) = 0;
	virtual ICameraSceneNode* addCameraSceneNodeMaya(ISceneNode* parent = 0, f32 rotateSpeed = -1500.0f,
			f32 zoomSpeed = 200.0f, f32 translationSpeed = 1500.0f, s32 id = -1) = 0;
	// keyMapSize is the number of entries in keyMapArray, since the pointer carries no length. A
	// null array leaves the built-in keys in place, and a jumpSpeed of 0 means no jumping.
	virtual ICameraSceneNode* addCameraSceneNodeFPS(ISceneNode* parent = 0, f32 rotateSpeed = 100.0f,
			f32 moveSpeed = 500.0f, s32 id = -1, SKeyMap* keyMapArray = 0, s32 keyMapSize = 0,
			bool noVerticalMovement = false, f32 jumpSpeed = 0.f) = 0;
	virtual ILightSceneNode* addLightSceneNode(ISceneNode* parent = 0,
			const core::vector3df& position = core::vector3df(0, 0, 0),
			video::SColorf color = video::SColorf(1.0f, 1.0f, 1.0f), f32 radius = 100.0f, s32 id = -1) = 0;
	// Both colours default to opaque white, which leaves the texture's colours unchanged.
	virtual IBillboardSceneNode* addBillboardSceneNode(ISceneNode* parent = 0,
			const core::dimension2d<f32>& size = core::dimension2d<f32>(10.0f, 10.0f),
			const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1,
			video::SColor colorTop = 0xFFFFFFFF, video::SColor colorBottom = 0xFFFFFFFF) = 0;
	// All six sides have the same type, so a swapped pair compiles without a warning and shows
	// only on screen.
	virtual ISceneNode* addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom,
			video::ITexture* left, video::ITexture* right, video::ITexture* front, video::ITexture* back,
			ISceneNode* parent = 0, s32 id = -1) = 0;
	// texturePercentage is the share of the texture's height in use, 0.9 for the upper nine
	// tenths. A spherePercentage of 1 is a half sphere and 2 a full one.
	virtual ISceneNode* addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes = 16, u32 vertRes = 8,
			f64 texturePercentage = 0.9, f64 spherePercentage = 2.0, ISceneNode* parent = 0, s32 id = -1) = 0;
	//! The later engine's form with a radius, which the default node factory calls; the
	//! dome keeps its own radius.
	ISceneNode* addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes, f32 texturePercentage,
			f32 spherePercentage, f32 radius, ISceneNode* parent = 0, s32 id = -1)
	{
		// The sixth argument is a pointer, which doesn't convert to the f32 radius, so this
		// resolves to the virtual overload and not back to this method.
		return addSkyDomeSceneNode(texture, horiRes, vertRes, (f64)texturePercentage, (f64)spherePercentage,
				parent, id);
	}
	// With withDefaultEmitter false nothing is emitted until setEmitter is called.
	virtual IParticleSystemSceneNode* addParticleSystemSceneNode(bool withDefaultEmitter = true,
			ISceneNode* parent = 0, s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0),
			const core::vector3df& rotation = core::vector3df(0, 0, 0),
			const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;
	// maxLOD and patchSize belong together: a patch 17 vertices wide has 16 steps, which can be
	// walked in strides of 1, 2, 4, 8 and 16, hence five levels. A smaller patch allows fewer.
	virtual ITerrainSceneNode* addTerrainSceneNode(const io::path& heightMapFileName, ISceneNode* parent = 0,
			s32 id = -1, const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
			const core::vector3df& rotation = core::vector3df(0.0f, 0.0f, 0.0f),
			const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
			video::SColor vertexColor = video::SColor(255, 255, 255, 255), s32 maxLOD = 5,
			E_TERRAIN_PATCH_SIZE patchSize = ETPS_17, s32 smoothFactor = 0, bool addAlsoIfHeightmapEmpty = false) = 0;
	virtual ITerrainSceneNode* addTerrainSceneNode(io::IReadFile* heightMapFile, ISceneNode* parent = 0,
			s32 id = -1, const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
			const core::vector3df& rotation = core::vector3df(0.0f, 0.0f, 0.0f),
			const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
			video::SColor vertexColor = video::SColor(255, 255, 255, 255), s32 maxLOD = 5,
			E_TERRAIN_PATCH_SIZE patchSize = ETPS_17, s32 smoothFactor = 0, bool addAlsoIfHeightmapEmpty = false) = 0;
	//! Always null: no shader scripts.
	virtual IMeshSceneNode* addQuake3SceneNode(const IMeshBuffer* meshBuffer, const quake3::IShader* shader,
			ISceneNode* parent = 0, s32 id = -1) = 0;
	// Draws nothing itself; it groups children so that they can be moved or hidden together.
	virtual ISceneNode* addEmptySceneNode(ISceneNode* parent = 0, s32 id = -1) = 0;
	// Its relative transformation is a matrix the caller edits directly, not one built from
	// position, rotation and scale.
	virtual IDummyTransformationSceneNode* addDummyTransformationSceneNode(ISceneNode* parent = 0, s32 id = -1) = 0;
	// Text is drawn flat on the screen at the node's projected position, by default at alpha 100
	// of 255. The billboard version below has a size in the scene instead.
	virtual ITextSceneNode* addTextSceneNode(gui::IGUIFont* font, const wchar_t* text,
			video::SColor color = video::SColor(100, 255, 255, 255), ISceneNode* parent = 0,
			const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1) = 0;
	virtual IBillboardTextSceneNode* addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text,
			ISceneNode* parent = 0, const core::dimension2d<f32>& size = core::dimension2d<f32>(10.0f, 10.0f),
			const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1,
			video::SColor colorTop = 0xFFFFFFFF, video::SColor colorBottom = 0xFFFFFFFF) = 0;
	// Adds a mesh to the cache under this name, not a node to the scene; pass the result to
	// addAnimatedMeshSceneNode to see it. A name already in the cache returns the existing mesh
	// and ignores the other arguments.
	virtual IAnimatedMesh* addHillPlaneMesh(const io::path& name, const core::dimension2d<f32>& tileSize,
			const core::dimension2d<u32>& tileCount, video::SMaterial* material = 0, f32 hillHeight = 0.0f,
			const core::dimension2d<f32>& countHills = core::dimension2d<f32>(0.0f, 0.0f),
			const core::dimension2d<f32>& textureRepeatCount = core::dimension2d<f32>(1.0f, 1.0f)) = 0;
	// A block of 64 by 64 has 4096 vertices. Larger blocks must stay within the 65536 that 16-bit
	// indices can address.
	virtual IAnimatedMesh* addTerrainMesh(const io::path& meshname, video::IImage* texture,
			video::IImage* heightmap, const core::dimension2d<f32>& stretchSize = core::dimension2d<f32>(10.0f, 10.0f),
			f32 maxHeight = 200.0f, const core::dimension2d<u32>& defaultVertexBlockSize = core::dimension2d<u32>(64, 64)) = 0;
	// height covers the whole arrow, so the default cone takes 1 - 0.6 = 0.4 of it.
	virtual IAnimatedMesh* addArrowMesh(const io::path& name, video::SColor vtxColorCylinder = 0xFFFFFFFF,
			video::SColor vtxColorCone = 0xFFFFFFFF, u32 tesselationCylinder = 4, u32 tesselationCone = 8,
			f32 height = 1.f, f32 cylinderHeight = 0.6f, f32 widthCylinder = 0.05f, f32 widthCone = 0.3f) = 0;
	virtual IAnimatedMesh* addSphereMesh(const io::path& name, f32 radius = 5.f, u32 polyCountX = 16,
			u32 polyCountY = 16) = 0;

	virtual ISceneNode* getRootSceneNode() = 0;
	// The search starts at start, or at the root if it is null, and returns the first match or
	// null. Ids need not be unique, and nodes created without one share -1.
	virtual ISceneNode* getSceneNodeFromId(s32 id, ISceneNode* start = 0) = 0;
	virtual ISceneNode* getSceneNodeFromUID(const c8* uid, ISceneNode* start = 0) = 0;
	virtual ISceneNode* getSceneNodeFromName(const c8* name, ISceneNode* start = 0) = 0;
	virtual ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start = 0) = 0;
	// The array receives borrowed pointers, so it is valid only while those nodes live; grab what
	// you keep longer.
	virtual void getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes,
			ISceneNode* start = 0) = 0;
	virtual ICameraSceneNode* getActiveCamera() const = 0;
	// The manager holds the new camera and releases the previous one.
	virtual void setActiveCamera(ICameraSceneNode* camera) = 0;
	virtual void setShadowColor(video::SColor color = video::SColor(150, 0, 0, 0)) = 0;
	virtual video::SColor getShadowColor() const = 0;
	// Meant to be called by a node while drawAll collects the nodes. The lists are used up by
	// drawing, so a node has to register in every frame. The result is 0 if the node was culled.
	virtual u32 registerNodeForRendering(ISceneNode* node, E_SCENE_NODE_RENDER_PASS pass = ESNRP_AUTOMATIC) = 0;
	//! Draws the scene; animates nothing.
	virtual void drawAll() = 0;
	//! Advances scene time (-123456.0 follows the engine timer) and runs the animation
	//! pass, or with timeOnly the time pass.
	virtual void update(f32 timeMs, bool timeOnly) = 0;
	// The interface has no query for this switch, so code that turns culling off for a while must
	// remember what to restore.
	virtual void EnableCull() = 0;
	virtual void DisableCull() = 0;

	// An animator does nothing until it is added to a node. The node then holds it, and the caller
	// drops its own reference; this goes for the other create animator calls too.
	virtual ISceneNodeAnimator* createRotationAnimator(const core::vector3df& rotationPerSecond) = 0;
	// Speed is in radians per millisecond: at 0.001 a full circle takes about 6283 ms.
	virtual ISceneNodeAnimator* createFlyCircleAnimator(const core::vector3df& center = core::vector3df(0.f, 0.f, 0.f),
			f32 radius = 100.f, f32 speed = 0.001f, const core::vector3df& direction = core::vector3df(0.f, 1.f, 0.f)) = 0;
	// timeForWay is in milliseconds. Without loop the node stays at endPoint once it gets there.
	virtual ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& startPoint,
			const core::vector3df& endPoint, u32 timeForWay, bool loop = false) = 0;
	// Four textures at a timePerFrame of 100 make a cycle of 400 ms.
	virtual ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>& textures,
			s32 timePerFrame, bool loop = true) = 0;
	virtual ISceneNodeAnimator* createDeleteAnimator(u32 timeMs) = 0;
	// The radii are half extents: the default ellipsoid is 60 wide and 120 high.
	// ellipsoidTranslation shifts it against the node's position, for models whose origin is at
	// the feet, say.
	virtual ISceneNodeAnimatorCollisionResponse* createCollisionResponseAnimator(ITriangleSelector* world,
			ISceneNode* sceneNode, const core::vector3df& ellipsoidRadius = core::vector3df(30, 60, 30),
			const core::vector3df& gravityPerSecond = core::vector3df(0, -10.0f, 0),
			const core::vector3df& ellipsoidTranslation = core::vector3df(0, 0, 0),
			f32 slidingValue = 0.0005f) = 0;
	virtual ISceneNodeAnimator* createFollowSplineAnimator(s32 startTime,
			const core::array<core::vector3df>& points, f32 speed = 1.0f, f32 tightness = 0.5f) = 0;
	// The node supplies the transformation of the triangles. Assign the selector to the node where
	// picking needs it, then drop it.
	virtual ITriangleSelector* createTriangleSelector(IMesh* mesh, ISceneNode* node) = 0;
	virtual ITriangleSelector* createTriangleSelectorFromBoundingBox(ISceneNode* node) = 0;
	virtual ITriangleSelector* createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node,
			s32 minimalPolysPerNode = 32) = 0;
	// Starts empty and joins other selectors, so that several objects can act as one collision
	// world.
	virtual IMetaTriangleSelector* createMetaTriangleSelector() = 0;
	// Level 0 is the finest; higher levels return fewer triangles but follow the ground less
	// closely.
	virtual ITriangleSelector* createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD = 0) = 0;
	virtual void addExternalMeshLoader(IMeshLoader* externalLoader) = 0;
	virtual ISceneCollisionManager* getSceneCollisionManager() = 0;
	virtual IMeshManipulator* getMeshManipulator() = 0;
	// Postpones the removal, so a node may be queued from an animator or event handler while its
	// tree is still being walked. Removing it at once would change a child list in use.
	virtual void addToDeletionQueue(ISceneNode* node) = 0;
	virtual bool postEventFromUser(const SEvent& event) = 0;
	// Nodes without other references are deleted, so pointers kept outside become invalid unless
	// they were grabbed.
	virtual void clear() = 0;
	virtual io::IAttributes* getParameters() = 0;
	// A node registered for several passes is rendered once in each and reads this to choose what
	// to draw.
	virtual E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const = 0;
	//! Returns the previous pass.
	virtual E_SCENE_NODE_RENDER_PASS setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass) = 0;
	virtual ISceneNodeFactory* getDefaultSceneNodeFactory() = 0;
	// Factories turn type names into nodes for addSceneNode and loadScene, so register custom ones
	// before loading a scene that uses them.
	virtual void registerSceneNodeFactory(ISceneNodeFactory* factoryToAdd) = 0;
	virtual u32 getRegisteredSceneNodeFactoryCount() const = 0;
	// Valid indices run from 0 to getRegisteredSceneNodeFactoryCount() - 1.
	virtual ISceneNodeFactory* getSceneNodeFactory(u32 index) = 0;
	virtual ISceneNodeAnimatorFactory* getDefaultSceneNodeAnimatorFactory() = 0;
	virtual void registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factoryToAdd) = 0;
	virtual u32 getRegisteredSceneNodeAnimatorFactoryCount() const = 0;
	virtual ISceneNodeAnimatorFactory* getSceneNodeAnimatorFactory(u32 index) = 0;
	virtual const c8* getSceneNodeTypeName(ESCENE_NODE_TYPE type) = 0;
	// Returns null if no registered factory knows the type name.
	virtual ISceneNode* addSceneNode(const char* sceneNodeTypeName, ISceneNode* parent = 0) = 0;
	virtual ISceneManager* createNewSceneManager(bool cloneContent = false) = 0;
	virtual bool saveScene(const io::path& filename, ISceneUserDataSerializer* userDataSerializer = 0) = 0;
	virtual bool saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userDataSerializer = 0) = 0;
	// Loaded nodes join those already present; call clear first to replace the scene.
	virtual bool loadScene(const io::path& filename, ISceneUserDataSerializer* userDataSerializer = 0) = 0;
	virtual bool loadScene(io::IReadFile* file, ISceneUserDataSerializer* userDataSerializer = 0) = 0;
	//! Always null: no mesh writers through the scene manager.
	virtual IMeshWriter* createMeshWriter(EMESH_WRITER_TYPE type) = 0;
	virtual void setAmbientLight(const video::SColorf& ambientColor) = 0;
	virtual const video::SColorf& getAmbientLight() const = 0;
	// Uses the node's own culling setting and the active camera.
	virtual bool isCulled(const ISceneNode* node) const = 0;
	//! Culling test of a given world box with a given culling type.
	virtual bool isCulled(const core::aabbox3d<f32>& box, E_CULLING_TYPE type) const = 0;

	// Classic names and services the engine's own nodes, loaders and factories call.

	virtual io::IFileSystem* getFileSystem() = 0;
	virtual const IGeometryCreator* getGeometryCreator() const = 0;
	// Loaders fill the empty mesh with joints, weights and keys. It is not in the cache, and the
	// caller drops it.
	virtual ISkinnedMesh* createSkinnedMesh() = 0;
	virtual const c8* getAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) = 0;
	// With a target the animator is attached to it as well; the caller still drops the returned
	// reference.
	virtual ISceneNodeAnimator* createSceneNodeAnimator(const char* typeName, ISceneNode* target = 0) = 0;
	virtual u32 getMeshLoaderCount() const = 0;
	virtual IMeshLoader* getMeshLoader(u32 index) const = 0;

	// Not virtual: an implementation overrides addOctTreeSceneNode and both spellings follow. The
	// default of 512 is repeated here and must be kept equal to the one there.
	IMeshSceneNode* addOctreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = 0, s32 id = -1,
			s32 minimalPolysPerNode = 512, bool alsoAddIfMeshPointerZero = false)
	{
		return addOctTreeSceneNode(mesh, parent, id, minimalPolysPerNode, alsoAddIfMeshPointerZero);
	}
	// Keeps the mesh pointer's type, so the IMesh overload is reached and its default of 256
	// applies.
	IMeshSceneNode* addOctreeSceneNode(IMesh* mesh, ISceneNode* parent = 0, s32 id = -1,
			s32 minimalPolysPerNode = 256, bool alsoAddIfMeshPointerZero = false)
	{
		return addOctTreeSceneNode(mesh, parent, id, minimalPolysPerNode, alsoAddIfMeshPointerZero);
	}
	// The default of 32 likewise has to match createOctTreeTriangleSelector. The caller owns the
	// result.
	ITriangleSelector* createOctreeTriangleSelector(IMesh* mesh, ISceneNode* node, s32 minimalPolysPerNode = 32)
	{
		return createOctTreeTriangleSelector(mesh, node, minimalPolysPerNode);
	}
};

} // end namespace scene
} // end namespace irr

#endif
