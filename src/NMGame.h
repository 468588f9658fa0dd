// The game object: owns the game clock, the event receiver, the Lua state, the two
// text layers, the sound player and the cheat menu; creates every manager at start-up
// in a fixed order, runs one update and one paint a frame, and tears everything down.
#ifndef CORTEX_NMGAME_H
#define CORTEX_NMGAME_H

#include <string>
#include <vector>

class ExampleEventReceiver;
class IGPSendInfo;
class MenuCheat;
class Overlay;
class OverlayClient;
class SoundPlayer;
class UniqueTimer;
struct lua_State;

namespace irr
{
	namespace scene
	{
		class ISceneNode;
	}
}

class NMGame
{
public:
	enum { TEXT_LAYER_COUNT = 2 };

	NMGame();
	virtual ~NMGame();

	virtual void Update(int);
	virtual void Render();
	virtual bool StartUp();
	virtual void ShutDown();
	//! Mounts the zip archives of "data/update" and runs the minigame register again.
	virtual void DetectUpdate();

	//! Adds the application folder to the engine's file system.
	void InitSystemPath();
	void RenderLogo();
	//! The frame while the catalogue is open: the clock and the state manager only.
	void UpdateIGP(int);
	void SetInterrupt(bool on);
	bool IsIgm() const;
	SoundPlayer* GetSoundPlayer() { return m_pSoundPlayer; }

	//! The cheat-menu gesture: true when the last nine releases in the three corner
	//! regions spell the opening sequence.
	bool IsShowCheatMenu();
	//! Button 0 released this frame in the debug tap zone at the top left.
	bool IsClickDebugRect();

	//! The gesture's regions so far, newest last (at most nine).
	const std::vector<int>& GetInputedCodes() const { return m_inputedCodes; }

	//! The fixed region sequence that opens the cheat menu.
	static const int k_CheatSequence[9];

	// The native text labels laid over the view (NMGameLabels.cpp): the game keeps their
	// list, the GL view's overlay shows them. x and y are the label's centre on the
	// 480 x 320 screen; the text is cut to LABEL_TEXT_MAX characters of 16 bits, and a
	// label beyond LABEL_MAX is refused.
	enum
	{
		LABEL_MAX = 64,
		LABEL_TEXT_MAX = 254
	};
	//! 0 left, 1 centre, 2 right; any other value centres (the fixed type holds them all).
	enum FontAlign : int
	{
		FONT_ALIGN_LEFT = 0,
		FONT_ALIGN_CENTER = 1,
		FONT_ALIGN_RIGHT = 2
	};
	struct Label
	{
		std::wstring text;
		int x, y, width, fontSize;
		FontAlign align;
		bool hidden;
	};
	static void addLabel(const wchar_t* text, int x, int y, int width, int fontSize, void* parentView,
			FontAlign align);
	static void hideLabels();
	static void showLabels();
	static void removeLabels();
	static const std::vector<Label>& GetLabels();
	//! After a flip of the landscape side: each label's centre (cx, cy) goes to
	//! (320 - cx, 480 - cy) and it turns to read on the new side.
	static void changeOrientationOfLables();
	//! The online client the GL view runs in place of the game while it is open, its text
	//! entries on overlay; the view owns it.
	static OverlayClient* NewOnlineClient(Overlay* overlay);

	// The native text field and its keyboard (NMGameKeyboard.cpp), on the GL view kept by
	// the shell; without one the field is empty and never done. The exchange buffers
	// hold KEYBOARD_TEXT_MAX characters of 16 bits.
	enum
	{
		KEYBOARD_TEXT_MAX = 49
	};
	//! The player confirmed the field with its return key.
	static bool isInputDone();
	//! Hides the field; it keeps the keyboard.
	static void hideInputKeyboard();
	//! Shows the field with the keyboard, or hides both (which clears the done flag).
	static void setKeyboardInputVisible(bool visible);
	//! Puts the text (each character cut to 16 bits, the first KEYBOARD_TEXT_MAX) into
	//! the field and clears the done flag.
	static void setTextKeyboard(const wchar_t* text);
	//! The field's text, in a buffer of the game object's that the next call overwrites.
	static wchar_t* getInputKeyboard();

	UniqueTimer* m_pTimer;
	float m_fGlobalAlpha;
	IGPSendInfo* m_pIGPSendInfo;
	unsigned char m_bIGPDone;
	unsigned char m_bInIGP;
	unsigned char m_bBackFromIGP;
	unsigned char m_bInterrupted;
	ExampleEventReceiver* m_pEventReceiver;
	lua_State* m_pLuaState;
	irr::scene::ISceneNode* m_pTextLayer[TEXT_LAYER_COUNT];
	SoundPlayer* m_pSoundPlayer;
	int m_nSceneStyle;
	MenuCheat* m_pMenuCheat;

	//! Names of the managers in the order StartUp made them (for checks of a run).
	std::vector<std::string> m_startUpOrder;

	//! The language the debug key selects next.
	static int s_nDebugLang;
	//! The frames-per-second overlay is on.
	static bool s_bFpsDebug;

private:
	NMGame(const NMGame&) = delete;
	NMGame& operator=(const NMGame&) = delete;

	void Trace(const char* step) { m_startUpOrder.push_back(step); }

	//! The release regions of the gesture, newest last.
	std::vector<int> m_inputedCodes;
};

//! The shell's entries: both take the game object from Root.
void SetInterrupt(bool on);
bool IsIgm();

#endif
