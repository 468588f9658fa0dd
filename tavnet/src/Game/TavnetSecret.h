// The remembered password in the desktop secret store, when one answers on the session bus.
// Every call gives up after a short time so a machine without one (headless, no session bus,
// or a store that never replies) goes on at once with its own file.
#ifndef TAVNET_GAME_TAVNET_SECRET_H
#define TAVNET_GAME_TAVNET_SECRET_H

#include <string>

namespace tavnet
{
	enum class SecretResult
	{
		Done,       //!< the store answered and did it (a lookup found the password)
		NotFound,   //!< the store answered: nothing kept for this profile
		NoStore     //!< no store answered in time
	};

	// A profile is named by its file's path, so two save folders never share a password.

	//! Keeps password for user of profile, replacing any the profile had.
	SecretResult SecretSave(const std::string& profile, const std::string& user, const std::string& password);
	//! The password kept for user of profile.
	SecretResult SecretLookup(const std::string& profile, const std::string& user, std::string& password);
	//! Forgets every password kept for profile.
	SecretResult SecretClear(const std::string& profile);
}

#endif
