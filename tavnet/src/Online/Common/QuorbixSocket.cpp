#include "Online/Common/QuorbixSocket.h"

#include "Game/TavnetUtil.h"
#include "Online/Common/QuorbixAPI.h"

#include "CGameClock.h"

#include <cctype>
#include <cstring>
#include <thread>

namespace tavnet
{
	namespace
	{
		// A name lookup that has not answered after this long fails the request.
		const int kLookupLimitMs = 9999;

		//! The value of the header field name (any letter case) in header, or false.
		bool FindHeaderValue(const std::string& header, const char* name, std::string& value)
		{
			const size_t nameLength = std::strlen(name);
			size_t line = header.find("\r\n");
			while (line != std::string::npos)
			{
				const size_t start = line + 2;
				const size_t end = header.find("\r\n", start);
				const size_t stop = end == std::string::npos ? header.size() : end;
				if (stop - start > nameLength && header[start + nameLength] == ':'
					&& strncasecmp(header.c_str() + start, name, nameLength) == 0)
				{
					value = header.substr(start + nameLength + 1, stop - start - nameLength - 1);
					return true;
				}
				line = end;
			}
			return false;
		}
	}

	QuorbixSocket::QuorbixSocket(const char* hostName, int port, QuorbixSocketObserver* observer)
		: m_state(STATE_IDLE), m_descriptor(-1), m_hostEntry(nullptr), m_port(port),
		  m_hostName(hostName ? hostName : ""), m_observer(observer), m_receive(), m_socketType(1),
		  m_acceptPort(0), m_headerPending(false), m_totalLength(0), m_sent(0),
		  m_connectState(CONNECT_NONE), m_connectStart(0), m_lookupStart(0)
	{
	}

	QuorbixSocket::~QuorbixSocket()
	{
		irr::CGameClock::releaseSteps(this);
	}

	void QuorbixSocket::Start()
	{
		std::memset(m_receive, 0, sizeof(m_receive));
		CloseSocket();
		m_state = STATE_RESOLVING;
		m_hostEntry = nullptr;
		m_descriptor = -1;
		// Each request connects afresh: a request dropped while connecting leaves nothing
		// for the next one.
		m_connectState = CONNECT_NONE;
		m_reply.clear();
		m_sent = 0;
		// A reply is expected: the stepped clock waits for it.
		irr::CGameClock::holdSteps(this, [this](std::chrono::steady_clock::time_point until) { return Settle(until); });
	}

	bool QuorbixSocket::StepUntil(int state, std::chrono::steady_clock::time_point until)
	{
		while (m_state >= STATE_RESOLVING && m_state < state)
		{
			const int before = m_state, sent = m_sent;
			const size_t read = m_reply.size();
			Run();
			if (m_state != before || m_sent != sent || m_reply.size() != read)
				continue;
			if (std::chrono::steady_clock::now() >= until)
				return false;
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return true;
	}

	bool QuorbixSocket::Settle(std::chrono::steady_clock::time_point until)
	{
		// Complete is left for the owner's own next step, which hands the reply over.
		return StepUntil(STATE_COMPLETE, until);
	}

	bool QuorbixSocket::SendWhole(std::chrono::steady_clock::time_point until)
	{
		return StepUntil(STATE_RECEIVING, until) && m_state >= STATE_RECEIVING && m_state <= STATE_DONE;
	}

	void QuorbixSocket::Fail()
	{
		CloseSocket();
		m_state = STATE_ERROR;
		m_connectState = CONNECT_NONE;
		m_reply.clear();
	}

	void QuorbixSocket::Run()
	{
		switch (m_state)
		{
		case STATE_RESOLVING:
			if (!m_hostEntry)
			{
				m_hostEntry = GetHostByName(m_hostName.c_str());
				if (!m_hostEntry)
				{
					if (IsLookupFailed() || TVNElapsedMS(m_lookupStart) > kLookupLimitMs)
						Fail();
					return;
				}
			}
			if (CreateSocket())
				m_state = STATE_CONNECTING;
			else
				Fail();
			return;

		case STATE_CONNECTING:
			if (Connect())
			{
				m_state = STATE_SENDING;
				m_connectState = CONNECT_NONE;
				m_sent = 0;
			}
			else if (m_connectState != CONNECT_PENDING)
				Fail();
			return;

		case STATE_SENDING:
		{
			const char* data = m_observer ? m_observer->GetRequestData() : nullptr;
			const int length = m_observer ? m_observer->GetRequestLength() : 0;
			if (!data || length <= 0)
			{
				Fail();
				return;
			}
			// A short send goes on from where it stopped in the next frame.
			const int n = m_sent < length ? Send(data + m_sent, length - m_sent) : 0;
			if (n == kAgain)
				return;
			if (n < 0)
			{
				Fail();
				return;
			}
			m_sent += n;
			if (m_sent < length)
				return;
			m_reply.clear();
			m_headerPending = true;
			m_totalLength = -1;
			m_state = STATE_RECEIVING;
			return;
		}

		case STATE_RECEIVING:
			// Everything that has come is read in this frame (up to a bound that keeps the
			// frame short): one block a frame would make a large reply outlast the request's
			// time-out although the service answered at once.
			for (int block = 0; block < kBlocksPerFrame && m_state == STATE_RECEIVING; ++block)
				if (!ReceiveBlock())
					return;
			return;

		case STATE_COMPLETE:
			CloseSocket();
			if (m_observer)
				m_observer->SetResponseData(m_reply.data(), (int)m_reply.size());
			m_reply.clear();
			m_state = STATE_DONE;
			return;

		default:
			return;
		}
	}

	bool QuorbixSocket::ReceiveBlock()
	{
		if (Select(SELECT_READ) <= 0)
			return false;
		std::memset(m_receive, 0, sizeof(m_receive));
		const int n = Recv(m_receive, kReceiveBlock);
		if (n == kAgain)
			return false;
		if (n < 0)
		{
			Fail();
			return false;
		}
		if (n == 0)
		{
			// Closed by the server: the end of a reply that announced no length, else
			// a reply cut short.
			if (!m_headerPending && m_totalLength == -2)
				m_state = STATE_COMPLETE;
			else
				Fail();
			return false;
		}
		m_reply.append(m_receive, (size_t)n);
		if (m_reply.size() > kMaxReply)
		{
			Fail();
			return false;
		}
		if (m_headerPending)
		{
			m_totalLength = CalculateTotalLength();
			if (m_totalLength == -1)
			{
				// The header may come over several blocks.
				if (m_reply.size() > kMaxHeader)
					Fail();
				return m_state == STATE_RECEIVING;
			}
			if (m_totalLength < -2 || m_totalLength > (long)kMaxReply)
			{
				Fail();
				return false;
			}
			RemoveHttpHeader();
			m_headerPending = false;
		}
		if (m_totalLength >= 0 && m_reply.size() >= (size_t)m_totalLength)
		{
			m_reply.resize((size_t)m_totalLength);
			m_state = STATE_COMPLETE;
		}
		return m_state == STATE_RECEIVING;
	}

	void QuorbixSocket::Cancel()
	{
		if (m_state == STATE_IDLE || m_state == STATE_DONE || m_state == STATE_ERROR)
			return;
		m_state = STATE_CANCELLED;
		CloseSocket();
		irr::CGameClock::releaseSteps(this);
	}

	bool QuorbixSocket::IsInProgress()
	{
		return m_state >= STATE_RESOLVING && m_state <= STATE_COMPLETE;
	}

	bool QuorbixSocket::IsErrorOccurred()
	{
		return m_state == STATE_ERROR;
	}

	long QuorbixSocket::CalculateTotalLength()
	{
		const size_t end = m_reply.find("\r\n\r\n");
		if (end == std::string::npos)
			return -1;
		std::string value;
		if (!FindHeaderValue(m_reply.substr(0, end + 2), "Content-Length", value))
			return -2;
		size_t i = 0;
		while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
			++i;
		size_t j = value.size();
		while (j > i && (value[j - 1] == ' ' || value[j - 1] == '\t'))
			--j;
		if (i == j || j - i > 10)
			return -3;
		long length = 0;
		for (size_t k = i; k < j; ++k)
		{
			if (!std::isdigit((unsigned char)value[k]))
				return -3;
			length = length * 10 + (value[k] - '0');
		}
		return length;
	}

	void QuorbixSocket::RemoveHttpHeader()
	{
		const size_t end = m_reply.find("\r\n\r\n");
		if (end != std::string::npos)
			m_reply.erase(0, end + 4);
	}
}
