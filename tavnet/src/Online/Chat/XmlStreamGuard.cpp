#include "Online/Chat/XmlStreamGuard.h"

namespace tavnet
{
	namespace
	{
		const char* const kStreamNamespace = "http://etherx.jabber.org/streams";
		//! Longer names and values than this matter to no check, and are kept no longer.
		const size_t kKept = 64;

		bool Blank(char c)
		{
			return c == ' ' || c == '\t' || c == '\r' || c == '\n';
		}

		void Keep(std::string& s, char c)
		{
			if (s.size() <= kKept)
				s += c;
		}

		std::string Prefix(const std::string& name)
		{
			const size_t colon = name.find(':');
			return colon == std::string::npos ? std::string() : name.substr(0, colon);
		}

		std::string Local(const std::string& name)
		{
			const size_t colon = name.find(':');
			return colon == std::string::npos ? name : name.substr(colon + 1);
		}
	}

	size_t XmlStreamGuard::Feed(const char* data, size_t length)
	{
		size_t i = 0;
		for (; i < length && !m_exceeded; ++i)
		{
			// A stanza counts from its '<': text between stanzas the library drops.
			if ((m_depth > 0 || m_state != Text || data[i] == '<') && ++m_stanzaBytes > kMaxStanzaBytes)
			{
				Fail();
				break;
			}
			Step(data[i]);
			if (m_exceeded)
				break;
			if (m_depth == 0 && m_state == Text)
				m_stanzaBytes = 0;
		}
		return i;
	}

	void XmlStreamGuard::Step(char c)
	{
		switch (m_state)
		{
		case Text:
			if (c == '<')
				m_state = Open;
			break;
		case Open:
			// The library's parser allows blanks after '<'.
			if (Blank(c))
				break;
			m_name.clear();
			m_attribute.clear();
			m_value.clear();
			m_last = 0;
			m_instruction = false;
			m_streamNamespace = false;
			if (c == '/')
				m_state = EndName;
			else if (c == '!')
			{
				m_bang.clear();
				m_state = Bang;
			}
			else if (c == '?')
			{
				m_instruction = true;
				m_state = Name;
			}
			else
			{
				Keep(m_name, c);
				m_last = c;
				m_state = Name;
			}
			break;
		case Name:
			if (Blank(c))
				m_state = Attrs;
			else if (c == '>')
				EndStartTag();
			else
			{
				if (c == '/')
					m_state = Attrs;
				else
					Keep(m_name, c);
				m_last = c;
			}
			break;
		case Attrs:
			if (Blank(c))
				break;
			if (c == '>')
				EndStartTag();
			else if (c == '"' || c == '\'')
			{
				m_quote = c;
				m_value.clear();
				m_state = Value;
			}
			else
			{
				if (c != '=')
					Keep(m_attribute, c);
				m_last = c;
			}
			break;
		case Value:
			// As the library reads them: a double quote ends any value, a single quote only
			// one it opened.
			if (c == '"' || (c == '\'' && m_quote == '\''))
			{
				m_last = c;
				EndValue();
				m_state = Attrs;
			}
			else
				Keep(m_value, c);
			break;
		case EndName:
			if (c == '>')
				Close();
			else if (!Blank(c) || !m_name.empty())
				Keep(m_name, c);
			break;
		case Bang:
		{
			static const std::string cdata = "[CDATA[", comment = "--";
			m_bang += c;
			if (m_bang == cdata)
				m_state = CData;
			else if (m_bang == comment)
				m_state = Comment;
			else if (cdata.compare(0, m_bang.size(), m_bang) != 0 && comment.compare(0, m_bang.size(), m_bang) != 0)
				m_state = c == '>' ? Text : Declaration;
			m_run = 0;
			break;
		}
		case CData:
		case Comment:
			if (c == '>' && m_run >= 2)
				m_state = Text;
			else
				m_run = c == (m_state == CData ? ']' : '-') ? m_run + 1 : 0;
			break;
		case Declaration:
			if (c == '>')
				m_state = Text;
			break;
		}
	}

	void XmlStreamGuard::EndValue()
	{
		// Only a start tag between stanzas can be the stream's header.
		if (m_depth == 0 && !m_instruction && Local(m_name) == "stream")
		{
			const std::string prefix = Prefix(m_name);
			if (m_attribute == (prefix.empty() ? std::string("xmlns") : "xmlns:" + prefix) && m_value == kStreamNamespace)
				m_streamNamespace = true;
		}
		m_attribute.clear();
		m_value.clear();
	}

	bool XmlStreamGuard::IsStreamHeaderName() const
	{
		return Local(m_name) == "stream";
	}

	void XmlStreamGuard::EndStartTag()
	{
		m_state = Text;
		if (m_last == '/')
		{
			// Opened and closed at once: one level deeper for that moment.
			if (m_depth + 1 > kMaxDepth)
				Fail();
			return;
		}
		if (m_instruction && m_last == '?' && Local(m_name) == "xml")
		{
			// The library drops whatever it held at an XML declaration.
			m_depth = 0;
			return;
		}
		// The stream's header opens no element of the library's: it hands the header on
		// alone. Every other start tag, a processing instruction of another name included,
		// stays open in the library until its closing tag.
		if (m_depth == 0 && !m_instruction && m_streamNamespace && IsStreamHeaderName())
			return;
		if (m_depth + 1 > kMaxDepth)
			Fail();
		else
			++m_depth;
	}

	void XmlStreamGuard::Close()
	{
		m_state = Text;
		// The library lets the stream's end through at any depth without closing anything.
		if (m_name == "stream:stream")
			return;
		if (m_depth > 0)
			--m_depth;
	}
}
