// Makes and destroys minigames by registered name: the built-in classes, the script
// shell for script-driven names, and the placeholder for any other name.
#ifndef CORTEX_MINIGAME_MINIGAMEFACTORY_H
#define CORTEX_MINIGAME_MINIGAMEFACTORY_H

#include "Common/Singleton.h"

#include <string>
#include <vector>

class MiniGame;

class MiniGameFactory : public Singleton<MiniGameFactory>
{
public:
	MiniGameFactory();
	virtual ~MiniGameFactory();

	//! Never null: an unknown name gives the placeholder. The minigame's sounds are
	//! loaded; the caller initialises it.
	MiniGame* CreateMiniGame(std::string name);
	//! A built-in class by name; the placeholder for an empty or unknown name.
	MiniGame* CreateCppMiniGame(std::string name);
	MiniGame* CreateScriptMiniGame(std::string name);
	//! Deletes a minigame this factory made; anything else (null included) is left alone.
	void DestroyMiniGame(const MiniGame* mg);

	int GetLiveCount() const { return (int)m_liveList.size(); }

private:
	std::vector<MiniGame*> m_liveList;
};

#endif
