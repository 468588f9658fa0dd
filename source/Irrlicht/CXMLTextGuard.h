// The engine's XML reader looks for '>', '=' and blanks without looking where its text
// ends, so a file cut inside a tag sends it reading past its buffer. Every XML reader the
// device hands out comes through here: the text is first walked the way the reader will
// walk it, within its end, and a text the reader would run past is refused. Every file
// opened for reading comes through here too: one that is not a regular file, or too large
// for any reader to take, is refused with its name.
#ifndef __C_XML_TEXT_GUARD_H_INCLUDED__
#define __C_XML_TEXT_GUARD_H_INCLUDED__

#include "IFileSystem.h"

namespace irr
{
namespace io
{

//! Why the engine's reader of these bytes would read past their end, or 0 when it stays
//! within them. wide: the wchar_t reader (createXMLReader), else the char one (UTF8).
const c8* findXMLTextFault(const void* bytes, u32 size, bool wide);

//! A file system that leaves everything to fs (which it keeps) except opening files for
//! reading, which refuses what is not a regular file or is too large, and its XML readers:
//! they read the file once, check the text and read it from memory, or log the refusal
//! with the file's name and return 0.
IFileSystem* createXMLGuardedFileSystem(IFileSystem* fs);

} // end namespace io
} // end namespace irr

#endif
