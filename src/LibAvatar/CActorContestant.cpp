/*
 * Dresses, animates and draws one contestant from a CContestantSettings record. The tables turn
 * its settings into mesh numbers, texture ids, sprite frames and colours, with row 1 for boys and
 * row 0 for girls. Update and Render do nothing until m_morph is loaded. Face surfaces, texture
 * names and tints are cached, so RefreshFace, RefreshNonFaceTextures and UpdateTextureColors must
 * run again after the look changes. Update then advances the pose of the selected meshes, and
 * RenderActor or RenderFace draws them in passes.
 */
#include "LibAvatar/CActorContestant.h"

#include "LibAvatar/AniPlayer.h"
#include "LibAvatar/Resource.h"
#include "LibAvatar/Sprite.h"
#include "LibAvatar/Texture.h"
#include "Common/Assert.h"
#include "Utility/Math.h"

#include "COpenGLESFunctions.h"
#include "os.h"

using irr::video::GL;

// ------------------------------------------------------------------ tables

const int CActorContestant::m_meshesInfo[2][4][11] = {
	{ { 1, 5, 5, 305, 306, 307, 308, 309, -1, -1, -1 }, { 6, 1, 0, -1, -1, -1, -1, -1, -1, -1, -1 },
		{ 0, 1, 2, 303, 302, -1, -1, -1, -1, -1, -1 }, { 13, 1, 0, 303, -1, -1, -1, -1, -1, -1, -1 } },
	{ { 7, 5, 5, 310, 311, 312, 313, 314, -1, -1, -1 }, { 12, 1, 0, -1, -1, -1, -1, -1, -1, -1, -1 },
		{ 0, 1, 2, 303, 302, -1, -1, -1, -1, -1, -1 }, { 13, 1, 0, 303, -1, -1, -1, -1, -1, -1, -1 } },
};

// First frame and number of values for face, brow, eye, nose, mouth, glasses, moustache and beard.
// A value can own several frames: the girl's 5 brows with 3 expressions each fill frames 2 to 16,
// just before her eyes at 17. In the last three layers value 0 means none and has no frame.
const int CActorContestant::m_faceSpriteInfo[2][8][2] = {
	{ { 1, 3 }, { 2, 5 }, { 17, 5 }, { 77, 4 }, { 81, 5 }, { 96, 7 }, { 0, 1 }, { 0, 1 } },
	{ { 1, 3 }, { 26, 5 }, { 41, 5 }, { 2, 6 }, { 8, 6 }, { 115, 5 }, { 101, 8 }, { 108, 8 } },
};

// The first entry is the number of colours, so colour i sits at index 1 + i.
#define AVATAR_COLOURS { 6, 0xFFD90B, 0xF31717, 0xF30BF3, 0x008AFF, 0x20FF02, 0x0B0C0D, 0 }
const int CActorContestant::m_hairColors[2][8] = { AVATAR_COLOURS, AVATAR_COLOURS };
const int CActorContestant::m_lowerBodyColors[2][8] = { AVATAR_COLOURS, AVATAR_COLOURS };
const int CActorContestant::m_upperBodyColors[2][8] = { AVATAR_COLOURS, AVATAR_COLOURS };
#undef AVATAR_COLOURS

#define ANIM(face, clip) { 1, -1, face, { clip, 0, 0, 0, 0, 0, 0, 0, 0, 0 } }
// Shared by all actors and changed at run time: each constructor draws current anew and SetAnim
// moves it on. An entry holds the clip count, the current clip index, the face to show and the
// clip numbers.
CActorContestant::AnimEntry CActorContestant::m_playerAnims[20] = {
	ANIM(0, 14), ANIM(0, 14), ANIM(1, 13), ANIM(1, 19), ANIM(2, 16), ANIM(0, 7), ANIM(1, 8), ANIM(2, 9), ANIM(0, 10),
	ANIM(0, 11), ANIM(1, 12), ANIM(1, 13), ANIM(0, 14), ANIM(1, 19), ANIM(2, 16), ANIM(0, 17), ANIM(0, 18),
	ANIM(1, 15), ANIM(1, 20), ANIM(1, 21),
};
#undef ANIM

namespace
{
	const char* const kArchive = "data/avatar/morphobjects.bar";

	//! A fixed-point matrix as OpenGL's column-major float matrix.
	void ToGL(const C3DMatrixInt& m, float out[16])
	{
		// The source has four columns of three 16.16 values, so the bottom row 0 0 0 1 is added
		// here. An entry of 131072 becomes 2.0.
		for (int c = 0; c < 4; ++c)
		{
			for (int r = 0; r < 3; ++r)
				out[c * 4 + r] = (float)((double)m.m[c * 3 + r] * (1.0 / 65536.0));
			out[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
		}
	}

	bool GLReady()
	{
		return GL.glMatrixMode != nullptr;
	}

	void SetTint(float* t, int colour)
	{
		t[0] = ((colour >> 16) & 0xFF) / 255.0f;
		t[1] = ((colour >> 8) & 0xFF) / 255.0f;
		t[2] = (colour & 0xFF) / 255.0f;
		t[3] = 1.0f;
	}
}

bool CContestantSettings::InTables() const
{
	// The sex picks the table rows, so it must be checked before they are indexed.
	if (m_sex != 0 && m_sex != 1)
		return false;
	const int s = m_sex;
	auto in = [](int v, int n) { return v >= 0 && v < n; };
	const auto& mesh = CActorContestant::m_meshesInfo[s];
	const auto& face = CActorContestant::m_faceSpriteInfo[s];
	return in(m_head, mesh[1][1]) && in(m_hair, mesh[0][1]) && in(m_face, face[0][1]) && in(m_brow, face[1][1])
		&& in(m_eye, face[2][1]) && in(m_nose, face[3][1]) && in(m_mouth, face[4][1]) && in(m_eyeColor, 4)
		&& in(m_glasses, face[5][1]) && in(m_moustache, face[6][1]) && in(m_beard, face[7][1])
		&& in(m_lowerBodyColor, CActorContestant::m_lowerBodyColors[s][0])
		&& in(m_upperBodyColor, CActorContestant::m_upperBodyColors[s][0])
		&& in(m_hairColor, CActorContestant::m_hairColors[s][0]) && in(m_customLook, 2);
}

// which is a profile number, or -1 for all four. Profile 0 gets a random sex, 1 is a boy, 2 and 3
// are girls. clear affects the counters alone; the look is drawn anew either way, but with
// m_customLook at 0 it does not show.
void ActorProfile::InitDefaultProfiles(int which, bool clear)
{
	static const int kSex[4] = { -1, 1, 0, 0 };
	for (int i = 0; i < 4; ++i)
	{
		if (which != -1 && which != i)
			continue;
		CContestantSettings& p = m_profiles[i];
		if (clear)
			p.m_counters[0] = p.m_counters[1] = p.m_counters[2] = 0;
		CActorContestant::GenerateRandomSetting(&p, kSex[i]);
		p.m_customLook = 0;
		p.m_bestTime = 999999999;
		p.m_marker = -1;
		p.m_resetPair[0] = p.m_resetPair[1] = 0;
	}
	if (which == -1)
		m_after = 0;
}

void CMorphable::SetAnim(int clip, int secondary, int flags)
{
	m_player->SetAnim(clip, secondary, flags);
}

// ------------------------------------------------------------------ actor

CActorContestant::CActorContestant(CContestantSettings* look)
	: irr::scene::ISceneNode(-1, irr::core::vector3df(0, 0, 0), irr::core::quaternion(),
			  irr::core::vector3df(1, 1, 1)),
	  m_box(-1, -1, -1, 1, 1, 1), m_morph(new CMorphable), m_look(look), m_textures{ 0, 0, 0, 0, 0 }, m_tints{}
{
	// The actor owns these surfaces, one per expression, and m_morph. The look is borrowed and
	// read without a null check, so it must outlive the actor.
	for (TextureSurface*& f : m_faces)
		f = new TextureSurface(128, 128, true);
	if (GLReady())
		GL.glFlush();
	for (AnimEntry& e : m_playerAnims)
		e.current = Math::Rand(0, e.count - 1);
}

CActorContestant::~CActorContestant()
{
	delete m_morph;
	for (TextureSurface* f : m_faces)
		delete f;
}

void CActorContestant::GenerateRandomSetting(CContestantSettings* look, int sex)
{
	irr::os::Randomizer::reset();
	if (sex == -1)
		sex = Math::Rand(0, 100) > 49 ? 1 : 0;
	look->m_sex = sex;
	const int s = sex == 1 ? 1 : 0;
	look->m_head = Math::Rand(0, m_meshesInfo[s][1][1] - 1);
	look->m_hair = Math::Rand(0, m_meshesInfo[s][0][1] - 1);
	std::int32_t* faceValues[5] = { &look->m_face, &look->m_brow, &look->m_eye, &look->m_nose, &look->m_mouth };
	for (int l = 0; l < 5; ++l)
		*faceValues[l] = Math::Rand(0, m_faceSpriteInfo[s][l][1] - 1);
	look->m_lowerBodyColor = Math::Rand(0, m_lowerBodyColors[s][0] - 1);
	look->m_upperBodyColor = Math::Rand(0, m_upperBodyColors[s][0] - 1);
	look->m_hairColor = Math::Rand(0, m_hairColors[s][0] - 1);
	look->m_glasses = Math::Rand(0, m_faceSpriteInfo[s][5][1] - 1);
	look->m_moustache = Math::Rand(0, m_faceSpriteInfo[s][6][1] - 1);
	look->m_beard = Math::Rand(0, m_faceSpriteInfo[s][7][1] - 1);
	look->m_eyeColor = Math::Rand(0, 3);
}

// Returns 1 on success and -1 on failure. geometry is an archive member, or -1 to load none; the
// clips come ready-made in anims. A failure partway is not undone, so geometry and earlier clips
// stay in m_morph.
int CActorContestant::Load(irr::io::IFileSystem* fs, int geometry, int firstAnim, int animCount, C3DResAniInt** anims)
{
	irr::io::IReadFile* file = fs ? fs->createAndOpenFile(kArchive) : nullptr;
	if (!file)
		NmAssertFail("0", "src/LibAvatar/CActorContestant", __LINE__, __func__);
	FileHeader header;
	header.m_last = 0;
	int result = header.LoadHeader(file, 0) == 0 ? 1 : -1;
	if (result == 1 && geometry != -1)
	{
		C3DResourceInt* res = nullptr;
		if (geometry >= 0 && geometry <= header.m_last && file->seek(header.m_positions[geometry]))
			res = C3DResourceInt::Load(file, header.MemberSize(geometry), nullptr);
		// Casting null gives null, so one test covers a bad member number, a failed load and a
		// resource of another type.
		C3DResGeomInt* geom = dynamic_cast<C3DResGeomInt*>(res);
		if (!geom)
		{
			delete res;
			result = -1;
		}
		else
			m_morph->Init(geom);
	}
	if (result == 1 && animCount > 0 && firstAnim >= 0)
	{
		m_morph->m_player->Init(animCount, 0);
		// i is both the index in anims and the player's slot. animCount is the total number of
		// slots, so firstAnim 3 with animCount 22 adds clips 3 to 21.
		for (int i = firstAnim; i < firstAnim + animCount && i < animCount; ++i)
		{
			if (!anims || !anims[i])
			{
				result = -1;
				break;
			}
			m_morph->m_player->AddAni(anims[i], i, 0);
		}
	}
	file->drop();
	return result;
}

void CActorContestant::LoadAllTextures(TexturesLibrary* lib)
{
	if (!lib)
		NmAssertFail("pTexLib != __null", "src/LibAvatar/CActorContestant", __LINE__, __func__);
	// A mesh row holds the first mesh, the number of variants, the number of textures and then
	// their ids. Group 3 counts 0 textures, but its 303 is flagged through group 2.
	for (int s = 0; s < 2; ++s)
		for (int g = 0; g < 4; ++g)
			for (int t = 0; t < m_meshesInfo[s][g][2]; ++t)
				lib->SetTexFlags((unsigned short)m_meshesInfo[s][g][3 + t], 1);
	lib->Refresh();
}

void CActorContestant::RefreshNonFaceTextures(TexturesLibrary* lib)
{
	if (!lib)
		NmAssertFail("pTexLib != __null", "src/LibAvatar/CActorContestant", __LINE__, __func__);
	const int s = m_look->m_sex == 1 ? 1 : 0;
	// Columns 3 to 10 hold eight ids, so a hair value outside 0 to 7 would read past the row.
	const int hair = m_look->m_hair >= 0 && m_look->m_hair < 8 ? m_look->m_hair : 0;
	const int ids[4] = { m_meshesInfo[s][0][3 + hair], m_meshesInfo[s][2][3], m_meshesInfo[s][2][4], m_meshesInfo[s][3][3] };
	bool flagged = false;
	for (int id : ids)
		if (id != -1)
		{
			lib->SetTexFlags((unsigned short)id, 1);
			flagged = true;
		}
	if (flagged)
		lib->Refresh();
	for (int i = 0; i < 4; ++i)
	{
		// A missing slot and an empty one both end as name 0, no texture in OpenGL. Slots 1 to 4
		// pair with the tints for hair, lower body, upper body and group 3.
		TTexture** slot = ids[i] != -1 ? lib->GetTexture((unsigned short)ids[i]) : nullptr;
		m_textures[1 + i] = slot && *slot ? (int)(*slot)->m_name : 0;
	}
}

// Paints one expression into its own surface, so a new look needs a call for each of 0, 1 and 2.
// Later layers cover earlier ones. The sprite is left aimed at this actor's surface.
void CActorContestant::RefreshFace(int face, Sprite& boy, Sprite& girl)
{
	if (face < 0 || face > 2)
		return;
	Sprite& sprite = m_look->m_sex == 1 ? boy : girl;
	TextureSurface* surface = m_faces[face];
	surface->PrepareForRendering();
	sprite.m_surface = surface;
	if (m_look->m_customLook != 1)
		sprite.PaintFrame(0, 0, 0, 0);
	else
	{
		const int (*info)[2] = m_faceSpriteInfo[m_look->m_sex == 1 ? 1 : 0];
		// the sheet keeps three expressions of each brow, eye and mouth: face picks one
		const CContestantSettings& l = *m_look;
		sprite.PaintFrame(info[0][0], 0, 0, 0);
		sprite.PaintFrame(info[1][0] + face + 3 * l.m_brow, 0, 0, 0);
		// An eye shape has 4 colours of 3 expressions, 12 frames. A girl with face 1, colour 2 and
		// eye 3 gets 17 + 1 + 6 + 36 = 60.
		sprite.PaintFrame(info[2][0] + face + 3 * l.m_eyeColor + 12 * l.m_eye, 0, 0, 0);
		sprite.PaintFrame(info[3][0] + l.m_nose, 0, 0, 0);
		sprite.PaintFrame(info[4][0] + face + 3 * l.m_mouth, 0, 0, 0);
		const int extras[3] = { l.m_glasses, l.m_moustache, l.m_beard };
		for (int i = 0; i < 3; ++i)
			if (extras[i] != 0)
				sprite.PaintFrame(info[5 + i][0] + extras[i] - 1, 0, 0, 0);
	}
	surface->UpdateTextureFromSurface();
}

void CActorContestant::UpdateTextureColors()
{
	// Five RGBA tints, one per texture slot. The face's is set to -1, which no real colour can
	// have.
	for (int i = 0; i < 4; ++i)
		m_tints[i] = -1.0f;
	const int s = m_look->m_sex == 1 ? 1 : 0;
	if (m_look->m_customLook == 1)
	{
		auto colour = [](const int table[8], int index) { return index >= 0 && index < table[0] ? table[1 + index] : 0; };
		SetTint(m_tints + 4, colour(m_hairColors[s], m_look->m_hairColor));
		SetTint(m_tints + 8, colour(m_lowerBodyColors[s], m_look->m_lowerBodyColor));
		SetTint(m_tints + 12, colour(m_upperBodyColors[s], m_look->m_upperBodyColor));
		for (int i = 16; i < 20; ++i)
			m_tints[i] = 1.0f;
	}
	else
		for (int i = 1; i < 5; ++i)
			SetTint(m_tints + 4 * i, 0);
}

void CActorContestant::SetCurrentFace(int face)
{
	if (face >= 0 && face <= 2)
		m_textures[0] = (int)m_faces[face]->m_texture;
}

void CActorContestant::SetAnim(int anim, int flags)
{
	if (anim < 0 || anim >= 20)
		return;
	AnimEntry& e = m_playerAnims[anim];
	SetCurrentFace(e.face);
	// With 3 clips a step of 1 or 2 cannot repeat the last one: from index 2, a step of 2 gives 1.
	// With a single clip the index is 0.
	e.current = (e.current + Math::Rand(1, 2)) % e.count;
	m_morph->SetAnim(e.clips[e.current], 0, flags | ANI_BLEND_ONCE);
	// This drops a queued animation, so SetNextAnimID has to come after SetAnim.
	m_morph->m_nextAnim = -1;
	m_morph->m_nextFlags = flags;
}

void CActorContestant::SetNextAnimID(int anim, int flags)
{
	m_morph->m_nextAnim = anim;
	m_morph->m_nextFlags = flags;
}

// Fills out in the order hair, head, body, group 3, with -1 for a mesh the model lacks. A boy with
// hair 3 and head 0 gives 10, 12, 0, 13.
int CActorContestant::Selection(int out[4]) const
{
	const int s = m_look->m_sex == 1 ? 1 : 0;
	const int want[4] = { m_meshesInfo[s][0][0] + m_look->m_hair, m_meshesInfo[s][1][0] + m_look->m_head,
		m_meshesInfo[s][2][0], m_meshesInfo[s][3][0] };
	int n = 0;
	for (int m : want)
		out[n++] = m >= 0 && m < m_morph->m_meshCount ? m : -1;
	return n;
}

void CActorContestant::Update(int elapsedMs)
{
	if (m_morph->m_loaded != 1)
		return;
	int sel[4];
	Selection(sel);
	int list[4], n = 0;
	for (int m : sel)
		if (m >= 0)
			list[n++] = m;
	C3DAniPlayerInt& player = *m_morph->m_player;
	if (m_morph->m_fixedFrame >= 0)
		player.SetStaticFrame(m_morph->m_fixedFrame);
	else
		player.SetNextFrame(elapsedMs > 0 ? elapsedMs : 0);
	// When the clip has ended and nothing is queued, the return skips ApplySelective and the last
	// applied pose stays.
	if (!player.m_channel.m_playing)
	{
		if (m_morph->m_nextAnim < 0)
			return;
		const int next = m_morph->m_nextAnim, flags = m_morph->m_nextFlags;
		SetAnim(next, flags | ANI_BLEND_ONCE);
		// Needed for numbers of 20 and up, which SetAnim ignores without clearing the queue.
		m_morph->m_nextAnim = -1;
	}
	player.ApplySelective(list, n);
}

void CActorContestant::Render(irr::core::CMatrix4<float>& modelView, bool specular, bool hide0, bool hide1, bool hide2,
		bool hide3)
{
	if (m_morph->m_loaded != 1 || !GLReady())
		return;
	int sel[4];
	Selection(sel);
	const bool hide[4] = { hide0, hide1, hide2, hide3 };
	float gl[16];
	GL.glMatrixMode(GL_TEXTURE);
	GL.glLoadIdentity();
	GL.glMatrixMode(GL_MODELVIEW);
	GL.glPushMatrix();
	// modelView replaces the current matrix until the final pop. The root, pivot 0 and each mesh's
	// own matrix at 1 + mesh are multiplied on, so mesh 13 uses matrix 14.
	GL.glLoadMatrixf(modelView.pointer());
	ToGL(m_morph->m_root, gl);
	GL.glMultMatrixf(gl);
	ToGL(m_morph->m_pivotMats[0], gl);
	GL.glMultMatrixf(gl);
	GL.glEnable(GL_DEPTH_TEST);
	// Equal depth must pass, because RenderActor draws some meshes twice with the same matrices.
	GL.glDepthFunc(GL_LEQUAL);
	GL.glDepthMask(GL_TRUE);
	for (int g = 0; g < 4; ++g)
	{
		const int mesh = sel[g];
		if (hide[g] || mesh < 0)
			continue;
		GL.glPushMatrix();
		ToGL(m_morph->m_pivotMats[1 + mesh], gl);
		GL.glMultMatrixf(gl);
		if (specular)
			m_morph->m_meshes[mesh].RenderSpecialSpec(modelView, m_textures, m_tints);
		else
			m_morph->m_meshes[mesh].RenderSpecial(modelView, m_textures, m_tints);
		GL.glPopMatrix();
	}
	GL.glPopMatrix();
}

namespace
{
	void LightingPass()
	{
		const float zero[4] = { 0, 0, 0, 0 };
		const float ambient[4] = { 0, 0, 0, 1 };
		const float dim[4] = { 0.01f, 0.01f, 0.01f, 1 };
		const float position[4] = { 300, 0, -300, 1 };
		GL.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
		GL.glShadeModel(GL_SMOOTH);
		GL.glEnable(GL_LIGHTING);
		GL.glEnable(GL_LIGHT0);
		GL.glDisable(GL_LIGHT1);
		GL.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
		GL.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, zero);
		GL.glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, zero);
		GL.glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
		GL.glLightfv(GL_LIGHT0, GL_DIFFUSE, dim);
		GL.glLightfv(GL_LIGHT0, GL_SPECULAR, dim);
		// OpenGL transforms the position by the modelview matrix current at this call. Render
		// loads modelView later, so the light follows the matrix the caller left.
		GL.glLightfv(GL_LIGHT0, GL_POSITION, position);
		// Light 0 is the avatars' own here: what a scene's light left in it (the coach's
		// attenuation) must not darken them.
		GL.glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1);
		GL.glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0);
		GL.glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0);
		GL.glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
	}

	// Light 1 stays off and light 0 keeps its values, so a scene that uses them must set them
	// again.
	void LightsOff()
	{
		GL.glDisable(GL_LIGHTING);
		GL.glDisable(GL_LIGHT0);
	}
}

// The lit passes draw hair and head, then hair, body and group 3. The unlit pass goes over head
// and group 3 once more and must come after LightsOff.
void CActorContestant::RenderActor(irr::core::CMatrix4<float>& modelView)
{
	if (!GLReady())
		return;
	LightingPass();
	Render(modelView, true, false, false, true, true);
	Render(modelView, true, false, true, false, false);
	LightsOff();
	Render(modelView, false, true, false, true, false);
}

// Draws the hair lit and then the head unlit; body and group 3 are left out.
void CActorContestant::RenderFace(irr::core::CMatrix4<float>& modelView)
{
	if (!GLReady())
		return;
	LightingPass();
	Render(modelView, true, false, true, true, true);
	LightsOff();
	Render(modelView, false, true, false, true, true);
}
