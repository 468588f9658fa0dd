// The chat side of the online service (XMPP through gloox): logs the player in under the
// service's user name, pumps the connection once a frame, keeps it alive, makes and
// joins rooms, and turns the library's callbacks into the observer's chat callbacks.
#ifndef CORTEX_TAVNET_ONLINE_CHAT_QUORBIXCHAT_H
#define CORTEX_TAVNET_ONLINE_CHAT_QUORBIXCHAT_H

#include "Online/Common/QuorbixObserver.h"

#include <gloox/connectionlistener.h>
#include <gloox/rosterlistener.h>

#include <set>
#include <string>

namespace gloox
{
	class Client;
	class JID;
	class Message;
	class MUCRoom;
	struct MUCRoomParticipant;
}

namespace tavnet
{
	class QuorbixChatRoom;
	class QuorbixChatSessionHandler;
	class QuorbixChatRoomHandler;
	class QuorbixChatDiscoverHandler;

	class QuorbixChat : public gloox::ConnectionListener, public gloox::RosterListener
	{
	public:
		//! The keep-alive blank goes out when more than this passed since the last one.
		static constexpr int kKeepAliveMs = 180000;
		//! The resource of the player's address.
		static const char* const kResource;

		QuorbixChat();
		~QuorbixChat() override;
		QuorbixChat(const QuorbixChat&) = delete;
		QuorbixChat& operator=(const QuorbixChat&) = delete;

		void RegisterObserver(QuorbixObserver* observer) { m_chatObserver = observer; }
		void RegisterRoomObserver(QuorbixObserver* observer) { m_roomObserver = observer; }
		QuorbixObserver* GetObserver() const { return m_chatObserver; }

		//! Reads "ChatServer", "ChatDomian", "ChatRoomDomian" and "CAFile" from the
		//! configuration file; 0 when it is missing.
		int LoadConfig();
		//! Keeps a copy of a non-empty server ("host" or "host:port"), else none; 1.
		int SetServer(const char* server);
		//! A-Z made lower case, at most dstSize - 1 characters; nothing when a pointer is null.
		static void ToLower(const char* src, char* dst, size_t dstSize);

		//! Starts a session; the outcome arrives as OnChatConnected or OnChatDisconnect.
		bool Login(const char* user, const char* password);
		//! Deletes the handlers and the client; sends nothing itself.
		void Logout();
		//! Once a frame: receive, and the keep-alive.
		void Update();
		void SendKeepAliveMessage();

		//! A room "<name>@<room domain>" with that nick, joined; the caller owns it.
		QuorbixChatRoom* CreateChatRoom(const char* name, const char* nick);
		//! Joins the room of an invitation; the caller owns it.
		QuorbixChatRoom* AcceptRoomInvitation(const char* room, const char* nick);
		int RejectRoomInvitation(const char* room, const char* inviter, const char* nick);

		bool IsActive() const { return m_active; }
		gloox::Client* GetClient() const { return m_client; }
		QuorbixChatRoomHandler* GetRoomHandler() const { return m_roomHandler; }
		const std::string& GetChatDomain() const { return m_chatDomain; }
		const std::string& GetRoomDomain() const { return m_roomDomain; }
		const std::string& GetServer() const { return m_server; }
		//! The player's address: "<lower-case user>@<chat domain>/QuorbixChat".
		std::string UserAddress(const char* user) const;
		int GetLastReceiveResult() const { return m_lastReceive; }
		//! The clock's reading at the login or the last keep-alive.
		int GetLastKeepAlive() const { return m_lastKeepAlive; }
		//! The player's nick: the user part of the logged-in address.
		std::string UserNick() const;
		//! An instant room's local part without its random part.
		static std::string RoomNameOf(const std::string& localPart);
		//! Rooms made on this client, left locally when the client goes.
		void RegisterRoom(QuorbixChatRoom* room);
		void UnregisterRoom(QuorbixChatRoom* room);

		// Forwarders of the handlers.
		void OnChatSessionCreated(const char* key);
		void OnChatMessageArrived(const char* from, const char* body);
		void OnChatMUCInvitation(const gloox::JID& room, const gloox::JID& from, const std::string& reason,
			const std::string& password);
		void OnChatMUCDiscover(const char* jid, const char* name);
		void OnChatMUCMessage(gloox::MUCRoom* room, const std::string& nick, const std::string& message);
		void OnChatMUCConfigResult(gloox::MUCRoom* room, bool success);
		void OnChatMUCParticipantPresence(gloox::MUCRoom* room, const std::string& nick, int presence);
		//! The library's presence (available 0 .. unavailable 5) as the room code: available
		//! 1, chat 2, away and extended away 3, do not disturb 4, unavailable 5; 0: none.
		static int RoomPresenceCode(int libraryPresence);
		//! The library's presence as the roster value: 0 unknown, 1 available .. 6 unavailable.
		static int RosterPresenceValue(int libraryPresence);

		// gloox::ConnectionListener
		void onConnect() override;
		void onDisconnect(gloox::ConnectionError e) override;
		void onResourceBindError(const gloox::Error*) override {}
		void onSessionCreateError(const gloox::Error*) override {}
		bool onTLSConnect(const gloox::CertInfo& info) override;
		void onStreamEvent(gloox::StreamEvent) override {}

		// gloox::RosterListener
		void handleItemAdded(const gloox::JID&) override {}
		void handleItemSubscribed(const gloox::JID& jid) override;
		void handleItemRemoved(const gloox::JID& jid) override;
		void handleItemUpdated(const gloox::JID&) override {}
		void handleItemUnsubscribed(const gloox::JID&) override {}
		void handleRoster(const gloox::Roster&) override {}
		void handleRosterPresence(const gloox::RosterItem& item, const std::string& resource,
			gloox::Presence::PresenceType presence, const std::string& msg) override;
		void handleSelfPresence(const gloox::RosterItem&, const std::string&, gloox::Presence::PresenceType,
			const std::string&) override
		{
		}
		bool handleSubscriptionRequest(const gloox::JID& jid, const std::string& msg) override;
		bool handleUnsubscriptionRequest(const gloox::JID&, const std::string&) override { return true; }
		void handleNonrosterPresence(const gloox::Presence&) override {}
		void handleRosterError(const gloox::IQ&) override {}

	private:
		QuorbixObserver* m_chatObserver;
		QuorbixObserver* m_roomObserver;
		std::string m_chatDomain;
		std::string m_roomDomain;
		std::string m_server;
		std::string m_caFile;
		gloox::Client* m_client;
		int m_lastReceive;
		QuorbixChatSessionHandler* m_sessionHandler;
		QuorbixChatRoomHandler* m_roomHandler;
		QuorbixChatDiscoverHandler* m_discoverHandler;
		bool m_active;
		int m_lastKeepAlive;
		std::set<QuorbixChatRoom*> m_rooms;
	};
}

#endif
