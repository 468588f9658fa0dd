// A player's avatar: the look record, the tables that turn a look into meshes, part
// textures, face sprite frames, tints and clips, and the scene node that owns a skinned
// fixed-point model with three painted faces and draws it with raw OpenGL ES calls.
#ifndef CORTEX_LIBAVATAR_CACTORCONTESTANT_H
#define CORTEX_LIBAVATAR_CACTORCONTESTANT_H

#include "LibAvatar/RenderObject.h"

#include "irrlicht.h"

#include <cstdint>

class C3DResAniInt;
class Sprite;
class TexturesLibrary;
class TextureSurface;

//! One avatar's look, copied byte for byte.
struct CContestantSettings
{
	enum { NAME_LENGTH = 255, LOOK_VALUES = 16 };

	wchar_t m_name[NAME_LENGTH];
	std::int32_t m_sex;   //!< 1 boy, 0 girl
	std::int32_t m_head;
	std::int32_t m_hair;
	std::int32_t m_face;
	std::int32_t m_brow;
	std::int32_t m_eye;
	std::int32_t m_nose;
	std::int32_t m_mouth;
	std::int32_t m_eyeColor;
	std::int32_t m_glasses;
	std::int32_t m_moustache;
	std::int32_t m_beard;
	std::int32_t m_lowerBodyColor;
	std::int32_t m_upperBodyColor;
	std::int32_t m_hairColor;
	std::int32_t m_customLook;
	std::int32_t m_extra1, m_extra2;
	std::int32_t m_counters[3];
	std::int32_t m_bestTime;
	std::int32_t m_extra3;
	std::int32_t m_marker;
	std::int32_t m_resetPair[2];
	std::int32_t m_savedPair[2]; //!< kept in the player record with the look (the birthday)

	//! The sixteen look values from sex to the custom-look flag.
	std::int32_t* Look() { return &m_sex; }
	const std::int32_t* Look() const { return &m_sex; }
	//! Every value lies within the tables of its sex.
	bool InTables() const;
};

struct ActorProfile
{
	CContestantSettings m_profiles[4];
	std::int32_t m_after;

	//! Resets slot which (0..3) or all four (-1): a random look, then the reset values.
	void InitDefaultProfiles(int which, bool clear);
};

//! The render object with the state the actor keeps beside it.
class CMorphable : public C3DRenderObjectInt
{
public:
	void SetAnim(int clip, int secondary, int flags);

	int m_loaded = 0;
	int m_nextAnim = -1;
	int m_nextFlags = 0;
	int m_fixedFrame = -1;
};

class CActorContestant : public irr::scene::ISceneNode
{
public:
	explicit CActorContestant(CContestantSettings* look);
	~CActorContestant() override;

	void render() override {}
	const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_box; }

	//! 1, or -1 when the archive header, the geometry or an animation is missing.
	int Load(irr::io::IFileSystem* fs, int geometry, int firstAnim, int animCount, C3DResAniInt** anims);
	void LoadAllTextures(TexturesLibrary* lib);
	void RefreshNonFaceTextures(TexturesLibrary* lib);
	void RefreshFace(int face, Sprite& boy, Sprite& girl);
	void UpdateTextureColors();
	void SetCurrentFace(int face);
	void SetAnim(int anim, int flags);
	void SetNextAnimID(int anim, int flags);
	void Update(int elapsedMs);
	void Render(irr::core::CMatrix4<float>& modelView, bool specular, bool hide0, bool hide1, bool hide2, bool hide3);
	void RenderActor(irr::core::CMatrix4<float>& modelView);
	void RenderFace(irr::core::CMatrix4<float>& modelView);

	static void GenerateRandomSetting(CContestantSettings* look, int sex);

	//! Per sex, four mesh groups: first mesh, variants, texture count, eight texture ids.
	static const int m_meshesInfo[2][4][11];
	//! Per sex, eight face layers: first frame, choices.
	static const int m_faceSpriteInfo[2][8][2];
	//! Per sex: a count, then seven colours 0x00RRGGBB.
	static const int m_hairColors[2][8];
	static const int m_lowerBodyColors[2][8];
	static const int m_upperBodyColors[2][8];
	struct AnimEntry
	{
		int count;
		int current;
		int face;
		int clips[10];
	};
	//! Avatar animations 0..19: their face and clips; the current clip is shared by all avatars.
	static AnimEntry m_playerAnims[20];

	irr::core::aabbox3d<irr::f32> m_box;
	CMorphable* m_morph;
	CContestantSettings* m_look;
	int m_textures[AVATAR_MATERIAL_SLOTS];
	float m_tints[AVATAR_MATERIAL_SLOTS * 4];
	TextureSurface* m_faces[3];

private:
	//! The four selected meshes of the look that exist in the model; returns how many.
	int Selection(int out[4]) const;
};

#endif
