/*
 * Builds the mailbox requests and turns their replies into a message list, a table of counts and
 * one message body. The Send methods only queue a question; the getters show what OnUpdateSuccess
 * took from the last matching reply. Received and sent headers share one list, so loading either
 * replaces the other. The id of the last message asked for is kept apart from the list and is
 * looked up in it on demand.
 */
#include "Online/Message/QuorbixMessage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace tavnet
{
	namespace
	{
		// The shared empty string lets a missing field be returned by reference; atoi then reads
		// it as 0.
		const std::string& Field(const std::vector<std::string>& fields, size_t i)
		{
			static const std::string empty;
			return i < fields.size() ? fields[i] : empty;
		}

		// Only a single bit has a row: type 4 gives row 2, while the combination 3 gives -1.
		int RowOfType(int type)
		{
			for (int row = 0; row < 6; ++row)
				if (type == (1 << row))
					return row;
			return -1;
		}
	}

	QuorbixMessage::QuorbixMessage() : m_current(-1), m_counts()
	{
	}

	// Bits above highest are dropped without notice: types 37 with highest 16 gives "1,4", and
	// with highest 32 gives "1,4,32".
	std::string QuorbixMessage::TypeList(int types, int highest)
	{
		std::string list;
		for (int bit = 1; bit <= highest; bit <<= 1)
			if (types & bit)
				list += (list.empty() ? "" : ",") + std::to_string(bit);
		return list;
	}

	void QuorbixMessage::SendGetMessageCount(int types, int r)
	{
		QuorbixRequest q(74, m_VGI);
		q.Add("u", GetUID());
		// For -1 both the type list and r stay out of the request, unlike the header request,
		// which still sends r.
		if (types != -1)
			q.Add("t", TypeList(types, 16)).Add("r", r);
		Send(q);
	}

	void QuorbixMessage::SendGetMessageHeader(int types, int r, int a, int c)
	{
		QuorbixRequest q(75, m_VGI);
		q.Add("u", GetUID());
		if (types != -1)
			q.Add("t", TypeList(types, 32));
		q.Add("r", r).Add("a", a).Add("c", c);
		Send(q);
	}

	void QuorbixMessage::SendReadMessage(int id)
	{
		m_current = id;
		Send(QuorbixRequest(76, m_VGI).Add("u", GetUID()).Add("m", id));
	}

	void QuorbixMessage::SendOnlineMessage(const char* recipient, int type, const char* title, const char* body, int bodyLength)
	{
		// Length 0 and type 1 are refused; a negative length means the whole zero-terminated body.
		if (!recipient || !title || !body || bodyLength == 0 || type == 1)
			return Refuse(77);
		// A positive length is an upper limit: strnlen stops at an earlier zero byte and never
		// reads past the limit, so the body then needs no terminator.
		const size_t length = bodyLength > 0 ? strnlen(body, (size_t)bodyLength) : std::strlen(body);
		Send(QuorbixRequest(77, m_VGI).Add("u", GetUID()).Add("t", type).Add("l", title).Add("o", std::string(body, length))
				.Add("n", recipient));
	}

	void QuorbixMessage::SendDeleteMessage(int id)
	{
		Send(QuorbixRequest(78, m_VGI).Add("u", GetUID()).Add("m", id));
	}

	void QuorbixMessage::SendGetMySentMessageHeader(int types, int a, int c)
	{
		QuorbixRequest q(92, m_VGI);
		q.Add("u", GetUID());
		if (types != -1)
			q.Add("t", TypeList(types, 16));
		q.Add("a", a).Add("c", c);
		Send(q);
	}

	void QuorbixMessage::SendReadMySentMessage(int id)
	{
		m_current = id;
		Send(QuorbixRequest(93, m_VGI).Add("u", GetUID()).Add("m", id));
	}

	void QuorbixMessage::SendDeleteMySentMessage(int id)
	{
		Send(QuorbixRequest(94, m_VGI).Add("u", GetUID()).Add("m", id));
	}

	int QuorbixMessage::getMsgID(int i) const { return At(i) ? At(i)->id : -1; }
	const char* QuorbixMessage::getMsgTitle(int i) const { return At(i) ? At(i)->title.c_str() : nullptr; }
	void QuorbixMessage::setMsgTitle(int i, const std::string& title)
	{
		if (i >= 0 && i < (int)m_list.size())
			m_list[i].title = title;
	}

	const char* QuorbixMessage::getMsgSender(int i) const { return At(i) ? At(i)->sender.c_str() : nullptr; }
	int QuorbixMessage::getMsgReadState(int i) const { return At(i) ? At(i)->read : 0; }
	int QuorbixMessage::getMsgType(int i) const { return At(i) ? At(i)->type : -1; }

	const char* QuorbixMessage::getMsgCreatedTime(int i)
	{
		if (!At(i))
			return nullptr;
		// Kept in a member because the returned pointer must outlive this call.
		m_timeText = convertTime(At(i)->created);
		return m_timeText.c_str();
	}

	int QuorbixMessage::getMsgCount(int type, int column) const
	{
		const int row = RowOfType(type);
		if (row < 0 || column < 0 || column > 2)
			return -1;
		return m_counts[row][column];
	}

	int QuorbixMessage::getCurrentMsgPosition() const
	{
		// Gives -1 when the list does not hold the message last asked for, for instance after the
		// list was cleared or reloaded.
		for (size_t i = 0; i < m_list.size(); ++i)
			if (m_list[i].id == m_current)
				return (int)i;
		return -1;
	}

	void QuorbixMessage::clearMessageList()
	{
		m_list.clear();
	}

	std::string QuorbixMessage::convertTime(const std::string& utc)
	{
		std::tm fields;
		// sscanf fills just six fields; the others must not hold garbage when timegm reads the
		// structure.
		std::memset(&fields, 0, sizeof(fields));
		if (std::sscanf(utc.c_str(), "%d-%d-%d %d:%d:%d", &fields.tm_year, &fields.tm_mon, &fields.tm_mday, &fields.tm_hour,
				&fields.tm_min, &fields.tm_sec) != 6)
			return std::string();
		// tm counts years from 1900 and months from 0: "2012-03-05 10:00:00" becomes year 112,
		// month 2.
		fields.tm_year -= 1900;
		fields.tm_mon -= 1;
		// The time is UTC: its instant, then shown in the zone's local time of that instant.
		const std::time_t instant = timegm(&fields);
		std::tm local;
		if (!localtime_r(&instant, &local))
			return std::string();
		char text[128];
		if (std::strftime(text, sizeof(text), "%F %T", &local) == 0)
			return std::string();
		return text;
	}

	// The count stands in token 1 and the headers start at token 3. Received headers hold id,
	// type, title, sender, third, time, read; sent ones hold id, title, third, sender, time, read.
	void QuorbixMessage::ReadHeaders(const std::vector<std::string>& tokens, bool sent)
	{
		clearMessageList();
		const int n = tokens.size() > 1 ? std::atoi(tokens[1].c_str()) : 0;
		// The second bound protects against a count larger than the number of headers that came.
		for (int k = 0; k < n && 3 + (size_t)k < tokens.size(); ++k)
		{
			const std::vector<std::string> f = QuorbixSplit(tokens[3 + (size_t)k], '^');
			Message m;
			m.id = std::atoi(Field(f, 0).c_str());
			// Index of the title. Time and read state follow it by 3 and 4 places in both layouts:
			// fields 5 and 6 when received, 4 and 5 when sent.
			const size_t b = sent ? 1 : 2;
			if (!sent)
				m.type = std::atoi(Field(f, 1).c_str());
			m.title = QuorbixCut(Field(f, b), sent ? 127 : 255);
			if (sent)
			{
				m.third = QuorbixCut(Field(f, 2), 127);
				m.sender = QuorbixCut(Field(f, 3), 127);
			}
			else
			{
				m.sender = QuorbixCut(Field(f, 3), 127);
				m.third = QuorbixCut(Field(f, 4), 127);
			}
			m.created = QuorbixCut(Field(f, b + 3), 127);
			m.read = std::atoi(Field(f, b + 4).c_str()) != 0 ? 1 : 0;
			m_list.push_back(m);
		}
	}

	void QuorbixMessage::OnUpdateSuccess(int function)
	{
		const std::vector<std::string> tokens = RestTokens();
		switch (function)
		{
		case 74:
		case 91:
			// Cleared first, so rows absent from a short reply count 0 and not the numbers of an
			// earlier one.
			std::memset(m_counts, 0, sizeof(m_counts));
			for (size_t row = 0; row < 6 && row < tokens.size(); ++row)
			{
				const std::vector<std::string> f = QuorbixSplit(tokens[row], '^');
				// Field 0 is skipped: "1^5^2^7" stores 5, 2 and 7. The row comes from the token's
				// position, not from that field.
				for (int c = 0; c < 3; ++c)
					m_counts[row][c] = std::atoi(Field(f, 1 + (size_t)c).c_str());
			}
			break;
		case 75:
			ReadHeaders(tokens, false);
			break;
		case 92:
			ReadHeaders(tokens, true);
			break;
		case 76:
		case 93:
			// Taken as one raw piece, not from the tokens, so the body is kept undivided.
			m_body = RestLength() > 0 ? std::string(Rest(), (size_t)RestLength()) : std::string();
			break;
		default:
			break;
		}
		QuorbixWebComponent::OnUpdateSuccess(function);
	}
}
