// The base of the player-API components: the game's and the user's ids, the service
// named by the configuration file, one request at a time with its time-out, the start
// of each reply, and the building of request lines.
#ifndef CORTEX_TAVNET_ONLINE_COMMON_QUORBIXCOMPONENT_H
#define CORTEX_TAVNET_ONLINE_COMMON_QUORBIXCOMPONENT_H

#include "Online/Common/QuorbixObserver.h"

#include <string>
#include <vector>

namespace tavnet
{
	class QuorbixHttp;

	class QuorbixComponent
	{
	public:
		QuorbixComponent();
		virtual ~QuorbixComponent();

		void RegisterObserver(QuorbixObserver* observer) { m_observer = observer; }
		QuorbixObserver* GetObserver() const { return m_observer; }
		void SetVGI(unsigned long vgi) { m_VGI = vgi; }
		unsigned long GetVGI() const { return m_VGI; }
		//! Replaces the user id with a copy (null clears it).
		void SetUID(const char* uid);
		//! The user id, null until set.
		const char* GetUID() const { return m_hasUID ? m_UID.c_str() : nullptr; }

	protected:
		QuorbixObserver* m_observer;
		unsigned long m_VGI;
		std::string m_UID;
		bool m_hasUID;
	};

	//! One request line: "f|<function>|i|<VGI>|" and key, value pairs each closed by '|'.
	//! A value holding '|' would change the line's fields, so it makes the line invalid.
	class QuorbixRequest
	{
	public:
		QuorbixRequest(int function, unsigned long vgi);
		QuorbixRequest& Add(const char* key, const char* value);
		QuorbixRequest& Add(const char* key, const std::string& value) { return Add(key, value.c_str()); }
		QuorbixRequest& Add(const char* key, long value);
		QuorbixRequest& Add(const char* key, int value) { return Add(key, (long)value); }
		bool IsValid() const { return m_valid; }
		const std::string& Line() const { return m_line; }

	private:
		std::string m_line;
		bool m_valid;
	};

	//! The text of the online configuration file at path, or false when it is missing or
	//! refused: not a regular file, longer than a configuration is, or with a line before
	//! the first empty one that is not a printable "key: value" pair. A refusal is
	//! reported once, with the file's name.
	bool ReadOnlineConfig(const std::string& path, std::string& text);

	class QuorbixWebComponent : public QuorbixComponent
	{
	public:
		//! Requests still running this long after their send are dropped.
		static constexpr int kRequestTimeoutMs = 18000;
		//! The configuration file, under the resource folder.
		static const char* const kConfigFile;

		QuorbixWebComponent();
		~QuorbixWebComponent() override;
		QuorbixWebComponent(const QuorbixWebComponent&) = delete;
		QuorbixWebComponent& operator=(const QuorbixWebComponent&) = delete;

		//! Polls the request; once a frame.
		virtual void Update();
		//! Sends a request line by GET (closed with '|' when it lacks one).
		virtual void SendByGet(const char* line);
		//! Sends a request line by POST.
		virtual void SendByPost(const char* line);
		//! Drops the request under way; no callback follows.
		virtual void Cancel();
		//! Puts the request under way on the wire now, waiting at most limitMs of real time
		//! for the connection, then drops it: its reply is not read and no callback follows.
		//! False when it did not all go out.
		bool SendWithoutReply(int limitMs);
		virtual void OnUpdateParse();
		virtual void OnUpdateSuccess(int function);
		virtual void OnUpdateFailure(int function);

		//! Reads the configuration file; false when it is missing or refused.
		bool LoadConfig();
		//! The next reply token ("" between two '|'); false at the end of the reply.
		bool GetNextResponseToken(std::string& out);
		bool IsNextResponseStringToken(const char* text);
		int GetNextResponseIntToken();

		bool IsBusy() const { return m_busy; }
		int GetFunction() const { return m_function; }
		const std::string& GetHost() const { return m_host; }
		const std::string& GetPath() const { return m_path; }
		const std::string& GetVersion() const { return m_version; }
		const std::string& GetServiceAddress() const { return m_address; }
		//! The user sent by requests that need no login ("GuestUser", default "12345").
		const std::string& GetGuestUser() const { return m_guestUser; }
		QuorbixHttp* GetHttp() { return m_http; }

	protected:
		//! Sends a built line, or reports -100 for its function when it is invalid.
		void Send(const QuorbixRequest& request, bool post = false);
		//! Reports -100 for the function: an argument is missing or refused.
		void Refuse(int function);
		//! Reports a complete reply the client cannot use (not starting as a reply, or a
		//! status it cannot read), for the request sent.
		void ReportUnreadable();
		//! The token at the cursor is an error code: digits, with a '-' before them or not.
		bool IsCodeNext() const;
		//! The reply text after the cursor.
		char* Rest();
		int RestLength() const;
		//! The reply from the cursor on, split at '|' (a last empty token when it ends in '|').
		std::vector<std::string> RestTokens() const;

		std::string m_host;
		std::string m_path;
		std::string m_version;
		std::string m_address;
		std::string m_caFile;
		std::string m_guestUser;
		bool m_secure;
		QuorbixHttp* m_http;
		std::string m_reply;
		size_t m_cursor;
		bool m_busy;
		int m_sentAt;
		int m_function;
	};

	//! Cuts a text to at most max characters.
	std::string QuorbixCut(const std::string& text, size_t max);
	//! A stock avatar id (one starting with 's') joined with its extra as "<id>-<extra>",
	//! every ':' made '@', cut to max characters; other ids as they are.
	std::string QuorbixJoinAvatar(const std::string& id, const std::string& extra, size_t max);
	//! Text split at sep (a trailing separator gives a last empty part).
	std::vector<std::string> QuorbixSplit(const std::string& text, char sep);
}

#endif
