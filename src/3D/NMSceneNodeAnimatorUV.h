// Moves the texture of a node's materials: rotation about a pivot, scrolling and
// scaling, each a speed per 10 ms. Never ends.
#ifndef CORTEX_3D_NMSCENENODEANIMATORUV_H
#define CORTEX_3D_NMSCENENODEANIMATORUV_H

#include "irrlicht.h"

class NMSceneNodeAnimatorUV : public irr::scene::ISceneNodeAnimator
{
public:
	NMSceneNodeAnimatorUV(irr::f32 rotationSpeed, const irr::core::vector2df& pivot,
			const irr::core::vector2df& scrollSpeed, const irr::core::vector2df& scaleSpeed, irr::u32 startTime);

	virtual void serializeAttributes(irr::io::IAttributes* out,
			irr::io::SAttributeReadWriteOptions* options = 0) const {}
	virtual void deserializeAttributes(irr::io::IAttributes* in,
			irr::io::SAttributeReadWriteOptions* options = 0) {}
	virtual ~NMSceneNodeAnimatorUV() {}
	virtual void animateNode(irr::scene::ISceneNode* node, irr::u32 timeMs);
	//! Not clonable.
	virtual irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode* node = 0,
			irr::scene::ISceneManager* newManager = 0) { return nullptr; }
	virtual irr::scene::ESCENE_NODE_ANIMATOR_TYPE getType() const { return irr::scene::ESNAT_UNKNOWN; }

	//! Minigames rewrite the scroll speed as their scenes move.
	void SetScrollSpeed(const irr::core::vector2df& speed) { m_scrollSpeed = speed; }
	const irr::core::vector2df& GetScrollSpeed() const { return m_scrollSpeed; }

	// Read by tests.
	irr::f32 GetAngle() const { return m_fAngle; }
	const irr::core::vector2df& GetOffset() const { return m_offset; }
	const irr::core::vector2df& GetScale() const { return m_scale; }

private:
	irr::f32 m_fRotationSpeed;
	irr::core::vector2df m_pivot;
	irr::core::vector2df m_scrollSpeed;
	irr::core::vector2df m_scaleSpeed;
	irr::f32 m_fAngle;
	irr::core::vector2df m_offset;
	irr::core::vector2df m_scale;
	irr::u32 m_lastTime;
};

#endif
