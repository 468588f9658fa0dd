// The online client's host: its display, drawing surface, packs, fonts, sprites, strings
// and touch pad, and a stack of screens; each frame it runs the top screen and paints it.
#ifndef CORTEX_TAVNET_GAME_CTAVNET_H
#define CORTEX_TAVNET_GAME_CTAVNET_H

#include "Game/TavnetStateHandler.h"
#include "Gles/CTavnetGL3DCamera.h"
#include "System/CTavnetTouchpad.h"

#include <string>
#include <vector>

namespace tavnet
{
	class CGLImage;
	class CTavnetDisplay;
	class CTavnetGraphicsGL;
	class CTavnetResFile;
	class CTavnetResourceManager;
	class StringManager;
	enum DisplayMode
	{
		DISPLAY_480x320 = 0
	};
}

class CTavnet;

//! The one host, set by its constructor.
extern CTavnet* g_pTavnetInstance;
//! The player's own avatar picture, shared by the screens; deleted with the host.
extern tavnet::CGLImage* g_pAvatarImage;
//! The game shows the landscape-right side.
extern bool tvn_isLandscapeRight;

class CTavnet : public TavnetStateHandler
{
public:
	static constexpr int kSprites = 5;
	static constexpr int kFonts = 14;
	static constexpr int kStackSlots = 20;
	static constexpr int kImageCacheSize = 20;
	//! Sprite names by index.
	static const char k_sprites_name[kSprites][20];
	//! Character spacing of fonts 0-13.
	static const int szFontCharSpace[kFonts];
	//! The service's language code of each language index.
	static const char* const LANG_FOR_SERVER[6];

	CTavnet(void* application, void* window, void* view, int language, char* device, bool notice);
	~CTavnet() override;
	CTavnet(const CTavnet&) = delete;
	CTavnet& operator=(const CTavnet&) = delete;

	bool PushTavnetState(TavnetState* state) override;
	bool PopTavnetState(bool switchState) override;
	TavnetState* GetCurState() override;
	void TerminateGame() override { m_terminated = true; }
	void ClearScreen() override;
	tavnet::CTavnetFont* GetFont(int i) override;
	tavnet::CTavnetGraphics* GetGraphics() override;
	tavnet::CTavnetASprite* GetASprite(int i) override;
	void DrawButton(tavnet::_TouchRect rect) override;
	void DrawImage(tavnet::CTavnetImage* image, int x, int y, int anchor) override;

	//! Paths, display, graphics, packs, fonts, sprites, strings; run by the first Update.
	void Initialize();
	//! One frame: the touch event, the popped screens, the top screen's update and paint;
	//! returns the terminated flag.
	bool Update();
	void Paint();
	void InitFont();
	void SetupScreen(tavnet::DisplayMode mode);
	void RespondOrientation();
	//! The touch for the next frame, in raw view coordinates.
	void handleTouch(float x, float y, bool pressed);
	//! The first screen of the stack whose State() is 6, or null.
	TavnetState* GetChatState();
	static int GetCurMTime();

	// The client's files in the save folder: "trophy.sav" (trophies earned on this
	// device) and "profile.sav" (the remembered account).
	static constexpr int kTrophyFileSize = 1024;
	static constexpr int kTrophyCount = 1005;
	//! Marks trophy i (0 to 1004) earned; false when the file cannot be written.
	static bool NotifyTrophy(int trophy);
	//! The trophy bytes (a new array of 1005, owned by the caller) when the file is bound
	//! to that account, else null.
	static unsigned char* LoadTrophyData(int account);
	//! Binds the file to the account; marks of a file bound to any account are dropped.
	static bool BindTrophyAccount(int account);
	//! The bound account, -1 without a file.
	static int ReadTrophyAccount();
	//! The remembered name and (when remembered) password, and the time stamp.
	//! rememberFlag, when given, receives the stored remember flag (only on success).
	static bool ReadUserInfo(char* user, int userSize, char* password, int passwordSize, int* timeStamp,
		bool* rememberFlag = nullptr);
	static bool SaveUserInfo(bool remember, const char* user, const char* password, int timeStamp);
	//! Removes what saves of these files cut short left behind (their temporary files).
	static void RemoveStaleTemporaries();

	//! The advert the login screen fetches and the online menu shows.
	struct Advert
	{
		char title[128] = {};
		char description[128] = {};
		char link[128] = {};
		char fileType[10] = {};
		int attachmentId = 0;
		int fileSize = 0;
		int width = 0;
		int height = 0;
		int times = 0;
	};
	Advert& GetAdvert() { return m_advert; }
	tavnet::CGLImage* GetAdvertImage() const { return m_advertImage; }
	//! Keeps the picture (the host then owns it; the old one is deleted).
	void SetAdvertImage(tavnet::CGLImage* image);
	//! The online menu offers leaving the client (the flag given at creation).
	bool GetNoticeFlag() const { return m_notice; }

	bool IsTerminated() const { return m_terminated; }
	int GetLanguage() const { return m_language; }
	void SetLanguage(int language) { m_language = language; }
	const char* GetLanguageCode() const;
	const char* GetDeviceText() const { return m_device; }
	int GetTop() const { return m_top; }
	TavnetState* GetStackSlot(int i) const { return i >= 0 && i < kStackSlots ? m_stack[i] : nullptr; }
	tavnet::CTavnetResourceManager* GetResourceManager() const { return m_resourceManager; }
	tavnet::StringManager* GetStringManager() const { return m_strings; }
	tavnet::CTavnetResFile* GetResFile() const { return m_resFile; }
	int GetFps() const { return m_fps; }
	const tavnet::_event& GetEvent() const { return m_event; }

	//! A screen waiting to be put on top at the next frame: a chat invitation (shown once
	//! the top screen is not busy) or the disconnect screen.
	void SetPendingChatInvitation(TavnetState* state) { m_pendingChatInvitation = state; }
	TavnetState* GetPendingChatInvitation() const { return m_pendingChatInvitation; }
	void SetPendingDisconnect(TavnetState* state);
	TavnetState* GetPendingDisconnect() const { return m_pendingDisconnect; }

	//! The image cached under that ".gtx" name, or null.
	tavnet::CGLImage* FindCachedImage(const char* name) const;
	//! Keeps an image under its name (the host then owns it); false when the cache is full.
	bool CacheImage(const char* name, tavnet::CGLImage* image);
	int GetCachedImageCount() const { return m_textureCount; }

private:
	//! Deletes the popped screens: those above the top and those pushed over.
	void DeletePopped();

	tavnet::StringManager* m_strings;
	tavnet::CTavnetASprite* m_sprites[kSprites];
	TavnetState* m_pendingChatInvitation;
	TavnetState* m_pendingDisconnect;
	bool m_popped;
	bool m_terminated;
	tavnet::CTavnetResFile* m_resFile;
	tavnet::CTavnetResourceManager* m_resourceManager;
	tavnet::CTavnetDisplay* m_display;
	CTavnetGlRenderer m_renderer;
	CTavnetGL3DCamera m_camera;
	int m_screenWidth;
	int m_screenHeight;
	tavnet::CTavnetGraphicsGL* m_graphics;
	tavnet::CTavnetFont* m_fonts[kFonts];
	tavnet::CTavnetTouchpad* m_touchpad;
	TavnetState* m_stack[kStackSlots];
	int m_top;
	//! Popped screens a push took the slot of before the next update deleted them (the
	//! popped one may still be running the call that pushed).
	std::vector<TavnetState*> m_dropped;
	void* m_application;
	void* m_window;
	void* m_view;
	int m_language;
	char* m_device;
	bool m_notice;
	std::string m_noticeText;
	tavnet::CGLImage* m_noticeImage;
	int m_noticeWidth;
	int m_noticeHeight;
	int m_lastFpsTime;
	int m_frameCounter;
	int m_fps;
	float m_touchX;
	float m_touchY;
	bool m_touchPressed;
	struct CachedImage
	{
		std::string name;
		tavnet::CGLImage* image;
	};
	CachedImage m_textures[kImageCacheSize];
	int m_textureCount;
	bool m_showFps;
	tavnet::_event m_event;
	int m_indicatorFrame;
	Advert m_advert;
	tavnet::CGLImage* m_advertImage;
};

#endif
