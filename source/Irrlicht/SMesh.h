// Simple mesh: a list of mesh buffers, a bounding box and a user-property text.
#ifndef __S_MESH_H_INCLUDED__
#define __S_MESH_H_INCLUDED__

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "aabbox3d.h"
#include "irrArray.h"

namespace irr
{
namespace scene
{

// Holds shared references to mesh buffers and passes bulk changes on to them. addMeshBuffer takes
// a reference on each buffer, and the destructor and clear give it back, so a pointer put straight
// into MeshBuffers must bring its own reference. The bounding box is not kept up to date when
// buffers are added or altered; call recalculateBoundingBox afterwards.
struct SMesh : public IMesh
{
	SMesh() {}

	virtual ~SMesh()
	{
		for (u32 i = 0; i < MeshBuffers.size(); ++i)
			MeshBuffers[i]->drop();
	}

	virtual void clear()
	{
		for (u32 i = 0; i < MeshBuffers.size(); ++i)
			MeshBuffers[i]->drop();
		MeshBuffers.clear();
		BoundingBox.reset(0.f, 0.f, 0.f);
	}

	virtual u32 getMeshBufferCount() const { return MeshBuffers.size(); }

	virtual IMeshBuffer* getMeshBuffer(u32 nr) const { return MeshBuffers[nr]; }

	//! The last buffer whose material equals the given one.
	virtual IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const
	{
		// A signed index lets the loop end at -1; an empty list starts there and falls through to
		// the null return.
		for (s32 i = (s32)MeshBuffers.size() - 1; i >= 0; --i)
			if (material == MeshBuffers[i]->getMaterial())
				return MeshBuffers[i];
		return 0;
	}

	virtual const core::aabbox3d<f32>& getBoundingBox() const { return BoundingBox; }

	virtual void setBoundingBox(const core::aabbox3df& box) { BoundingBox = box; }

	void recalculateBoundingBox()
	{
		if (MeshBuffers.empty())
		{
			BoundingBox.reset(0.0f, 0.0f, 0.0f);
			return;
		}
		// Starting from the first buffer's box keeps the origin out: buffers spanning x 5 to 6 and
		// 8 to 9 give 5 to 9, not 0 to 9.
		BoundingBox = MeshBuffers[0]->getBoundingBox();
		for (u32 i = 1; i < MeshBuffers.size(); ++i)
			BoundingBox.addInternalBox(MeshBuffers[i]->getBoundingBox());
	}

	void addMeshBuffer(IMeshBuffer* buf)
	{
		if (buf)
		{
			buf->grab();
			MeshBuffers.push_back(buf);
		}
	}

	virtual void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue)
	{
		for (u32 i = 0; i < MeshBuffers.size(); ++i)
			MeshBuffers[i]->getMaterial().setFlag(flag, newvalue);
	}

	virtual core::stringc getUserProperty() const { return UserProperty; }

	virtual void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX)
	{
		for (u32 i = 0; i < MeshBuffers.size(); ++i)
			MeshBuffers[i]->setHardwareMappingHint(newMappingHint, buffer);
	}

	virtual void setDirty(E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX)
	{
		for (u32 i = 0; i < MeshBuffers.size(); ++i)
			MeshBuffers[i]->setDirty(buffer);
	}

	core::stringc UserProperty;
	core::array<IMeshBuffer*> MeshBuffers;
	core::aabbox3d<f32> BoundingBox;
};

} // end namespace scene
} // end namespace irr

#endif
