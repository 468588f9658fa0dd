// A sprite with its image, a position and a RenderFX that plays the sprite's animations
// in ticks of 100 ms, or paints single frames.
#ifndef CORTEX_COMMON_ANIMOBJECT2D_H
#define CORTEX_COMMON_ANIMOBJECT2D_H

#include "Common/ASpriteManager.h"
#include "Common/RenderFX.h"

namespace irr
{
	namespace video
	{
		class ITexture;
	}
	namespace scene
	{
		class ISceneNode;
	}
}
struct lua_State;

class AnimObject2D
{
public:
	AnimObject2D();
	virtual ~AnimObject2D();

	//! Loads the image and takes the sprite (from the cache, or loaded into it); false
	//! without an image or a sprite.
	virtual bool Load(const char* sprite, const char* image);
	//! Takes the sprite only (false without it); the image comes from SetImage.
	virtual bool LoadSpr(const char* sprite);
	virtual bool SetImage(irr::video::ITexture* t);
	virtual void Unload() {}
	virtual void Update(float ms);
	virtual void Draw();
	virtual void UpdateByStep();

	void AddTime(float ms);
	void SetAnimation(int anim, int loops);
	bool HasEnded() const;

	void PaintFrame(int frame, float x, float y, int flags);
	void PaintPulseFrame(int frame, float x, float y, int flags, float min, float max, float speed);
	void BeginOnNode(irr::scene::ISceneNode* node);
	void EndOnNode();

	RenderFX& GetRenderFX() { return m_fx; }
	void SetScale(float sx, float sy) { m_fx.SetScale(sx, sy); }
	float GetScaleX() const { return m_fx.GetScaleX(); }
	float GetScaleY() const { return m_fx.GetScaleY(); }
	void SetPosition(int x, int y, int z) { m_x = x; m_y = y; m_z = z; }
	int GetX() const { return m_x; }
	int GetY() const { return m_y; }
	int GetZ() const { return m_z; }
	void SetEnabled(bool on) { m_enabled = on; }
	bool IsEnabled() const { return m_enabled; }
	void SetVisible(bool on) { m_visible = on; }
	bool IsVisible() const { return m_visible; }
	void SetCurrentFrameID(int i) { m_frame = i; }
	int GetCurrentFrameID() const { return m_frame; }
	int GetCurrentAnimationID() const { return m_anim; }
	int GetLoopCount() const { return m_loops; }
	int GetTickCount() const { return m_ticks; }
	//! Milliseconds of one animation tick (100 unless the owner plays faster or slower).
	void SetTickLength(float ms) { m_tickLength = ms; }
	float GetTickLength() const { return m_tickLength; }
	int GetNumAnimations() const;
	int GetFrameWidth(int frame) const;
	int GetFrameHeight(int frame) const;
	int GetFrameOffsetX(int frame) const;
	int GetFrameOffsetY(int frame) const;
	int GetModuleWidth(int m) const;
	int GetModuleHeight(int m) const;
	const ASpritePtr& GetSprite() const { return m_sprite; }
	irr::video::ITexture* GetImage() const { return m_image; }

	static void RegisterForLua(lua_State* L);

private:
	//! Steps 4 to 8 of advancing: m whole ticks.
	void Step(int m);
	void TakeSprite(const char* sprite, const char* image);

	irr::video::ITexture* m_image = nullptr;
	ASpritePtr m_sprite;
	int m_anim = -1;
	int m_frame = 0;
	irr::u32 m_clock = 0;
	irr::u32 m_lastStep = 0;
	float m_tickLength = 100.0f;
	int m_loops = 1;
	int m_x = 0, m_y = 0, m_z = 0;
	RenderFX m_fx;
	bool m_enabled = false;
	bool m_visible = true;
	int m_ticks = 0;
	int m_flags = 0;
};

#endif
