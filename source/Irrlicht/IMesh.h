// Mesh interface, widened with a user-property text.
#ifndef __I_MESH_H_INCLUDED__
#define __I_MESH_H_INCLUDED__

#include "IReferenceCounted.h"
#include "SMaterial.h"
#include "EHardwareBufferFlags.h"
#include "irrString.h"

namespace irr
{
namespace scene
{
class IMeshBuffer;

class IMesh : public virtual IReferenceCounted
{
public:
	virtual u32 getMeshBufferCount() const = 0;
	virtual IMeshBuffer* getMeshBuffer(u32 nr) const = 0;
	virtual IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const = 0;
	virtual const core::aabbox3d<f32>& getBoundingBox() const = 0;
	virtual void setBoundingBox(const core::aabbox3df& box) = 0;
	virtual void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) = 0;

	//! A copy of the mesh's user-property text; empty unless a mesh class keeps one.
	virtual core::stringc getUserProperty() const { return core::stringc(); }

	virtual void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) = 0;
	virtual void setDirty(E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) = 0;
};

} // end namespace scene
} // end namespace irr

#endif
