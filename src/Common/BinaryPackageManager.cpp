/*
 * Reads whole files into zero-padded memory buffers and keeps them in a map by name. LoadPackage
 * has to come before GetPackage can find a name, and loading a kept name again aborts. Packages
 * are shared pointers, so one still held elsewhere outlives the manager's map.
 */
#include "Common/BinaryPackageManager.h"

#include "Root.h"

#include "irrlicht.h"

#include <cstring>
#include <utility>

BinaryPackage::BinaryPackage(std::string name)
	: m_name(std::move(name))
	, m_size(0)
	, m_bufferSize(0)
	, m_pBuffer(nullptr)
{
}

BinaryPackage::~BinaryPackage()
{
	delete[] m_pBuffer;
}

bool BinaryPackage::Load()
{
	// Frees the earlier buffer, so a second load does not leak it.
	Release();
	irr::io::IReadFile* file = Root::GetSingleton().m_pDevice->getFileSystem()->createAndOpenFile(m_name.c_str());
	if (!file)
		NM_ASSERT(!"Binary package not found.");

	const long size = file->getSize();
	m_size = size > 0 ? int(size) : 0;
	// Rounds up to a multiple of 4: 5 bytes get a buffer of 8, whose last 3 bytes stay zero.
	m_bufferSize = (m_size + 3) & ~3;
	// Never a null buffer, so a stream over an empty package still has memory.
	const int capacity = m_bufferSize ? m_bufferSize : 4;
	m_pBuffer = new unsigned char[capacity];
	std::memset(m_pBuffer, 0, capacity);
	if (m_size)
		file->read(m_pBuffer, irr::u32(m_size));
	file->drop();
	return true;
}

void BinaryPackage::Release()
{
	delete[] m_pBuffer;
	m_pBuffer = nullptr;
	m_size = 0;
	m_bufferSize = 0;
}

BinaryPackageManager::BinaryPackageManager()
{
}

BinaryPackageManager::~BinaryPackageManager()
{
	m_packages.clear();
}

BinaryPackagePtr BinaryPackageManager::LoadPackage(const char* name)
{
	if (m_packages.count(name))
		NM_ASSERT(!"An package with the same name already exist.");

	BinaryPackagePtr package = std::make_shared<BinaryPackage>(name);
	if (!package->Load())
		return BinaryPackagePtr();
	m_packages[name] = package;
	return package;
}

BinaryPackagePtr BinaryPackageManager::GetPackage(const char* name) const
{
	// Scripts reach this with whatever they pass; a non-text name names no package.
	if (!name)
		return BinaryPackagePtr();
	auto it = m_packages.find(name);
	return it == m_packages.end() ? BinaryPackagePtr() : it->second;
}
