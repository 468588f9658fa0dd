// A look at the chat's incoming XML before the XMPP library builds it. The library keeps
// every element of a stanza as an object, walks them recursively and holds the whole
// stanza until its end: a server could stop the game by nesting elements without end or
// by never ending a stanza. The guard follows the nesting across reads, with as much of
// the syntax as the library's parser knows (attribute names and quoted values as it reads
// them, CDATA sections, entity references, processing instructions, the prefix it carries
// from tag to tag, the stream's own header and end) so that it is never fooled into
// counting fewer open elements than the library holds, and says when a stanza nests
// deeper, or grows longer, than any real one does. Where it cannot tell what the library
// does with a tag, it counts one more open element: only the first start tag after the
// stream (re)started, spelt as plainly as servers spell it, is taken for the header. An
// entity reference the library cannot decode ends the stream here, as it ends it there
// (or holds all that follows).
#ifndef CORTEX_TAVNET_ONLINE_CHAT_XMLSTREAMGUARD_H
#define CORTEX_TAVNET_ONLINE_CHAT_XMLSTREAMGUARD_H

#include <cstddef>
#include <string>

namespace tavnet
{
	class XmlStreamGuard
	{
	public:
		//! The deepest element a stanza may hold, the stanza itself being level 1. Real
		//! stanzas nest a dozen levels or so; the library writes a stanza out level by level,
		//! copying what lies below each one, so its work grows with depth times length.
		static constexpr int kMaxDepth = 64;
		//! The longest stanza, from its '<' to the end of its closing tag (servers take
		//! far less from their own clients).
		static constexpr size_t kMaxStanzaBytes = 1024 * 1024;

		//! Takes the next bytes of the stream and returns how many of them stay within the
		//! limits: all of them, or those before the byte that went past one (and none once
		//! the stream went past one: nothing more of it may reach the library).
		size_t Feed(const char* data, size_t length);
		bool Exceeded() const { return m_exceeded; }
		//! The elements the library holds open now (0 between stanzas).
		int Depth() const { return m_depth; }
		//! A new connection: nothing open.
		void Reset() { *this = XmlStreamGuard(); }
		//! The stream starts anew on the same connection (after TLS, SASL or compression):
		//! the next start tag may be the stream's header.
		void Restart() { m_headerNext = true; }

	private:
		enum State
		{
			Text,
			Open,       // after '<'
			Name,       // a start tag's (or processing instruction's) name
			Attrs,      // the rest of a start tag, between attributes
			AttrName,   // an attribute's name
			AttrSpace,  // blanks after an attribute's name
			AttrEquals, // after an attribute's '='
			Value,      // a quoted attribute value
			Entity,     // after '&' in text or a value
			EndName,    // a closing tag's name
			Bang,       // after "<!": a CDATA section, a comment or a declaration
			CData,
			Comment,
			Declaration
		};

		void Step(char c);
		void EndStartTag();
		void EndValue();
		void Close();
		void BeginEntity();
		void TakePrefix();
		void Fail() { m_exceeded = true; }

		State m_state = Text;
		int m_depth = 0;
		size_t m_stanzaBytes = 0;
		bool m_exceeded = false;
		//! The tag opened with "<?".
		bool m_instruction = false;
		//! The quote that opened the value.
		char m_quote = 0;
		//! The tag's last character other than a blank, outside values.
		char m_last = 0;
		//! ']' or '-' seen in a row, for the end of a CDATA section or a comment; an entity
		//! reference's characters so far.
		int m_run = 0;
		//! Where an entity reference began: in text or in a value.
		State m_afterEntity = Text;
		//! The tag's name, the current attribute's name and value, and what follows "<!",
		//! each kept short: only the stream's header and end need them.
		std::string m_name, m_attribute, m_value, m_bang;
		//! No start tag since the stream (re)started: the next may be its header.
		bool m_headerNext = true;
		//! The start tag declares the stream's namespace for its own prefix...
		bool m_declaresStream = false;
		//! ...or it may, as the library reads it, give that prefix another namespace.
		bool m_otherNamespace = false;
		//! The library keeps text between stanzas (after a CDATA section there).
		bool m_loose = false;
		//! The last tag was the stream's end.
		bool m_streamEnd = false;
		//! The last prefix the library read, and still holds, is "stream".
		bool m_streamPrefix = false;
	};
}

#endif
