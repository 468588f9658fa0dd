/*
 * Keeps a fixed table of pack pointers and asks them in slot order, so the first pack that has a
 * name wins.
 */
#include "System/CTavnetResourceManager.h"

#include "System/CTavnetResFile.h"

namespace tavnet
{
	CTavnetResourceManager::CTavnetResourceManager() : m_packs()
	{
	}

	CTavnetResourceManager::~CTavnetResourceManager()
	{
	}

	void CTavnetResourceManager::AddResFile(CTavnetResFile* pack)
	{
		for (CTavnetResFile*& slot : m_packs)
		{
			if (slot == pack)
				return;
			if (!slot)
			{
				slot = pack;
				return;
			}
		}
	}

	void CTavnetResourceManager::RemoveResFile(CTavnetResFile* pack)
	{
		for (CTavnetResFile*& slot : m_packs)
			if (slot == pack)
			{
				slot = nullptr;
				return;
			}
	}

	// After a miss, pack may still name the last pack tried; only entry tells whether the record
	// was found.
	void CTavnetResourceManager::FindRecord(const char* name, void** entry, CTavnetResFile** pack, int& size)
	{
		*entry = nullptr;
		*pack = nullptr;
		size = 0;
		for (CTavnetResFile* slot : m_packs)
		{
			if (!slot)
				continue;
			*pack = slot;
			*entry = slot->FindRecord(name);
			if (*entry)
			{
				// A damaged record gives size 0 and still ends the search.
				size = slot->GetRecordSize(*entry);
				return;
			}
		}
	}
}
