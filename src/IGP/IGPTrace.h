// The catalogue's debug output: each line has a level, and only some levels print.
#ifndef CORTEX_IGP_IGPTRACE_H
#define CORTEX_IGP_IGPTRACE_H

enum IGPTraceLevel
{
	IGP_TRACE_UPDATER = 1,     //!< downloads, links and notices
	IGP_TRACE_TEXTURES = 2,    //!< texture memory (silent)
	IGP_TRACE_LOADING = 8,     //!< loading steps (silent)
	IGP_TRACE_GAMES = 16,      //!< games and their packs
	IGP_TRACE_CONFIG = 32,     //!< configuration and data files
	IGP_TRACE_RELEASES = 64,   //!< the catalogue's end
	IGP_TRACE_VIEWS = 128,     //!< views taken down and released
	IGP_TRACE_ACTIVATION = 256 //!< the application put aside and back
};

//! The levels that print.
constexpr int kIGPTraceMask = 0x1F1;

//! Prints "[Debug n]" and the message as a debug line of the catalogue in the game's log
//! when the level is one that prints; n counts the level's bit from 1.
void trace(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

#endif
