// The game's binding to Lua 5.1: values between the game and the Lua stack, game
// classes and functions exposed to scripts, chunks run under an error handler, and
// handles on Lua tables.
//
// Every script error is fatal: it is reported once (through the Lua global "_ALERT"
// when a script defined it, else on the console) and the program stops on the
// assertion "lua tinker error.". Scripts come from data folders and update archives,
// so the binding itself never trusts what a script passes: a wrong value reaching a
// call gate is a Lua error (and so a report and a stop), never a bad cast.
//
// Usage (all in namespace lua_tinker):
//
//   lua_State* L = lua_tinker::open();            // new state with the scripts' libraries
//
//   // A class. Names are registered once per state, parents before children.
//   lua_tinker::class_add<InputDevice>(L, "InputDevice");
//   lua_tinker::class_def<InputDevice>(L, "Locked", &InputDevice::Locked);
//   lua_tinker::class_add<Keyboard>(L, "Keyboard");
//   lua_tinker::class_inh<Keyboard, InputDevice>(L);   // Keyboard objects reach InputDevice methods
//   lua_tinker::class_con<Keyboard>(L, lua_tinker::constructor<Keyboard>); // Keyboard() in Lua
//   lua_tinker::class_def<Keyboard>(L, "IsKeyDown", &Keyboard::IsKeyDown); // const methods too
//
//   // A global function; a game-owned object (never deleted by Lua); a number.
//   lua_tinker::def(L, "LOG_MSG", &LogMessage);
//   lua_tinker::set(L, "G_KEYBOARD", keyboard);       // T* of a bound class: not owned
//   lua_tinker::set(L, "G_ANSWER", lua_tinker::owned(new Answer)); // owned: deleted when collected
//   lua_tinker::set(L, "SCREEN_WIDTH", 854);
//   int w = lua_tinker::get<int>(L, "SCREEN_WIDTH");
//
//   // Running code and calling scripts (global name; see lua_tinker_ext.h for paths).
//   lua_tinker::dobuffer(L, text, length);
//   lua_tinker::dostring(L, "x = 1");
//   int n = lua_tinker::call<int>(L, "Count", 3, "three");
//
//   // Tables: a handle keeps its table on the Lua stack until the last copy goes.
//   lua_tinker::table t(L);  t.set("x", 1);  lua_tinker::set(L, "T", t);
//
// Bound functions and methods take and return: bool, char, signed and unsigned
// char/short/int/long/long long, float, double, const char* (a Lua string or
// number; null for anything else), lua_tinker::table, and pointers or references to
// bound classes (a pointer may be nil; a returned pointer becomes a non-owned object
// of the class it was returned as, nil for null). Numbers are truncated towards
// zero and clamped into integer types. Passing an object where another class is
// expected, or a non-object where an object is expected, raises a Lua error.
//
// A method may be bound on a class other than the one declaring it (a base's
// method bound on the derived class); the gate calls it on the object of the class
// it was bound for. Objects are upcast along the chain that class_inh builds, so
// classes bound as derived must really derive from their bound parent.
#ifndef LUA_TINKER_H
#define LUA_TINKER_H

#include <lua.hpp>

#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace lua_tinker
{
	// ---------------------------------------------------------------- state, running, errors

	//! A new state with the libraries scripts may use (see open_libs).
	lua_State* open();
	//! Opens base (without file loading), coroutine, string, table and math, and an
	//! "os" table of only time, clock, date and difftime. No io, no package loading,
	//! no debug, no precompiled chunks.
	void open_libs(lua_State* L);

	//! The name of every chunk the binding and the script runner load: Lua's messages
	//! read [string "lua_tinker::dobuffer()"]:LINE: ...
	extern const char* const chunk_name;

	//! Runs the bytes as one chunk named chunk_name. Errors are fatal.
	void dobuffer(lua_State* L, const char* buffer, unsigned long length);
	//! dobuffer of a zero-terminated text.
	void dostring(lua_State* L, const char* text);

	//! Hands a script error's text to the Lua global "_ALERT" when a script defined it as a
	//! function (an error of "_ALERT" itself goes to the console); false, with nothing
	//! called, when it is not a function.
	bool alert(lua_State* L, const char* text);
	//! Reports a script error (through "_ALERT", else on the console) and stops the program.
	[[noreturn]] void print_error(lua_State* L, const char* format, ...)
#if defined(__GNUC__)
		__attribute__((format(printf, 2, 3)))
#endif
		;
	//! The error handler of protected calls: reports the message on top of the stack.
	int on_error(lua_State* L);

	// ---------------------------------------------------------------- classes and wrappers

	//! What the binding knows of a bound class: its Lua name (256 characters at most)
	//! and its bound parent with the conversion of an object pointer to it.
	struct class_info
	{
		char name[256];
		const class_info* parent;
		void* (*to_parent)(void*);
	};

	template <typename T>
	struct class_name
	{
		static inline class_info info = {};
		static const char* name() { return info.name; }
	};

	//! The two-word block behind every game object in Lua: kind (the vtable) and pointer.
	struct user
	{
		explicit user(void* p)
			: m_p(p)
		{
		}
		virtual ~user() {}
		void* m_p;
	};

	//! Owns the object: deletes it when Lua collects the wrapper.
	template <typename T>
	struct val2user : user
	{
		val2user()
			: user(new T)
		{
		}
		explicit val2user(T* p)
			: user(p)
		{
		}
		~val2user() override { delete static_cast<T*>(m_p); }
	};

	//! Points at an object that the game owns; Lua never deletes it.
	template <typename T>
	struct ptr2user : user
	{
		explicit ptr2user(T* p)
			: user(p)
		{
		}
	};

	static_assert(sizeof(user) == 2 * sizeof(void*), "a wrapper is two words");

	//! Marks a pointer pushed as an object that Lua owns from then on.
	template <typename T>
	struct owned_ptr
	{
		T* p;
	};
	template <typename T>
	owned_ptr<T> owned(T* p)
	{
		return { p };
	}

	namespace detail
	{
		void class_create(lua_State* L, class_info* info, lua_CFunction gc);
		void class_set_parent(lua_State* L, const class_info* child, const class_info* parent);
		void class_set_constructor(lua_State* L, const class_info* info, lua_CFunction con);
		void class_set_method(lua_State* L, const class_info* info, const char* name, lua_CFunction gate,
		                      const void* member, std::size_t memberSize);
		//! Pushes the class table of info in this state; false (nothing pushed) when unbound.
		bool push_class(lua_State* L, const class_info* info);
		//! Pushes a new object: a wrapper made by make in a new user-data, with the class
		//! table as metatable. Pushes nil when p is null or the class is not bound here.
		void push_object(lua_State* L, const class_info* info, void* p, bool own, void (*make)(void* block, void* p, bool own));
		//! The object at index as a pointer to the class of want, or null with *error set
		//! to a message (the value is nil or not an object of that class or a derived one).
		void* to_object(lua_State* L, int index, const class_info* want, const char** error);
		//! Raises the Lua error for a bad argument (argument index, message).
		[[noreturn]] void arg_error(lua_State* L, int index, const char* message);
		int destroy(lua_State* L);

		template <typename T>
		void make_wrapper(void* block, void* p, bool own)
		{
			if (own)
				new (block) val2user<T>(static_cast<T*>(p));
			else
				new (block) ptr2user<T>(static_cast<T*>(p));
		}

		template <typename T, typename P>
		void* to_parent(void* p)
		{
			return static_cast<P*>(static_cast<T*>(p));
		}

		template <typename T>
		using bare = std::remove_cv_t<std::remove_reference_t<T>>;

		// Numbers from Lua: truncated towards zero and clamped into the target type.
		long long to_integer(lua_State* L, int index);
		unsigned long long to_unsigned(lua_State* L, int index);
	}

	//! The class table of the bound class of that name (the global); nil when absent.
	void push_meta(lua_State* L, const char* name);

	// ---------------------------------------------------------------- tables

	//! A handle on a Lua table that lives on the Lua stack. Copies share one record;
	//! the last copy removes the table from the stack. Release handles before other
	//! code pops the stack below them.
	class table
	{
	public:
		//! A new empty table, pushed on the stack.
		explicit table(lua_State* L);
		//! A copy of the table at index pushed on the stack (a new empty table when the
		//! value there is not a table).
		table(lua_State* L, int index);
		//! The global table of that name, pushed on the stack; created as a new global
		//! table when the global is not a table.
		table(lua_State* L, const char* name);
		table(const table& other);
		table& operator=(const table& other);
		~table();

		lua_State* state() const;
		//! The stack slot of the table now; 0 when it is no longer on the stack.
		int index() const;

		//! Raw field access: no metamethod runs. Missing fields read as nil.
		template <typename T>
		void set(const char* key, T value);
		template <typename T>
		void set(int key, T value);
		template <typename T>
		T get(const char* key);
		template <typename T>
		T get(int key);

		struct record;
		//! Adopts the table at the top of the stack (used by pop<table>).
		static table adopt(lua_State* L);

	private:
		table() = default;
		record* m_obj = nullptr;
	};

	// ---------------------------------------------------------------- push, read, pop

	template <typename T, typename Enable = void>
	struct value;

	// void for functions returning nothing
	template <>
	struct value<void>
	{
	};

	template <>
	struct value<bool>
	{
		static void push(lua_State* L, bool v) { lua_pushboolean(L, v ? 1 : 0); }
		static bool read(lua_State* L, int i)
		{
			if (lua_isboolean(L, i))
				return lua_toboolean(L, i) != 0;
			return lua_tonumber(L, i) != 0;
		}
	};

	template <typename T>
	struct value<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
	{
		static void push(lua_State* L, T v) { lua_pushnumber(L, lua_Number(v)); }
		static T read(lua_State* L, int i)
		{
			// Unsigned targets wrap like a C conversion (-1 reads as all ones); signed ones clamp.
			if constexpr (std::is_unsigned_v<T>)
				return T(detail::to_unsigned(L, i));
			else
			{
				const long long v = detail::to_integer(L, i);
				if (v < (long long)std::numeric_limits<T>::min())
					return std::numeric_limits<T>::min();
				if (v > (long long)std::numeric_limits<T>::max())
					return std::numeric_limits<T>::max();
				return T(v);
			}
		}
	};

	template <typename T>
	struct value<T, std::enable_if_t<std::is_floating_point_v<T>>>
	{
		static void push(lua_State* L, T v) { lua_pushnumber(L, lua_Number(v)); }
		static T read(lua_State* L, int i) { return T(lua_tonumber(L, i)); }
	};

	template <>
	struct value<const char*>
	{
		static void push(lua_State* L, const char* v)
		{
			if (v)
				lua_pushstring(L, v);
			else
				lua_pushnil(L);
		}
		static const char* read(lua_State* L, int i) { return lua_isstring(L, i) ? lua_tostring(L, i) : nullptr; }
	};
	template <>
	struct value<char*> : value<const char*>
	{
	};

	template <>
	struct value<table>
	{
		static void push(lua_State* L, const table& t)
		{
			const int i = t.index();
			if (i)
				lua_pushvalue(L, i);
			else
				lua_pushnil(L);
		}
		static table read(lua_State* L, int i) { return table(L, i); }
	};

	//! Pointers to bound classes: pushed as objects the game owns, read with a class check.
	template <typename T>
	struct value<T*, std::enable_if_t<std::is_class_v<T>>>
	{
		using C = std::remove_cv_t<T>;
		static void push(lua_State* L, T* p)
		{
			detail::push_object(L, &class_name<C>::info, const_cast<C*>(p), false, &detail::make_wrapper<C>);
		}
		static bool check(lua_State* L, int i)
		{
			if (lua_isnil(L, i) || lua_isnone(L, i))
				return true;
			const char* error = nullptr;
			detail::to_object(L, i, &class_name<C>::info, &error);
			if (error)
				detail::arg_error(L, i, error);
			return true;
		}
		static T* read(lua_State* L, int i)
		{
			const char* error = nullptr;
			return static_cast<T*>(detail::to_object(L, i, &class_name<C>::info, &error));
		}
	};

	template <typename T>
	struct value<owned_ptr<T>>
	{
		static void push(lua_State* L, owned_ptr<T> o)
		{
			detail::push_object(L, &class_name<T>::info, o.p, true, &detail::make_wrapper<T>);
		}
	};

	//! References to bound classes: like pointers, but nil is refused.
	template <typename T>
	struct value<T&, std::enable_if_t<std::is_class_v<T>>>
	{
		using C = std::remove_cv_t<T>;
		static bool check(lua_State* L, int i)
		{
			const char* error = nullptr;
			detail::to_object(L, i, &class_name<C>::info, &error);
			if (error)
				detail::arg_error(L, i, error);
			return true;
		}
		static T& read(lua_State* L, int i)
		{
			const char* error = nullptr;
			return *static_cast<T*>(detail::to_object(L, i, &class_name<C>::info, &error));
		}
	};

	namespace detail
	{
		template <typename T, typename = void>
		struct has_check : std::false_type
		{
		};
		template <typename T>
		struct has_check<T, std::void_t<decltype(value<T>::check(nullptr, 0))>> : std::true_type
		{
		};

		//! Raises the Lua error for a value that cannot be read as T; the conversions of
		//! plain values never fail.
		template <typename T>
		void check_arg(lua_State* L, int i)
		{
			if constexpr (has_check<T>::value)
				value<T>::check(L, i);
		}

		template <typename T>
		using arg_t = std::conditional_t<std::is_reference_v<T> && std::is_class_v<std::remove_reference_t<T>>,
		                                 T, bare<T>>;
	}

	template <typename T>
	void push(lua_State* L, T v)
	{
		value<detail::bare<T>>::push(L, v);
	}
	inline void push(lua_State* L, const char* v) { value<const char*>::push(L, v); }
	inline void push(lua_State* L, const table& t) { value<table>::push(L, t); }

	template <typename T>
	T read(lua_State* L, int index)
	{
		return value<detail::arg_t<T>>::read(L, index);
	}

	//! Reads and removes the top value (void: removes it; table: a handle on it).
	template <typename T>
	T pop(lua_State* L)
	{
		if constexpr (std::is_void_v<T>)
			lua_pop(L, 1);
		else if constexpr (std::is_same_v<T, table>)
			return table::adopt(L);
		else
		{
			T v = read<T>(L, -1);
			lua_pop(L, 1);
			return v;
		}
	}

	// ---------------------------------------------------------------- globals

	//! Stores a value as a global (raw: no metamethod of the globals table runs).
	template <typename T>
	void set(lua_State* L, const char* name, T v)
	{
		lua_pushstring(L, name);
		push(L, v);
		lua_rawset(L, LUA_GLOBALSINDEX);
	}

	//! Reads a global (raw) with the conversions of read.
	template <typename T>
	T get(lua_State* L, const char* name)
	{
		lua_pushstring(L, name);
		lua_rawget(L, LUA_GLOBALSINDEX);
		return pop<T>(L);
	}

	// ---------------------------------------------------------------- call gates

	namespace detail
	{
		template <typename R, typename F, typename... A, std::size_t... I>
		int invoke_function(lua_State* L, F f, int first, std::index_sequence<I...>)
		{
			// Every check that can raise a Lua error runs before anything with a destructor
			// lives in this frame: Lua errors unwind with longjmp.
			(check_arg<arg_t<A>>(L, first + int(I)), ...);
			if constexpr (std::is_void_v<R>)
			{
				f(read<A>(L, first + int(I))...);
				return 0;
			}
			else
			{
				push(L, f(read<A>(L, first + int(I))...));
				return 1;
			}
		}
	}

	//! The gate of a global function: arguments from positions 1, 2, ...
	template <typename R, typename... A>
	struct functor
	{
		static int invoke(lua_State* L)
		{
			auto f = reinterpret_cast<R (*)(A...)>(lua_touserdata(L, lua_upvalueindex(1)));
			return detail::invoke_function<R, R (*)(A...), A...>(L, f, 1, std::index_sequence_for<A...>());
		}
	};

	//! The gate of a method bound on class T: the object at position 1 (an object of T
	//! or of a class bound as derived from T), arguments from positions 2, 3, ...
	template <typename R, typename T, typename M, typename... A>
	struct mem_functor
	{
		static int invoke(lua_State* L)
		{
			T* self = object(L);
			M m;
			std::memcpy(static_cast<void*>(&m), lua_touserdata(L, lua_upvalueindex(1)), sizeof(M));
			auto f = [self, m](auto&&... args) -> R { return (self->*m)(std::forward<decltype(args)>(args)...); };
			return detail::invoke_function<R, decltype(f), A...>(L, f, 2, std::index_sequence_for<A...>());
		}

		static T* object(lua_State* L)
		{
			if (!lua_isuserdata(L, 1))
				luaL_error(L, "no class at first argument. (forgot ':' expression ?)");
			const char* error = nullptr;
			void* p = detail::to_object(L, 1, &class_name<T>::info, &error);
			if (!p)
				luaL_error(L, "%s", error);
			return static_cast<T*>(p);
		}
	};

	//! The "__call" of a class table: a new object owned by Lua, made from the arguments
	//! after the class table (positions 2, 3, ...).
	template <typename T, typename... A>
	int constructor(lua_State* L)
	{
		auto make = [L](auto&&... args) {
			T* p = new T(std::forward<decltype(args)>(args)...);
			detail::push_object(L, &class_name<T>::info, p, true, &detail::make_wrapper<T>);
		};
		detail::invoke_function<void, decltype(make), A...>(L, make, 2, std::index_sequence_for<A...>());
		return 1;
	}

	//! The "__gc" of a class table: destroys the wrapper (deleting an owned object).
	template <typename T>
	int destroyer(lua_State* L)
	{
		return detail::destroy(L);
	}

	// ---------------------------------------------------------------- registration

	//! Binds class T under a Lua name: a global class table.
	template <typename T>
	void class_add(lua_State* L, const char* name)
	{
		class_info& info = class_name<T>::info;
		std::strncpy(info.name, name, sizeof(info.name) - 1);
		info.name[sizeof(info.name) - 1] = '\0';
		detail::class_create(L, &info, &destroyer<T>);
	}

	//! Makes calling the class table create an object (e.g. constructor<T> or constructor<T, int>).
	template <typename T>
	void class_con(lua_State* L, lua_CFunction con)
	{
		detail::class_set_constructor(L, &class_name<T>::info, con);
	}

	//! Binds class T as derived from P (both bound before): T objects reach P's methods.
	template <typename T, typename P>
	void class_inh(lua_State* L)
	{
		static_assert(std::is_base_of_v<P, T>, "class_inh needs a real base class");
		class_info& info = class_name<T>::info;
		info.parent = &class_name<P>::info;
		info.to_parent = &detail::to_parent<T, P>;
		detail::class_set_parent(L, &info, &class_name<P>::info);
	}

	//! Binds a method (of T or of a base of T) under a name in T's class table.
	template <typename T, typename C, typename R, typename... A>
	void class_def(lua_State* L, const char* name, R (C::*method)(A...))
	{
		static_assert(std::is_base_of_v<C, T>, "the method must belong to the class or a base");
		using M = R (C::*)(A...);
		detail::class_set_method(L, &class_name<T>::info, name, &mem_functor<R, T, M, A...>::invoke, &method, sizeof(M));
	}
	template <typename T, typename C, typename R, typename... A>
	void class_def(lua_State* L, const char* name, R (C::*method)(A...) const)
	{
		static_assert(std::is_base_of_v<C, T>, "the method must belong to the class or a base");
		using M = R (C::*)(A...) const;
		detail::class_set_method(L, &class_name<T>::info, name, &mem_functor<R, T, M, A...>::invoke, &method, sizeof(M));
	}

	//! Binds a global function under a name.
	template <typename R, typename... A>
	void def(lua_State* L, const char* name, R (*func)(A...))
	{
		lua_pushstring(L, name);
		lua_pushlightuserdata(L, reinterpret_cast<void*>(func));
		lua_pushcclosure(L, &functor<R, A...>::invoke, 1);
		lua_rawset(L, LUA_GLOBALSINDEX);
	}

	// ---------------------------------------------------------------- calling scripts

	namespace detail
	{
		//! Pushes on_error, then the global function of that name (reporting when it is
		//! not a function). Returns the handler's position.
		int prepare_global_call(lua_State* L, const char* name);
		//! Runs the prepared call and leaves only its one result above the handler's slot,
		//! which it removes. Failures are reported (and stop the program).
		void finish_call(lua_State* L, int handler, int nargs);
	}

	//! Calls the global function of that name with the arguments; its one result is
	//! converted to R (see pop).
	template <typename R, typename... A>
	R call(lua_State* L, const char* name, A... args)
	{
		const int handler = detail::prepare_global_call(L, name);
		(push(L, args), ...);
		detail::finish_call(L, handler, int(sizeof...(A)));
		return pop<R>(L);
	}

	// ---------------------------------------------------------------- table members

	template <typename T>
	void table::set(const char* key, T v)
	{
		lua_State* L = state();
		const int i = index();
		if (!i)
			return;
		lua_pushstring(L, key);
		push(L, v);
		lua_rawset(L, i);
	}
	template <typename T>
	void table::set(int key, T v)
	{
		lua_State* L = state();
		const int i = index();
		if (!i)
			return;
		push(L, v);
		lua_rawseti(L, i, key);
	}
	template <typename T>
	T table::get(const char* key)
	{
		lua_State* L = state();
		const int i = index();
		if (i)
		{
			lua_pushstring(L, key);
			lua_rawget(L, i);
		}
		else
			lua_pushnil(L);
		return pop<T>(L);
	}
	template <typename T>
	T table::get(int key)
	{
		lua_State* L = state();
		const int i = index();
		if (i)
			lua_rawgeti(L, i, key);
		else
			lua_pushnil(L);
		return pop<T>(L);
	}
}

#endif
