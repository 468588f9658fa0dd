/*
 * Plays the animations of a sprite taken from the shared sprite manager and paints them with the
 * object's own image, position and effects. Time enters through Update, which passes it to
 * AddTime; that turns milliseconds into whole ticks for Step, and Step picks the frame that Draw
 * paints. UpdateByStep goes straight to Step, one tick a call. These paths share the tick count,
 * loop count and frame, which SetAnimation resets. Update and UpdateByStep also need the enabled
 * flag, which starts off.
 */
#include "Common/AnimObject2D.h"

#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Root.h"

#include "irrlicht.h"
#include "lua_tinker/lua_tinker.h"

#include <cmath>

AnimObject2D::AnimObject2D()
{
}

AnimObject2D::~AnimObject2D()
{
}

// The sprite's path doubles as its cache name, so objects naming the same path share one sprite.
// When the cache already has it, the image argument is not looked at.
void AnimObject2D::TakeSprite(const char* sprite, const char* image)
{
	ASpriteManager& mgr = ASpriteManager::GetSingleton();
	m_sprite = mgr.GetASprite(sprite);
	if (!m_sprite)
		m_sprite = mgr.CreateASprite(sprite, sprite, image);
}

// The image is fetched first, so a missing one returns before the current sprite and image are
// touched. If the sprite then fails, the new image stays set.
bool AnimObject2D::Load(const char* sprite, const char* image)
{
	irr::video::ITexture* t = Root::GetSingleton().m_pDriver->getTexture(image);
	if (!t)
		return false;
	m_image = t;
	TakeSprite(sprite, image);
	return (bool)m_sprite;
}

bool AnimObject2D::LoadSpr(const char* sprite)
{
	// A sprite file that cannot be loaded has been reported by the sprite's loader: the
	// object plays on without it, drawing nothing and measuring 0.
	TakeSprite(sprite, 0);
	return (bool)m_sprite;
}

bool AnimObject2D::SetImage(irr::video::ITexture* t)
{
	if (!t)
		return false;
	m_image = t;
	return true;
}

void AnimObject2D::Update(float ms)
{
	if (m_enabled && m_loops != 0)
		AddTime(ms);
}

// A bad index, or no sprite, leaves the current animation running. A negative loop count plays on
// endlessly, because Step counts down and stops at exactly 0; a count of 0 holds the first frame,
// since Update then adds no time.
void AnimObject2D::SetAnimation(int anim, int loops)
{
	if (!m_sprite || anim < 0 || anim >= m_sprite->GetNumberOfAnims())
		return;
	m_frame = 0;
	m_anim = anim;
	m_loops = loops;
	m_ticks = 0;
}

bool AnimObject2D::HasEnded() const
{
	if (!m_sprite || m_anim < 0)
		return false;
	// Step parks the count on tick D - 1 when the loops run out, so an animation of duration 6 has
	// ended at tick 5 with no loops left.
	return m_ticks >= m_sprite->GetAnimDuration(m_anim) - 1 && m_loops == 0;
}

// Both callers make sure of a sprite and a chosen animation first.
void AnimObject2D::Step(int m)
{
	const int n = m_sprite->GetNumberOfAFrames(m_anim);
	const int D = m_sprite->GetAnimDuration(m_anim);
	// An animation without time cannot advance.
	if (D <= 0)
		return;
	const int h = m_ticks % D;
	// Passing the end uses up one loop, however large m is, and the last loop stops on the final
	// tick instead of wrapping. With D = 6, m_ticks = 4 and m = 3, one loop left cuts m to 1 and
	// stops at tick 5; two loops left go on to tick 7, which is tick 1 of the next round.
	if (h + m >= D)
	{
		if (m_loops != 0)
		{
			--m_loops;
			if (m_loops == 0)
				m = D - 1 - h;
		}
		else
			m = D - 1 - h;
	}
	m_ticks += m;
	const int t = m_ticks % D;
	// Frame times are added up until the sum passes t. Times of 2, 3 and 1 with t = 4 give the
	// sums 2 and 5, so frame 1 is shown.
	int sum = 0;
	for (int i = 0; i < n; ++i)
	{
		sum += m_sprite->GetAFrameTime(m_anim, i);
		if (t < sum)
		{
			m_frame = i;
			break;
		}
	}
}

void AnimObject2D::AddTime(float ms)
{
	if (!m_sprite || m_anim == -1)
		return;
	m_clock = (irr::u32)((float)m_clock + ms);
	const float e = (float)(m_clock - m_lastStep);
	if (e < m_tickLength)
		return;
	// Whole ticks only: 250 ms at a tick length of 100 gives 2 steps, and counting starts again
	// from the present clock.
	Step((int)(e / m_tickLength));
	m_lastStep = m_clock;
}

void AnimObject2D::UpdateByStep()
{
	if (!m_enabled || m_loops == 0 || !m_sprite || m_anim == -1)
		return;
	Step(1);
}

void AnimObject2D::Draw()
{
	if (!m_visible || !m_sprite || m_anim < 0)
		return;
	const int n = m_sprite->GetNumberOfAFrames(m_anim);
	if (n <= 0)
		return;
	// SetCurrentFrameID takes any number, so the index is brought into range here, without
	// changing m_frame itself.
	int i = m_frame;
	if (i > n - 1)
		i = n - 1;
	if (i < 0)
		i = 0;
	m_sprite->PaintAFrame(m_anim, i, (float)m_x, (float)m_y, m_flags, m_image, 0, 0, &m_fx);
}

void AnimObject2D::PaintFrame(int frame, float x, float y, int flags)
{
	if (!m_sprite)
		return;
	m_sprite->PaintFrame(frame, x, y, flags, m_image, 0, 0, &m_fx);
}

void AnimObject2D::PaintPulseFrame(int frame, float x, float y, int flags, float min, float max, float speed)
{
	// The caller's pulse level is kept aside and put back after painting, since the effect object
	// is shared with the other paint calls.
	const float kept = m_fx.m_pulseLevel;
	m_fx.m_effectFlags = RenderFX::FX_PULSE;
	m_fx.m_pulseLevel = (min + max) * 0.5f +
		(max - min) * 0.5f * sinf((float)GameHelper::m_stateLapse * 3.1415927f / 180.0f / 10.0f * speed);
	PaintFrame(frame, x, y, flags);
	m_fx.m_pulseLevel = kept;
	m_fx.m_effectFlags &= ~RenderFX::FX_PULSE;
	m_fx.ResetColors();
}

// Opens a section in which painting goes to the node. Close it with EndOnNode, because the target
// is set on the shared Graphics object and would also catch later drawing.
void AnimObject2D::BeginOnNode(irr::scene::ISceneNode* node)
{
	irr::scene::ISceneNode* pTextNode = node;
	NM_ASSERT(pTextNode != __null);
	if (!m_sprite)
		return;
	Graphics* g = Root::GetSingleton().m_pGraphics;
	if (!g)
		return;
	g->SetTexturedMaterial(true);
	g->SetRenderOnNode(true);
	g->SetTargetNode(pTextNode);
}

void AnimObject2D::EndOnNode()
{
	Graphics* g = Root::GetSingleton().m_pGraphics;
	if (!g)
		return;
	g->SetTexturedMaterial(false);
	g->SetRenderOnNode(false);
	g->SetTargetNode(0);
}

int AnimObject2D::GetNumAnimations() const
{
	return m_sprite ? m_sprite->GetNumberOfAnims() : 0;
}

int AnimObject2D::GetFrameWidth(int frame) const
{
	if (!m_sprite)
		return 0;
	const irr::core::rect<int> r = m_sprite->GetFrameBoundingRect(frame);
	// The scaled size is cut to a whole number: 15 wide at a scale of 1.5 gives 22.
	return (int)((float)(r.LowerRightCorner.X - r.UpperLeftCorner.X) * m_fx.GetScaleX());
}

int AnimObject2D::GetFrameHeight(int frame) const
{
	if (!m_sprite)
		return 0;
	const irr::core::rect<int> r = m_sprite->GetFrameBoundingRect(frame);
	return (int)((float)(r.LowerRightCorner.Y - r.UpperLeftCorner.Y) * m_fx.GetScaleY());
}

int AnimObject2D::GetFrameOffsetX(int frame) const
{
	if (!m_sprite)
		return 0;
	return (int)((float)m_sprite->GetFrameBoundingRect(frame).UpperLeftCorner.X * m_fx.GetScaleX());
}

int AnimObject2D::GetFrameOffsetY(int frame) const
{
	if (!m_sprite)
		return 0;
	return (int)((float)m_sprite->GetFrameBoundingRect(frame).UpperLeftCorner.Y * m_fx.GetScaleY());
}

int AnimObject2D::GetModuleWidth(int m) const
{
	if (!m_sprite)
		return 0;
	return (int)((float)m_sprite->GetModuleWidth(m) * m_fx.GetScaleX());
}

int AnimObject2D::GetModuleHeight(int m) const
{
	if (!m_sprite)
		return 0;
	return (int)((float)m_sprite->GetModuleHeight(m) * m_fx.GetScaleY());
}

void AnimObject2D::RegisterForLua(lua_State* L)
{
	using namespace lua_tinker;
	// The class has to be added before its constructor and methods can be attached to it. The
	// strings are the names scripts call.
	class_add<AnimObject2D>(L, "AnimObject2D");
	class_con<AnimObject2D>(L, constructor<AnimObject2D>);
	class_def<AnimObject2D>(L, "Load", &AnimObject2D::Load);
	class_def<AnimObject2D>(L, "Unload", &AnimObject2D::Unload);
	class_def<AnimObject2D>(L, "Update", &AnimObject2D::Update);
	class_def<AnimObject2D>(L, "Draw", &AnimObject2D::Draw);
	class_def<AnimObject2D>(L, "GetX", &AnimObject2D::GetX);
	class_def<AnimObject2D>(L, "GetY", &AnimObject2D::GetY);
	class_def<AnimObject2D>(L, "GetZ", &AnimObject2D::GetZ);
	class_def<AnimObject2D>(L, "SetPosition", &AnimObject2D::SetPosition);
	class_def<AnimObject2D>(L, "SetScale", &AnimObject2D::SetScale);
	class_def<AnimObject2D>(L, "GetScaleX", &AnimObject2D::GetScaleX);
	class_def<AnimObject2D>(L, "GetScaleY", &AnimObject2D::GetScaleY);
	class_def<AnimObject2D>(L, "SetAnimation", &AnimObject2D::SetAnimation);
	class_def<AnimObject2D>(L, "SetEnabled", &AnimObject2D::SetEnabled);
	class_def<AnimObject2D>(L, "SetVisible", &AnimObject2D::SetVisible);
	class_def<AnimObject2D>(L, "IsEnabled", &AnimObject2D::IsEnabled);
	class_def<AnimObject2D>(L, "IsVisible", &AnimObject2D::IsVisible);
	class_def<AnimObject2D>(L, "GetCurrentAnimationID", &AnimObject2D::GetCurrentAnimationID);
	class_def<AnimObject2D>(L, "GetNumAnimations", &AnimObject2D::GetNumAnimations);
	class_def<AnimObject2D>(L, "SetCurrentFrameID", &AnimObject2D::SetCurrentFrameID);
	class_def<AnimObject2D>(L, "GetCurrentFrameID", &AnimObject2D::GetCurrentFrameID);
	class_def<AnimObject2D>(L, "PaintFrame", &AnimObject2D::PaintFrame);
	class_def<AnimObject2D>(L, "GetFrameOffsetX", &AnimObject2D::GetFrameOffsetX);
	class_def<AnimObject2D>(L, "GetFrameOffsetY", &AnimObject2D::GetFrameOffsetY);
	class_def<AnimObject2D>(L, "GetFrameWidth", &AnimObject2D::GetFrameWidth);
	class_def<AnimObject2D>(L, "GetFrameHeight", &AnimObject2D::GetFrameHeight);
}
