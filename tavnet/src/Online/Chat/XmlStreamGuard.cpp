#include "Online/Chat/XmlStreamGuard.h"

#include <cctype>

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

		//! "xmlns" or "xmlns:" and a prefix: a declaration the library reads as written. It
		//! stores a declaration by the prefix's name, so one of the prefix "xmlns" it may take
		//! for the default namespace.
		bool PlainDeclaration(const std::string& attribute)
		{
			return attribute == "xmlns"
				|| (attribute.size() > 6 && attribute.compare(0, 6, "xmlns:") == 0
					&& attribute.find(':', 6) == std::string::npos && attribute != "xmlns:xmlns");
		}
	}

	size_t XmlStreamGuard::Feed(const char* data, size_t length)
	{
		size_t i = 0;
		for (; i < length && !m_exceeded; ++i)
		{
			// A stanza counts from its '<': text between stanzas the library drops, unless a
			// CDATA section there made it keep text.
			if ((m_depth > 0 || m_state != Text || data[i] == '<' || m_loose) && ++m_stanzaBytes > kMaxStanzaBytes)
			{
				Fail();
				break;
			}
			Step(data[i]);
			if (m_exceeded)
				break;
			if (m_depth == 0 && m_state == Text && !m_loose)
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
			else if (c == '&' && (m_depth > 0 || m_loose))
				BeginEntity();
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
			m_declaresStream = false;
			m_otherNamespace = false;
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
			// As the library reads a start tag, any character but these begins an attribute's
			// name, '=' and quotes too: a quote opens a value only after the '='.
			if (Blank(c))
				break;
			if (c == '>')
			{
				EndStartTag();
				break;
			}
			m_last = c;
			if (c != '/' && c != '?')
			{
				m_attribute.clear();
				Keep(m_attribute, c);
				m_state = AttrName;
			}
			break;
		case AttrName:
			if (c == '>')
			{
				EndStartTag();
				break;
			}
			if (Blank(c))
			{
				m_state = AttrSpace;
				break;
			}
			m_last = c;
			if (c == '=')
				m_state = AttrEquals;
			else
				Keep(m_attribute, c);
			break;
		case AttrSpace:
		case AttrEquals:
			if (Blank(c))
				break;
			if (m_state == AttrSpace && c == '=')
			{
				m_last = c;
				m_state = AttrEquals;
			}
			else if (m_state == AttrEquals && (c == '"' || c == '\''))
			{
				m_quote = c;
				m_value.clear();
				m_state = Value;
			}
			else
			{
				// The library ends the stream here; read on as after an attribute.
				m_state = Attrs;
				Step(c);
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
			{
				Keep(m_value, c);
				if (c == '&')
					BeginEntity();
			}
			break;
		case Entity:
			// The library reads no further than an entity reference it cannot decode: it ends
			// the stream at once, or holds all that follows until a ';' comes. Only names and
			// numbers of two to eight characters decode.
			if (m_afterEntity == Value)
				Keep(m_value, c);
			if (c == ';' && m_run >= 2)
				m_state = m_afterEntity;
			else if (std::isalnum((unsigned char)c) || c == '#')
			{
				if (++m_run > 8)
					Fail();
			}
			else
				Fail();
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
			{
				// Between stanzas the library keeps a CDATA section's text and all text after
				// it, until its next stanza ends.
				if (m_state == CData && m_depth == 0)
					m_loose = true;
				m_state = Text;
			}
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
		// Only the first start tag after the stream (re)started, between stanzas, can be its
		// header. The library takes the namespace of the tag's prefix from the last of its
		// declarations, and finds declarations in more names than the two plain spellings
		// ("a:xmlns" declares the default namespace, "xmlns:a:b" the prefix b). So the header
		// declares the stream's namespace and no other for its prefix, and holds no name with
		// "xmlns" in it but a plain declaration of another prefix.
		if (m_headerNext && m_depth == 0 && !m_instruction)
		{
			const std::string prefix = Prefix(m_name);
			if (m_attribute == (prefix.empty() ? std::string("xmlns") : "xmlns:" + prefix))
				(m_value == kStreamNamespace ? m_declaresStream : m_otherNamespace) = true;
			else if (m_attribute.size() > kKept
				|| (m_attribute.find("xmlns") != std::string::npos && !PlainDeclaration(m_attribute)))
				m_otherNamespace = true;
		}
		m_attribute.clear();
		m_value.clear();
	}

	void XmlStreamGuard::TakePrefix()
	{
		// The library keeps the last prefix it read until an element closes as it should:
		// a tag without one is read with it.
		if (m_name.find(':') != std::string::npos)
			m_streamPrefix = Prefix(m_name) == "stream";
	}

	void XmlStreamGuard::EndStartTag()
	{
		m_state = Text;
		TakePrefix();
		const bool declaration = m_instruction && m_last == '?' && Local(m_name) == "xml";
		// The stream's header opens no element of the library's: it hands the header on
		// alone. Only the first start tag after a (re)start can be one (a real server sends
		// one header each time), and not one right after the stream's end, which the library
		// reads with the end's prefix.
		const bool header = m_headerNext && !m_streamEnd && m_depth == 0 && !m_instruction && m_declaresStream
			&& !m_otherNamespace && m_name.size() <= kKept && Local(m_name) == "stream" && m_name[0] != ':';
		m_streamEnd = false;
		// The XML declaration before the header is no start tag of the stream.
		if (!declaration)
			m_headerNext = false;
		if (header || declaration)
		{
			// The library drops whatever it held at an XML declaration, and holds nothing
			// after a header.
			m_depth = 0;
			m_loose = false;
			m_streamPrefix = false;
			return;
		}
		// Opened and closed at once: one level deeper for that moment. But the library lets
		// a "stream" of the prefix "stream" close nothing, so that one stays open.
		if (m_last == '/' && !(Local(m_name) == "stream" && m_streamPrefix))
		{
			if (m_depth + 1 > kMaxDepth)
				Fail();
			else if (m_depth == 0)
				m_loose = false;
			m_streamPrefix = false;
			return;
		}
		// Every other start tag, a processing instruction of another name included, stays
		// open in the library until its closing tag.
		if (m_depth + 1 > kMaxDepth)
			Fail();
		else
			++m_depth;
	}

	void XmlStreamGuard::BeginEntity()
	{
		m_afterEntity = m_state;
		m_run = 0;
		m_state = Entity;
	}

	void XmlStreamGuard::Close()
	{
		m_state = Text;
		TakePrefix();
		// The library lets the stream's end ("stream" of the prefix "stream", its own or the
		// last one read) through at any depth without closing anything, and gives the prefix
		// to the next start tag that has none.
		m_streamEnd = Local(m_name) == "stream" && m_streamPrefix;
		if (m_streamEnd)
			return;
		m_streamPrefix = false;
		if (m_depth > 0 && --m_depth == 0)
			m_loose = false;
	}
}
