// Demo tuning tables: one table for any minigame, and those of the minigames that have
// no class of their own: the placeholder played for an unknown name and the shell of the
// script-driven minigames, whose answers are scored with the shell's table.
#include "Common.h"

#include "MiniGame/TuningFileWriter.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

bool WriteDemoTuningFile(const fs::path& dataDir, const std::string& name, int& files, std::string& error)
{
	TuningFileWriter w;
	for (int group = 0; group < 4; ++group)
		for (int band = 0; band < 3; ++band)
			w.Set(group * 3 + band, short(10 + 5 * band));
	w.Set(12, 100);
	w.Set(13, 300);
	w.Set(14, 2500);
	w.Set(15, 1500);
	w.Set(16, 6000);
	w.Set(17, 4000);
	// PathOf starts with "data/", which dataDir already is.
	const fs::path file = dataDir / TuningFileWriter::PathOf(name).substr(5);
	std::error_code ec;
	fs::create_directories(file.parent_path(), ec);
	if (ec || !w.Write(file.string()))
	{
		error = ec ? ec.message() : w.GetError();
		return false;
	}
	++files;
	return true;
}

bool WriteFrameworkTuning(const fs::path& dataDir, int& files, std::string& error)
{
	for (const char* name : {"MiniGameNotFound", "ScriptShell"})
		if (!WriteDemoTuningFile(dataDir, name, files, error))
			return false;
	return true;
}
