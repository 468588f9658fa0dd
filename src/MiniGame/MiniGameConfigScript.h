// The tuning scripts of some minigames: a Lua file of numeric globals run in the game's
// Lua state, whose globals the minigame then copies. A tuning script is data: one that
// is missing, too large, precompiled or failing is reported and refused, never a stop,
// and it cannot change how later scripts and reads go.
#ifndef CORTEX_MINIGAME_MINIGAMECONFIGSCRIPT_H
#define CORTEX_MINIGAME_MINIGAMECONFIGSCRIPT_H

namespace MiniGameConfigScript
{
	//! One tuning script, from its run to the last read of its values. The constructor
	//! runs the script through LuaHelper in Root's Lua state; while the session lives, a
	//! read that fails names its file. When it goes, the game's globals table and that
	//! table's metatable are again the ones from before the script ran (the globals the
	//! script set stay, as every script's do).
	class Session
	{
	public:
		//! Runs path; owner names the minigame in the log lines.
		Session(const char* path, const char* owner);
		~Session();
		Session(const Session&) = delete;
		Session& operator=(const Session&) = delete;

		//! False (with LuaHelper's log line naming the file, then one naming the owner)
		//! when the script could not be run or stopped with an error.
		bool Ran() const { return m_ran; }
		const char* Path() const { return m_path; }
		const char* Owner() const { return m_owner; }

	private:
		const char* m_path;
		const char* m_owner;
		bool m_ran;
		int m_globals;   //!< registry reference of the globals table before the run
		int m_metatable; //!< registry reference of its metatable then (none: LUA_NOREF)
		const Session* m_outer; //!< the session open before this one (none: null)
	};

	//! The global as a double; 0 when it is missing or not a number, or when reading it
	//! raises an error (a metatable's "__index"), which one log line reports with the
	//! file of the open session. The Lua stack is left as it was.
	double LoadDouble(const char* name);
	//! The global as an integer (lua_tointeger); 0 as for LoadDouble.
	long LoadInteger(const char* name);
}

#endif
