// The packs open at a time (two at most) and the lookup of a named record in them. The
// manager does not own the packs: the host opens, adds, removes and deletes them.
#ifndef CORTEX_TAVNET_SYSTEM_CTAVNETRESOURCEMANAGER_H
#define CORTEX_TAVNET_SYSTEM_CTAVNETRESOURCEMANAGER_H

namespace tavnet
{
	class CTavnetResFile;

	class CTavnetResourceManager
	{
	public:
		static constexpr int kSlots = 2;

		CTavnetResourceManager();
		virtual ~CTavnetResourceManager();

		//! Takes the first free slot (nothing when the pack is held already or both slots
		//! hold other packs).
		void AddResFile(CTavnetResFile* pack);
		//! Frees the first slot holding the pack.
		void RemoveResFile(CTavnetResFile* pack);
		//! The record of that name in the held packs, slot 0 first: entry (null when not
		//! found), its pack and its size.
		void FindRecord(const char* name, void** entry, CTavnetResFile** pack, int& size);
		CTavnetResFile* GetSlot(int i) const { return i >= 0 && i < kSlots ? m_packs[i] : nullptr; }

	private:
		CTavnetResFile* m_packs[kSlots];
	};
}

#endif
