/*
 * Resolves a dotted path to a Lua function and leaves the stack ready for a protected call.
 * prepare_path_call turns each ':' into '.', hands names without a separator to the plain global
 * call, and runs walk under lua_pcall for the rest. The error handler, the function and, for a
 * method, its table then lie in that order, and the caller pushes its arguments on top.
 */
#include "lua_tinker/lua_tinker_ext.h"

#include <string>

namespace lua_tinker_ext
{
	namespace
	{
		// Runs protected under the caller's handler, since the table reads may run a
		// script's metamethods: (dotted name, method?) -> function [, its table].
		int walk(lua_State* L)
		{
			// Holds only plain pointers, so lua_error can leave this function without skipping a
			// destructor.
			const char* dotted = lua_tostring(L, 1);
			const bool method = lua_toboolean(L, 2) != 0;
			const char* last = std::strrchr(dotted, '.');

			lua_pushvalue(L, LUA_GLOBALSINDEX);
			bool first = true;
			for (const char* p = dotted; p < last;)
			{
				const char* end = std::strchr(p, '.');
				lua_pushlstring(L, p, size_t(end - p));
				if (first)
					lua_rawget(L, -2); // the globals are read raw, as the global call does
				else
					lua_gettable(L, -2);
				if (!lua_istable(L, -1))
				{
					lua_pushfstring(L, "lua_tinker_ext::call() attempt to call `%s' (table not found)", dotted);
					return lua_error(L);
				}
				// The child takes its parent's slot, so one table stays on the stack at any depth.
				lua_replace(L, -2);
				first = false;
				p = end + 1;
			}
			if (first)
			{
				// A leading '.': the path names no table.
				lua_pushfstring(L, "lua_tinker_ext::call() attempt to call `%s' (table not found)", dotted);
				return lua_error(L);
			}

			lua_pushstring(L, last + 1);
			lua_gettable(L, -2);
			if (!lua_isfunction(L, -1))
			{
				lua_pushfstring(L, "lua_tinker_ext::call() attempt to call `%s' (not a function)", dotted);
				return lua_error(L);
			}
			if (!method)
				return 1;
			// Moves the function below its table, which thereby becomes the first argument.
			lua_insert(L, -2);
			return 2;
		}
	}

	namespace detail
	{
		int prepare_path_call(lua_State* L, const char* name, int* self)
		{
			std::string dotted(name);
			const bool method = dotted.find(':') != std::string::npos;
			for (char& c : dotted)
				if (c == ':')
					c = '.';
			*self = 0;
			if (dotted.find('.') == std::string::npos)
				return lua_tinker::detail::prepare_global_call(L, dotted.c_str());

			lua_pushcfunction(L, &lua_tinker::on_error);
			const int handler = lua_gettop(L);
			lua_pushcfunction(L, &walk);
			lua_pushstring(L, dotted.c_str());
			lua_pushboolean(L, method);
			// On success walk and its two arguments are replaced by one or two results, directly
			// above the handler.
			if (lua_pcall(L, 2, LUA_MULTRET, handler) != 0)
				lua_tinker::print_error(L, "%s", lua_tostring(L, -1) ? lua_tostring(L, -1) : "(error)");
			*self = method ? 1 : 0;
			return handler;
		}
	}
}
