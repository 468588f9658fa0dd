// Animated mesh interface; every animated mesh keeps a user-property text.
#ifndef __I_ANIMATED_MESH_H_INCLUDED__
#define __I_ANIMATED_MESH_H_INCLUDED__

#include "aabbox3d.h"
#include "IMesh.h"

namespace irr
{
namespace scene
{

enum E_ANIMATED_MESH_TYPE
{
	EAMT_UNKNOWN = 0,
	EAMT_MD2,
	EAMT_MD3,
	EAMT_OBJ,
	EAMT_BSP,
	EAMT_3DS,
	EAMT_MY3D,
	EAMT_LMTS,
	EAMT_CSM,
	EAMT_OCT,
	EAMT_MDL_HALFLIFE,
	EAMT_SKINNED
};

class IAnimatedMesh : public IMesh
{
public:
	virtual u32 getFrameCount() const = 0;
	virtual f32 getAnimationSpeed() const = 0;
	virtual void setAnimationSpeed(f32 fps) = 0;
	virtual IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) = 0;
	// A mesh class that does not override this reports EAMT_UNKNOWN, so code that picks a cast by
	// mesh type needs the override.
	virtual E_ANIMATED_MESH_TYPE getMeshType() const { return EAMT_UNKNOWN; }

	// Replaces the always empty text of IMesh with the stored one, returned by value: editing the
	// result leaves the mesh unchanged.
	virtual core::stringc getUserProperty() const { return UserProperty; }

	core::stringc UserProperty;
};

} // end namespace scene
} // end namespace irr

#endif
