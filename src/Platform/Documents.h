// The Documents folder, where the player's saved files live, and safe file access
// inside it.
#ifndef CORTEX_PLATFORM_DOCUMENTS_H
#define CORTEX_PLATFORM_DOCUMENTS_H

#include <cstddef>
#include <string>
#include <vector>

//! Path of the Documents folder (no trailing '/'); null until InitDocumentPath.
extern char* g_szDocumentPath;

//! Uses dir as the Documents folder, or DefaultDocsDir() when dir is empty, and creates
//! it with its parents when missing. g_szDocumentPath is set even when the folder
//! cannot be created (saving then fails with an error); false with a reason then.
bool InitDocumentPath(const std::string& dir, std::string& error);

//! Writes "<Documents>/<fileName>" into out. False, with out empty, when no folder is
//! set or the path does not fit in outSize bytes.
bool GetDocumentFilePath(const char* fileName, char* out, size_t outSize);

//! Replaces the file at path with data so that it holds either its old or its new
//! contents whatever happens (crash, full disk): the data go to "<path>.tmp", reach
//! the disk, and the temporary file is renamed over path. False, with errno set and
//! the old file untouched, on any failure.
bool WriteFileAtomically(const char* path, const void* data, size_t size);

//! Takes a saved file that failed to load out of the way so that the game goes on as
//! without it and no later save overwrites it: renames it to "<path>.damaged", or to
//! "<path>.damaged.<n>" with the first free n, never replacing another file. Prints to
//! stderr which file was refused, the reason and where it went. False when it could not
//! be moved (it then stays where it was).
bool SetDamagedFileAside(const char* path, const std::string& reason);

//! Reads at most limit bytes of the regular file at path into out. False (errno set)
//! when it cannot be opened or read or is not a regular file.
bool ReadFileBytes(const char* path, size_t limit, std::vector<unsigned char>& out);

//! What is at a saved file's place.
enum class SavedFileState
{
	Missing,     //!< nothing: the game goes on without it
	Readable,    //!< a regular file the game can read
	Unreadable,  //!< something it cannot read: it is never written over
};

//! Looks at path without changing anything; for an unreadable one, reason says what it
//! is ("it is a folder", "it is not a regular file") or why it cannot be read.
SavedFileState ProbeSavedFile(const char* path, std::string& reason);

//! Says on stderr that the file at path was refused for reason and is kept as it is.
void ReportUnreadableFile(const char* path, const std::string& reason);

//! Removes "<path>.tmp", the temporary file of a save that was cut short before its
//! rename, when it is a regular file. Anything else of that name is left alone.
void RemoveStaleTemporary(const char* path);

#endif
