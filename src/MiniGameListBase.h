// The current game list: one of five fixed selections of minigames ("Brain",
// "Stress", "TrainingStress", "Vision", "Bonus"), grouped into ordered categories
// named "<list>::<slot>". Only one list exists at a time; a query answers for the
// list selected last.
#ifndef CORTEX_MINIGAMELISTBASE_H
#define CORTEX_MINIGAMELISTBASE_H

#include "Common/Singleton.h"

#include <map>
#include <string>
#include <vector>

class GameListRecord
{
public:
	GameListRecord();

	std::string mName;      //!< registered minigame name
	std::string mCategory;  //!< full category name
	int mID;                //!< registration number; orders the list

	static int mNextID;
};

class MiniGameListBase : public Singleton<MiniGameListBase>
{
public:
	MiniGameListBase();
	virtual ~MiniGameListBase();

	//! Selects and rebuilds the named list; any other name stops the program.
	void SetGameList(std::string name);
	//! Adds a minigame to the current list, or moves it to another category.
	bool RegisterMiniGame(std::string name, std::string category);

	int GetNumCategories() const;
	//! Categories whose full name begins with the prefix; an empty prefix counts all.
	int GetNumCategories(std::string prefix) const;
	//! The short form (after the last ':') of the category at the index; empty when
	//! out of range.
	std::string GetCategory(unsigned int index) const;
	//! The index of the first category whose short form is that of the minigame's
	//! category; -1 when the minigame is not in the list.
	int GetCategoryIdx(std::string minigame) const;

	int GetNumMiniGames() const;
	//! Minigames of the category at that index; 0 for an index out of range.
	int GetNumMiniGames(int category) const;
	//! Minigames of the category with that full name; 0 for an unknown category.
	int GetNumMiniGames(std::string category) const;

	//! The minigame at that place of the whole list in registration order; an index
	//! outside the list stops the program.
	std::string GetMiniGame(int index) const;
	//! The n-th minigame of the category with that full name; empty when out of range.
	std::string GetMiniGame(std::string category, unsigned int n) const;
	//! The n-th minigame of the category at that index; empty when out of range.
	std::string GetMiniGame(int category, unsigned int n) const;

	std::string mGameListName;             //!< the list selected last; readable by callers
	std::vector<std::string> mCategories;  //!< full category names in order
	std::map<std::string, GameListRecord> mGameListRecMap;

private:
	std::vector<GameListRecord> SortedRecords(const std::string* category) const;
};

#endif
