// The chat's rooms and the handlers it registers with the XMPP library: one-to-one
// sessions, rooms and invitations, and service discovery. Each handler hands what it
// receives to the chat client's forwarders.
#ifndef CORTEX_TAVNET_ONLINE_CHAT_QUORBIXCHATROOM_H
#define CORTEX_TAVNET_ONLINE_CHAT_QUORBIXCHATROOM_H

#include <gloox/chatstatehandler.h>
#include <gloox/discohandler.h>
#include <gloox/messageeventhandler.h>
#include <gloox/messagehandler.h>
#include <gloox/messagesessionhandler.h>
#include <gloox/mucinvitationhandler.h>
#include <gloox/mucroom.h>
#include <gloox/mucroomconfighandler.h>
#include <gloox/mucroomhandler.h>

#include <map>
#include <string>
#include <vector>

namespace gloox
{
	class ChatStateFilter;
	class MessageEventFilter;
	class MessageSession;
}

namespace tavnet
{
	class QuorbixChat;

	// One occupant of a room. The room creates and deletes these, so a pointer to one is good only
	// until its nick is removed or the room is destroyed.
	struct _QuorbixChatRoomParticipant
	{
		std::string nick;
		//! 1 available, 2 chat, 3 away, 4 do not disturb.
		int code = 1;
	};

	//! The library's room, with a leave that sends nothing once the connection is gone.
	class QuorbixMUCRoom : public gloox::MUCRoom
	{
	public:
		using gloox::MUCRoom::MUCRoom;
		//! Marks the room not joined and forgets its client, so destroying it sends nothing.
		void LeaveLocally()
		{
			// The library's destructor sends a leave only for a room marked joined.
			m_joined = false;
			// Without a parent the destructor also skips unregistering from the client, which may
			// be gone by then. The room cannot be joined again after this.
			m_parent = nullptr;
		}
	};

	// One chat room with its participants. It owns the library room and the participant records
	// but only borrows the chat, which must outlive it because the destructor unregisters there.
	class QuorbixChatRoom
	{
	public:
		// Sends nothing; Join does that. Client and handler are fetched from the chat once, here,
		// so a room built before the login does not pick them up later.
		QuorbixChatRoom(QuorbixChat* chat, const std::string& address, const std::string& name, const std::string& nick);
		~QuorbixChatRoom();
		// The destructor deletes plain pointers, so a copy would delete them a second time.
		QuorbixChatRoom(const QuorbixChatRoom&) = delete;
		QuorbixChatRoom& operator=(const QuorbixChatRoom&) = delete;

		void Join();
		//! Leaves over the connection while the chat is active, else locally.
		void Leave();
		int SendChatMessage(const char* text);
		//! Invites "<user>@<chat domain>" (user as given).
		void Invite(const char* user, const char* reason);
		void Decline(const char* room, const char* inviter, const char* nick);
		//! Forgets the connection: later leaves and the destruction send nothing.
		void LeaveLocally();
		void OnParticipantPresence(const char* nick, int code);
		int GetParticipantCount() const { return (int)m_participants.size(); }
		// Null outside 0 to count - 1. Removing a participant moves the later ones down by one
		// index.
		_QuorbixChatRoomParticipant* GetParticipant(int i) const;
		// Compares nicks exactly, case included; null for a null or unknown nick. The room keeps
		// ownership of the result.
		_QuorbixChatRoomParticipant* FindParticipant(const char* nick) const;
		// 1 when an entry was deleted, 0 for a null or unknown nick.
		int RemoveParticipant(const char* nick);

		// Points into the room's own string, so copy it if it must outlast the room.
		const char* GetName() const { return m_name.c_str(); }
		const char* GetAddress() const { return m_address.c_str(); }
		// Lent to the caller; the room deletes it.
		QuorbixMUCRoom* GetRoom() const { return m_room; }

	private:
		// Not owned, and may be null: then Join does nothing and Leave stays local.
		QuorbixChat* m_chat;
		// Owned. Set in the constructor and not replaced, so the methods use it without a null
		// check.
		QuorbixMUCRoom* m_room;
		std::string m_name;
		// Without the nick, which is added only for the library room.
		std::string m_address;
		// Owned, in order of arrival. Nicks stay unique because only one that was not found is
		// appended.
		std::vector<_QuorbixChatRoomParticipant*> m_participants;
	};

	//! Rooms by address, in ascending byte order; the list owns them.
	class QuorbixChatRoomList
	{
	public:
		QuorbixChatRoomList() = default;
		~QuorbixChatRoomList() { Clear(); }
		QuorbixChatRoomList(const QuorbixChatRoomList&) = delete;
		QuorbixChatRoomList& operator=(const QuorbixChatRoomList&) = delete;

		int Count() const { return (int)m_rooms.size(); }
		// Counts in address order, so adding or removing a room can shift the index of others;
		// null when out of range.
		QuorbixChatRoom* Get(int i) const;
		QuorbixChatRoom* Find(const char* address) const;
		//! Replaces an earlier pointer under the address without deleting it.
		int Add(const char* address, QuorbixChatRoom* room);
		//! Deletes the room; returns the one after it, else the first, else null.
		QuorbixChatRoom* Remove(const char* address);
		void Clear();

	private:
		// The key is whatever address the caller gave Add; it is not checked against the room's
		// own.
		std::map<std::string, QuorbixChatRoom*> m_rooms;
	};

	// One object in three roles: invitations, room events and configuration results. Its only own
	// state is the chat pointer, so the chat's rooms can share one instance.
	class QuorbixChatRoomHandler : public gloox::MUCInvitationHandler,
								   public gloox::MUCRoomHandler,
								   public gloox::MUCRoomConfigHandler
	{
	public:
		// The parent goes to the invitation base, which registers with it the extension that
		// invitations are parsed from.
		QuorbixChatRoomHandler(gloox::ClientBase* parent, QuorbixChat* chat);
		void handleMUCInvitation(const gloox::JID& room, const gloox::JID& from, const std::string& reason,
			const std::string& body, const std::string& password, bool cont, const std::string& thread) override;
		void handleMUCParticipantPresence(gloox::MUCRoom* room, const gloox::MUCRoomParticipant participant,
			const gloox::Presence& presence) override;
		void handleMUCMessage(gloox::MUCRoom* room, const gloox::Message& msg, bool priv) override;
		// The library declares these callbacks pure virtual, so events that are dropped still need
		// an empty body.
		void handleMUCSubject(gloox::MUCRoom*, const std::string&, const std::string&) override {}
		void handleMUCError(gloox::MUCRoom*, gloox::StanzaError) override {}
		void handleMUCInfo(gloox::MUCRoom*, int, const std::string&, const gloox::DataForm*) override {}
		void handleMUCItems(gloox::MUCRoom*, const gloox::Disco::ItemList&) override {}
		void handleMUCInviteDecline(gloox::MUCRoom*, const gloox::JID&, const std::string&) override {}
		// True accepts the default configuration, so a new room opens at once instead of staying
		// locked until a form is submitted.
		bool handleMUCRoomCreation(gloox::MUCRoom*) override { return true; }
		void handleMUCConfigList(gloox::MUCRoom*, const gloox::MUCListItemList&, gloox::MUCOperation) override {}
		void handleMUCConfigForm(gloox::MUCRoom*, const gloox::DataForm&) override {}
		void handleMUCConfigResult(gloox::MUCRoom* room, bool success, gloox::MUCOperation operation) override;
		void handleMUCRequest(gloox::MUCRoom*, const gloox::DataForm&) override {}

	private:
		QuorbixChat* m_chat;
	};

	// Turns a list of discovered items into one forwarder call per item. Errors are dropped, so a
	// failed query produces no call.
	class QuorbixChatDiscoverHandler : public gloox::DiscoHandler
	{
	public:
		explicit QuorbixChatDiscoverHandler(QuorbixChat* chat) : m_chat(chat) {}
		void handleDiscoInfo(const gloox::JID&, const gloox::Disco::Info&, int) override {}
		void handleDiscoItems(const gloox::JID& from, const gloox::Disco::Items& items, int context) override;
		void handleDiscoError(const gloox::JID&, const gloox::Error*, int) override {}

	private:
		QuorbixChat* m_chat;
	};

	// Attach makes one for each session, and it is deleted with that session's entry.
	class QuorbixChatMessageHandler : public gloox::MessageHandler
	{
	public:
		explicit QuorbixChatMessageHandler(QuorbixChat* chat) : m_chat(chat) {}
		void handleMessage(const gloox::Message& msg, gloox::MessageSession* session) override;

	private:
		QuorbixChat* m_chat;
	};

	// Ignores message events; it exists so that the session's event filter has a handler to call.
	class QuorbixChatEventHandler : public gloox::MessageEventHandler
	{
	public:
		explicit QuorbixChatEventHandler(QuorbixChat* chat) : m_chat(chat) {}
		void handleMessageEvent(const gloox::JID&, gloox::MessageEventType) override {}

	private:
		QuorbixChat* m_chat;
	};

	// The same for typing states: the filter gets a handler, and the notices end here.
	class QuorbixChatStateHandler : public gloox::ChatStateHandler
	{
	public:
		explicit QuorbixChatStateHandler(QuorbixChat* chat) : m_chat(chat) {}
		void handleChatState(const gloox::JID&, gloox::ChatStateType) override {}

	private:
		QuorbixChat* m_chat;
	};

	// What belongs to one conversation. The library's client owns the session and the session owns
	// both filters, while the three handlers belong to the entry and are freed by DeleteHandlers.
	struct QuorbixChatSession
	{
		gloox::MessageSession* session = nullptr;
		gloox::MessageEventFilter* eventFilter = nullptr;
		gloox::ChatStateFilter* stateFilter = nullptr;
		QuorbixChatEventHandler* eventHandler = nullptr;
		QuorbixChatStateHandler* stateHandler = nullptr;
		QuorbixChatMessageHandler* messageHandler = nullptr;
	};

	// Receives the sessions the library opens and keeps one per user, fitted with handlers that
	// lead back to the chat.
	class QuorbixChatSessionHandler : public gloox::MessageSessionHandler
	{
	public:
		QuorbixChatSessionHandler(gloox::ClientBase* client, QuorbixChat* chat) : m_client(client), m_chat(chat) {}
		~QuorbixChatSessionHandler() override;
		void handleMessageSession(gloox::MessageSession* session) override;
		int GetSessionCount() const { return (int)m_sessions.size(); }

	private:
		void Attach(QuorbixChatSession& entry, gloox::MessageSession* session);
		static void DeleteHandlers(QuorbixChatSession& entry);

		// Not owned, but used by the destructor to dispose of sessions, so this handler must be
		// deleted before the client.
		gloox::ClientBase* m_client;
		QuorbixChat* m_chat;
		// Keyed by "user@server". Map entries do not move, so the reference given to Attach stays
		// good while it fills the entry.
		std::map<std::string, QuorbixChatSession> m_sessions;
	};
}

#endif
