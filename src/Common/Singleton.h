// One instance per manager, reachable from anywhere; a second one is a bug.
#ifndef CORTEX_COMMON_SINGLETON_H
#define CORTEX_COMMON_SINGLETON_H

#include "Common/Assert.h"

template <typename T>
class Singleton
{
public:
	Singleton()
	{
		NM_ASSERT(!msSingleton);
		msSingleton = static_cast<T*>(this);
	}

	~Singleton()
	{
		NM_ASSERT(msSingleton);
		msSingleton = nullptr;
	}

	static T& GetSingleton()
	{
		NM_ASSERT(msSingleton);
		return *msSingleton;
	}

	Singleton(const Singleton&) = delete;
	Singleton& operator=(const Singleton&) = delete;

	//! Code that may run without the manager tests this for null.
	static T* msSingleton;
};

template <typename T>
T* Singleton<T>::msSingleton = nullptr;

#endif
