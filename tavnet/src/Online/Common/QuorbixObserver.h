// The callbacks through which the player-API components, the chat and the menus report
// to the online screens and to the game's leaderboard page.
#ifndef CORTEX_TAVNET_ONLINE_COMMON_QUORBIXOBSERVER_H
#define CORTEX_TAVNET_ONLINE_COMMON_QUORBIXOBSERVER_H

namespace tavnet
{
	class QuorbixObserver
	{
	public:
		//! A menu item was clicked, with its id.
		virtual void OnMenuItemClicked(int id) = 0;
		//! Transport error, or a request that ended without any reply.
		virtual void OnNetworkError() = 0;
		//! The request of that function ran longer than 18000 ms and was dropped.
		virtual void OnRequestTimeout(int function) = 0;
		//! Reply "s": the function (+500 for replies starting "g"), the reply after "s|".
		virtual void OnRequestSuccess(int function, char* reply, int length) = 0;
		//! Reply "e" with its code, or -100 when a send lacked or refused an argument.
		virtual void OnRequestFailure(int function, int code) = 0;
		virtual void OnChatConnected() = 0;
		virtual void OnChatDisconnect(int reason) = 0;
		virtual void OnChatRoster(const char* jid, const char* name, const char* group, int subscription) = 0;
		virtual void OnChatRosterPresence(const char* jid, const char* resource, const char* status, int presence) = 0;
		virtual void OnChatSession(char* jid) = 0;
		virtual void OnChatMessage(char* jid, char* body) = 0;
		virtual void OnChatAddBuddy(const char* jid) = 0;
		virtual void OnChatRemoveBuddy(const char* jid) = 0;
		virtual void OnChatBuddyRequest(const char* jid, const char* message) = 0;
		virtual void OnChatRoomInvitation(const char* room, const char* inviter, const char* reason, const char* password) = 0;
		virtual void OnChatRoomMessage(const char* room, const char* nick, const char* message) = 0;
		virtual void OnChatRoomFound(const char* room, const char* name) = 0;
		virtual void OnChatRoomPresence(const char* room, const char* nick, int presence) = 0;
		virtual void OnChatRoomInvitationDecline(const char* room, const char* invitee, const char* reason) = 0;
		virtual void OnChatRoomConfigResult(const char* room, bool success) = 0;
		//! The service answered the request of that function with something that does not
		//! start as a reply. Observers that do not tell it apart take it as a network error.
		virtual void OnUnreadableReply(int function)
		{
			(void)function;
			OnNetworkError();
		}

	protected:
		~QuorbixObserver() = default;
	};

	//! An observer that answers every callback with nothing; users override what they need.
	class QuorbixObserverBase : public QuorbixObserver
	{
	public:
		void OnMenuItemClicked(int) override {}
		void OnNetworkError() override {}
		void OnRequestTimeout(int) override {}
		void OnRequestSuccess(int, char*, int) override {}
		void OnRequestFailure(int, int) override {}
		void OnChatConnected() override {}
		void OnChatDisconnect(int) override {}
		void OnChatRoster(const char*, const char*, const char*, int) override {}
		void OnChatRosterPresence(const char*, const char*, const char*, int) override {}
		void OnChatSession(char*) override {}
		void OnChatMessage(char*, char*) override {}
		void OnChatAddBuddy(const char*) override {}
		void OnChatRemoveBuddy(const char*) override {}
		void OnChatBuddyRequest(const char*, const char*) override {}
		void OnChatRoomInvitation(const char*, const char*, const char*, const char*) override {}
		void OnChatRoomMessage(const char*, const char*, const char*) override {}
		void OnChatRoomFound(const char*, const char*) override {}
		void OnChatRoomPresence(const char*, const char*, int) override {}
		void OnChatRoomInvitationDecline(const char*, const char*, const char*) override {}
		void OnChatRoomConfigResult(const char*, bool) override {}

	protected:
		~QuorbixObserverBase() = default;
	};
}

#endif
