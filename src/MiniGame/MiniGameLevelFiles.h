// Writers of the level files of the first minigames, in the byte layouts their loaders
// read. The demo data generator and the tests make these files with them.
#ifndef CORTEX_MINIGAME_MINIGAMELEVELFILES_H
#define CORTEX_MINIGAME_MINIGAMELEVELFILES_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

//! "balance.bin": levels of rules (each rule the expression indexes of its 1..3
//! balances), then the expressions (left pan 3 slots, right pan 3 slots, relation).
struct BalanceFileData
{
	std::vector<std::vector<std::vector<int>>> levels;
	std::vector<std::array<int, 7>> expressions;
};
std::vector<std::uint8_t> BuildBalanceFile(const BalanceFileData& data);

//! HocusPocus "minigame.bin" (168 bytes): 39 bytes the game skips, the 21 band starts,
//! then the 54 pattern words (bits 8-11 the symbols shown, bits 4-7 the kinds).
struct HocusPocusFileData
{
	std::array<int, 21> bandStart{};
	std::array<int, 54> patterns{};
	//! The word of a pattern showing n symbols of k kinds.
	static int Pattern(int n, int k) { return (n << 8) | (k << 4); }
};
std::vector<std::uint8_t> BuildHocusPocusFile(const HocusPocusFileData& data);

//! NumberHunter "numberhunter.bin" (3,404 bytes): 100 level records of 17 big-endian
//! values, then the rise and wave-size scales (times 1000).
struct NumberHunterLevel
{
	int targetMin = 0, targetMax = 0, ballCountBase = 0, riseBase = 0, pulseGate = 0;
	std::array<int, 12> ballRange{}; //!< six (low %, high %) pairs; low 0 marks a summing ball
};
struct NumberHunterFileData
{
	std::array<NumberHunterLevel, 100> levels;
	int riseScale = 1000, ballCountScale = 1000;
};
std::vector<std::uint8_t> BuildNumberHunterFile(const NumberHunterFileData& data);

//! OpenSeason "openseason.bin" (836 bytes): per level the bosk count, the jump time in
//! ms, the animal count and the jumps; then the nine bosk positions (hundredths).
struct OpenSeasonFileData
{
	std::array<std::array<int, 4>, 100> levels{};
	std::array<std::array<int, 2>, 9> positions{};
};
std::vector<std::uint8_t> BuildOpenSeasonFile(const OpenSeasonFileData& data);

//! Writes bytes to a file; false with the reason.
bool WriteLevelFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

#endif
