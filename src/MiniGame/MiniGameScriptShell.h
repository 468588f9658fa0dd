// A minigame written in Lua: the shell owns no game logic and forwards every hook to
// the script's object. The script "<name>.lua" (at the top of the file system, else in
// the minigame's folder) defines a class table named like the minigame; its
// Construct returns the object, kept in the global "Instance<n>".
#ifndef CORTEX_MINIGAME_MINIGAMESCRIPTSHELL_H
#define CORTEX_MINIGAME_MINIGAMESCRIPTSHELL_H

#include "MiniGame/MiniGame.h"

struct lua_State;

class MiniGameScriptShell : public MiniGame
{
public:
	//! name: the registered name, which names the script file and its class table; it
	//! must be made of letters, digits and underscores (any other name stops the program).
	explicit MiniGameScriptShell(std::string name);
	~MiniGameScriptShell() override;

	bool Initialize() override;
	void Release() override;

	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override {}
	int UpdateOnTutoAnswer() override { return 1; }
	void RenderOnCheckAnswer() override;
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override;
	int UpdateOnPause() override;
	void RenderOnQuit() override;
	int UpdateOnQuit() override;
	bool CanBePlayed() const override { return !mIsBroken; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	bool Load() override;
	void SetViewport(int x, int y, int w, int h) override;
	void Resize() override;
	virtual void DrawPuzzle() {}
	virtual void DrawAnswers() {}

	//! Whether a registered name may name a script: letters, digits, underscores.
	static bool IsValidScriptName(const std::string& name);

	std::string mScriptName;
	std::string mInstanceName;
	bool mIsInitialized;
	bool mIsReleased;
	//! The script could not be run or makes no object: the minigame calls no script, every
	//! state is over at once and its play ends before the first puzzle (CanBePlayed).
	bool mIsBroken = false;

	static int msNextInstID;

private:
	//! Calls "<instance>:<method>" without a result.
	void CallInstance(const char* method);
	std::string Path(const std::string& table, const char* method) const;
	//! Whether the script's class table has its Construct function.
	bool HasConstructor(lua_State* L) const;
};

#endif
