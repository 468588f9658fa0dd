/*
 * Turns elapsed time into a texture matrix: rotation, offset and scale build up from call to call,
 * and the result goes to layer 0 of the node's textured materials.
 */
#include "3D/NMSceneNodeAnimatorUV.h"

#include <cmath>

using namespace irr;
using namespace irr::scene;

NMSceneNodeAnimatorUV::NMSceneNodeAnimatorUV(f32 rotationSpeed, const core::vector2df& pivot,
		const core::vector2df& scrollSpeed, const core::vector2df& scaleSpeed, u32 startTime)
	: m_fRotationSpeed(rotationSpeed), m_pivot(pivot), m_scrollSpeed(scrollSpeed), m_scaleSpeed(scaleSpeed),
	  m_fAngle(0.0f), m_offset(0, 0), m_scale(1, 1), m_lastTime(startTime)
{
}

void NMSceneNodeAnimatorUV::animateNode(ISceneNode* node, u32 timeMs)
{
	if (!node)
		return;
	// The unsigned difference stays right when the millisecond clock wraps. 25 ms makes 2.5 steps.
	const f32 steps = (f32)(u32)(timeMs - m_lastTime) / 10.0f;
	if (steps == 0.0f)
		return;
	m_fAngle += steps * m_fRotationSpeed;
	m_offset.X += steps * m_scrollSpeed.X;
	m_offset.Y += steps * m_scrollSpeed.Y;
	// kept within (-1, 1), the sign of the offset kept
	m_offset.X = (f32)std::fmod((f64)m_offset.X, 1.0);
	m_offset.Y = (f32)std::fmod((f64)m_offset.Y, 1.0);
	m_scale.X += steps * m_scaleSpeed.X;
	m_scale.Y += steps * m_scaleSpeed.Y;

	const f32 c = std::cos(m_fAngle);
	const f32 s = std::sin(m_fAngle);
	f32 m[16] = { 0 };
	m[0] = c * m_scale.X;
	m[1] = s * m_scale.Y;
	m[4] = -s * m_scale.X;
	m[5] = c * m_scale.Y;
	// Irrlicht keeps a texture matrix's translation in elements 8 and 9. Here it is the pivot,
	// rotated and scaled, plus the scroll offset.
	m[8] = (c * m_pivot.X - s * m_pivot.Y) * m_scale.X + m_offset.X;
	m[9] = (s * m_pivot.X + c * m_pivot.Y) * m_scale.Y + m_offset.Y;
	m[10] = 1.0f;
	m[15] = 1.0f;
	core::matrix4 texture;
	texture.setM(m);
	// A matrix still marked as identity could be skipped, and the texture would not move.
	texture.setDefinitelyIdentityMatrix(false);

	const u32 count = node->getMaterialCount();
	for (u32 i = 0; i < count; ++i)
	{
		video::SMaterial& material = node->getMaterial(i);
		if (material.getTexture(0))
			material.setTextureMatrix(0, texture);
	}
	m_lastTime = timeMs;
}
