/*
 * Runs a minigame written in Lua by turning each hook into a call on "Instance<n>:<method>", a
 * path built as text and resolved by lua_tinker_ext. The constructor picks the instance name,
 * Initialize runs the script and stores the object under that name, and Load then fetches the
 * resources the script asks for and starts the object. mIsInitialized, mIsBroken and mIsReleased
 * decide whether a call may reach Lua, so a shell without a working script still answers each
 * hook. Release is the end of the line: it drops the Lua object before the base class cleans up.
 */
#include "MiniGame/MiniGameScriptShell.h"

#include "Common/ASpriteManager.h"
#include "Common/Assert.h"
#include "Common/BinaryPackageManager.h"
#include "Common/LuaHelper.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameServices.h"
#include "Root.h"
#include "Utility/Log.h"

#include "irrlicht.h"
#include "lua_tinker/lua_tinker.h"
#include "lua_tinker/lua_tinker_ext.h"

#include <cstdio>

// Number of shells made so far. It only grows, so a new shell never takes over the global of an
// earlier one.
int MiniGameScriptShell::msNextInstID = 0;

namespace
{
	lua_State* GameLua()
	{
		lua_State* L = Root::GetSingleton().m_pLuaState;
		NM_ASSERT(L);
		return L;
	}
}

// Compares against plain ASCII ranges, so the result doesn't depend on the locale: "Foo_2" passes,
// while "../Foo" fails at its first dot.
bool MiniGameScriptShell::IsValidScriptName(const std::string& name)
{
	if (name.empty())
		return false;
	for (char c : name)
		if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
			return false;
	return true;
}

MiniGameScriptShell::MiniGameScriptShell(std::string name)
	: MiniGame("ScriptShell"), mScriptName(name), mIsInitialized(false), mIsReleased(false)
{
	// The name becomes a file path and a Lua path: nothing else may reach either.
	if (!IsValidScriptName(name))
		Logging::Warn(LogCat::MiniGame, "MiniGameScriptShell: \"%s\" is no valid script minigame name\n", name.c_str());
	// The warning is logged first so that the rejected name is on record before the assert stops
	// the program.
	NM_ASSERT(IsValidScriptName(name));
	// The base looked up "ScriptShell", which has no row: the stage is the one the
	// script's registration names.
	MiniGameRecord record;
	// Without a database or a matching row, the stage id stays as the base constructor left it.
	if (MiniGameDatabase::msSingleton && MiniGameDatabase::msSingleton->GetMiniGameRecord(name, record))
		m_nStageId = record.stageId;
	MiniGameServices::SetCurrentStage(m_nStageId);
	// Counted up before use, so the first shell is "Instance1".
	++msNextInstID;
	char buffer[32];
	std::snprintf(buffer, sizeof(buffer), "Instance%d", msNextInstID);
	mInstanceName = buffer;
}

MiniGameScriptShell::~MiniGameScriptShell()
{
	Release();
}

// Leaves the Lua stack as it found it: each value pushed is popped on both paths. The table test
// comes first because reading a field of a nil global would raise a Lua error.
bool MiniGameScriptShell::HasConstructor(lua_State* L) const
{
	lua_getglobal(L, mScriptName.c_str());
	bool found = false;
	if (lua_istable(L, -1))
	{
		lua_getfield(L, -1, "Construct");
		found = lua_isfunction(L, -1);
		lua_pop(L, 1);
	}
	lua_pop(L, 1);
	return found;
}

std::string MiniGameScriptShell::Path(const std::string& table, const char* method) const
{
	return table + ":" + method;
}

void MiniGameScriptShell::CallInstance(const char* method)
{
	if (mIsBroken)
		return;
	lua_tinker_ext::call<void>(GameLua(), Path(mInstanceName, method).c_str());
}

// Returns true even when the script is broken; callers learn of that through CanBePlayed. A second
// call does nothing, so the script isn't run again.
bool MiniGameScriptShell::Initialize()
{
	if (mIsInitialized)
		return true;

	// For "MiniGameFoo" the first try is "MiniGameFoo.lua" and the second
	// "data/minigames/Foo/MiniGameFoo.lua".
	std::string file = mScriptName + ".lua";
	irr::IrrlichtDevice* device = Root::GetSingleton().m_pDevice;
	if (!device->getFileSystem()->existFile(file.c_str()))
	{
		// The folder form drops the name's first eight characters (a "MiniGame" prefix);
		// a shorter name has no folder form, and its missing script is reported below.
		const std::string folder = mScriptName.size() > 8 ? mScriptName.substr(8) : std::string();
		if (!folder.empty())
			file = "data/minigames/" + folder + "/" + mScriptName + ".lua";
		else
			Logging::Warn(LogCat::MiniGame, "MiniGameScriptShell: no script \"%s\" and no folder form for the name\n", file.c_str());
	}
	const bool ran = LuaHelper::GetSingleton().ExecuteScript(file);

	lua_State* L = GameLua();
	// A damaged or missing script is reported by name and the minigame runs without it
	// (nothing drawn, its play over before the first puzzle): calling into it would stop
	// the game.
	mIsBroken = !ran || !HasConstructor(L);
	if (mIsBroken)
		Logging::Error(LogCat::MiniGame, "MiniGameScriptShell: \"%s\" %s; the minigame runs without its script\n", file.c_str(),
				ran ? ("gives no " + mScriptName + ".Construct").c_str() : "could not be run");
	else
	{
		lua_tinker::table object =
				lua_tinker_ext::call<lua_tinker::table>(L, Path(mScriptName, "Construct").c_str());
		// The global keeps the object alive for Lua's garbage collector and is what later calls
		// look up by name.
		lua_tinker::set<lua_tinker::table>(L, mInstanceName.c_str(), object);
	}

	MiniGame::Initialize();

	if (!mIsBroken)
	{
		// SetViewport skips the script until mIsInitialized is set, so the viewport known by now
		// is handed over here.
		lua_tinker_ext::call<void>(L, Path(mInstanceName, "SetViewportPosition").c_str(), m_viewportX, m_viewportY);
		lua_tinker_ext::call<void>(L, Path(mInstanceName, "SetViewportSize").c_str(), m_viewportW, m_viewportH);
	}
	mIsInitialized = true;
	return true;
}

bool MiniGameScriptShell::Load()
{
	if (mIsBroken)
		return true;
	lua_State* L = GameLua();
	// Resource numbers follow Lua's habit and run from 1 to n.
	const int n = lua_tinker_ext::call<int>(L, Path(mScriptName, "GetNumResources").c_str());
	for (int i = 1; i <= n; ++i)
	{
		const char* text = lua_tinker_ext::call<const char*>(L, Path(mScriptName, "GetResourceName").c_str(), i);
		NM_ASSERT(text && "GetResourceName gave no text");
		// Copied at once, since a Lua string's pointer is only good while Lua keeps the string.
		const std::string name = text;
		const std::string::size_type dot = name.rfind('.');
		// Split at the last dot: "a/b.bsprite" gives "bsprite" and "a/b", so its image is
		// "a/b.png". A name without a dot has an empty extension and is loaded as a package.
		const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
		const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
		if (ext == "png")
		{
			if (Root::GetSingleton().m_pDriver)
				Root::GetSingleton().m_pDriver->getTexture(name.c_str());
		}
		else if (ext == "bsprite")
		{
			ASpriteManager& sprites = ASpriteManager::GetSingleton();
			if (!sprites.GetASprite(name.c_str()))
				sprites.CreateASprite(name.c_str(), name.c_str(), (base + ".png").c_str());
		}
		else
		{
			BinaryPackageManager& packages = BinaryPackageManager::GetSingleton();
			if (!packages.GetPackage(name.c_str()))
				packages.LoadPackage(name.c_str());
		}
	}
	// Comes last so that the script's own Initialize finds its resources loaded.
	CallInstance("Initialize");
	return true;
}

// Safe to call twice, as the destructor does after an explicit Release. The script's Release must
// run before the global is overwritten, or there would be no object left to call.
void MiniGameScriptShell::Release()
{
	if (mIsReleased)
		return;
	// A shell never initialised has no object to release.
	if (mIsInitialized && !mIsBroken)
	{
		lua_State* L = GameLua();
		CallInstance("Release");
		lua_tinker::set(L, mInstanceName.c_str(), 0);
	}
	MiniGame::Release();
	mIsReleased = true;
}

// The base is updated in any case; the script hears of it only once its object exists.
void MiniGameScriptShell::SetViewport(int x, int y, int w, int h)
{
	MiniGame::SetViewport(x, y, w, h);
	if (!mIsInitialized || mIsBroken)
		return;
	lua_State* L = GameLua();
	lua_tinker_ext::call<void>(L, Path(mInstanceName, "SetViewportPosition").c_str(), x, y);
	lua_tinker_ext::call<void>(L, Path(mInstanceName, "SetViewportSize").c_str(), w, h);
}

void MiniGameScriptShell::Resize()
{
	if (mIsInitialized)
		CallInstance("Resize");
}

void MiniGameScriptShell::RenderOnCreatePuzzle()
{
	CallInstance("RenderOnCreatePuzzle");
}

// The script's update runs before its GeneratePuzzle, and the state is over after this single
// pass.
int MiniGameScriptShell::UpdateOnCreatePuzzle()
{
	CallInstance("UpdateOnCreatePuzzle");
	GeneratePuzzle();
	return 1;
}

void MiniGameScriptShell::RenderOnShowPuzzle()
{
	CallInstance("RenderOnShowPuzzle");
}

int MiniGameScriptShell::UpdateOnShowPuzzle()
{
	if (mIsBroken)
		return 1;
	lua_tinker_ext::call<int>(GameLua(), Path(mInstanceName, "UpdateOnShowPuzzle").c_str());
	return 1;
}

void MiniGameScriptShell::RenderOnAnswer()
{
	CallInstance("RenderOnAnswer");
}

int MiniGameScriptShell::UpdateOnAnswer()
{
	if (mIsBroken)
		return 1;
	// The script's number is cut to a whole number and becomes the answer result, whatever its
	// value; the return value doesn't depend on it.
	m_nAnswerResult = (int)lua_tinker_ext::call<double>(GameLua(), Path(mInstanceName, "UpdateOnAnswer").c_str());
	return 1;
}

void MiniGameScriptShell::RenderOnCheckAnswer()
{
	CallInstance("RenderOnCheckAnswer");
}

// The one update hook where the script decides the return value: false gives 0, true gives 1.
int MiniGameScriptShell::UpdateOnCheckAnswer()
{
	if (mIsBroken)
		return 1;
	return lua_tinker_ext::call<bool>(GameLua(), Path(mInstanceName, "UpdateOnCheckAnswer").c_str()) ? 1 : 0;
}

void MiniGameScriptShell::RenderOnPause()
{
	CallInstance("RenderOnPause");
}

int MiniGameScriptShell::UpdateOnPause()
{
	CallInstance("UpdateOnPause");
	return 1;
}

void MiniGameScriptShell::RenderOnQuit()
{
	CallInstance("RenderOnQuit");
}

int MiniGameScriptShell::UpdateOnQuit()
{
	CallInstance("UpdateOnQuit");
	return 1;
}

void MiniGameScriptShell::GeneratePuzzle()
{
	CallInstance("GeneratePuzzle");
}
