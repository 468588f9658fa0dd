// Whole files kept in memory by name, for scripts to read through streams.
#ifndef CORTEX_COMMON_BINARYPACKAGEMANAGER_H
#define CORTEX_COMMON_BINARYPACKAGEMANAGER_H

#include "Common/Singleton.h"

#include <map>
#include <memory>
#include <string>

class BinaryPackage
{
public:
	explicit BinaryPackage(std::string name);
	virtual ~BinaryPackage();

	//! Reads the file named by the package through the engine's file system; a
	//! missing file is a bug. True.
	virtual bool Load();
	virtual void Release();

	const std::string& GetName() const { return m_name; }
	int GetSize() const { return m_size; }
	int GetBufferSize() const { return m_bufferSize; }
	//! The file's bytes, then zeros up to the buffer size.
	unsigned char* GetBuffer() const { return m_pBuffer; }

private:
	BinaryPackage(const BinaryPackage&) = delete;
	BinaryPackage& operator=(const BinaryPackage&) = delete;

	std::string m_name;
	int m_size;
	int m_bufferSize;
	unsigned char* m_pBuffer;
};

typedef std::shared_ptr<BinaryPackage> BinaryPackagePtr;

class BinaryPackageManager : public Singleton<BinaryPackageManager>
{
public:
	BinaryPackageManager();
	~BinaryPackageManager();

	//! Loads the file and keeps it under its name; a name already kept is a bug.
	BinaryPackagePtr LoadPackage(const char* name);
	//! The package kept under the name; empty when there is none.
	BinaryPackagePtr GetPackage(const char* name) const;

private:
	std::map<std::string, BinaryPackagePtr> m_packages;
};

#endif
