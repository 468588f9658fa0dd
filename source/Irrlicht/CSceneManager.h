// The scene manager: owns one scene (it is itself the root node), the render lists, the
// mesh cache and loaders. Time advances only through update(); drawAll animates nothing.
#ifndef __C_SCENE_MANAGER_H_INCLUDED__
#define __C_SCENE_MANAGER_H_INCLUDED__

#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ICursorControl.h"
#include "irrString.h"
#include "irrArray.h"
#include "IMeshLoader.h"
#include "IAttributes.h"
#include "IXMLWriter.h"

namespace irr
{
namespace io
{
	class IFileSystem;
}
namespace scene
{
// Declaring the class by name is enough here because the header only passes and stores pointers to
// it. Code that calls through such a pointer needs the full definition.
class IMeshCache;
class IGeometryCreator;

// Nodes are collected into one list per kind, and the solid, transparent and light lists carry
// sort keys beside the node pointer. Both base classes live in the same object, so a manager
// pointer and a node pointer to it may hold different addresses. Convert between them with normal
// C++ conversions, not by reinterpreting the bits.
class CSceneManager : public ISceneManager, public ISceneNode
{
public:
	// The cache and the GUI environment may be left out and then arrive as null, so the body has
	// to cope with both being absent.
	CSceneManager(video::IVideoDriver* driver, io::IFileSystem* fs, gui::ICursorControl* cursorControl,
			IMeshCache* cache = 0, gui::IGUIEnvironment* guiEnvironment = 0);
	virtual ~CSceneManager();

	virtual IAnimatedMesh* getMesh(const io::path& filename);
	virtual IAnimatedMesh* getMesh(io::IReadFile* file);
	virtual bool loadColladaScene(const c8* filename);
	// Refuses without touching the stream: the read position stays where it was and no node is
	// created. Callers holding an open file must treat false as the normal answer.
	virtual bool loadColladaScene(io::IReadFile* file) { return false; }
	// Returns the stored pointer without adding a reference. A caller that keeps it beyond the
	// manager's lifetime must grab it first.
	virtual IMeshCache* getMeshCache() { return MeshCache; }
	virtual video::IVideoDriver* getVideoDriver() { return Driver; }
	virtual gui::IGUIEnvironment* getGUIEnvironment() { return GUIEnvironment; }

	// By Irrlicht's convention the add methods return a pointer owned by the scene tree. The
	// caller must not drop it unless it grabbed it, and it dies when the node is removed and no
	// one else holds a reference.
	virtual IVolumeLightSceneNode* addVolumeLightSceneNode(ISceneNode* parent, s32 id, const u32 subdivU,
			const u32 subdivV, const video::SColor foot, const video::SColor tail,
			const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale);
	virtual IMeshSceneNode* addCubeSceneNode(f32 size, ISceneNode* parent, s32 id, const core::vector3df& position,
			const core::vector3df& rotation, const core::vector3df& scale);
	virtual IMeshSceneNode* addSphereSceneNode(f32 radius, s32 polyCount, ISceneNode* parent, s32 id,
			const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale);
	// The last flag decides what a null mesh means: with false no node is made and null comes
	// back, with true a node without a mesh is added, to be given one later. Callers passing false
	// must check the result.
	virtual IAnimatedMeshSceneNode* addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent, s32 id,
			const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale,
			bool alsoAddIfMeshPointerZero);
	virtual IMeshSceneNode* addMeshSceneNode(IMesh* mesh, ISceneNode* parent, s32 id,
			const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale,
			bool alsoAddIfMeshPointerZero);
	virtual ISceneNode* addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight, f32 waveSpeed, f32 waveLength,
			ISceneNode* parent, s32 id, const core::vector3df& position, const core::vector3df& rotation,
			const core::vector3df& scale);
	virtual IMeshSceneNode* addOctTreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent, s32 id,
			s32 minimalPolysPerNode, bool alsoAddIfMeshPointerZero);
	virtual IMeshSceneNode* addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent, s32 id,
			s32 minimalPolysPerNode, bool alsoAddIfMeshPointerZero);
	virtual ICameraSceneNode* addCameraSceneNode(ISceneNode* parent, const core::vector3df& position,
			const core::vector3df& lookat, s32 id);
	virtual ICameraSceneNode* addCameraSceneNodeTargetTraker(ISceneNode* parent, const core::vector3df& position,
			const ISceneNode* target, s32 id);
	virtual ICameraSceneNode* addCameraSceneNodeMaya(ISceneNode* parent, f32 rotateSpeed, f32 zoomSpeed,
			f32 translationSpeed, s32 id);
	// The key map is a bare pointer, so keyMapSize must be its number of entries, not its size in
	// bytes.
	virtual ICameraSceneNode* addCameraSceneNodeFPS(ISceneNode* parent, f32 rotateSpeed, f32 moveSpeed, s32 id,
			SKeyMap* keyMapArray, s32 keyMapSize, bool noVerticalMovement, f32 jumpSpeed);
	virtual ILightSceneNode* addLightSceneNode(ISceneNode* parent, const core::vector3df& position,
			video::SColorf color, f32 radius, s32 id);
	virtual IBillboardSceneNode* addBillboardSceneNode(ISceneNode* parent, const core::dimension2d<f32>& size,
			const core::vector3df& position, s32 id, video::SColor colorTop, video::SColor colorBottom);
	virtual ISceneNode* addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
			video::ITexture* right, video::ITexture* front, video::ITexture* back, ISceneNode* parent, s32 id);
	virtual ISceneNode* addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes,
			f64 texturePercentage, f64 spherePercentage, ISceneNode* parent, s32 id);
	virtual IParticleSystemSceneNode* addParticleSystemSceneNode(bool withDefaultEmitter, ISceneNode* parent,
			s32 id, const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale);
	virtual ITerrainSceneNode* addTerrainSceneNode(const io::path& heightMapFileName, ISceneNode* parent, s32 id,
			const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale,
			video::SColor vertexColor, s32 maxLOD, E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
			bool addAlsoIfHeightmapEmpty);
	virtual ITerrainSceneNode* addTerrainSceneNode(io::IReadFile* heightMapFile, ISceneNode* parent, s32 id,
			const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale,
			video::SColor vertexColor, s32 maxLOD, E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
			bool addAlsoIfHeightmapEmpty);
	// Always null, and the parent gains no child. Callers must test the result before using it.
	virtual IMeshSceneNode* addQuake3SceneNode(const IMeshBuffer* meshBuffer, const quake3::IShader* shader,
			ISceneNode* parent, s32 id) { return 0; }
	virtual ISceneNode* addEmptySceneNode(ISceneNode* parent, s32 id);
	virtual IDummyTransformationSceneNode* addDummyTransformationSceneNode(ISceneNode* parent, s32 id);
	virtual ITextSceneNode* addTextSceneNode(gui::IGUIFont* font, const wchar_t* text, video::SColor color,
			ISceneNode* parent, const core::vector3df& position, s32 id);
	virtual IBillboardTextSceneNode* addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text,
			ISceneNode* parent, const core::dimension2d<f32>& size, const core::vector3df& position, s32 id,
			video::SColor colorTop, video::SColor colorBottom);
	// The mesh-building methods from here on produce a mesh and not a node. Nothing appears in the
	// scene until the result is handed to one of the node-adding methods.
	virtual IAnimatedMesh* addHillPlaneMesh(const io::path& name, const core::dimension2d<f32>& tileSize,
			const core::dimension2d<u32>& tileCount, video::SMaterial* material, f32 hillHeight,
			const core::dimension2d<f32>& countHills, const core::dimension2d<f32>& textureRepeatCount);
	virtual IAnimatedMesh* addTerrainMesh(const io::path& meshname, video::IImage* texture, video::IImage* heightmap,
			const core::dimension2d<f32>& stretchSize, f32 maxHeight, const core::dimension2d<u32>& defaultVertexBlockSize);
	virtual IAnimatedMesh* addArrowMesh(const io::path& name, video::SColor vtxColorCylinder, video::SColor vtxColorCone,
			u32 tesselationCylinder, u32 tesselationCone, f32 height, f32 cylinderHeight, f32 widthCylinder, f32 widthCone);
	virtual IAnimatedMesh* addSphereMesh(const io::path& name, f32 radius, u32 polyCountX, u32 polyCountY);

	// The implicit conversion picks the node part of this object. It can never be null, and the
	// root lives exactly as long as the manager.
	virtual ISceneNode* getRootSceneNode() { return this; }
	virtual ISceneNode* getSceneNodeFromId(s32 id, ISceneNode* start = 0);
	virtual ISceneNode* getSceneNodeFromUID(const c8* uid, ISceneNode* start = 0);
	virtual ISceneNode* getSceneNodeFromName(const c8* name, ISceneNode* start = 0);
	virtual ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start = 0);
	// Several nodes can share one type, so the matches go into the caller's array, where the
	// single-result lookup above can report just one.
	virtual void getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes, ISceneNode* start = 0);
	// Hands out the pointer as stored, with no check, so callers must be ready for null when no
	// camera has been set.
	virtual ICameraSceneNode* getActiveCamera() const { return ActiveCamera; }
	virtual void setActiveCamera(ICameraSceneNode* camera);
	virtual void setShadowColor(video::SColor color) { ShadowColor = color; }
	virtual video::SColor getShadowColor() const { return ShadowColor; }
	// With the default pass the manager chooses the list itself from the node's material. A node
	// that needs a particular stage, such as a light or a shadow, has to name its pass.
	virtual u32 registerNodeForRendering(ISceneNode* node, E_SCENE_NODE_RENDER_PASS pass = ESNRP_AUTOMATIC);
	virtual void drawAll();
	// Must run before drawAll if a frame is to show new positions, since drawing alone would
	// repeat the previous state.
	virtual void update(f32 timeMs, bool timeOnly);
	virtual void EnableCull() { CullingEnabled = true; }
	// Changes the flag alone. Lists already filled are not revisited, so switching in the middle
	// of a frame cannot bring back a node that was refused earlier in it.
	virtual void DisableCull() { CullingEnabled = false; }

	// Objects from the create methods belong to the caller, unlike those from the add methods.
	// After attaching an animator to a node, which takes its own reference, the caller drops its
	// own or the animator is never freed.
	virtual ISceneNodeAnimator* createRotationAnimator(const core::vector3df& rotationPerSecond);
	virtual ISceneNodeAnimator* createFlyCircleAnimator(const core::vector3df& center, f32 radius, f32 speed,
			const core::vector3df& direction);
	virtual ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& startPoint,
			const core::vector3df& endPoint, u32 timeForWay, bool loop);
	virtual ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>& textures,
			s32 timePerFrame, bool loop);
	virtual ISceneNodeAnimator* createDeleteAnimator(u32 timeMs);
	virtual ISceneNodeAnimatorCollisionResponse* createCollisionResponseAnimator(ITriangleSelector* world,
			ISceneNode* sceneNode, const core::vector3df& ellipsoidRadius, const core::vector3df& gravityPerSecond,
			const core::vector3df& ellipsoidTranslation, f32 slidingValue);
	virtual ISceneNodeAnimator* createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points,
			f32 speed, f32 tightness);
	virtual ITriangleSelector* createTriangleSelector(IMesh* mesh, ISceneNode* node);
	virtual ITriangleSelector* createTriangleSelectorFromBoundingBox(ISceneNode* node);
	virtual ITriangleSelector* createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node, s32 minimalPolysPerNode);
	virtual IMetaTriangleSelector* createMetaTriangleSelector();
	virtual ITriangleSelector* createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD);
	virtual void addExternalMeshLoader(IMeshLoader* externalLoader);
	virtual ISceneCollisionManager* getSceneCollisionManager() { return CollisionManager; }
	virtual IMeshManipulator* getMeshManipulator();
	// Removal is postponed through DeletionList. An animator can thus ask for its own node to go
	// while the tree is being walked, without changing the child list under that walk.
	virtual void addToDeletionQueue(ISceneNode* node);
	virtual bool postEventFromUser(const SEvent& event);
	// The call is virtual, so a subclass that overrides removeAll changes clear with it.
	virtual void clear() { removeAll(); }
	virtual io::IAttributes* getParameters() { return Parameters; }
	// A node registered for two passes has render called twice. It reads this value to tell which
	// of its parts to draw each time.
	virtual E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const { return CurrentRenderPass; }
	virtual E_SCENE_NODE_RENDER_PASS setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass);
	// The default is simply whatever stands at index 0, so the order of registration matters:
	// anything placed ahead of the first factory would take over its role.
	virtual ISceneNodeFactory* getDefaultSceneNodeFactory() { return getSceneNodeFactory(0); }
	virtual void registerSceneNodeFactory(ISceneNodeFactory* factoryToAdd);
	virtual u32 getRegisteredSceneNodeFactoryCount() const { return SceneNodeFactoryList.size(); }
	// Valid indices run from 0 to the registered count minus one. With two factories those are 0
	// and 1.
	virtual ISceneNodeFactory* getSceneNodeFactory(u32 index);
	virtual ISceneNodeAnimatorFactory* getDefaultSceneNodeAnimatorFactory() { return getSceneNodeAnimatorFactory(0); }
	virtual void registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factoryToAdd);
	virtual u32 getRegisteredSceneNodeAnimatorFactoryCount() const { return SceneNodeAnimatorFactoryList.size(); }
	virtual ISceneNodeAnimatorFactory* getSceneNodeAnimatorFactory(u32 index);
	virtual const c8* getSceneNodeTypeName(ESCENE_NODE_TYPE type);
	virtual ISceneNode* addSceneNode(const char* sceneNodeTypeName, ISceneNode* parent = 0);
	virtual ISceneManager* createNewSceneManager(bool cloneContent = false);
	virtual bool saveScene(const io::path& filename, ISceneUserDataSerializer* userDataSerializer = 0);
	virtual bool saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userDataSerializer = 0);
	virtual bool loadScene(const io::path& filename, ISceneUserDataSerializer* userDataSerializer = 0);
	// The well-formedness check and the actual load read the same stream, so the position must be
	// back at the start of the document between the two.
	virtual bool loadScene(io::IReadFile* file, ISceneUserDataSerializer* userDataSerializer = 0);
	// No writer type is supported: the answer is null whatever is asked for.
	virtual IMeshWriter* createMeshWriter(EMESH_WRITER_TYPE type) { return 0; }
	// Only stores the colour and does not tell the driver, so a change has no effect on the
	// picture until drawing code reads the field.
	virtual void setAmbientLight(const video::SColorf& ambientColor) { AmbientLight = ambientColor; }
	virtual const video::SColorf& getAmbientLight() const { return AmbientLight; }
	virtual bool isCulled(const ISceneNode* node) const;
	// For boxes that belong to no node. The caller supplies the culling type that the overload
	// above can take from its node.
	virtual bool isCulled(const core::aabbox3d<f32>& box, E_CULLING_TYPE type) const;

	virtual io::IFileSystem* getFileSystem() { return FileSystem; }
	virtual const IGeometryCreator* getGeometryCreator() const { return GeometryCreator; }
	virtual ISkinnedMesh* createSkinnedMesh();
	virtual const c8* getAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type);
	virtual ISceneNodeAnimator* createSceneNodeAnimator(const char* typeName, ISceneNode* target = 0);
	virtual u32 getMeshLoaderCount() const { return MeshLoaderList.size(); }
	virtual IMeshLoader* getMeshLoader(u32 index) const;

	// As the root node of its scene.
	virtual void render() {}
	// Returns a reference although the class has no box field, so the body needs storage that
	// outlives the call. A local variable would leave the caller with a dangling reference.
	virtual const core::aabbox3d<f32>& getBoundingBox() const;
	virtual void removeAll();
	// The macro packs the four letters with the first in the lowest byte, giving 0x72676D73. The
	// cast is needed because that number is not one of the enum's listed values.
	virtual ESCENE_NODE_TYPE getType() const { return (ESCENE_NODE_TYPE)MAKE_IRR_ID('s', 'm', 'g', 'r'); }
	// The qualified name binds directly to the base version. Without it the function would call
	// itself without end.
	virtual void onDelete() { ISceneNode::onDelete(); }
	virtual void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0);

	//! Registrations and refusals of every scene manager of the process.
	static u32 getRegistrationCount();
	// Being shared by the process, the counters give a per-frame figure only as a difference of
	// two readings: 1200 before and 1250 after means 50, provided no other manager was active
	// between them.
	static u32 getRefusalCount();

private:
	struct SolidEntry
	{
		SolidEntry() : Node(0), Material(0) {}
		// Explicit, so that a bare node pointer cannot silently become an entry.
		explicit SolidEntry(ISceneNode* n);
		//! Groups by material type and first texture; not a total order, which the heap
		//! sort tolerates.
		bool operator<(const SolidEntry& other) const;
		ISceneNode* Node;
		// Points at the node's material and is not a copy, so an entry is usable only while the
		// node and that material stay in place.
		const video::SMaterial* Material;
	};

	// Blended surfaces mix with what is already drawn, so farther ones must come first. Entries
	// with layer 1 and key 40, layer 2 and key 5, layer 1 and key 100 sort to layer 2 key 5, then
	// layer 1 key 100, then layer 1 key 40.
	struct TransparentEntry
	{
		TransparentEntry() : Node(0), Distance(0), Layer(0), Material(0) {}
		// The key belongs to the moment of construction. Moving the node or the camera afterwards
		// does not re-sort it, so the camera position must be settled before nodes register.
		TransparentEntry(ISceneNode* n, const core::vector3df& camera);
		//! Higher layers first; within a layer the larger key (farther) first; at equal
		//! keys the higher material type first.
		bool operator<(const TransparentEntry& other) const;
		ISceneNode* Node;
		f32 Distance;
		s32 Layer;
		const video::SMaterial* Material;
	};

	// Ascending order puts the nearest light first. Distances 30, 4 and 12 become 4, 12 and 30, so
	// a limit of two lights would keep 4 and 12 and lose the farthest.
	struct LightEntry
	{
		LightEntry() : Node(0), Distance(0) {}
		LightEntry(ISceneNode* n, const core::vector3df& camera);
		bool operator<(const LightEntry& other) const { return Distance < other.Distance; }
		ISceneNode* Node;
		f64 Distance;
	};

	// Must not run while a loop is still walking child lists, since it takes nodes out of them.
	void clearDeletionList();
	//! Groups the sorted solid list by material and texture where the order cannot show.
	void groupSolidsByTexture();
	//! The culling test of one world box against the active camera's frustum.
	bool isBoxCulled(const core::aabbox3d<f32>& box, E_CULLING_TYPE type) const;
	//! Runs the loaders on the file and caches the mesh under cacheName.
	IAnimatedMesh* loadMesh(io::IReadFile* file, const io::path& cacheName);
	//! Checks that the file is a well-formed scene document before anything is created.
	bool isWellFormedScene(io::IReadFile* file);
	// Saving starts at the manager itself, and isRoot marks that outermost call, because the root
	// already exists on loading and is not to be created as a child.
	void writeSceneNode(io::IXMLWriter* writer, ISceneNode* node, ISceneUserDataSerializer* userDataSerializer,
			bool isRoot);
	//! Constructs the node with no rotation and gives it the quaternion of the radians.
	ISceneNode* attachRotated(ISceneNode* node, ISceneNode* parent, const core::vector3df& radians);
	//! Wraps a new mesh in an animated mesh held by the cache under name.
	IAnimatedMesh* cacheMesh(const io::path& name, IMesh* mesh);
	//! Depth first from start (the root when null): the first node that matches.
	template <class Match>
	ISceneNode* findNode(ISceneNode* start, const Match& match);
	// A new Irrlicht object starts with one reference and its parent adds another. The first must
	// be given up exactly once, or the node would survive its removal from the tree.
	ISceneNode* attach(ISceneNode* node, ISceneNode* parent);

	// These are plain pointers, so destruction of the class releases nothing by itself. Each
	// reference grabbed needs its matching drop in the destructor.
	video::IVideoDriver* Driver;
	io::IFileSystem* FileSystem;
	gui::IGUIEnvironment* GUIEnvironment;
	gui::ICursorControl* CursorControl;
	ISceneCollisionManager* CollisionManager;
	// Holds bare pointers with no sort key. Sorting this list would order it by memory address, so
	// registration order is the only meaningful one.
	core::array<ISceneNode*> CameraList;
	core::array<LightEntry> LightList;
	core::array<ISceneNode*> ShadowNodeList;
	core::array<ISceneNode*> SkyBoxList;
	core::array<SolidEntry> SolidNodeList;
	core::array<TransparentEntry> TransparentNodeList;
	core::array<IMeshLoader*> MeshLoaderList;
	core::array<ISceneNode*> DeletionList;
	core::array<ISceneNodeFactory*> SceneNodeFactoryList;
	core::array<ISceneNodeAnimatorFactory*> SceneNodeAnimatorFactoryList;
	// Removing the camera from the tree does not reset this pointer by itself. It has to be
	// changed or cleared before the node's last reference goes.
	ICameraSceneNode* ActiveCamera;
	// One shared position for the sort keys of a frame. Keys measured from different points could
	// not be compared with each other.
	core::vector3df CamWorldPos;
	video::SColor ShadowColor;
	video::SColorf AmbientLight;
	io::IAttributes* Parameters;
	IMeshCache* MeshCache;
	E_SCENE_NODE_RENDER_PASS CurrentRenderPass;
	// Saving and loading must agree on these element names, or a saved scene could not be read
	// back. They are wide strings because the XML writer takes wide characters.
	core::stringw IRR_XML_FORMAT_SCENE;
	core::stringw IRR_XML_FORMAT_NODE;
	core::stringw IRR_XML_FORMAT_NODE_ATTR_TYPE;
	bool CullingEnabled;
	f32 SceneTime;
	IGeometryCreator* GeometryCreator;
	//! The scene file being read, while loadScene reads one: the node types it names
	//! that no factory creates are warned of with it.
	const io::path* LoadingSceneFile = nullptr;
};

} // end namespace scene
} // end namespace irr

#endif
