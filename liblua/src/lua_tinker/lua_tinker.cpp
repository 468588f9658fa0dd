/*
 * Implements the non-template half of the Lua 5.1 binding: it sets up a state, runs chunks, builds
 * class tables, wraps and checks objects, and keeps handles on tables. A registry table links each
 * class table with its class_info in both directions; push_class goes from info to table when
 * wrapping, and wrapper_class goes back when an argument is checked. A class must therefore pass
 * through class_create before its parent, constructor, methods or objects can attach to it. Calls
 * into scripts push on_error first, then the function and its arguments, and failures end in
 * print_error, which does not return.
 */
#include "lua_tinker/lua_tinker.h"

#include "Common/Assert.h"
#include "Utility/Log.h"

#include <cstdarg>
#include <cstdio>

namespace lua_tinker
{
	namespace
	{
		// Registry key of the table that maps each class table to its class_info and
		// back. Scripts cannot reach the registry, so an object's class is known for sure
		// even when a script rearranges the class tables it can see.
		char s_classesKey;

		const char* error_text(lua_State* L, int index)
		{
			const char* text = lua_tostring(L, index);
			return text ? text : "(error object is not a string)";
		}

		// Leaves the table on the stack, creating it on first use in this state. The address of
		// s_classesKey is the key, so its value is irrelevant.
		void push_classes(lua_State* L)
		{
			lua_pushlightuserdata(L, &s_classesKey);
			lua_rawget(L, LUA_REGISTRYINDEX);
			if (lua_istable(L, -1))
				return;
			lua_pop(L, 1);
			lua_newtable(L);
			lua_pushlightuserdata(L, &s_classesKey);
			lua_pushvalue(L, -2);
			lua_rawset(L, LUA_REGISTRYINDEX);
		}

		//! The class_info of the object's class when the value at index is a wrapper the
		//! binding made; null otherwise.
		const class_info* wrapper_class(lua_State* L, int index)
		{
			if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(user))
				return nullptr;
			// The size test alone proves nothing, so the metatable must also be a key of the
			// registry table. A user-data with a foreign metatable finds nil there and gives null.
			if (!lua_getmetatable(L, index))
				return nullptr;
			push_classes(L);
			lua_insert(L, -2);
			lua_rawget(L, -2);
			const class_info* info = lua_islightuserdata(L, -1) ? static_cast<const class_info*>(lua_touserdata(L, -1)) : nullptr;
			lua_pop(L, 2);
			return info;
		}

		// The "__index" of wrappers, with the object at 1 and the key at 2. It is a function
		// rather than a table because a missing name has to be searched for up the "__parent"
		// chain.
		int meta_get(lua_State* L)
		{
			if (lua_getmetatable(L, 1))
			{
				// A script may chain "__parent" tables into a loop; the walk gives up then.
				for (int hops = 0; hops < 64; ++hops)
				{
					lua_pushvalue(L, 2);
					lua_rawget(L, -2);
					if (!lua_isnil(L, -1))
						return 1;
					lua_pop(L, 1);
					lua_pushstring(L, "__parent");
					lua_rawget(L, -2);
					if (!lua_istable(L, -1))
						break;
					// Drops the child and leaves its parent on top, so the next hop again finds
					// the table to search at -2 once the key is pushed.
					lua_remove(L, -2);
				}
			}
			return luaL_error(L, "can't find '%s' class variable. (forgot registering class variable ?)", lua_tostring(L, 2));
		}

		// The "__newindex" of wrappers. A new field goes into the class table, not the object, so
		// every object of that class then reads the same value.
		int meta_set(lua_State* L)
		{
			if (!lua_getmetatable(L, 1))
				return 0;
			lua_pushvalue(L, 2);
			lua_rawget(L, -2);
			if (!lua_isnil(L, -1))
				return 0; // a method keeps its gate
			lua_pop(L, 1);
			lua_pushvalue(L, 2);
			lua_pushvalue(L, 3);
			lua_rawset(L, -3);
			return 0;
		}

		// Text chunks only: a precompiled chunk is not checked by the loader and can
		// crash the interpreter.
		bool is_binary(const char* buffer, size_t length)
		{
			return length > 0 && buffer[0] == LUA_SIGNATURE[0];
		}

		// Stands in for Lua's loadstring and keeps its results: the compiled function, or nil and
		// a message. Without a second argument the source text itself names the chunk.
		int safe_loadstring(lua_State* L)
		{
			size_t length = 0;
			const char* s = luaL_checklstring(L, 1, &length);
			const char* chunkname = luaL_optstring(L, 2, s);
			if (is_binary(s, length))
			{
				lua_pushnil(L);
				lua_pushstring(L, "precompiled chunks are not loaded");
				return 2;
			}
			if (luaL_loadbuffer(L, s, length, chunkname) == 0)
				return 1;
			lua_pushnil(L);
			lua_insert(L, -2);
			return 2;
		}

		// Runs for an error raised outside any protected call. Lua ends the process if this
		// function returns.
		int on_panic(lua_State* L)
		{
			Logging::Error(LogCat::Script, "%s\n", error_text(L, -1));
			std::fflush(stdout);
			NM_ASSERT(!"lua tinker error.");
			return 0;
		}

		void report_failure(lua_State* L)
		{
			// The handler has stopped the program for every error it sees; only errors
			// raised outside it (out of memory, an error in the handler) come back here.
			print_error(L, "%s", error_text(L, -1));
		}
	}

	lua_State* open()
	{
		lua_State* L = luaL_newstate();
		NM_ASSERT(L);
		lua_atpanic(L, &on_panic);
		open_libs(L);
		return L;
	}

	void open_libs(lua_State* L)
	{
		static const luaL_Reg libs[] = {
			{ "", luaopen_base },
			{ LUA_TABLIBNAME, luaopen_table },
			{ LUA_STRLIBNAME, luaopen_string },
			{ LUA_MATHLIBNAME, luaopen_math },
			{ LUA_OSLIBNAME, luaopen_os },
		};
		// The libraries must be opened before the edits below, since opening base is what creates
		// the globals being removed or replaced.
		for (const luaL_Reg& lib : libs)
		{
			lua_pushcfunction(L, lib.func);
			lua_pushstring(L, lib.name);
			lua_call(L, 1, 0);
		}

		// Scripts come from data folders and update archives: no reading of other files.
		for (const char* name : { "dofile", "loadfile", "load" })
		{
			lua_pushstring(L, name);
			lua_pushnil(L);
			lua_rawset(L, LUA_GLOBALSINDEX);
		}
		lua_pushstring(L, "loadstring");
		lua_pushcfunction(L, &safe_loadstring);
		lua_rawset(L, LUA_GLOBALSINDEX);

		// Of "os", only the clock and calendar functions.
		lua_pushstring(L, LUA_OSLIBNAME);
		lua_rawget(L, LUA_GLOBALSINDEX);
		lua_newtable(L);
		for (const char* name : { "time", "clock", "date", "difftime" })
		{
			lua_pushstring(L, name);
			lua_pushstring(L, name);
			// With the name pushed twice, the full "os" table is at -4 and the new one at -3. The
			// lookup uses up one name and the store uses the other.
			lua_rawget(L, -4);
			lua_rawset(L, -3);
		}
		lua_pushstring(L, LUA_OSLIBNAME);
		lua_insert(L, -2);
		lua_rawset(L, LUA_GLOBALSINDEX);
		lua_pop(L, 1);
	}

	const char* const chunk_name = "lua_tinker::dobuffer()";

	void dobuffer(lua_State* L, const char* buffer, unsigned long length)
	{
		// The handler must lie below the chunk, and its absolute position stays valid while the
		// stack above it changes.
		lua_pushcfunction(L, &on_error);
		const int handler = lua_gettop(L);
		if (is_binary(buffer, length))
			print_error(L, "[string \"%s\"]: precompiled chunks are not run", chunk_name);
		if (luaL_loadbuffer(L, buffer, length, chunk_name) != 0)
			print_error(L, "%s", error_text(L, -1));
		if (lua_pcall(L, 0, 0, handler) != 0)
			report_failure(L);
		lua_remove(L, handler);
	}

	void dostring(lua_State* L, const char* text)
	{
		dobuffer(L, text, std::strlen(text));
	}

	void print_error(lua_State* L, const char* format, ...)
	{
		// Longer messages are cut to 4095 characters. The text is formatted before alert runs, as
		// its arguments may point into Lua strings on the stack.
		char text[4096];
		va_list args;
		va_start(args, format);
		std::vsnprintf(text, sizeof(text), format, args);
		va_end(args);

		if (!alert(L, text))
			Logging::Error(LogCat::Script, "%s\n", text);
		std::fflush(stdout);
		NM_ASSERT(!"lua tinker error.");
	}

	bool alert(lua_State* L, const char* text)
	{
		lua_pushstring(L, "_ALERT");
		lua_rawget(L, LUA_GLOBALSINDEX);
		if (!lua_isfunction(L, -1))
		{
			lua_pop(L, 1);
			return false;
		}
		// No handler is passed to the call below: on_error would report through "_ALERT" again and
		// recurse if that function keeps failing.
		lua_pushstring(L, text);
		// Protected: a failing "_ALERT" is itself reported, and its caller goes on.
		if (lua_pcall(L, 1, 0, 0) != 0)
		{
			Logging::Error(LogCat::Script, "%s\n", error_text(L, -1));
			lua_pop(L, 1);
		}
		return true;
	}

	int on_error(lua_State* L)
	{
		print_error(L, "%s", error_text(L, -1));
	}

	void push_meta(lua_State* L, const char* name)
	{
		lua_pushstring(L, name);
		lua_rawget(L, LUA_GLOBALSINDEX);
	}

	namespace detail
	{
		// Builds the one table that is both the metatable of a class's objects and the global
		// holding its methods. The state keeps the raw info pointer, so info must outlive it.
		void class_create(lua_State* L, class_info* info, lua_CFunction gc)
		{
			lua_newtable(L);
			const int t = lua_gettop(L);
			lua_pushstring(L, "__name");
			lua_pushstring(L, info->name);
			lua_rawset(L, t);
			lua_pushstring(L, "__index");
			lua_pushcfunction(L, &meta_get);
			lua_rawset(L, t);
			lua_pushstring(L, "__newindex");
			lua_pushcfunction(L, &meta_set);
			lua_rawset(L, t);
			lua_pushstring(L, "__gc");
			lua_pushcfunction(L, gc);
			lua_rawset(L, t);

			// Both directions are stored: table to info identifies an object's class, and info to
			// table finds the metatable for a new object.
			push_classes(L);
			lua_pushvalue(L, t);
			lua_pushlightuserdata(L, info);
			lua_rawset(L, -3);
			lua_pushlightuserdata(L, info);
			lua_pushvalue(L, t);
			lua_rawset(L, -3);
			lua_pop(L, 1);

			lua_pushstring(L, info->name);
			lua_insert(L, -2);
			lua_rawset(L, LUA_GLOBALSINDEX);
		}

		// One class_info serves all states while the tables are per state, so a class bound in one
		// state can still be unbound in another.
		bool push_class(lua_State* L, const class_info* info)
		{
			push_classes(L);
			lua_pushlightuserdata(L, const_cast<class_info*>(info));
			lua_rawget(L, -2);
			lua_remove(L, -2);
			if (lua_istable(L, -1))
				return true;
			lua_pop(L, 1);
			return false;
		}

		// Sets only the link that meta_get follows for names. Pointer conversion follows
		// class_info::parent, which class_inh fills in, so the two must agree.
		void class_set_parent(lua_State* L, const class_info* child, const class_info* parent)
		{
			if (!push_class(L, child))
				return;
			lua_pushstring(L, "__parent");
			if (!push_class(L, parent))
				lua_pushnil(L);
			lua_rawset(L, -3);
			lua_pop(L, 1);
		}

		void class_set_constructor(lua_State* L, const class_info* info, lua_CFunction con)
		{
			if (!push_class(L, info))
				return;
			// "__call" is looked up in the metatable of the called value, so the class table needs
			// one of its own. The constructor then gets the class table at 1 and its arguments
			// from 2.
			lua_newtable(L);
			lua_pushstring(L, "__call");
			lua_pushcfunction(L, con);
			lua_rawset(L, -3);
			lua_setmetatable(L, -2);
			lua_pop(L, 1);
		}

		void class_set_method(lua_State* L, const class_info* info, const char* name, lua_CFunction gate,
		                      const void* member, std::size_t memberSize)
		{
			if (!push_class(L, info))
				return;
			lua_pushstring(L, name);
			// A method pointer can be wider than a void pointer, so its bytes are copied into a
			// user-data that the gate holds as its upvalue.
			std::memcpy(lua_newuserdata(L, memberSize), member, memberSize);
			lua_pushcclosure(L, gate, 1);
			lua_rawset(L, -3);
			lua_pop(L, 1);
		}

		void push_object(lua_State* L, const class_info* info, void* p, bool own, void (*make)(void*, void*, bool))
		{
			if (p && push_class(L, info))
			{
				// The wrapper is constructed before the metatable is attached, so "__gc" cannot
				// run on raw memory.
				make(lua_newuserdata(L, sizeof(user)), p, own);
				lua_insert(L, -2);
				lua_setmetatable(L, -2);
				return;
			}
			if (p && own)
			{
				// Nobody could reach the object: release it as its wrapper would.
				alignas(user) unsigned char block[sizeof(user)];
				make(block, p, own);
				reinterpret_cast<user*>(block)->~user();
			}
			lua_pushnil(L);
		}

		// On failure the message stays on the stack, which keeps the text behind *error alive
		// until the caller raises it.
		void* to_object(lua_State* L, int index, const class_info* want, const char** error)
		{
			const class_info* have = wrapper_class(L, index);
			if (!have)
			{
				lua_pushfstring(L, "'%s' object expected, got %s", want->name, luaL_typename(L, index));
				*error = lua_tostring(L, -1);
				return nullptr;
			}
			void* p = static_cast<user*>(lua_touserdata(L, index))->m_p;
			if (!p)
			{
				lua_pushfstring(L, "'%s' object already released", have->name);
				*error = lua_tostring(L, -1);
				return nullptr;
			}
			// Walks from the object's real class up to want. With Keyboard bound under
			// InputDevice, a Keyboard passed as InputDevice takes one hop; an InputDevice passed
			// as Keyboard has no parent left and is refused.
			for (const class_info* c = have; c != want; c = c->parent)
			{
				if (!c->parent)
				{
					lua_pushfstring(L, "'%s' object given where '%s' is expected", have->name, want->name);
					*error = lua_tostring(L, -1);
					return nullptr;
				}
				// Each hop converts the pointer, because a base part may lie at another address
				// than the whole object.
				p = c->to_parent(p);
			}
			return p;
		}

		// The index is a stack position, so for a method, whose object is at 1, the first written
		// argument is reported as #2.
		void arg_error(lua_State* L, int index, const char* message)
		{
			luaL_error(L, "bad argument #%d (%s)", index, message);
			for (;;) // luaL_error does not return
			{
			}
		}

		int destroy(lua_State* L)
		{
			// Scripts can reach "__gc" and call it with anything: only a wrapper of the
			// binding is destroyed, and it stays behind as a released object.
			if (!wrapper_class(L, 1))
				return 0;
			user* w = static_cast<user*>(lua_touserdata(L, 1));
			// The virtual destructor decides: an owning wrapper deletes its object, the other kind
			// leaves it alone. The null wrapper built next makes a second call harmless and lets
			// to_object report the release.
			w->~user();
			new (w) user(nullptr);
			return 0;
		}

		long long to_integer(lua_State* L, int index)
		{
			const lua_Number d = lua_tonumber(L, index);
			// Only NaN differs from itself. It is handled first because casting it to an integer
			// is undefined, as is casting a value out of range.
			if (d != d)
				return 0;
			// The limit lies a little below 2^63, about 9.223e18, so 9.21e18 already reads as the
			// maximum.
			if (d >= 9.2e18)
				return std::numeric_limits<long long>::max();
			if (d <= -9.2e18)
				return std::numeric_limits<long long>::min();
			return (long long)d;
		}

		unsigned long long to_unsigned(lua_State* L, int index)
		{
			const lua_Number d = lua_tonumber(L, index);
			// Negative values go through the signed conversion, since casting them straight to
			// unsigned is undefined: -1.5 becomes -1 and then all ones.
			if (d < 0)
				return (unsigned long long)to_integer(L, index);
			if (d >= 1.8e19)
				return std::numeric_limits<unsigned long long>::max();
			if (d != d)
				return 0;
			return (unsigned long long)d;
		}

		// Leaves the handler and then the function on the stack; the caller pushes the arguments
		// on top and passes the returned position to finish_call.
		int prepare_global_call(lua_State* L, const char* name)
		{
			lua_pushcfunction(L, &on_error);
			const int handler = lua_gettop(L);
			lua_pushstring(L, name);
			lua_rawget(L, LUA_GLOBALSINDEX);
			if (!lua_isfunction(L, -1))
				print_error(L, "lua_tinker::call() attempt to call global `%s' (not a function)", name);
			return handler;
		}

		void finish_call(lua_State* L, int handler, int nargs)
		{
			if (lua_pcall(L, nargs, 1, handler) != 0)
				report_failure(L);
			// Removing the handler moves the single result down into its slot, on top of the stack
			// where pop expects it.
			lua_remove(L, handler);
		}
	}

	// ---------------------------------------------------------------- table

	struct table::record
	{
		lua_State* L;
		int index;
		const void* pointer;
		int count;
	};

	namespace
	{
		table::record* adopt_top(lua_State* L)
		{
			const int top = lua_gettop(L);
			return new table::record{ L, top, lua_topointer(L, top), 1 };
		}
	}

	table table::adopt(lua_State* L)
	{
		if (!lua_istable(L, -1))
		{
			lua_pop(L, 1);
			lua_newtable(L);
		}
		table t;
		t.m_obj = adopt_top(L);
		return t;
	}

	table::table(lua_State* L)
	{
		lua_newtable(L);
		m_obj = adopt_top(L);
	}

	table::table(lua_State* L, int index)
	{
		// The value is tested and copied before anything else is pushed, so a negative index still
		// means the caller's slot. Only the reference is copied: writes reach the original table.
		if (lua_istable(L, index))
			lua_pushvalue(L, index);
		else
			lua_newtable(L);
		m_obj = adopt_top(L);
	}

	table::table(lua_State* L, const char* name)
	{
		lua_pushstring(L, name);
		lua_rawget(L, LUA_GLOBALSINDEX);
		if (!lua_istable(L, -1))
		{
			lua_pop(L, 1);
			lua_newtable(L);
			lua_pushstring(L, name);
			lua_pushvalue(L, -2);
			lua_rawset(L, LUA_GLOBALSINDEX);
		}
		m_obj = adopt_top(L);
	}

	table::table(const table& other)
		: m_obj(other.m_obj)
	{
		if (m_obj)
			++m_obj->count;
	}

	table& table::operator=(const table& other)
	{
		// Counting the new record before releasing the old one keeps it alive when a handle is
		// assigned to itself or to a copy.
		if (other.m_obj)
			++other.m_obj->count;
		this->~table();
		m_obj = other.m_obj;
		return *this;
	}

	table::~table()
	{
		if (!m_obj || --m_obj->count > 0)
			return;
		// Tables above the removed slot move down by one, which is why index() has to check its
		// hint.
		if (const int i = index())
			lua_remove(m_obj->L, i);
		delete m_obj;
		m_obj = nullptr;
	}

	lua_State* table::state() const
	{
		return m_obj ? m_obj->L : nullptr;
	}

	int table::index() const
	{
		if (!m_obj)
			return 0;
		lua_State* L = m_obj->L;
		const int top = lua_gettop(L);
		if (m_obj->index <= top && lua_istable(L, m_obj->index) && lua_topointer(L, m_obj->index) == m_obj->pointer)
			return m_obj->index;
		// If handles sit in slots 1 and 2 and the first is released, the second still remembers 2
		// while the top is 1; this scan finds its table in slot 1 and stores that.
		for (int i = 1; i <= top; ++i)
		{
			if (lua_istable(L, i) && lua_topointer(L, i) == m_obj->pointer)
			{
				m_obj->index = i;
				return i;
			}
		}
		return 0;
	}
}
