// Each call runs the store's asynchronous form on a main loop of our own and stops waiting
// at a deadline: the blocking forms would wait the bus's own 25 seconds for a store that
// never answers. Once a store has let a call run out of time, it is not asked again.
#include "Game/TavnetSecret.h"

#include <libsecret/secret.h>

#include <mutex>
#include <vector>

namespace tavnet
{
	namespace
	{
		const guint kAnswerMs = 1000;
		const guint kCancelGraceMs = 500;

		const SecretSchema* Schema()
		{
			static const SecretSchema schema = [] {
				SecretSchema s{};
				s.name = "cortex.online.Password";
				s.flags = SECRET_SCHEMA_NONE;
				s.attributes[0] = {"profile", SECRET_SCHEMA_ATTRIBUTE_STRING};
				s.attributes[1] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
				return s;
			}();
			return &schema;
		}

		enum class Kind { Store, Lookup, Clear };

		//! One call in flight. Kept when the store never finishes it, since its answer could
		//! still come on a later loop run.
		struct Call
		{
			Kind kind;
			bool done = false;
			bool ok = false;
			gchar* password = nullptr;
		};

		void OnFinished(GObject*, GAsyncResult* result, gpointer data)
		{
			Call* call = static_cast<Call*>(data);
			GError* error = nullptr;
			switch (call->kind)
			{
			case Kind::Store:
				call->ok = secret_password_store_finish(result, &error);
				break;
			case Kind::Lookup:
				call->password = secret_password_lookup_finish(result, &error);
				call->ok = error == nullptr;
				break;
			case Kind::Clear:
				// False without an error: nothing was kept.
				secret_password_clear_finish(result, &error);
				call->ok = error == nullptr;
				break;
			}
			if (error)
				g_error_free(error);
			call->done = true;
		}

		gboolean OnDeadline(gpointer data)
		{
			*static_cast<bool*>(data) = true;
			return G_SOURCE_REMOVE;
		}

		//! Runs context until call is done or ms have passed; whether it is done.
		bool RunUntil(GMainContext* context, const Call* call, guint ms)
		{
			bool late = false;
			GSource* timer = g_timeout_source_new(ms);
			g_source_set_callback(timer, OnDeadline, &late, nullptr);
			g_source_attach(timer, context);
			while (!call->done && !late)
				g_main_context_iteration(context, TRUE);
			g_source_destroy(timer);
			g_source_unref(timer);
			return call->done;
		}

		std::mutex g_lock;
		bool g_silent = false;
		std::vector<Call*> g_unanswered;

		//! Starts one call through begin and waits for it; the finished call, or null when
		//! the store did not answer in time.
		template <typename Begin>
		Call* Run(Kind kind, Begin begin)
		{
			if (g_silent)
				return nullptr;
			static GMainContext* context = g_main_context_new();
			Call* call = new Call{kind};
			GCancellable* cancel = g_cancellable_new();
			g_main_context_push_thread_default(context);
			begin(cancel, call);
			bool done = RunUntil(context, call, kAnswerMs);
			if (!done)
			{
				g_silent = true;
				g_cancellable_cancel(cancel);
				done = RunUntil(context, call, kCancelGraceMs);
			}
			g_main_context_pop_thread_default(context);
			g_object_unref(cancel);
			if (!done)
			{
				g_unanswered.push_back(call);
				return nullptr;
			}
			return call;
		}

		SecretResult Finish(Call* call)
		{
			const SecretResult result = call && call->ok ? SecretResult::Done : SecretResult::NoStore;
			if (call)
			{
				secret_password_free(call->password);
				delete call;
			}
			return result;
		}

		//! The store takes attribute values in UTF-8 only; any other it refuses without ever
		//! finishing the call, which would then run out of time and silence the store.
		bool IsAttribute(const std::string& value)
		{
			return g_utf8_validate(value.data(), (gssize)value.size(), nullptr);
		}

		SecretResult ClearLocked(const std::string& profile)
		{
			if (!IsAttribute(profile))
				return SecretResult::NoStore;
			return Finish(Run(Kind::Clear, [&](GCancellable* cancel, Call* call) {
				secret_password_clear(Schema(), cancel, OnFinished, call, "profile", profile.c_str(), nullptr);
			}));
		}
	}

	SecretResult SecretSave(const std::string& profile, const std::string& user, const std::string& password)
	{
		std::lock_guard<std::mutex> hold(g_lock);
		if (ClearLocked(profile) != SecretResult::Done || !IsAttribute(user))
			return SecretResult::NoStore;
		return Finish(Run(Kind::Store, [&](GCancellable* cancel, Call* call) {
			secret_password_store(Schema(), SECRET_COLLECTION_DEFAULT, "Cortex online password", password.c_str(), cancel,
				OnFinished, call, "profile", profile.c_str(), "user", user.c_str(), nullptr);
		}));
	}

	SecretResult SecretLookup(const std::string& profile, const std::string& user, std::string& password)
	{
		std::lock_guard<std::mutex> hold(g_lock);
		password.clear();
		if (!IsAttribute(profile) || !IsAttribute(user))
			return SecretResult::NoStore;
		Call* call = Run(Kind::Lookup, [&](GCancellable* cancel, Call* c) {
			secret_password_lookup(Schema(), cancel, OnFinished, c, "profile", profile.c_str(), "user", user.c_str(), nullptr);
		});
		if (!call || !call->ok)
			return Finish(call);
		const bool found = call->password != nullptr;
		if (found)
			password = call->password;
		Finish(call);
		return found ? SecretResult::Done : SecretResult::NotFound;
	}

	SecretResult SecretClear(const std::string& profile)
	{
		std::lock_guard<std::mutex> hold(g_lock);
		return ClearLocked(profile);
	}
}
