// Calls of Lua functions that live inside nested tables, named by a path:
//
//   lua_tinker_ext::call<void>(L, "Game.Board:Reset");          // Game.Board.Reset(Game.Board)
//   int n = lua_tinker_ext::call<int>(L, "Game.Rules.Count", 2);  // Game.Rules.Count(2)
//   lua_tinker_ext::call<void>(L, "Start", 1, 2);                 // global Start(1, 2)
//
// Parts are separated by '.'; a ':' may stand in place of any '.' and makes the call
// a method call on the last table, which then comes first among the arguments. The
// first part is a global (read raw), further parts and the function are read with
// ordinary table reads, so a method an object table inherits through its metatable
// is found. Errors are reported and stop the program, as every script error does.
// After a call the Lua stack has the height it had before (one more slot for a table
// result until its last handle goes).
#ifndef LUA_TINKER_EXT_H
#define LUA_TINKER_EXT_H

#include "lua_tinker/lua_tinker.h"

namespace lua_tinker_ext
{
	namespace detail
	{
		//! Pushes on_error, the function the path names and, for a method call, its table
		//! (counted in *self). Returns the handler's position.
		int prepare_path_call(lua_State* L, const char* name, int* self);
	}

	template <typename R, typename... A>
	R call(lua_State* L, const char* name, A... args)
	{
		int self = 0;
		const int handler = detail::prepare_path_call(L, name, &self);
		(lua_tinker::push(L, args), ...);
		lua_tinker::detail::finish_call(L, handler, self + int(sizeof...(A)));
		return lua_tinker::pop<R>(L);
	}
}

#endif
