/*
 * Runs the player's chat session over the gloox library and passes its events to two observers,
 * one for the chat and one for rooms. The constructor loads the configuration, Login builds a
 * client with its handlers and starts connecting, and from then on Update has to be called
 * regularly, since it receives data and sends the keep-alive. The library's callbacks arrive from
 * within that receive. Logout takes everything down in the order the pieces depend on each other,
 * and Login and the destructor go through it too.
 */
#include "Online/Chat/QuorbixChat.h"

#include "Game/TavnetUtil.h"
#include "Online/Chat/QuorbixChatRoom.h"
#include "Online/Chat/XmlStreamGuard.h"
#include "Online/Common/QuorbixAPI.h"
#include "Online/Common/QuorbixComponent.h"

#include <gloox/client.h>
#include <gloox/disco.h>
#include <gloox/message.h>
#include <gloox/rostermanager.h>
#include <gloox/tlsdefault.h>

#include <openssl/rand.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace tavnet
{
	const char* const QuorbixChat::kResource = "QuorbixChat";

	namespace
	{
		const char* const kConfigFile = "data/tavnet/oconf.bar";
		//! The system's trust store, used beside the configured authority file.
		const char* const kSystemCAs = "/etc/ssl/certs/ca-certificates.crt";

		// Changes ASCII letters only, so the bytes of UTF-8 characters pass through as they are.
		// Null gives an empty string.
		std::string Lower(const char* text)
		{
			std::string s = text ? text : "";
			for (char& c : s)
				if (c >= 'A' && c <= 'Z')
					c = (char)(c - 'A' + 'a');
			return s;
		}

		// Spaces at the end are kept, so they become part of a configured value.
		std::string TrimLeading(const std::string& s)
		{
			size_t i = 0;
			while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
				++i;
			return s.substr(i);
		}

		//! 64 random bits as 16 hex digits: the part that makes an instant room's address
		//! unguessable.
		std::string RandomPart()
		{
			unsigned char bytes[8] = {};
			// RAND_bytes returns 1 only on success; otherwise the kernel's random device fills the
			// bytes.
			if (RAND_bytes(bytes, sizeof(bytes)) != 1)
			{
				std::ifstream f("/dev/urandom", std::ios::binary);
				f.read((char*)bytes, sizeof(bytes));
			}
			char hex[17];
			// Each pass writes two digits and a terminator, which the next pass overwrites. The
			// last terminator takes the 17th character.
			for (int i = 0; i < 8; ++i)
				std::snprintf(hex + 2 * i, 3, "%02x", bytes[i]);
			return hex;
		}

		// An empty path counts as missing, so an authority file that is not configured is simply
		// left out.
		bool FileExists(const std::string& path)
		{
			struct stat st;
			return !path.empty() && ::stat(path.c_str(), &st) == 0;
		}

		//! The client with the guard between the stream and the library's parser: the bytes
		//! reach the parser in plain text, after decryption or after decompression, and each
		//! of the three passes them through the guard first. A stream past the guard's limits
		//! ends as a parse error of the library's own does, but after the read, outside the
		//! library's read and decryption loops.
		class GuardedClient : public gloox::Client
		{
		public:
			GuardedClient(const gloox::JID& jid, const std::string& password, int port) : gloox::Client(jid, password, port) {}

			gloox::ConnectionError recv(int timeout) override
			{
				const gloox::ConnectionError e = gloox::Client::recv(timeout);
				if (!m_guard.Exceeded())
					return e;
				// The base's own: the client's override is private (and only clears its state
				// for a new connection, which this client never makes: a log-in makes another).
				gloox::ClientBase::disconnect(gloox::ConnParseError);
				return gloox::ConnParseError;
			}

			void handleConnect(const gloox::ConnectionBase* connection) override
			{
				// Reset comes before the base goes on, so no byte of the new stream is measured
				// against what was counted for the old one.
				m_guard.Reset();
				gloox::Client::handleConnect(connection);
			}

			// The client sends a new stream header when TLS is up, and after SASL or compression
			// succeeded; the server answers with its own, the first start tag it sends after.
			void handleHandshakeResult(const gloox::TLSBase* base, bool success, gloox::CertInfo& certinfo) override
			{
				if (success)
					m_guard.Restart();
				gloox::Client::handleHandshakeResult(base, success, certinfo);
			}

			void handleTag(gloox::Tag* tag) override
			{
				// Worked out before the base handles the tag, so the tag is not needed again
				// afterwards.
				const bool restarts = tag
					&& ((tag->name() == "success" && tag->xmlns() == gloox::XMLNS_STREAM_SASL)
						|| (tag->name() == "compressed" && tag->xmlns() == gloox::XMLNS_COMPRESSION));
				gloox::Client::handleTag(tag);
				if (restarts)
					m_guard.Restart();
			}

			void handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data) override
			{
				// Encrypted or compressed bytes are no XML yet and go on unmeasured; they come
				// back through one of the two methods below. With TLS alone the guard is fed in
				// handleDecryptedData, with compression as well in handleDecompressedData. Each
				// byte of XML is therefore counted once.
				if ((m_encryption && m_encryptionActive) || (m_compression && m_compressionActive))
					gloox::Client::handleReceivedData(connection, data);
				else
					Pass(data, [&](const std::string& d) { gloox::Client::handleReceivedData(connection, d); });
			}

			void handleDecryptedData(const gloox::TLSBase* base, const std::string& data) override
			{
				if (m_compression && m_compressionActive)
					gloox::Client::handleDecryptedData(base, data);
				else
					Pass(data, [&](const std::string& d) { gloox::Client::handleDecryptedData(base, d); });
			}

			void handleDecompressedData(const std::string& data) override
			{
				Pass(data, [&](const std::string& d) { gloox::Client::handleDecompressedData(d); });
			}

		private:
			//! Hands on what stays within the guard's limits: stanzas before the one that
			//! goes past them still arrive.
			template <class Forward>
			void Pass(const std::string& data, Forward forward)
			{
				// Feed returns how many bytes are within the limits. If that is 1000 of 4096, the
				// first 1000 are handed on and the rest is dropped; recv then ends the connection.
				const size_t within = m_guard.Feed(data.data(), data.size());
				if (within == data.size())
					forward(data);
				else if (within > 0)
					forward(data.substr(0, within));
			}

			XmlStreamGuard m_guard;
		};
	}

	QuorbixChat::QuorbixChat()
		: m_chatObserver(nullptr), m_roomObserver(nullptr), m_client(nullptr), m_lastReceive(0),
		  m_sessionHandler(nullptr), m_roomHandler(nullptr), m_discoverHandler(nullptr), m_active(false),
		  m_lastKeepAlive(0)
	{
		LoadConfig();
	}

	QuorbixChat::~QuorbixChat()
	{
		Logout();
	}

	// Reads "key: value" lines up to the first empty one. Keys have to match the spellings below
	// exactly, and unknown keys are ignored. Returns 0 if the configuration cannot be read, which
	// leaves the fields as they were.
	int QuorbixChat::LoadConfig()
	{
		if (g_tvnResourcePath.empty())
			InitMacPathForTVN();
		std::string path;
		TVNGetConfigFilePath(path, kConfigFile);
		std::string text;
		if (!ReadOnlineConfig(path, text))
			return 0;
		std::istringstream f(text);
		std::string line;
		while (std::getline(f, line))
		{
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			if (line.empty())
				break;
			// Only the first colon splits the line, so "ChatServer: host:5222" keeps its port in
			// the value.
			const size_t colon = line.find(':');
			if (colon == std::string::npos)
				continue;
			const std::string key = TrimLeading(line.substr(0, colon));
			const std::string value = TrimLeading(line.substr(colon + 1));
			if (key == "ChatServer")
				SetServer(value.c_str());
			else if (key == "ChatDomian")
				m_chatDomain = value;
			else if (key == "ChatRoomDomian")
				m_roomDomain = value;
			else if (key == "CAFile")
				m_caFile = value.empty() || value[0] == '/' ? value : g_tvnResourcePath + value;
		}
		return 1;
	}

	int QuorbixChat::SetServer(const char* server)
	{
		// With an empty server, Login sets none, and the library goes by the domain of the
		// player's address.
		m_server = server && *server ? server : "";
		return 1;
	}

	// Cuts the text to dstSize - 1 bytes. If it returns early, dst is not written, which is why
	// the callers terminate their buffers first.
	void QuorbixChat::ToLower(const char* src, char* dst, size_t dstSize)
	{
		if (!src || !dst || dstSize == 0)
			return;
		const std::string s = Lower(src);
		std::snprintf(dst, dstSize, "%s", s.c_str());
	}

	// "PlayerOne" becomes "playerone@<chat domain>/QuorbixChat". The name is cut at 63 bytes and
	// the whole address at 127.
	std::string QuorbixChat::UserAddress(const char* user) const
	{
		char name[64];
		name[0] = '\0';
		ToLower(user ? user : "", name, sizeof(name));
		char address[128];
		std::snprintf(address, sizeof(address), "%s@%s/%s", name, m_chatDomain.c_str(), kResource);
		return address;
	}

	// Starts a session and returns whether connecting could be started. The connection is not
	// complete at that point: onConnect or onDisconnect tells the outcome while Update receives.
	bool QuorbixChat::Login(const char* user, const char* password)
	{
		// Ends a former session first, so its client and handlers are freed before the pointers
		// are set anew.
		Logout();
		m_active = true;
		m_lastKeepAlive = QB_API_GET_TIME();

		// The port -1 leaves the choice to the library unless a configured port replaces it below.
		m_client = new GuardedClient(gloox::JID(UserAddress(user)), password ? password : "", -1);
		m_sessionHandler = new QuorbixChatSessionHandler(m_client, this);
		m_roomHandler = new QuorbixChatRoomHandler(m_client, this);
		m_discoverHandler = new QuorbixChatDiscoverHandler(this);

		m_client->setPresence(gloox::Presence::Available, 5, "");
		if (!m_server.empty())
		{
			// "host" or "host:port"; without a port the library looks the server up.
			const size_t colon = m_server.rfind(':');
			if (colon != std::string::npos && colon + 1 < m_server.size())
			{
				m_client->setServer(m_server.substr(0, colon));
				m_client->setPort(std::atoi(m_server.c_str() + colon + 1));
			}
			else
				m_client->setServer(m_server);
		}
		m_client->registerConnectionListener(this);
		m_client->registerMessageSessionHandler(m_sessionHandler, gloox::Message::Chat | gloox::Message::Groupchat);
		// With false, the library does not take its answer to a subscription request from the
		// return value of handleSubscriptionRequest.
		m_client->rosterManager()->registerRosterListener(this, false);
		m_client->registerMUCInvitationHandler(m_roomHandler);
		m_client->disco()->setVersion("Chat", "1.0", "Linux");
		m_client->disco()->setIdentity("client", "quorbix");

		// The session is always encrypted and the server's certificate checked.
		m_client->setTls(gloox::TLSRequired);
		gloox::StringList cas;
		// Only files that exist are listed, so the configured authority and the system's store can
		// each be absent.
		if (FileExists(m_caFile))
			cas.push_back(m_caFile);
		if (FileExists(kSystemCAs))
			cas.push_back(kSystemCAs);
		m_client->setCACerts(cas);
		// Our own encryption checks the server's name against the chat domain (the default
		// one would check the connect address). Its init() ignores the authorities given to
		// it: they are loaded by setCACerts once the credentials exist.
		gloox::TLSDefault* tls = new gloox::TLSDefault(m_client, m_chatDomain, gloox::TLSDefault::VerifyingClient);
		tls->init(gloox::EmptyString, gloox::EmptyString, cas);
		tls->setCACerts(cas);
		// The client owns the encryption object from here on and deletes it with itself.
		m_client->setEncryptionImpl(tls);
		return m_client->connect(false);
	}

	// Ends the session and frees all that Login made. A repeated call finds null pointers and
	// frees nothing twice.
	void QuorbixChat::Logout()
	{
		// Rooms still held by screens must not talk through a client that is going away.
		for (QuorbixChatRoom* room : m_rooms)
			room->LeaveLocally();
		delete m_sessionHandler;
		m_sessionHandler = nullptr;
		// The client must forget the invitation handler before that handler is deleted.
		if (m_client)
			m_client->removeMUCInvitationHandler();
		delete m_roomHandler;
		m_roomHandler = nullptr;
		delete m_discoverHandler;
		m_discoverHandler = nullptr;
		// The client goes after the handlers, because the session and room handlers were given a
		// pointer to it.
		delete m_client;
		m_client = nullptr;
		m_active = false;
	}

	void QuorbixChat::Update()
	{
		if (!m_active || !m_client)
			return;
		// Waits at most 10 microseconds for data, so a frame is hardly held up. Observers are
		// called from inside this receive; one that called Login or Logout there would delete the
		// client while it is still running.
		m_lastReceive = m_client->recv(10);
		// m_active is tested again because the receive may have ended in onDisconnect.
		if (m_active && TVNElapsedMS(m_lastKeepAlive) > kKeepAliveMs)
			SendKeepAliveMessage();
	}

	void QuorbixChat::SendKeepAliveMessage()
	{
		// Sends a single space between stanzas, which keeps an idle connection open without asking
		// for an answer.
		if (m_client)
			m_client->whitespacePing();
		m_lastKeepAlive = QB_API_GET_TIME();
	}

	void QuorbixChat::RegisterRoom(QuorbixChatRoom* room)
	{
		m_rooms.insert(room);
	}

	void QuorbixChat::UnregisterRoom(QuorbixChatRoom* room)
	{
		m_rooms.erase(room);
	}

	std::string QuorbixChat::RoomNameOf(const std::string& localPart)
	{
		// "<name>-<16 hex digits>": the name without its random part.
		const size_t n = localPart.size();
		// The tail is 17 characters with its dash: "party-0123456789abcdef" has 22, so the dash is
		// at index 5 and "party" is returned. A text of exactly 17 characters has no name before
		// the dash and is returned whole.
		if (n > 17 && localPart[n - 17] == '-')
		{
			bool hex = true;
			for (size_t i = n - 16; i < n && hex; ++i)
				hex = std::isxdigit((unsigned char)localPart[i]) != 0;
			if (hex)
				return localPart.substr(0, n - 17);
		}
		return localPart;
	}

	// The room is addressed with a random part but shown under the plain lower-case name. The
	// caller gets a new object that this class does not delete.
	QuorbixChatRoom* QuorbixChat::CreateChatRoom(const char* name, const char* nick)
	{
		char lname[64], lnick[64];
		lname[0] = lnick[0] = '\0';
		ToLower(name ? name : "", lname, sizeof(lname));
		ToLower(nick ? nick : "", lnick, sizeof(lnick));
		const std::string address = std::string(lname) + "-" + RandomPart() + "@" + m_roomDomain;
		QuorbixChatRoom* room = new QuorbixChatRoom(this, address, lname, lnick);
		room->Join();
		return room;
	}

	QuorbixChatRoom* QuorbixChat::AcceptRoomInvitation(const char* room, const char* nick)
	{
		char lroom[64], lnick[64];
		lroom[0] = lnick[0] = '\0';
		ToLower(room ? room : "", lroom, sizeof(lroom));
		ToLower(nick ? nick : "", lnick, sizeof(lnick));
		const std::string address = lroom;
		// Without an "@", find gives npos and substr takes the whole text as the local part.
		const std::string name = RoomNameOf(address.substr(0, address.find('@')));
		QuorbixChatRoom* r = new QuorbixChatRoom(this, address, name, lnick);
		r->Join();
		return r;
	}

	int QuorbixChat::RejectRoomInvitation(const char* room, const char* inviter, const char* nick)
	{
		char lroom[64], linviter[64], lnick[64];
		lroom[0] = linviter[0] = lnick[0] = '\0';
		ToLower(room ? room : "", lroom, sizeof(lroom));
		ToLower(inviter ? inviter : "", linviter, sizeof(linviter));
		ToLower(nick ? nick : "", lnick, sizeof(lnick));
		const std::string address = lroom;
		// The room object exists only to send the refusal. It is never joined and goes at the end
		// of the call.
		QuorbixChatRoom temp(this, address, address.substr(0, address.find('@')), lnick);
		temp.Decline(lroom, linviter, lnick);
		return 1;
	}

	// Codes for people in a room. Extended away counts as away here, and leaving is 5, whereas
	// RosterPresenceValue has 5 for extended away and 6 for leaving, so the two must not be
	// swapped. 0 stands for a presence that is not reported.
	int QuorbixChat::RoomPresenceCode(int p)
	{
		switch (p)
		{
		case gloox::Presence::Available: return 1;
		case gloox::Presence::Chat: return 2;
		case gloox::Presence::Away: return 3;
		case gloox::Presence::DND: return 4;
		case gloox::Presence::XA: return 3;
		case gloox::Presence::Unavailable: return 5;
		default: return 0;
		}
	}

	int QuorbixChat::RosterPresenceValue(int p)
	{
		switch (p)
		{
		case gloox::Presence::Available: return 1;
		case gloox::Presence::Chat: return 2;
		case gloox::Presence::Away: return 3;
		case gloox::Presence::DND: return 4;
		case gloox::Presence::XA: return 5;
		case gloox::Presence::Unavailable: return 6;
		default: return 0;
		}
	}

	void QuorbixChat::OnChatSessionCreated(const char* key)
	{
		if (m_chatObserver)
			m_chatObserver->OnChatSession(const_cast<char*>(key));
	}

	void QuorbixChat::OnChatMessageArrived(const char* from, const char* body)
	{
		if (m_chatObserver)
			m_chatObserver->OnChatMessage(const_cast<char*>(from), const_cast<char*>(body));
	}

	void QuorbixChat::OnChatMUCInvitation(const gloox::JID& room, const gloox::JID& from, const std::string& reason,
		const std::string& password)
	{
		// A room that keeps its members' addresses to itself names the inviter by the
		// occupant address (room@service/nick): the nick is the name then.
		const std::string name = from.server() == room.server() && !from.resource().empty() ? from.resource() : from.username();
		char inviter[128];
		std::snprintf(inviter, sizeof(inviter), "%s", name.c_str());
		// Only rooms of our own room service are offered to the player.
		if (room.server() != m_roomDomain)
		{
			// The refusal goes out under the player's own name, and the room observer hears
			// nothing of the invitation.
			RejectRoomInvitation(room.full().c_str(), from.bare().c_str(), UserNick().c_str());
			return;
		}
		if (m_roomObserver)
			m_roomObserver->OnChatRoomInvitation(room.full().c_str(), inviter, reason.c_str(), password.c_str());
	}

	void QuorbixChat::OnChatMUCDiscover(const char* jid, const char* name)
	{
		if (m_roomObserver)
			m_roomObserver->OnChatRoomFound(jid, name);
	}

	namespace
	{
		// Reads the room without a null test, so callers check it first. The text is cut at 255
		// bytes.
		std::string RoomAddress(gloox::MUCRoom* room)
		{
			char text[256];
			std::snprintf(text, sizeof(text), "%s@%s", room->name().c_str(), room->service().c_str());
			return text;
		}
	}

	void QuorbixChat::OnChatMUCMessage(gloox::MUCRoom* room, const std::string& nick, const std::string& message)
	{
		if (m_roomObserver && room)
			m_roomObserver->OnChatRoomMessage(RoomAddress(room).c_str(), nick.c_str(), message.c_str());
	}

	void QuorbixChat::OnChatMUCConfigResult(gloox::MUCRoom* room, bool success)
	{
		if (m_roomObserver && room)
			m_roomObserver->OnChatRoomConfigResult(RoomAddress(room).c_str(), success);
	}

	void QuorbixChat::OnChatMUCParticipantPresence(gloox::MUCRoom* room, const std::string& nick, int presence)
	{
		const int code = RoomPresenceCode(presence);
		// Code 0, which covers errors and probes, is dropped instead of being shown as a state.
		if (code && m_roomObserver && room)
			m_roomObserver->OnChatRoomPresence(RoomAddress(room).c_str(), nick.c_str(), code);
	}

	void QuorbixChat::onConnect()
	{
		if (m_chatObserver)
			m_chatObserver->OnChatConnected();
	}

	void QuorbixChat::onDisconnect(gloox::ConnectionError e)
	{
		// Cleared before the observer is told, so Update stops receiving. The client is not
		// deleted here, since this call comes from within it; the next Logout or Login does that.
		m_active = false;
		if (m_chatObserver)
			m_chatObserver->OnChatDisconnect((int)e);
	}

	bool QuorbixChat::onTLSConnect(const gloox::CertInfo& info)
	{
		// A single flaw noted in the status, such as an expired date or a wrong host, makes it
		// differ from CertOk, and returning false makes the library end the connection.
		return info.status == gloox::CertOk;
	}

	void QuorbixChat::handleItemSubscribed(const gloox::JID& jid)
	{
		if (m_chatObserver)
			m_chatObserver->OnChatAddBuddy(jid.full().c_str());
	}

	void QuorbixChat::handleItemRemoved(const gloox::JID& jid)
	{
		if (m_chatObserver)
			m_chatObserver->OnChatRemoveBuddy(jid.full().c_str());
	}

	void QuorbixChat::handleRosterPresence(const gloox::RosterItem& item, const std::string&,
		gloox::Presence::PresenceType presence, const std::string&)
	{
		if (!m_chatObserver)
			return;
		// One call for each group: a contact in two groups is reported twice, one without a group
		// not at all.
		for (const std::string& g : item.groups())
			m_chatObserver->OnChatRosterPresence(item.jidJID().full().c_str(), item.name().c_str(), g.c_str(),
				RosterPresenceValue(presence));
	}

	bool QuorbixChat::handleSubscriptionRequest(const gloox::JID& jid, const std::string& msg)
	{
		if (m_chatObserver)
			m_chatObserver->OnChatBuddyRequest(jid.bare().c_str(), msg.c_str());
		// The value does not decide the request, because Login registered this listener for
		// answers given later.
		return true;
	}

	std::string QuorbixChat::UserNick() const
	{
		// Taken from the session's address, so it is the lower-case name that Login built; without
		// a client it is empty.
		return m_client ? m_client->jid().username() : std::string();
	}
}
