// The promotion catalogue of the maker's other games, opened from the game's menu: the
// advertised games read from the configuration and their packs, four ordered lists,
// the background downloads and link resolution, and the cover row's movement. One
// object exists while the catalogue is open; the frame drives it through PaintIGP.
#ifndef CORTEX_IGP_IGP_H
#define CORTEX_IGP_IGP_H

#include "IGP/IGPGame.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class IGPUpdater;
class IGPLinkGrabber;
class IGPCatalogueView;
class IGPTexture;

//! One touch as the catalogue receives it, in the portrait view's points.
struct Touch
{
	int phase;  //!< 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled
	float prevX;
	float prevY;
	float x;
	float y;
	int tapCount;
};

enum IGPState
{
	IGP_STATE_NONE = 0,
	IGP_STATE_INIT = -1,
	IGP_STATE_LOAD = 2,
	IGP_STATE_RELOAD = 3,
	IGP_STATE_CONNECT = 4,
	IGP_STATE_DOWNLOAD_CONFIG = 5,
	IGP_STATE_IDLE = 6,
	IGP_STATE_SCROLL = 7,
	IGP_STATE_LINK = 8,
	IGP_STATE_QUIT = 9
};

//! The four lists, in the order of the tabs that show them.
enum IGPList
{
	IGP_LIST_BS = 0,       //!< first tab: covers
	IGP_LIST_WN = 1,       //!< second tab: covers
	IGP_LIST_CATALOG = 2,  //!< third tab: icons
	IGP_LIST_SORTED = 3    //!< by name
};

class IGP
{
public:
	IGP(void* application, void* window, void* view, int language);
	~IGP();
	IGP(const IGP&) = delete;
	IGP& operator=(const IGP&) = delete;

	//! Whether the catalogue draws in this frame.
	bool MustRender() const;
	//! Runs one frame; true once the catalogue has closed.
	bool PaintIGP();
	void handleTouch(Touch touch);
	//! The application resigned active / became active.
	void HideNotify();
	void ShowNotify();

	int GetLanguage() const { return m_language; }
	IGPState GetState() const { return m_state; }
	void setState(IGPState state);
	//! Requests a redirect link; a failure shows the catalogue text errorTextId.
	void openUrl(const std::string& url, bool checkOnly, int errorTextId);
	bool getCheatState() const { return m_cheatState; }
	//! Requests the game's store (or video) link; a failure shows text 8 (9).
	void OpenBuyLink(IGPGame& game, const std::string& category, bool video);
	//! The catalogue's screen, null until set up.
	IGPCatalogueView* View() const { return m_view.get(); }
	//! Counts a downloaded pack.
	void Reinit() { ++m_reinitCount; }

	//! The games of a list and its centred entry.
	const std::vector<IGPGame*>& List(IGPList list) const { return m_lists[list]; }
	int Center(IGPList list) const { return list == IGP_LIST_BS ? m_bsCenter : list == IGP_LIST_WN ? m_wnCenter : 0; }
	//! The list on show (a cover list or another), set by the views.
	void SetCurrentList(IGPList list) { m_currentList = list; }
	IGPList CurrentList() const { return m_currentList; }
	int GameCount() const { return m_gameCount; }
	IGPGame& Game(int i) { return m_games[static_cast<size_t>(i)]; }
	const IGPLibrary& Library() const { return m_library; }
	//! The catalogue's own text id (0..40) in its language.
	std::u16string Text(int id) const;
	int DragOffset() const { return m_dragOffset; }
	float CoverX(int i) const { return m_posX[static_cast<size_t>(i)]; }
	float CoverAngle(int i) const { return m_angle[static_cast<size_t>(i)]; }
	float CoverScale(int i) const { return m_scale[static_cast<size_t>(i)]; }
	float CoverShade(int i) const { return m_shade[static_cast<size_t>(i)]; }
	//! The cover of entry i of the current list as last drawn, null when it has none.
	IGPTexture* CoverTexture(int i);
	//! The four textures of the "window" file: background, glow and the two badges.
	IGPTexture* WindowTexture(int i) const;
	//! The fourteen pictures of the "window" file, in its order.
	enum WindowImage
	{
		ARROW_UP_IMAGE,
		ARROW_DOWN_IMAGE,
		VANTREL_IMAGE,
		BUY_BUTTON_IMAGE,
		BACK_BUTTON_IMAGE,
		VIDEO_BUTTON_IMAGE,
		SEND_BUTTON_IMAGE,
		INFO_BUTTON_IMAGE,
		BG_IMAGE,
		BS_TAB_ICON,
		WN_TAB_ICON,
		CATALOG_TAB_ICON,
		FEEDBACK_TAB_ICON,
		SCREENSHOT_BACKGROUND_IMAGE
	};
	//! A picture's bytes (PNG or JPEG), empty when the file had none.
	const std::string& WindowPicture(WindowImage image) const { return m_windowImages[image]; }
	const std::string& HiddenCode() const { return m_code; }

	//! The open catalogue.
	static IGP* s_igpInstance;
	//! Seconds of the clock the states time themselves by; tests set it.
	static std::function<double()> s_clock;
	//! The running game's title from its own pack.
	static std::u16string s_mainGameShortTitle;
	//! How the loading thread reads a game's screenshots; tests put a slow one in.
	static std::function<bool(const IGPGame::PackSource&, std::string (&)[3])> s_readScreenshots;
	//! A screenshot load is under way.
	bool LoadingScreenshots() const { return m_loadingScreenshots; }

	// The price-seen states, kept per game.
	int getSavePriceStateForGame(const std::string& code) const;
	void savePricesStates();

	// Flags the frame and the views read and write.
	bool m_configDownloaded = false;
	int m_priceBadgeCount = 0;
	int m_reinitCount = 0;
	int m_updatePhase = 0;
	bool m_linkEnabled = true;
	bool m_linkOpened = false;
	bool m_windowInteraction = true;
	bool m_spinnerShown = false;
	//! What a failed link shows, until the view takes it.
	int m_shownErrorTextId = -1;
	//! A tap on the centre cover asks for the game's information page.
	bool m_openInformation = false;
	//! The hidden code was entered: the view tells the player once.
	bool m_cheatAlert = false;
	//! A link checked instead of opened, until the view shows it.
	std::string m_checkedLink;

private:
	void update();
	bool InitIGPData();
	void ReadConfig();
	void setPriceUpdatedValues();
	void BuildLists();
	void InitCoverStartPositions();
	void AnimateCovers();
	void loadWindow();
	//! Draws the background and, on a cover tab, the covers of the current list.
	void PaintCovers();
	void paintCover(int i);
	IGPTexture* Splash(const IGPGame* game);
	void UpdateIdle();
	void HiddenCodeTouch(const Touch& touch);
	void CoverTouch(const Touch& touch);
	int CoverSlot(int distance) const;
	//! Starts reading the centred game's screenshots on the loading thread.
	void StartScreenshotLoad();
	//! Between frames: a finished load's screenshots go to their game and the slideshow.
	void TakeScreenshots();
	const std::vector<IGPGame*>& CurrentGames() const { return m_lists[m_currentList]; }
	int& CurrentCenter();

	IGPLibrary m_library;
	bool m_hasInstallDate = false;
	IGPState m_state = IGP_STATE_NONE;
	IGPState m_previousState = IGP_STATE_NONE;
	int m_step = 0;
	double m_stateTime = 0;
	int m_language;
	std::vector<IGPGame> m_games;
	int m_gameCount = 0;
	std::vector<IGPGame*> m_lists[4];
	int m_wnCenter = 0, m_bsCenter = 0, m_otherCenter = 0;
	IGPList m_currentList = IGP_LIST_BS;
	std::unique_ptr<IGPUpdater> m_updater;
	std::unique_ptr<IGPLinkGrabber> m_linkGrabber;
	std::unique_ptr<IGPCatalogueView> m_view;
	std::vector<std::u16string> m_texts;
	bool m_cheatState = false;
	std::string m_code;
	size_t m_codeIndex = 0;
	int m_dragOffset = 0;
	int m_screenshotsIndex = -1;
	// The screenshot load: started and taken on the frame; the thread only reads the pack
	// and hands its pictures over under the lock.
	bool m_loadingScreenshots = false;
	int m_selectedIndex = 0;
	IGPGame* m_loadingGame = nullptr;
	std::thread m_screenshotThread;
	std::mutex m_screenshotMutex;
	bool m_screenshotsLoaded = false;  //!< guarded: the thread has finished
	bool m_screenshotsRead = false;    //!< guarded: and read the pictures
	std::string m_readShots[3];        //!< guarded
	IGPList m_screenshotsList = IGP_LIST_BS;
	bool m_touching = false;
	int m_linkErrorTextId = 0;
	std::vector<float> m_restX, m_posX, m_angle, m_scale, m_shade;
	std::string m_windowImages[igpfile::kWindowImages];
	std::unique_ptr<IGPTexture> m_backgroundTexture, m_glowTexture, m_badgeTexture1, m_badgeTexture2;
	//! The covers as textures, made when first drawn and dropped when the lists are built.
	std::map<const IGPGame*, std::unique_ptr<IGPTexture>> m_splashes;
};

#endif
