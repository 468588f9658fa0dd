/*
 * Builds a camera's projection and view matrices and sends them to the video driver. Changing a
 * lens value rebuilds the projection at once, while OnRegisterSceneNode rebuilds the view, the
 * combined matrix and the frustum, and queues the active camera so that render can upload both
 * matrices. Joining a scene manager or loading attributes takes the aspect from the render target.
 * The tracking camera refreshes Target from another node during render.
 */
#include "CCameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "IAttributes.h"

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{
const f32 DEFAULT_ASPECT = 4.0f / 3.0f;
}

// Builds only the projection; the view matrix waits for OnRegisterSceneNode, which needs the
// absolute position.
CCameraSceneNode::CCameraSceneNode(s32 id, const core::vector3df& position, const core::vector3df& lookat)
: ICameraSceneNode(id, position, core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1)), Target(lookat),
  UpVector(0.0f, 1.0f, 0.0f), Fovy(core::PI / 2.5f), Aspect(DEFAULT_ASPECT), ZNear(1.0f), ZFar(3000.0f),
  InputReceiverEnabled(true)
{
	recalculateProjectionMatrix();
}

// The given matrix lasts until a lens setter, a scene manager change or deserialization
// recalculates it. The flag outlives it and picks the formula used then.
void CCameraSceneNode::setProjectionMatrix(const core::matrix4& projection, bool isOrthogonal)
{
	IsOrthogonal = isOrthogonal;
	ViewArea.getTransform(video::ETS_PROJECTION) = projection;
}

const core::matrix4& CCameraSceneNode::getProjectionMatrix() const
{
	return ViewArea.getTransform(video::ETS_PROJECTION);
}

const core::matrix4& CCameraSceneNode::getViewMatrix() const
{
	return ViewArea.getTransform(video::ETS_VIEW);
}

// Animators are asked in list order, and the first one to consume the event ends the search.
bool CCameraSceneNode::OnEvent(const SEvent& event)
{
	if (!InputReceiverEnabled)
		return false;
	for (ISceneNodeAnimatorList::Iterator it = Animators.begin(); it != Animators.end(); ++it)
		if ((*it)->isEventReceiverEnabled() && (*it)->OnEvent(event))
			return true;
	return false;
}

void CCameraSceneNode::setNearValue(f32 zn)
{
	ZNear = zn;
	recalculateProjectionMatrix();
}

void CCameraSceneNode::setFarValue(f32 zf)
{
	ZFar = zf;
	recalculateProjectionMatrix();
}

void CCameraSceneNode::setAspectRatio(f32 aspect)
{
	Aspect = aspect;
	recalculateProjectionMatrix();
}

void CCameraSceneNode::setFOV(f32 fovy)
{
	Fovy = fovy;
	recalculateProjectionMatrix();
}

// Shares Fovy with setFOV: the number is a half height in orthographic mode and an angle in
// radians in perspective, so each setter overwrites the other's value.
void CCameraSceneNode::setMAG(f32 mag)
{
	Fovy = mag;
	recalculateProjectionMatrix();
}

// Writes straight into ViewArea, but ViewProjection and the frustum keep their old state until
// rebuildFrustum runs. ZFar must differ from ZNear, and Aspect must not be zero.
void CCameraSceneNode::recalculateProjectionMatrix()
{
	core::matrix4& m = ViewArea.getTransform(video::ETS_PROJECTION);
	m.makeIdentity();
	f32* e = m.pointer();
	for (u32 i = 0; i < 16; ++i)
		e[i] = 0.0f;
	if (isOrthogonal())
	{
		// With Fovy 10 and Aspect 4/3, e[5] is 0.1 and e[0] is 0.075, so a point at height 10
		// lands on 1. Depth runs from 0 at ZNear to 1 at ZFar.
		e[0] = 2.0f / (2.0f * Fovy * Aspect);
		e[5] = 2.0f / (2.0f * Fovy);
		e[10] = 1.0f / (ZFar - ZNear);
		e[14] = ZNear / (ZNear - ZFar);
		e[15] = 1.0f;
	}
	else
	{
		const f64 h = 1.0 / tan((f64)Fovy / 2.0);
		e[0] = (f32)(h / Aspect);
		e[5] = (f32)h;
		e[10] = ZFar / (ZFar - ZNear);
		// Copies view-space z into w for the perspective divide. With ZNear 1 and ZFar 3000, z = 1
		// gives depth 0 and z = 3000 gives 3000 / 3000 = 1.
		e[11] = 1.0f;
		e[14] = -ZNear * ZFar / (ZFar - ZNear);
	}
	if (SceneManager)
	{
		video::IVideoDriver* driver = SceneManager->getVideoDriver();
		if (driver)
			driver->Orientation3DProjectionTransform(m.pointer(), driver->getOrientation3D());
	}
}

// Both matrices must be final, screen orientation included, before this runs, since the culling
// volume is derived from their product.
void CCameraSceneNode::rebuildFrustum()
{
	ViewProjection.setbyproduct_nocheck(ViewArea.getTransform(video::ETS_PROJECTION),
			ViewArea.getTransform(video::ETS_VIEW));
	ViewArea.cameraPosition = getAbsolutePosition();
	ViewArea.setFrom(ViewProjection);
}

void CCameraSceneNode::OnRegisterSceneNode()
{
	const core::vector3df pos = getAbsolutePosition();
	core::vector3df zaxis = Target - pos;
	zaxis.normalize();
	core::vector3df up = UpVector;
	up.normalize();
	// looking straight along the up vector leaves no side axis: tilt the up vector
	if (core::equals(fabsf(zaxis.dotProduct(up)), 1.0f, 1e-6f))
		up.X += 0.5f;

	// Normalizing here also absorbs the length of a tilted up vector. The y axis needs no such
	// step, being the cross product of two perpendicular unit vectors.
	core::vector3df xaxis = up.crossProduct(zaxis);
	xaxis.normalize();
	const core::vector3df yaxis = zaxis.crossProduct(xaxis);

	core::matrix4& view = ViewArea.getTransform(video::ETS_VIEW);
	f32* e = view.pointer();
	e[0] = xaxis.X;
	e[1] = yaxis.X;
	e[2] = zaxis.X;
	e[3] = 0;
	e[4] = xaxis.Y;
	e[5] = yaxis.Y;
	e[6] = zaxis.Y;
	e[7] = 0;
	e[8] = xaxis.Z;
	e[9] = yaxis.Z;
	e[10] = zaxis.Z;
	e[11] = 0;
	// The translation is expressed along the camera's own axes, so the camera position itself maps
	// to the origin.
	e[12] = -xaxis.dotProduct(pos);
	e[13] = -yaxis.dotProduct(pos);
	e[14] = -zaxis.dotProduct(pos);
	e[15] = 1;

	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (driver)
		driver->Orientation3DViewTransform(view.pointer(), driver->getOrientation3D());

	rebuildFrustum();

	// Inactive cameras keep their matrices current too, but only the active one is queued to
	// upload them.
	if (SceneManager && SceneManager->getActiveCamera() == this)
		SceneManager->registerNodeForRendering(this, ESNRP_CAMERA);

	ISceneNode::OnRegisterSceneNode();
}

void CCameraSceneNode::render()
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (!driver)
		return;
	driver->setTransform(video::ETS_PROJECTION, ViewArea.getTransform(video::ETS_PROJECTION));
	driver->setTransform(video::ETS_VIEW, ViewArea.getTransform(video::ETS_VIEW));
}

void CCameraSceneNode::adoptSceneManager()
{
	// Any aspect set earlier is dropped here; a 1280x720 target, for example, gives about 1.78.
	Aspect = DEFAULT_ASPECT;
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	if (driver)
	{
		const core::dimension2d<u32>& size = driver->getCurrentRenderTargetSize();
		// a zero-height target has no aspect: keep the default rather than divide by 0
		if (size.Height)
			Aspect = (f32)size.Width / (f32)size.Height;
	}
	// The projection has to come first because rebuildFrustum multiplies it with the last built
	// view.
	recalculateProjectionMatrix();
	rebuildFrustum();
}

void CCameraSceneNode::onChangedSceneManager()
{
	adoptSceneManager();
}

void CCameraSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addVector3d("Target", Target);
	out->addVector3d("UpVector", UpVector);
	out->addFloat("Fovy", Fovy);
	out->addFloat("Aspect", Aspect);
	out->addFloat("ZNear", ZNear);
	out->addFloat("ZFar", ZFar);
}

void CCameraSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	ISceneNode::deserializeAttributes(in, options);
	Target = in->getAttributeAsVector3d("Target");
	UpVector = in->getAttributeAsVector3d("UpVector");
	Fovy = in->getAttributeAsFloat("Fovy");
	ZNear = in->getAttributeAsFloat("ZNear");
	ZFar = in->getAttributeAsFloat("ZFar");
	// the stored aspect belonged to another screen: the current render target decides
	adoptSceneManager();
}

CCameraTargetTrackerSceneNode::CCameraTargetTrackerSceneNode(s32 id, const core::vector3df& position,
		ISceneNode* target)
: CCameraSceneNode(id, position, core::vector3df(0, 0, 100)), TargetNode(target)
{
	// The reference keeps the target node alive as long as this camera; the destructor gives it
	// back.
	if (TargetNode)
		TargetNode->grab();
}

CCameraTargetTrackerSceneNode::~CCameraTargetTrackerSceneNode()
{
	if (TargetNode)
		TargetNode->drop();
}

void CCameraTargetTrackerSceneNode::render()
{
	if (TargetNode)
	{
		// The new Target enters the view matrix at the next OnRegisterSceneNode; the base render
		// below uploads the matrices already built.
		Target = TargetNode->getAbsolutePosition();
		updateAbsolutePosition(false);
		// the offset to the target taken as Euler radians; stored without a change bit,
		// so the relative matrix does not follow it
		RelativeRotation = core::quaternion(Target - getAbsolutePosition());
	}
	CCameraSceneNode::render();
}

} // end namespace scene
} // end namespace irr
