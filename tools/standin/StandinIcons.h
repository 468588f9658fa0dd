// The stand-in's pictures for the online screens: the games' icons (57 x 57) and the
// trophies' icons (48 x 48), drawn on request as PNG and sent as Base64 text.
#ifndef CORTEX_TOOLS_STANDIN_STANDINICONS_H
#define CORTEX_TOOLS_STANDIN_STANDINICONS_H

#include <string>

namespace standin
{
	//! The value of the request line's field named key ("...|key|value|..."), "" without.
	std::string RequestField(const std::string& line, const std::string& key);
	//! The reply text (after "r|s|") to a game-icon request line (function 90, the game
	//! id in its "p" field): "d|<Base64 PNG>|t|png|n|<game id>".
	std::string GameIconReply(const std::string& line);
	//! The reply text to a trophy-icon request line (function 84, the trophy id in its
	//! "t" field): the Base64 PNG alone.
	std::string TrophyIconReply(const std::string& line);
}

#endif
