// Clip playback on an avatar render object: a primary channel that drives pivots, points
// and bones, and a secondary one that drives only morph weights.
#ifndef CORTEX_LIBAVATAR_ANIPLAYER_H
#define CORTEX_LIBAVATAR_ANIPLAYER_H

class C3DRenderObjectInt;
class C3DResAniInt;

enum
{
	ANI_REVERSE = 0x2,
	ANI_LOOP = 0x10,
	ANI_BLEND_ONCE = 0x100,
	ANI_BLEND_ALWAYS = 0x200,
};

class C3DAniChannelInt
{
public:
	//! Advances the clip; a once-clip stops at its end, a looped one wraps.
	void SetNextFrame(int ms);
	//! Writes the current pose of the listed meshes into the object.
	void ApplySelective(int* meshes, int count);
	//! Key index and fraction (16.16) of the current time.
	void KeyPosition(int& k, int& f) const;

	C3DRenderObjectInt* m_object = nullptr;
	C3DResAniInt* m_clip = nullptr;
	int m_full = 0;
	int m_time = 0;
	int m_flags = 0;
	int m_playing = 0;
	int m_wrapped = 0;

private:
	void Bank();
};

class C3DAniPlayerInt
{
public:
	explicit C3DAniPlayerInt(C3DRenderObjectInt* object);
	~C3DAniPlayerInt();

	int Init(int primaryCount, int secondaryCount);
	int AddAni(C3DResAniInt* clip, int slot, int secondary);
	void SetAnim(int slot, int secondary, int flags);
	int SetNextFrame(int ms);
	int SetStaticFrame(int ms);
	void ApplySelective(int* meshes, int count);

	C3DRenderObjectInt* m_owner = nullptr;
	C3DResAniInt** m_primary = nullptr;
	C3DResAniInt** m_secondary = nullptr;
	int m_primaryCount = 0;
	int m_secondaryCount = 0;
	C3DAniChannelInt m_channel;
	C3DAniChannelInt m_morphChannel;
	C3DRenderObjectInt* m_object = nullptr;
};

#endif
