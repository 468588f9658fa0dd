// Sets or clears an environment variable for one scope, restoring it afterwards.
#ifndef CORTEX_TESTS_SCOPED_ENV_H
#define CORTEX_TESTS_SCOPED_ENV_H

#include <cstdlib>
#include <optional>
#include <string>

// Keeps the value found at construction and puts it back on destruction, unsetting the variable if
// it had none; Set may change it in between.
class ScopedEnv
{
public:
	ScopedEnv(const char* name, const char* value) : mName(name)
	{
		// Copied, since a later setenv may invalidate getenv's pointer.
		if (const char* old = std::getenv(name))
			mOld = old;
		Set(value);
	}
	~ScopedEnv()
	{
		Set(mOld ? mOld->c_str() : nullptr);
	}
	ScopedEnv(const ScopedEnv&) = delete;
	ScopedEnv& operator=(const ScopedEnv&) = delete;

	void Set(const char* value)
	{
		if (value)
			setenv(mName, value, 1);
		else
			unsetenv(mName);
	}

private:
	// Only the pointer is kept, so the name must outlive the object.
	const char* mName;
	std::optional<std::string> mOld;
};

#endif
