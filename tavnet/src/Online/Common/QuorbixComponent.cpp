/*
 * Runs one request at a time against the service named in the configuration file and turns its
 * outcome into observer callbacks. A request line is packed and handed to the HTTP object by one
 * of the send methods; Update then polls it until it ends, fails or times out. A finished reply is
 * copied into the component and read token by token through a shared cursor, first by the parser
 * here and then by the success or failure handler. The configuration must be loaded before the
 * HTTP object is built, since that object takes its host, version, path and certificate file at
 * construction.
 */
#include "Online/Common/QuorbixComponent.h"
#include "CDataFileCheck.h"

#include "Game/TavnetUtil.h"
#include "Online/Common/QuorbixAPI.h"
#include "Online/Common/QuorbixHttp.h"
#include "Online/Common/SSEncDec.h"
#include "Utility/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

namespace tavnet
{
	namespace
	{
		// The configuration file is a few lines; anything longer is not one.
		const long kMaxConfigBytes = 64 * 1024;

		std::string TrimLeading(const std::string& s)
		{
			size_t i = 0;
			while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
				++i;
			return s.substr(i);
		}
	}

	const char* const QuorbixWebComponent::kConfigFile = "data/tavnet/oconf.bar";

	namespace
	{
		//! The configuration's next line from start on, without its line end; false past the
		//! text's end. start moves past the line.
		bool NextConfigLine(const std::string& text, size_t& start, std::string& line)
		{
			// For "a:1\r\nb:2" the calls give "a:1" and "b:2". After a last line without a line
			// end, start is one past the size, which this test also accepts as the end.
			if (start >= text.size())
				return false;
			size_t end = text.find('\n', start);
			if (end == std::string::npos)
				end = text.size();
			line = text.substr(start, end - start);
			start = end + 1;
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			return true;
		}

		//! Why the text is no configuration, or null.
		const char* ConfigTextFault(const std::string& text)
		{
			size_t start = 0;
			std::string line;
			while (NextConfigLine(text, start, line))
			{
				// The first empty line closes the configuration, so text after it is not checked.
				// LoadConfig stops at the same place; the two must stay in step.
				if (line.empty())
					return nullptr;
				// Unsigned, so bytes from 0x80 up, as in UTF-8 text, are not taken for negative
				// values below 0x20 and refused.
				for (unsigned char c : line)
					if ((c < 0x20 && c != '\t') || c == 0x7F)
						return "a line holds control bytes";
				if (line.find(':') == std::string::npos)
					return "a line is not a key and its value";
			}
			return nullptr;
		}
	}

	bool ReadOnlineConfig(const std::string& path, std::string& text)
	{
		static std::string reported;  // the file last reported, as it stood
		const char* fault = nullptr;
		struct stat st;
		// A file that cannot be examined is an ordinary failure and is not reported as a refusal.
		if (::stat(path.c_str(), &st) != 0)
			return false;
		if (!S_ISREG(st.st_mode))
			fault = "not a regular file";
		else if (st.st_size > kMaxConfigBytes)
			fault = "longer than a configuration is";
		else
		{
			std::FILE* f = irr::io::openDataFile(path.c_str());
			if (!f)
				return false;
			text.clear();
			char block[4096];
			size_t n;
			// The size limit is applied again while reading, so a file that grows after the stat
			// call cannot fill memory.
			while ((n = std::fread(block, 1, sizeof(block), f)) > 0 && (long)text.size() < kMaxConfigBytes)
				text.append(block, n);
			std::fclose(f);
			fault = ConfigTextFault(text);
		}
		if (!fault)
			return true;
		// Refused content must not reach a caller that overlooks the result.
		text.clear();
		// Each of the client's components reads the file: the same file is reported once.
		const std::string seen = path + "|" + std::to_string((long long)st.st_size) + "|" + std::to_string((long long)st.st_mtim.tv_sec)
			+ "." + std::to_string((long long)st.st_mtim.tv_nsec) + "|" + std::to_string((unsigned long long)st.st_ino);
		if (reported != seen)
			Logging::Warn(LogCat::Online, "Refused online configuration %s: %s\n", path.c_str(), fault);
		reported = seen;
		return false;
	}

	QuorbixComponent::QuorbixComponent() : m_observer(nullptr), m_VGI(0), m_hasUID(false)
	{
	}

	QuorbixComponent::~QuorbixComponent()
	{
	}

	void QuorbixComponent::SetUID(const char* uid)
	{
		// Kept apart from the text so that an empty id still differs from no id.
		m_hasUID = uid != nullptr;
		m_UID = uid ? uid : "";
	}

	QuorbixRequest::QuorbixRequest(int function, unsigned long vgi) : m_valid(true)
	{
		// Function 12 with id 7 gives "f|12|i|7|". The function is therefore field 1, which the
		// send methods read back from the line.
		m_line = "f|" + std::to_string(function) + "|i|" + std::to_string(vgi) + "|";
	}

	QuorbixRequest& QuorbixRequest::Add(const char* key, const char* value)
	{
		const char* v = value ? value : "";
		// The pair is still appended, but the mark stays for the life of the request and makes
		// Send refuse it.
		if (std::strchr(v, '|'))
			m_valid = false;
		m_line += key;
		m_line += '|';
		m_line += v;
		m_line += '|';
		return *this;
	}

	QuorbixRequest& QuorbixRequest::Add(const char* key, long value)
	{
		return Add(key, std::to_string(value).c_str());
	}

	std::string QuorbixCut(const std::string& text, size_t max)
	{
		return text.size() > max ? text.substr(0, max) : text;
	}

	std::string QuorbixJoinAvatar(const std::string& id, const std::string& extra, size_t max)
	{
		// "s12" with the extra "a:b" becomes "s12-a@b". The cut comes after the join, so a long
		// result loses the end of its extra first.
		if (id.empty() || id[0] != 's')
			return QuorbixCut(id, max);
		std::string joined = id + "-" + extra;
		for (char& c : joined)
			if (c == ':')
				c = '@';
		return QuorbixCut(joined, max);
	}

	std::vector<std::string> QuorbixSplit(const std::string& text, char sep)
	{
		// "a||b" gives "a", "" and "b"; an empty text gives one empty part, not an empty list.
		std::vector<std::string> parts;
		size_t start = 0;
		for (;;)
		{
			const size_t end = text.find(sep, start);
			if (end == std::string::npos)
			{
				parts.push_back(text.substr(start));
				return parts;
			}
			parts.push_back(text.substr(start, end - start));
			start = end + 1;
		}
	}

	QuorbixWebComponent::QuorbixWebComponent()
		: m_guestUser("12345"), m_secure(false), m_http(nullptr), m_cursor(0), m_busy(false), m_sentAt(0), m_function(-1)
	{
		// The result is not needed: without a configuration m_address stays empty and the send
		// methods end a request at once. A later LoadConfig changes the fields here but not the
		// host, version or path already held by m_http.
		LoadConfig();
		m_http = new QuorbixHttp(m_host.c_str(), m_version.c_str(), m_path.c_str(), m_secure,
			m_caFile.empty() ? nullptr : m_caFile.c_str());
	}

	QuorbixWebComponent::~QuorbixWebComponent()
	{
		delete m_http;
	}

	bool QuorbixWebComponent::LoadConfig()
	{
		if (g_tvnResourcePath.empty())
			InitMacPathForTVN();
		std::string path;
		TVNGetConfigFilePath(path, kConfigFile);
		std::string text;
		if (!ReadOnlineConfig(path, text))
			return false;

		size_t start = 0;
		std::string line;
		while (NextConfigLine(text, start, line))
		{
			if (line.empty())
				break;
			// Split at the first colon only, so a value may hold more of them, as a service
			// address does.
			const size_t colon = line.find(':');
			if (colon == std::string::npos)
				continue;
			const std::string key = TrimLeading(line.substr(0, colon));
			const std::string value = TrimLeading(line.substr(colon + 1));
			if (key == "VGI")
				m_VGI = std::strtoul(value.c_str(), nullptr, 10);
			else if (key == "QuorbixURL")
			{
				m_address = value;
				m_secure = strncasecmp(value.c_str(), "https:", 6) == 0;
				// scheme "//" host path: the host runs from the second '/' to the next one.
				const size_t first = value.find('/');
				// For "x//h:81/p/q" the slashes found are at 1, 2 and 7, which gives the host
				// "h:81" and the path "/p/q". The port stays in the host; QuorbixHttp separates
				// it.
				const size_t second = first == std::string::npos ? first : value.find('/', first + 1);
				if (second == std::string::npos)
				{
					m_host.clear();
					m_path.clear();
					continue;
				}
				const size_t third = value.find('/', second + 1);
				m_host = value.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
				m_path = third == std::string::npos ? std::string() : value.substr(third);
			}
			else if (key == "QBPHPVerNo")
				m_version = value;
			else if (key == "CAFile")
				m_caFile = value.empty() || value[0] == '/' ? value : g_tvnResourcePath + value;
			else if (key == "GuestUser")
				m_guestUser = value;
		}
		return true;
	}

	void QuorbixWebComponent::SendByGet(const char* line)
	{
		if (!line)
			return;
		std::string text = line;
		if (!text.empty() && text.back() != '|')
			text += '|';
		m_busy = true;
		const std::string parameters = "b=" + SSEncDec_Pack(text);
		// Remembered for time-outs and unreadable replies, where no function number can be taken
		// from a reply.
		m_function = QB_API_ATOI(QB_API_FIELD(text.c_str(), 1, '|').c_str());
		m_sentAt = QB_API_GET_TIME();
		if (m_address.empty())
		{
			// No service configured: the request ends at once without a reply.
			m_http->Cancel();
			// m_busy is still set, so the outcome is left to a later Update and no callback runs
			// inside the send.
			return;
		}
		m_http->sendByGet(m_address.c_str(), parameters.c_str());
	}

	void QuorbixWebComponent::SendByPost(const char* line)
	{
		if (!line)
			return;
		m_busy = true;
		// The line is packed as it stands; a closing '|' is not added here as it is for GET.
		const std::string body = "b=" + SSEncDec_Pack(line);
		m_function = QB_API_ATOI(QB_API_FIELD(line, 1, '|').c_str());
		m_sentAt = QB_API_GET_TIME();
		if (m_address.empty())
		{
			m_http->Cancel();
			return;
		}
		m_http->sendByPost(m_address.c_str(), body.c_str());
	}

	void QuorbixWebComponent::Send(const QuorbixRequest& request, bool post)
	{
		if (!request.IsValid())
		{
			// The callback runs inside Send, and a request already under way keeps its state.
			Refuse(QB_API_ATOI(QB_API_FIELD(request.Line().c_str(), 1, '|').c_str()));
			return;
		}
		if (post)
			SendByPost(request.Line().c_str());
		else
			SendByGet(request.Line().c_str());
	}

	void QuorbixWebComponent::Refuse(int function)
	{
		if (m_observer)
			m_observer->OnRequestFailure(function, -100);
	}

	void QuorbixWebComponent::Update()
	{
		if (!m_busy)
			return;
		m_http->UpdateRequest();
		if (m_http->IsInProgress())
		{
			// Tested after the poll, so a reply completed by this very poll is still delivered
			// however late it is.
			if (TVNElapsedMS(m_sentAt) > kRequestTimeoutMs)
			{
				// Copied first because Cancel resets m_function to -1. Cancelling before the
				// callback lets the observer start a new request from it.
				const int function = m_function;
				Cancel();
				if (m_observer)
					m_observer->OnRequestTimeout(function);
			}
			return;
		}
		// Cleared before any callback below, so the observer sees the component as free and may
		// send again at once.
		m_busy = false;
		if (m_http->IsErrorOccurred())
		{
			if (m_observer)
				m_observer->OnNetworkError();
			return;
		}
		OnUpdateParse();
	}

	void QuorbixWebComponent::Cancel()
	{
		m_busy = false;
		m_http->Cancel();
		m_sentAt = 0;
		m_function = -1;
	}

	bool QuorbixWebComponent::SendWithoutReply(int limitMs)
	{
		// With nothing under way the test stops early and gives false. Cancel follows in either
		// case, so the component ends up idle.
		const bool sent = m_busy && m_http->GetSocket()
			&& m_http->GetSocket()->SendWhole(std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs));
		Cancel();
		return sent;
	}

	void QuorbixWebComponent::OnUpdateParse()
	{
		const char* body = m_http->GetResponse();
		// A copy of its own, because Rest hands out a writable pointer into it. The next parse
		// replaces the text and ends the use of such a pointer.
		m_reply = body ? body : "";
		m_cursor = 0;
		std::string token;
		if (!body)
		{
			if (m_observer)
				m_observer->OnNetworkError();
			return;
		}
		// A usable reply starts "f|12|r|s|" for success or "f|12|r|e|-5|" for an error. With "g"
		// in front, 500 is added to the number, so "g|12|" stands for function 512.
		if (!GetNextResponseToken(token) || (token != "f" && token != "g"))
		{
			ReportUnreadable();
			return;
		}
		const bool shifted = token == "g";
		int function = GetNextResponseIntToken();
		if (shifted)
			function += 500;
		if (!GetNextResponseToken(token) || token != "r")
		{
			ReportUnreadable();
			return;
		}
		// At the reply's end the token comes back empty, which falls through to the unreadable
		// case.
		GetNextResponseToken(token);
		if (token == "s")
			OnUpdateSuccess(function);
		else if (token == "e" && IsCodeNext())
			OnUpdateFailure(function);
		else
			// Neither a result nor an error with its code: nothing on screen may wait for
			// it any longer.
			ReportUnreadable();
	}

	bool QuorbixWebComponent::IsCodeNext() const
	{
		// A last token without '|' ends at the text's end. "-12|x" passes; "-|" fails because no
		// digit follows the sign. The cursor does not move, so OnUpdateFailure can still read the
		// code.
		const size_t end = std::min(m_reply.find('|', m_cursor), m_reply.size());
		size_t i = m_cursor < end && m_reply[m_cursor] == '-' ? m_cursor + 1 : m_cursor;
		if (i >= end)
			return false;
		for (; i < end; ++i)
			if (m_reply[i] < '0' || m_reply[i] > '9')
				return false;
		return true;
	}

	void QuorbixWebComponent::ReportUnreadable()
	{
		// The service did answer: the observer learns which request the answer was for.
		if (m_observer)
			m_observer->OnUnreadableReply(m_function);
	}

	void QuorbixWebComponent::OnUpdateSuccess(int function)
	{
		if (m_observer)
			m_observer->OnRequestSuccess(function, Rest(), RestLength());
	}

	void QuorbixWebComponent::OnUpdateFailure(int function)
	{
		// Reading the code moves the cursor past it, so what is left is the text after the code.
		const int code = GetNextResponseIntToken();
		if (m_observer)
			m_observer->OnRequestFailure(function, code);
	}

	bool QuorbixWebComponent::GetNextResponseToken(std::string& out)
	{
		out.clear();
		if (m_cursor >= m_reply.size())
			return false;
		// "a||b" gives "a", "" and "b", but "a|" gives a single token: the cursor then stands at
		// the end, unlike QuorbixSplit with its last empty part.
		const size_t end = m_reply.find('|', m_cursor);
		if (end == std::string::npos)
		{
			out = m_reply.substr(m_cursor);
			m_cursor = m_reply.size();
		}
		else
		{
			out = m_reply.substr(m_cursor, end - m_cursor);
			m_cursor = end + 1;
		}
		return true;
	}

	bool QuorbixWebComponent::IsNextResponseStringToken(const char* text)
	{
		std::string token;
		GetNextResponseToken(token);
		// The token is consumed whether it matches or not.
		return text && token == text;
	}

	int QuorbixWebComponent::GetNextResponseIntToken()
	{
		std::string token;
		GetNextResponseToken(token);
		// Gives 0 at the reply's end and for a token that does not start as a number.
		return std::atoi(token.c_str());
	}

	char* QuorbixWebComponent::Rest()
	{
		// With nothing left this points at the terminator, so the caller gets an empty text rather
		// than null.
		return &m_reply[0] + (m_cursor < m_reply.size() ? m_cursor : m_reply.size());
	}

	int QuorbixWebComponent::RestLength() const
	{
		return m_cursor < m_reply.size() ? (int)(m_reply.size() - m_cursor) : 0;
	}

	std::vector<std::string> QuorbixWebComponent::RestTokens() const
	{
		// QuorbixSplit would turn the empty rest into one empty token; an exhausted reply has to
		// give none.
		if (m_cursor >= m_reply.size())
			return std::vector<std::string>();
		return QuorbixSplit(m_reply.substr(m_cursor), '|');
	}
}
