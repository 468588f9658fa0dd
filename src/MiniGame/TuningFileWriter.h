// Builds a minigame's tuning file as the minigame reads it: 18 signed 16-bit values,
// big-endian, 36 bytes, no header.
#ifndef CORTEX_MINIGAME_TUNINGFILEWRITER_H
#define CORTEX_MINIGAME_TUNINGFILEWRITER_H

#include <string>
#include <vector>

class TuningFileWriter
{
public:
	static const int k_ValueCount = 18;
	static const int k_FileSize = k_ValueCount * 2;

	//! All values 0.
	TuningFileWriter();

	//! Value i (0..17); false for an index out of range.
	bool Set(int i, short value);
	short Get(int i) const { return (i >= 0 && i < k_ValueCount) ? m_values[i] : 0; }

	std::vector<unsigned char> GetBytes() const;

	//! Writes the file, replacing one that exists; false with the reason in GetError.
	bool Write(const std::string& path);
	const std::string& GetError() const { return m_error; }

	//! "data/minigames/<name>/<name>_cfg.bin" with the name lower-cased (A-Z only).
	static std::string PathOf(const std::string& miniGameName);

private:
	short m_values[k_ValueCount];
	std::string m_error;
};

#endif
