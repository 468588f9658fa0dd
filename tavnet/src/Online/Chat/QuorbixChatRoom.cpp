/*
 * Binds the library's chat rooms and one-to-one sessions to the chat client. A room object pairs
 * one library room with a participant list built from presence codes, and sends through that
 * library room or the chat's client. In the other direction, the handlers pick the needed parts
 * out of what the library receives and pass them to the chat's forwarders. The chat and its client
 * are held as plain pointers, so the session handler must go before the client, and a room that
 * outlives the client must have left locally first.
 */
#include "Online/Chat/QuorbixChatRoom.h"

#include "Online/Chat/QuorbixChat.h"

#include <gloox/chatstatefilter.h>
#include <gloox/client.h>
#include <gloox/disco.h>
#include <gloox/message.h>
#include <gloox/messageeventfilter.h>
#include <gloox/messagesession.h>
#include <gloox/tag.h>

#include <cstdio>

namespace tavnet
{
	QuorbixChatRoom::QuorbixChatRoom(QuorbixChat* chat, const std::string& address, const std::string& name,
		const std::string& nick)
		: m_chat(chat), m_room(nullptr), m_name(name), m_address(address)
	{
		QuorbixChatRoomHandler* handler = chat ? chat->GetRoomHandler() : nullptr;
		gloox::ClientBase* client = chat ? chat->GetClient() : nullptr;
		// The nick travels as the resource: address "hall@rooms" and nick "Bob" give
		// "hall@rooms/Bob". The handler is passed twice because it serves as both room handler and
		// configuration handler.
		m_room = new QuorbixMUCRoom(client, gloox::JID(address + "/" + nick), handler, handler);
		// Registered last, so the chat never holds a room whose m_room is still null.
		if (m_chat)
			m_chat->RegisterRoom(this);
	}

	QuorbixChatRoom::~QuorbixChatRoom()
	{
		if (m_chat)
			m_chat->UnregisterRoom(this);
		// A room still joined sends its leave from the library's destructor, so the client must be
		// alive here unless LeaveLocally ran first.
		delete m_room;
		for (_QuorbixChatRoomParticipant* p : m_participants)
			delete p;
	}

	void QuorbixChatRoom::Join()
	{
		if (m_chat && m_chat->GetClient())
			m_room->join();
	}

	void QuorbixChatRoom::Leave()
	{
		if (m_chat && m_chat->IsActive() && m_chat->GetClient())
			m_room->leave("");
		else
			LeaveLocally();
	}

	void QuorbixChatRoom::LeaveLocally()
	{
		m_room->LeaveLocally();
	}

	int QuorbixChatRoom::SendChatMessage(const char* text)
	{
		m_room->send(text ? text : "");
		// The result does not depend on what became of the message.
		return 1;
	}

	void QuorbixChatRoom::Invite(const char* user, const char* reason)
	{
		char invitee[128];
		// At most 127 characters fit; snprintf cuts a longer address and still terminates it.
		std::snprintf(invitee, sizeof(invitee), "%s@%s", user ? user : "", m_chat ? m_chat->GetChatDomain().c_str() : "");
		m_room->invite(gloox::JID(invitee), reason ? reason : "");
	}

	void QuorbixChatRoom::Decline(const char* room, const char* inviter, const char* nick)
	{
		gloox::Client* client = m_chat ? m_chat->GetClient() : nullptr;
		if (!client)
			return;
		gloox::JID address(room ? room : "");
		address.setResource(nick ? nick : "");
		// A static call: the declined room comes from the arguments alone, and this object only
		// supplies the client.
		gloox::Message* m = gloox::MUCRoom::declineInvitation(address, gloox::JID(inviter ? inviter : ""), "");
		if (m)
		{
			// Sending takes the message by reference and leaves it with the caller, hence the
			// delete.
			client->send(*m);
			delete m;
		}
	}

	// Code 1 adds a nick or resets it, 2 to 4 only change a nick already listed, 5 removes it, and
	// other values such as 0 do nothing. For "Ann", the codes 1, 3, 5 create the entry, mark it
	// away and delete it; a 3 with no entry leaves the list unchanged.
	void QuorbixChatRoom::OnParticipantPresence(const char* nick, int code)
	{
		if (!nick)
			return;
		if (code == 1)
		{
			if (_QuorbixChatRoomParticipant* p = FindParticipant(nick))
				p->code = 1;
			else
			{
				_QuorbixChatRoomParticipant* p2 = new _QuorbixChatRoomParticipant;
				p2->nick = nick;
				p2->code = 1;
				m_participants.push_back(p2);
			}
		}
		else if (code >= 2 && code <= 4)
		{
			if (_QuorbixChatRoomParticipant* p = FindParticipant(nick))
				p->code = code;
		}
		else if (code == 5)
			RemoveParticipant(nick);
	}

	_QuorbixChatRoomParticipant* QuorbixChatRoom::GetParticipant(int i) const
	{
		return i >= 0 && i < (int)m_participants.size() ? m_participants[i] : nullptr;
	}

	_QuorbixChatRoomParticipant* QuorbixChatRoom::FindParticipant(const char* nick) const
	{
		if (!nick)
			return nullptr;
		for (_QuorbixChatRoomParticipant* p : m_participants)
			if (p->nick == nick)
				return p;
		return nullptr;
	}

	int QuorbixChatRoom::RemoveParticipant(const char* nick)
	{
		if (!nick)
			return 0;
		for (auto it = m_participants.begin(); it != m_participants.end(); ++it)
			if ((*it)->nick == nick)
			{
				// The vector holds plain pointers, so erase alone would leak the participant.
				delete *it;
				m_participants.erase(it);
				return 1;
			}
		return 0;
	}

	QuorbixChatRoom* QuorbixChatRoomList::Get(int i) const
	{
		if (i < 0 || i >= (int)m_rooms.size())
			return nullptr;
		auto it = m_rooms.begin();
		// A map has no random access, so this walks i steps from the lowest address. The range
		// check above matters, since advancing past the end is undefined.
		std::advance(it, i);
		return it->second;
	}

	QuorbixChatRoom* QuorbixChatRoomList::Find(const char* address) const
	{
		if (!address)
			return nullptr;
		auto it = m_rooms.find(address);
		return it == m_rooms.end() ? nullptr : it->second;
	}

	int QuorbixChatRoomList::Add(const char* address, QuorbixChatRoom* room)
	{
		// A null address is stored under the empty string; Find and Remove refuse null, so such a
		// room is reached with "".
		m_rooms[address ? address : ""] = room;
		return 1;
	}

	QuorbixChatRoom* QuorbixChatRoomList::Remove(const char* address)
	{
		if (!address)
			return nullptr;
		auto it = m_rooms.find(address);
		if (it == m_rooms.end())
			return nullptr;
		delete it->second;
		// erase hands back the following entry. With rooms a, b and c, removing b returns c, and
		// removing c wraps round to a. Null comes back for the last remaining room, but also for
		// an unknown address, so it does not prove the list empty.
		it = m_rooms.erase(it);
		if (it != m_rooms.end())
			return it->second;
		return m_rooms.empty() ? nullptr : m_rooms.begin()->second;
	}

	void QuorbixChatRoomList::Clear()
	{
		for (auto& r : m_rooms)
			delete r.second;
		m_rooms.clear();
	}

	QuorbixChatRoomHandler::QuorbixChatRoomHandler(gloox::ClientBase* parent, QuorbixChat* chat)
		: gloox::MUCInvitationHandler(parent), m_chat(chat)
	{
	}

	void QuorbixChatRoomHandler::handleMUCInvitation(const gloox::JID& room, const gloox::JID& from,
		const std::string& reason, const std::string&, const std::string& password, bool, const std::string&)
	{
		m_chat->OnChatMUCInvitation(room, from, reason, password);
	}

	void QuorbixChatRoomHandler::handleMUCParticipantPresence(gloox::MUCRoom* room,
		const gloox::MUCRoomParticipant participant, const gloox::Presence& presence)
	{
		// The occupant's nick is the resource of its room address; a missing address becomes an
		// empty nick.
		const std::string nick = participant.nick ? participant.nick->resource() : std::string();
		m_chat->OnChatMUCParticipantPresence(room, nick, (int)presence.presence());
	}

	void QuorbixChatRoomHandler::handleMUCMessage(gloox::MUCRoom* room, const gloox::Message& msg, bool)
	{
		// A message from the room itself has no resource, so its nick arrives empty. Private and
		// public messages are passed on alike.
		m_chat->OnChatMUCMessage(room, msg.from().resource(), msg.body());
	}

	void QuorbixChatRoomHandler::handleMUCConfigResult(gloox::MUCRoom* room, bool success, gloox::MUCOperation)
	{
		m_chat->OnChatMUCConfigResult(room, success);
	}

	void QuorbixChatDiscoverHandler::handleDiscoItems(const gloox::JID&, const gloox::Disco::Items& items, int)
	{
		for (const gloox::Disco::Item* item : items.items())
			if (item)
				m_chat->OnChatMUCDiscover(item->jid().full().c_str(), item->name().c_str());
	}

	void QuorbixChatMessageHandler::handleMessage(const gloox::Message& msg, gloox::MessageSession*)
	{
		// The bare address drops the resource, so one user's messages carry the same address from
		// whichever device they come.
		const std::string from = msg.from().bare();
		m_chat->OnChatMessageArrived(from.c_str(), msg.body("default").c_str());
	}

	QuorbixChatSessionHandler::~QuorbixChatSessionHandler()
	{
		for (auto& e : m_sessions)
		{
			// Disposing of a session destroys it together with its filters. It comes before the
			// handlers are deleted because session and filters still point at them.
			if (m_client)
				m_client->disposeMessageSession(e.second.session);
			DeleteHandlers(e.second);
		}
		m_sessions.clear();
	}

	// Leaves the two filters alone, as the session owns them. Clearing the pointers lets Attach
	// refill the entry.
	void QuorbixChatSessionHandler::DeleteHandlers(QuorbixChatSession& entry)
	{
		delete entry.eventHandler;
		delete entry.stateHandler;
		delete entry.messageHandler;
		entry.eventHandler = nullptr;
		entry.stateHandler = nullptr;
		entry.messageHandler = nullptr;
	}

	void QuorbixChatSessionHandler::Attach(QuorbixChatSession& entry, gloox::MessageSession* session)
	{
		entry.session = session;
		entry.messageHandler = new QuorbixChatMessageHandler(m_chat);
		session->registerMessageHandler(entry.messageHandler);
		// Constructing a filter on a session attaches it and gives the session ownership.
		entry.eventFilter = new gloox::MessageEventFilter(session);
		entry.eventHandler = new QuorbixChatEventHandler(m_chat);
		entry.eventFilter->registerMessageEventHandler(entry.eventHandler);
		entry.stateFilter = new gloox::ChatStateFilter(session);
		entry.stateHandler = new QuorbixChatStateHandler(m_chat);
		entry.stateFilter->registerChatStateHandler(entry.stateHandler);
	}

	void QuorbixChatSessionHandler::handleMessageSession(gloox::MessageSession* session)
	{
		if (!session)
			return;
		// Built without the resource, so a user has one entry however many devices write.
		const std::string key = session->target().username() + "@" + session->target().server();
		auto it = m_sessions.find(key);
		if (it == m_sessions.end())
		{
			// Indexing creates the empty entry that Attach fills. The chat is told afterwards,
			// when the handlers are already in place.
			Attach(m_sessions[key], session);
			m_chat->OnChatSessionCreated(key.c_str());
			return;
		}
		// A new session for a known user replaces the old one, without a second
		// OnChatSessionCreated. The comparison keeps the session just handed in from being
		// disposed of.
		if (m_client && it->second.session != session)
			m_client->disposeMessageSession(it->second.session);
		DeleteHandlers(it->second);
		Attach(it->second, session);
	}
}
