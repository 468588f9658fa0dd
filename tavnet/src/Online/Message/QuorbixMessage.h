// The player's mailbox at the service: counts by message type, received and sent
// headers, reading, sending and deleting.
#ifndef CORTEX_TAVNET_ONLINE_MESSAGE_QUORBIXMESSAGE_H
#define CORTEX_TAVNET_ONLINE_MESSAGE_QUORBIXMESSAGE_H

#include "Online/Common/QuorbixComponent.h"

namespace tavnet
{
	class QuorbixMessage : public QuorbixWebComponent
	{
	public:
		QuorbixMessage();

		void SendGetMessageCount(int types, int r);
		void SendGetMessageHeader(int types, int r, int a, int c);
		void SendReadMessage(int id);
		void SendOnlineMessage(const char* recipient, int type, const char* title, const char* body, int bodyLength);
		void SendDeleteMessage(int id);
		void SendGetMySentMessageHeader(int types, int a, int c);
		void SendReadMySentMessage(int id);
		void SendDeleteMySentMessage(int id);

		int getMsgListCount() const { return (int)m_list.size(); }
		int getMsgID(int i) const;
		const char* getMsgTitle(int i) const;
		const char* getMsgSender(int i) const;
		//! Replaces a title (the screens decode the Base64 titles of player messages).
		void setMsgTitle(int i, const std::string& title);
		//! The creation time in local time, "%F %T"; valid until the next call.
		const char* getMsgCreatedTime(int i);
		int getMsgReadState(int i) const;
		int getMsgType(int i) const;
		const char* getMsgBody() const { return m_body.c_str(); }
		//! Count of column 0-2 of the row of that type bit, -1 for another type or column.
		int getMsgCount(int type, int column) const;
		int getCurrentMsgPosition() const;
		void clearMessageList();

		void OnUpdateSuccess(int function) override;

		//! "year-month-day hour:minute:second" in UTC as local time, "%F %T"; empty when
		//! the text is no such time.
		static std::string convertTime(const std::string& utc);
		//! The bits of types from 1 to highest, rising, joined by ','.
		static std::string TypeList(int types, int highest);

	private:
		struct Message
		{
			int id = 0;
			int type = -1;
			std::string title, third, sender, created;
			unsigned char read = 0;
		};
		const Message* At(int i) const { return i >= 0 && i < (int)m_list.size() ? &m_list[i] : nullptr; }
		void ReadHeaders(const std::vector<std::string>& tokens, bool sent);

		std::vector<Message> m_list;
		int m_current;
		std::string m_body;
		int m_counts[6][3];
		std::string m_timeText;
	};
}

#endif
