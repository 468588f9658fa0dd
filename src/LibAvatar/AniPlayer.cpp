/*
 * Plays keyframed clips on an avatar object in fixed-point arithmetic. The player keeps borrowed
 * clips in two slot arrays: SetAnim puts one on a channel, SetNextFrame moves the channel clocks
 * and ApplySelective poses the listed meshes. Both channels write into the same object, so the
 * morph channel runs before the full one, which transforms points in place. Movement of the root
 * pivot is folded into the object's root matrix when a full clip wraps, ends or gives way to a new
 * one.
 */
#include "LibAvatar/AniPlayer.h"

#include "LibAvatar/RenderObject.h"
#include "LibAvatar/Resource.h"

#include <initializer_list>

using avatar::Rd;

// Folds pivot 0, as it stands now, into the object's root, so the next round continues from where
// this one brought the figure.
void C3DAniChannelInt::Bank()
{
	if (m_full && m_object)
		m_object->m_root = m_object->m_pivotMats[0].Then(m_object->m_root);
}

void C3DAniChannelInt::SetNextFrame(int ms)
{
	if (!m_playing || !m_clip)
		return;
	m_wrapped = 0;
	const int length = m_clip->Length();
	const long long time = (long long)m_time + ms;
	if (m_flags & ANI_LOOP)
	{
		// A clip of no length has nothing to loop over: it stays at its start.
		if (length <= 0)
		{
			m_time = 0;
			return;
		}
		long long t = time;
		// Each lap takes off one length and banks once: 900 ms plus a step of 350 in a 1000 ms
		// clip gives one bank and time 250. A time equal to the length does not wrap yet.
		while (t > length)
		{
			t -= length;
			Bank();
			m_wrapped = 1;
		}
		m_time = (int)t;
	}
	else if (time > length)
	{
		// The clock is held at the end and the channel stops; the player then neither steps nor
		// applies it.
		m_time = length;
		Bank();
		m_wrapped = 1;
		m_playing = 0;
	}
	else
		m_time = (int)time;
}

// At 250 ms and 10 keys a second the position is 2.5 keys: k = 2, f = 0x8000. In reverse, a 1000
// ms clip reads 750 ms instead: k = 7, f = 0x8000.
void C3DAniChannelInt::KeyPosition(int& k, int& f) const
{
	const long long t = (m_flags & ANI_REVERSE) ? (long long)m_clip->Length() - m_time : m_time;
	// 64 bits: t << 16 leaves 32 bits past 32.7 s
	const long long p = ((t << 16) * m_clip->KeyRate()) / 1000;
	k = (int)(p >> 16);
	f = (int)(p & 0xFFFF);
}

void C3DAniChannelInt::ApplySelective(int* meshes, int count)
{
	if (!m_clip || !m_object)
		return;
	C3DRenderObjectInt& obj = *m_object;
	C3DResAniInt& clip = *m_clip;
	int k, f;
	KeyPosition(k, f);
	// The blend weight grows from 0 to 0x10000 over the first 500 ms, so 250 ms gives 0x8000. The
	// cap keeps long times within an int.
	const long long fade = ((long long)m_time << 16) / 500;
	const int c = fade > 0x7FFFFFFF ? 0x7FFFFFFF : (int)fade;
	// Once dropped, this flag cannot start another fade when a loop returns to zero;
	// ANI_BLEND_ALWAYS stays and fades again.
	if ((m_flags & (ANI_BLEND_ONCE | ANI_BLEND_ALWAYS)) && m_time > 500)
		m_flags &= ~ANI_BLEND_ONCE;

	if (!m_full)
	{
		for (int i = 0; i < count; ++i)
		{
			const int m = meshes[i];
			C3DRenderMeshInt& rm = obj.m_meshes[m];
			for (int t = 0; t < clip.m_meshTrackCount; ++t)
			{
				const C3DAniMeshTrack& track = clip.m_meshTracks[t];
				if (track.meshIndex != m || !track.morphMap || rm.m_morphCount == 0 || track.weightTrackCount == 0)
					continue;
				// Cleared first, so a morph that no track drives ends up with its base weight
				// alone.
				for (int w = 0; w < rm.m_morphCount; ++w)
					rm.m_weights[w] = 0;
				for (int w = 0; w < track.weightTrackCount; ++w)
				{
					const int target = track.weightTracks[w].Target();
					if (target < 0 || target >= track.morphMapCount)
						continue;
					const int slot = track.morphMap[target];
					if (slot >= 0 && slot < rm.m_morphCount)
						rm.m_weights[slot] = track.weightTracks[w].Sample(k, f);
				}
				for (int w = 0; w < rm.m_morphCount; ++w)
				{
					// The cap makes the largest result 0x63FFFF / 100 = 65535, just below 0x10000.
					std::int32_t v = rm.m_weights[w] + rm.m_baseWeights[w];
					if (v > 0x63FFFF)
						v = 0x63FFFF;
					rm.m_weights[w] = v / 100;
				}
				rm.ResetVertices(2);
			}
		}
	}
	else
	{
		// Pivot 0 is the root and pivot m + 1 belongs to mesh m, hence the bound of m_meshCount
		// inclusive.
		const int pivots = obj.m_geometry->m_pivotCount;
		for (int j = 0; j < clip.m_pivotTrackCount && j < pivots && j <= obj.m_meshCount; ++j)
			clip.m_pivotTracks[j].MakeMatrix(obj.m_pivotMats[j], k, f);
		for (int i = 0; i < count; ++i)
		{
			const int m = meshes[i];
			C3DRenderMeshInt& rm = obj.m_meshes[m];
			for (int t = 0; t < clip.m_meshTrackCount; ++t)
			{
				const C3DAniMeshTrack& track = clip.m_meshTracks[t];
				if (track.meshIndex != m)
					continue;
				for (int p = 0; p < track.pointTrackCount; ++p)
				{
					const avatar::KeyBlock& b = track.pointTracks[p];
					const int point = b.Target();
					if (point >= rm.m_pointCount)
						continue;
					for (int comp = 0; comp < 3; ++comp)
						rm.m_points[point * 3 + comp] = b.Sample(k, f, comp) >> 12;
				}
			}
		}
		if (obj.m_boneRot && clip.m_boneTrackCount > 0 && clip.m_boneToTrack)
		{
			C3DResGeomInt& geom = *obj.m_geometry;
			for (int b = 0; b < obj.m_boneCount && b < clip.m_boneMapCount; ++b)
			{
				// A root bone's keyed position is written back into this geometry record, so it
				// outlasts the call; rotations go to the render object.
				std::uint8_t* rec = geom.BoneMutable(b);
				const int t = clip.m_boneToTrack[b];
				// A bone without a track takes the rotation stored in its geometry record.
				if (t < 0)
				{
					obj.m_boneRot[b] = { Rd(rec, 7), Rd(rec, 8), Rd(rec, 9), Rd(rec, 10) };
					continue;
				}
				const C3DAniBoneTrack& track = clip.m_boneTracks[t];
				C3DQuatInt q0, q1;
				std::int32_t* c0[4] = { &q0.x, &q0.y, &q0.z, &q0.w };
				std::int32_t* c1[4] = { &q1.x, &q1.y, &q1.z, &q1.w };
				for (int i = 0; i < 4; ++i)
				{
					// Past the last key both ends use that key, so the pose holds still.
					const avatar::KeyBlock& blk = track.rot[i];
					*c0[i] = blk.Value(k < blk.count ? k : blk.count - 1);
					*c1[i] = blk.Value(k + 1 < blk.count ? k + 1 : blk.count - 1);
				}
				const C3DQuatInt keyed = q0.Slerp(q1, f);
				if ((m_flags & (ANI_BLEND_ONCE | ANI_BLEND_ALWAYS)) && c < 0x10000)
					obj.m_boneRot[b] = obj.m_boneRot[b].Slerp(keyed, c);
				else
					obj.m_boneRot[b] = keyed;
				// A root bone track without position blocks keeps the bone where it is.
				if (Rd(rec, 1) < 0 && track.hasPosition)
					for (int comp = 0; comp < 3; ++comp)
						avatar::Wr(rec, 4 + comp, track.pos[comp].Sample(k, f));
			}
			obj.ComputeBoneMats();
			for (int i = 0; i < count; ++i)
			{
				C3DRenderMeshInt& rm = obj.m_meshes[meshes[i]];
				rm.ComputeMeshMtx(obj.m_skinning);
				if (!rm.m_mesh->m_skinned || !rm.m_blended)
					continue;
				// Points are overwritten in place: they must be unskinned on entry, or the bone
				// matrices would apply twice.
				for (int p = 0; p < rm.m_pointCount; ++p)
				{
					const C3DMatrixInt& M = rm.m_blended[Rd(rm.m_mesh->m_pointToSkin.data, p)];
					std::int32_t* pt = rm.m_points + p * 3;
					const std::int64_t x = pt[0], y = pt[1], z = pt[2];
					std::int32_t out[3];
					// Points carry 4 fraction bits, the matrix 16. With a factor of 65536 and an
					// offset of 65536, x = 16 gives (65536 + 65536) >> 12 = 32.
					for (int comp = 0; comp < 3; ++comp)
						out[comp] = (std::int32_t)((((x * M.m[comp] + y * M.m[3 + comp] + z * M.m[6 + comp]) >> 4)
								+ M.m[9 + comp]) >> 12);
					pt[0] = out[0];
					pt[1] = out[1];
					pt[2] = out[2];
				}
			}
		}
		// Skinned points already include their bones, so their pivot becomes identity. A rigid
		// mesh with attachment 0x20003 follows bone 3 instead.
		for (int i = 0; i < count; ++i)
		{
			const int m = meshes[i];
			const int attach = obj.m_geometry->m_meshes[m].m_attachment;
			if (obj.m_geometry->m_meshes[m].m_skinned)
				obj.m_pivotMats[m + 1].SetIdentity();
			else if ((attach >> 16) == 2 && obj.m_boneWorld)
				obj.m_pivotMats[m + 1] = obj.m_pivotMats[m + 1].Then(obj.m_boneWorld[attach & 0xFFFF]);
		}
	}
	for (int i = 0; i < count; ++i)
		obj.m_meshes[meshes[i]].UpdateLists();
}

C3DAniPlayerInt::C3DAniPlayerInt(C3DRenderObjectInt* object)
	: m_owner(object), m_object(object)
{
	m_channel.m_object = object;
	m_channel.m_full = 1;
	m_morphChannel.m_object = object;
	m_morphChannel.m_full = 0;
}

C3DAniPlayerInt::~C3DAniPlayerInt()
{
	// Only the slot arrays are freed; the clips and the object belong to others.
	delete[] m_primary;
	delete[] m_secondary;
}

int C3DAniPlayerInt::Init(int primaryCount, int secondaryCount)
{
	// Calling this again forgets all slots, but a channel keeps the clip it already holds.
	delete[] m_primary;
	delete[] m_secondary;
	m_primaryCount = primaryCount > 0 ? primaryCount : 0;
	m_secondaryCount = secondaryCount > 0 ? secondaryCount : 0;
	m_primary = new C3DResAniInt*[m_primaryCount + 1]();
	m_secondary = m_secondaryCount > 0 ? new C3DResAniInt*[m_secondaryCount]() : nullptr;
	return 0;
}

int C3DAniPlayerInt::AddAni(C3DResAniInt* clip, int slot, int secondary)
{
	if (secondary)
	{
		if (slot < 0 || slot >= m_secondaryCount)
			return -1;
		// A channel copies the pointer in SetAnim, so replacing a slot does not change what is
		// playing.
		m_secondary[slot] = clip;
		return 0;
	}
	if (slot < 0 || slot >= m_primaryCount)
		return -1;
	m_primary[slot] = clip;
	return 0;
}

void C3DAniPlayerInt::SetAnim(int slot, int secondary, int flags)
{
	C3DAniChannelInt& ch = secondary ? m_morphChannel : m_channel;
	// An object whose geometry never loaded has no pivots to bank.
	if (!secondary && m_object && m_object->m_pivotMats)
		m_object->m_root = m_object->m_pivotMats[0].Then(m_object->m_root);
	const int count = secondary ? m_secondaryCount : m_primaryCount;
	// A bad slot leaves the channel's clip running, though a primary call has already banked the
	// root.
	if (slot < 0 || slot >= count)
		return;
	ch.m_clip = secondary ? m_secondary[slot] : m_primary[slot];
	ch.m_time = 0;
	ch.m_flags = flags;
	// An empty slot starts nothing.
	ch.m_playing = ch.m_clip ? 1 : 0;
	ch.m_wrapped = 0;
}

int C3DAniPlayerInt::SetNextFrame(int ms)
{
	if (m_morphChannel.m_playing)
		m_morphChannel.SetNextFrame(ms);
	if (m_channel.m_playing)
		m_channel.SetNextFrame(ms);
	return 0;
}

int C3DAniPlayerInt::SetStaticFrame(int ms)
{
	for (C3DAniChannelInt* ch : { &m_morphChannel, &m_channel })
		if (ch->m_playing)
		{
			ch->m_wrapped = 0;
			// The time is set as given, without clamping, wrapping or banking.
			ch->m_time = ms;
		}
	return 0;
}

void C3DAniPlayerInt::ApplySelective(int* meshes, int count)
{
	if (!m_object || !m_object->m_meshes)
		return;
	// The order matters: vertices are reset, then morphed, and only then moved by the primary
	// channel. The mesh indices are not range-checked.
	for (int i = 0; i < count; ++i)
		m_object->m_meshes[meshes[i]].ResetVertices(0);
	if (m_morphChannel.m_playing)
		m_morphChannel.ApplySelective(meshes, count);
	else if (!m_morphChannel.m_full)
		for (int i = 0; i < count; ++i)
			m_object->m_meshes[meshes[i]].ResetVertices(1);
	if (m_channel.m_playing)
		m_channel.ApplySelective(meshes, count);
}
