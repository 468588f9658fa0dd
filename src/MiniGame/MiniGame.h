// The abstract minigame: a fixed cycle of states driven from outside (create, show,
// answer or tutorial answer, check), each with an update and a render hook, plus what
// every minigame shares: its own scene and camera, the title bar, the tuning table,
// the level and band, the answer bookkeeping, the bonus lives and the tutorial hand.
#ifndef CORTEX_MINIGAME_MINIGAME_H
#define CORTEX_MINIGAME_MINIGAME_H

#include "Common/Font.h"
#include "DiffLevel.h"

#include "irrlicht.h"

#include <string>

class TutoCursor;

//! 1 right, 0 wrong; a minigame holds -1 while no answer is recorded.
enum AnswerStatus
{
	ANSWER_NONE = -1,
	ANSWER_WRONG = 0,
	ANSWER_RIGHT = 1
};

enum AnswerSpeed
{
	ANSWER_SPEED_SLOW = 0,
	ANSWER_SPEED_NORMAL = 1,
	ANSWER_SPEED_FAST = 2
};

//! An input user slot; the key test takes one and does not read it.
enum EGameUser
{
	GAME_USER_0 = 0,
	GAME_USER_1,
	GAME_USER_2,
	GAME_USER_3,
	GAME_USER_4,
	GAME_USER_ANY = 5
};

//! The keypad part a minigame listens to; kept for the minigames.
enum E_KEYPAD_PART
{
	KEYPAD_PART_ALL = 0
};

//! The six title-bar textures, by the game's interface colour style.
extern const char* const MINIGAME_TITLE_BAR_COLORS[6];

class MiniGame
{
public:
	enum MiniGameState
	{
		MGS_None = 0,
		MGS_CreatePuzzle = 2,
		MGS_ShowPuzzle = 3,
		MGS_Answer = 4,
		MGS_TutoAnswer = 5,
		MGS_CheckAnswer = 6,
		MGS_Pause = 7,
		MGS_Quit = 8
	};

	enum { TUNING_COUNT = 18, SFX_MAX = 6 };

	//! Key masks of IsKeyPressed.
	static const long long KEY_LEFT = 4;
	static const long long KEY_RIGHT = 8;
	static const long long KEY_UP = 16;
	static const long long KEY_DOWN = 32;
	static const long long KEY_CONFIRM = 1LL << 48;
	static const long long KEY_TOUCH = 1LL << 49;

	explicit MiniGame(std::string name);
	virtual ~MiniGame();

	virtual bool Initialize();
	virtual void Release() {}

	virtual void RenderOnCreatePuzzle() = 0;
	virtual int UpdateOnCreatePuzzle() = 0;
	virtual void RenderOnShowPuzzle() = 0;
	virtual int UpdateOnShowPuzzle() = 0;
	virtual void RenderOnAnswer() = 0;
	virtual int UpdateOnAnswer() = 0;
	virtual void RenderOnTutoAnswer() = 0;
	virtual int UpdateOnTutoAnswer() = 0;
	virtual void RenderOnCheckAnswer() = 0;
	virtual int UpdateOnCheckAnswer() = 0;
	virtual void RenderOnPause() = 0;
	virtual int UpdateOnPause() = 0;
	virtual void RenderOnQuit() = 0;
	//! True when what the puzzle phase paints (1 create, 2 show, 3 answer or the tutorial's
	//! answer, 4 check) covers the whole screen with opaque pixels: the stage and any
	//! mask beneath it need not be drawn.
	virtual bool CoversScreen(int phase) const
	{
		(void)phase;
		return false;
	}
	virtual int UpdateOnQuit() = 0;
	//! False when the minigame has nothing to play (its script cannot be run, its level
	//! data was refused): the playing driver then ends the play before the first puzzle,
	//! scoring nothing. A first training still shows its tutorial before that play.
	virtual bool CanBePlayed() const { return true; }
	virtual void OnMessage() = 0;
	virtual void GetAnswerSequence(unsigned long long*, bool) {}
	virtual void GeneratePuzzle() = 0;
	virtual int GetScreenOffsetX() { return m_viewportX; }
	virtual void SetScreen(int x, int y, float scale);
	virtual void SetInputSource(EGameUser* users, E_KEYPAD_PART part);
	virtual void SetMiniGameState(MiniGameState s);
	virtual void LoadMinigameSFX();
	virtual void ReleaseMinigameSFX();
	virtual bool Load() { return true; }
	virtual int ShowRightAnswer() { return -1; }
	virtual int GetAnswerNum() { return -1; }
	virtual AnswerSpeed CalcAnswerSpeed();
	virtual void SetViewport(int x, int y, int w, int h);
	virtual void Resize() {}
	virtual void DrawPuzzleTitleBG(int x, int y, float scale, unsigned char alpha);
	virtual void DrawPuzzleTitle(const wchar_t* text, int x, int y, Font::FontAlign align, unsigned char alpha);
	virtual void SetPuzzleTitleBG(int x, int y, float scale, unsigned char alpha);
	virtual void SetPuzzleTitle(const wchar_t* text, int x, int y, Font::FontAlign align, unsigned char alpha,
			bool onNode, int gap);
	virtual void SetMiniGameName(const wchar_t* text, int x, int y);

	//! Reads the 36-byte tuning table; a missing or short file leaves the values it
	//! does not hold at 0 and says so in the log. True when the whole table was read.
	bool LoadConfigFile(const char* path);
	//! "data/minigames/<name>/<name>_cfg.bin" with the name lower-cased (A-Z only).
	static std::string TuningPath(const std::string& name);

	MiniGameState GetMiniGameState() const { return m_curState; }
	MiniGameState GetPrevMiniGameState() const { return m_prevState; }
	//! Unless the level is locked: n clamped to 0..99.
	void SetCurrentLevel(int n);
	int GetCurrentLevel() const { return m_nCurLevel; }
	//! 0 for level 33 or below, 2 for 67 or above, else 1.
	int GetDiffLevel() const;
	//! Band 0, 1, 2 starts at level 0, 34, 67 (any other band stops the program).
	void SetDiffLevel(MINIGAME_DIFF_ENUM band);
	void SetAnswerResult(bool right, AnswerSpeed speed);
	void SetAnswerResult(bool right, int speed) { SetAnswerResult(right, (AnswerSpeed)speed); }
	void ShowResultMark(bool on);
	void SetCrazyLife(int n) { m_nCrazyLife = n; }
	//! Takes one life (avatar reaction, sound 33); the lives left.
	int SetCrazyLife();
	void subPauseTick(int ms) { m_nAnswerClock -= (unsigned int)ms; }
	bool IsKeyPressed(long long mask, EGameUser user);
	bool IsKeyPressed(long long mask, int user) { return IsKeyPressed(mask, (EGameUser)user); }
	int Rand(int lo, int hi);
	int GetRandFromTable();
	irr::core::position2d<int> ScreenWiiToIphone(irr::core::position2d<int> p) const;
	float ComputeCameraZ();
	//! The pair (a, b) of the tuning table at the current level.
	int Interpolate(int a, int b) const { return a + (b - a) * m_nCurLevel / 100; }

	float GetTitleBGScale(Font* font, const wchar_t* text, int textId, bool useGap, int gap);
	//! The game text (table 0) of that id; empty while the table is not loaded.
	static const wchar_t* GameText(int id);
	//! A 3-D pass drawing the minigame-name and puzzle-title nodes.
	void RenderTitleNodes();
	//! The pop-in of element id (SetZoomInOutLining(id, 0.3, 160, 0.375)) given to the
	//! puzzle-title node's scale; the pop's scale.
	float PopPuzzleTitle(int id);
	//! text with its first "%ls" replaced by filler; prefix receives the part before it
	//! (the whole text without one). Texts are data: they never act as formats.
	static std::wstring FillTextGap(const std::wstring& text, const std::wstring& filler, std::wstring* prefix);
	float SetZoomInOutLining(int id, float grow, int duration, float settle);

	const std::string& GetName() const { return m_name; }
	short GetConfig(int i) const { return m_cfg[i]; }

	//! Seven shared percentages, written by every constructor.
	static short s_shareconfig[7];
	//! The zoom pulse: ms since it started and its phase (0 grow, 1 settle, 2 done).
	static int s_nTick;
	static int s_sacleState;

	// The fields below are read directly by the framework and by the minigames.
	int m_nResultMarkOffsetX;
	int m_nResultMarkOffsetY;
	float m_fTitleStretch;
	std::string m_name;
	bool m_bTouchFocus;
	bool m_bFlag1;
	bool m_bFlag2;
	int m_nGivenAnswer;
	int m_nQuestionValue;
	int m_nFocusIdx;         //!< chosen answer; -1 again on entering create puzzle
	int m_nDefaultFocusIdx;  //!< -1 again on entering create puzzle
	int m_nRightAnswer;      //!< the puzzle's correct answer
	int m_nAnswerResult;     //!< AnswerStatus, -1 none
	int m_nAnswerSpeed;      //!< AnswerSpeed
	unsigned int m_nAnswerClock;  //!< device time at answer start, then the answer time
	Font* m_pFont;
	int m_nCurLevel;
	float m_fZoomScale;
	int m_nZoomElementId;
	int m_nCrazyLife;
	int m_nBonusScore;
	float m_fCameraZ;
	EGameUser m_inputUsers[4];
	E_KEYPAD_PART m_keypadPart;
	bool m_bKeyFocusMode;
	//! The title text: the minigame's own copy of what it was given, so that it outlives
	//! the string table it came from (a language change frees the tables).
	const wchar_t* m_pMiniGameName;
	std::wstring m_miniGameName;
	irr::scene::ISceneManager* m_pSceneMgr;
	Font* m_pTitleFont;
	irr::video::ITexture* m_pTitleTex;
	irr::scene::ISceneNode* m_pTitleNode;
	irr::scene::ISceneNode* m_pPuzzleTitleNode;
	int m_nTitleBGX;
	int m_nTitleBGY;
	float m_fTitleBGScale;
	unsigned char m_nTitleBGAlpha;
	short m_cfg[TUNING_COUNT];
	MiniGameState m_prevState;
	MiniGameState m_curState;
	int m_nAnswerCount;
	int m_nReserved;
	int m_nInputFlags;  //!< bit 2: the answer areas take touches
	float m_fScreenScale;
	int m_nScreenVariant;
	int m_viewportX, m_viewportY, m_viewportW, m_viewportH;
	bool m_bLevelLock;
	bool m_bShowResultMark;
	TutoCursor* m_pTutoCursor;
	int m_nTutoTextId;
	int m_nTutoCursorStartX;
	int m_nTutoCursorStartY;
	int m_nTutoLevel;
	int m_nTutoHighestLevel;
	int m_sfx[SFX_MAX];
	int m_nSfxCount;
	//! Ten answer rectangles some minigames allocate, fill and free themselves.
	irr::core::rect<int>* m_pAnswerRects;
	//! The stage the minigame is played in, from its registry record.
	int m_nStageId;
};

#endif
