// One instance per manager, reachable from anywhere; a second one is a bug.
#ifndef CORTEX_COMMON_SINGLETON_H
#define CORTEX_COMMON_SINGLETON_H

#include "Common/Assert.h"

#include <cstddef>

template <typename T>
class Singleton
{
public:
	//! The instance, held as its Singleton base and used as a T*. The base is made before
	//! the manager itself, so its constructor cannot yet treat `this` as a T (that cast is
	//! undefined until T exists); the cast happens where the instance is used.
	class Instance
	{
	public:
		constexpr Instance() = default;

		operator T*() const { return static_cast<T*>(mBase); }
		T* operator->() const { return static_cast<T*>(mBase); }
		//! Tests for the instance without touching it.
		explicit operator bool() const { return mBase != nullptr; }

		Instance& operator=(T* instance)
		{
			mBase = instance;
			return *this;
		}
		Instance& operator=(std::nullptr_t)
		{
			mBase = nullptr;
			return *this;
		}

	private:
		friend class Singleton;
		Singleton* mBase = nullptr;
	};

	Singleton()
	{
		NM_ASSERT(!msSingleton);
		msSingleton.mBase = this;
	}

	~Singleton()
	{
		NM_ASSERT(msSingleton);
		msSingleton.mBase = nullptr;
	}

	static T& GetSingleton()
	{
		NM_ASSERT(msSingleton);
		return *msSingleton;
	}

	Singleton(const Singleton&) = delete;
	Singleton& operator=(const Singleton&) = delete;

	//! Code that may run without the manager tests this for null.
	static Instance msSingleton;
};

template <typename T>
typename Singleton<T>::Instance Singleton<T>::msSingleton;

#endif
