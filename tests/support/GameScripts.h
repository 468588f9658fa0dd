// The game's Lua state in Root and its script runner, for the fixtures of minigames whose
// tuning is a script: opened as the game opens it (its libraries, its panic handler) and
// made by the constructor, gone with the destructor. WithGameScripts opens it for each test
// of a minigame fixture.
#ifndef CORTEX_TESTS_GAMESCRIPTS_H
#define CORTEX_TESTS_GAMESCRIPTS_H

#include "Common/LuaHelper.h"
#include "Root.h"

#include "lua_tinker/lua_tinker.h"

#include <lua.hpp>

#include <memory>

class GameScripts
{
public:
	explicit GameScripts(Root& root)
		: m_root(root)
	{
		m_root.m_pLuaState = lua_tinker::open();
		m_helper = new LuaHelper;
	}

	~GameScripts()
	{
		delete m_helper;
		lua_close(m_root.m_pLuaState);
		m_root.m_pLuaState = nullptr;
	}

	GameScripts(const GameScripts&) = delete;
	GameScripts& operator=(const GameScripts&) = delete;

private:
	Root& m_root;
	LuaHelper* m_helper;
};

//! A minigame fixture (Base) whose tests have the game's scripts open: made after Base's
//! set-up, on its Root, and closed before Base's tear-down.
template <class Base>
class WithGameScripts : public Base
{
protected:
	void SetUp() override
	{
		Base::SetUp();
		if (!this->HasFatalFailure())
			mScripts = std::make_unique<GameScripts>(*this->mRoot);
	}

	void TearDown() override
	{
		mScripts.reset();
		Base::TearDown();
	}

	std::unique_ptr<GameScripts> mScripts;
};

#endif
