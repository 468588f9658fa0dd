// The monkey: the whole game on the demo data, from start-up through the first play into
// the main menu's pages, under seeded random taps, drags, long presses, keys and typing.
// Most touches go to what the screen offers at that moment (the title bar's enabled
// buttons, the cards of the pages' layouts, the coach's answer buttons, the leaderboard's
// widgets, the online screens' buttons, the catalogue's tabs, the alerts' buttons); the
// rest land anywhere. The game must not crash, must not leave (nothing quits it), and no
// screen may hold the monkey longer than the longest legitimate wait. The online screens
// and the catalogue find their servers closed and must fail without waiting.
#include "DemoData.h"
#include "LangReset.h"
#include "ReturningPlayer.h"
#include "ScopedEnv.h"

#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "Common/BoxText.h"
#include "Game/CTavnet.h"
#include "Game/CTavnetobject.h"
#include "Game/TavnetState/TavnetState.h"
#include "GameMenu/GameMenu.h"
#include "GameMenu/MenuCheat.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/PageChangeCoach.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageIButton.h"
#include "GameMenu/PageLanguage.h"
#include "GameMenu/PageLeaderboard.h"
#include "GameMenu/PageLoading.h"
#include "GameMenu/PageOptions.h"
#include "GameMenu/PageProfile.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageTips.h"
#include "GameMenu/UIMBoards.h"
#include "GameMenu/UIObject.h"
#include "GameMenu/UIPagePath.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/ModeCommon.h"
#include "GameMode/ModeFirstPlay.h"
#include "GameMode/NMMode.h"
#include "GameState/GSGameMode.h"
#include "GameState/GSLanguageSelection.h"
#include "GameState/GSMainMenu.h"
#include "GameState/GSPoster.h"
#include "GSManager.h"
#include "IGP/IGP.h"
#include "MediaPlayer/MusicManager.h"
#include "MiniGame/MiniGame.h"
#include "NMGame.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/OverlayAlert.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "System/Menu.h"
#include "System/TavnetWriters.h"
#include "Utility/Math.h"

#include "CGameClock.h"
#include "irrlicht.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	const bool kNullAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	//! The longest a screen may hold a monkey that keeps tapping its buttons, in frames
	//! (33 ms each). The longest legitimate stay is a minigame round with its time limit
	//! and the pages the coach talks over; a screen that keeps the monkey longer has no
	//! way out.
	const int kStuckFrames = 900;

	//! A point of the window (480 x 320) the monkey may touch, and what it is.
	struct Target
	{
		int x, y;
		std::string what;
	};

	//! The design space (854 x 480, the visible part from x 67 to 787) to the window.
	Target FromDesign(int x, int y, const std::string& what)
	{
		return Target{(x - 67) * 480 / 720, y * 480 / 720, what};
	}

	bool InWindow(const Target& t) { return t.x >= 0 && t.x < 480 && t.y >= 0 && t.y < 320; }

	//! A TCP port on which nothing listens: bound, never listening, so every connection
	//! to it is refused at once for as long as the socket lives.
	class ClosedPort
	{
	public:
		ClosedPort()
		{
			m_fd = socket(AF_INET, SOCK_STREAM, 0);
			sockaddr_in a{};
			a.sin_family = AF_INET;
			a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			socklen_t len = sizeof(a);
			if (m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0
					&& getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
				m_port = ntohs(a.sin_port);
		}
		~ClosedPort()
		{
			if (m_fd >= 0)
				close(m_fd);
		}
		int Port() const { return m_port; }

	private:
		int m_fd = -1;
		int m_port = 0;
	};

	//! The demo data, once per test process, with every server address on a closed port.
	const fs::path& MonkeyData()
	{
		static const ClosedPort closed;
		static const fs::path dir = [] {
			const int port = closed.Port();
			if (port <= 0)
				ADD_FAILURE() << "no closed port for the servers";
			const fs::path d = demodata::Write("monkey_demo");
			const std::string host = "127.0.0.1:" + std::to_string(port);
			std::ofstream(d / "data" / "igpservers") << "Catalogue: " << host << "\nRedirect: " << host
				<< "\nProbe: " << host << "\nHost header: 127.0.0.1\n";
			// The demo configuration with the web API and the chat on the closed port.
			const std::string config = tavnet::BuildTavnetConfig({{"VGI", "1027"},
				{"QuorbixURL", "http://" + host + "/tavnet/api.php"}, {"QBPHPVerNo", "1.0"}, {"ChatServer", host},
				{"ChatDomian", "localhost"}, {"ChatRoomDomian", "conference.localhost"}});
			std::ofstream(d / "data" / "tavnet" / "oconf.bar", std::ios::binary) << config;
			return d;
		}();
		return dir;
	}

	class Monkey : public testing::Test
	{
	protected:
		void SetUp() override { ASSERT_TRUE(kNullAudio); }

		void TearDown() override
		{
			EndRun();
			// Back to today for any later test of this process.
			const std::time_t now = std::time(nullptr);
			std::tm local{};
			localtime_r(&now, &local);
			irr::CGameClock::setWallDay(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
			if (!m_oldDir.empty())
				fs::current_path(m_oldDir);
		}

		//! Runs the game from start-up for that many frames under the seed's monkey: a new
		//! player's first run, or a returning player's with past brain tests. With a screen
		//! to go through (a pattern of Screen()), the monkey must reach it and leave it.
		void Run(unsigned seed, int frames, bool returning, int brainTests, const std::regex* through = nullptr);
		//! The seeds given; by hand MONKEY_SEEDS=N (1 to N) or MONKEY_SEED=N, and MONKEY_FRAMES.
		//! The given seeds are kept for the screen they go through, if any: seeds given by
		//! hand are not held to it.
		void RunSeeds(std::initializer_list<unsigned> seeds, int frames, bool returning, int brainTests,
				const char* through = nullptr);
		void EndRun()
		{
			if (m_app)
				m_app->Terminate();
			m_app.reset();
			appPath[0] = '\0';
			ResetShellGlobals();
			ForgetStringTables();
		}

		//! What the monkey may touch on the screen shown now.
		std::vector<Target> Targets() const;
		//! What identifies the screen: changes of it show that the monkey got somewhere.
		std::string Screen() const;

		std::unique_ptr<Application> m_app;
		fs::path m_oldDir;
	};

	GameState* CurrentState()
	{
		return GSManager::msSingleton ? GSManager::GetSingleton().m_pCurrentState : nullptr;
	}

	NMMode* CurrentMode()
	{
		GameState* s = CurrentState();
		return s && s->GetName() == GS_GAME_MODE ? static_cast<GSGameMode*>(s)->m_gameMode : nullptr;
	}

	//! The cards of a page's layout that face the player, where the layout's own touch
	//! test finds them.
	void AddCards(const GameMenu* page, const char* name, std::vector<Target>& out)
	{
		if (!page)
			return;
		const UILayout& layout = page->m_layout;
		irr::scene::ISceneManager* smgr = layout.m_core.smgr;
		if (!smgr || !layout.m_pDriver || !smgr->getActiveCamera())
			return;
		irr::scene::ISceneCollisionManager* collision = smgr->getSceneCollisionManager();
		for (int i = 0; i < layout.m_core.count && i < UILayout::NAVIGATOR_UNIT; ++i)
		{
			const UIUnitCore& r = layout.m_unitCores[i];
			if (!r.node || r.hidden || !r.node->isVisible() || r.alpha <= 0.0f)
				continue;
			const irr::core::position2d<irr::s32> p = collision->getScreenCoordinatesFrom3DPosition(
					r.node->getTransformedBoundingBox().getCenter(), smgr->getActiveCamera());
			irr::scene::ISceneNode* hit = collision->getSceneNodeFromScreenCoordinatesBB(p, 0, false, layout.m_core.root);
			if (hit && r.nodeId <= hit->getID() && hit->getID() < r.nodeId + UILayout::NODE_IDS_PER_UNIT)
				out.push_back(Target{p.X, p.Y, std::string(name) + " card " + std::to_string(i)});
		}
	}

	//! The profile editor's buttons, page by page (design-space centres of the rectangles
	//! the page takes touches in), its icons and the birthday's two wheels. The preview
	//! offers select and erase only on a slot that holds a profile, and back only where its
	//! owner allows it and the current profile's slot holds one: a new player's only way on
	//! is to create a profile.
	void AddProfile(const PageProfile* page, std::vector<Target>& out)
	{
		if (!page)
			return;
		const bool preview = page->m_nPage == PageProfile::PROFILE_PREVIEW;
		const bool holds = page->HoldsProfile(page->m_nProfileID);
		struct Spot
		{
			int page, x, y;
			const char* what;
			bool needsProfile;
		};
		static const Spot kSpots[] = {
			{PageProfile::PROFILE_PREVIEW, 156, 188, "slot 1"}, {PageProfile::PROFILE_PREVIEW, 337, 188, "slot 2"},
			{PageProfile::PROFILE_PREVIEW, 517, 188, "slot 3"}, {PageProfile::PROFILE_PREVIEW, 694, 188, "slot 4"},
			{PageProfile::PROFILE_PREVIEW, 194, 370, "edit"}, {PageProfile::PROFILE_PREVIEW, 426, 370, "select", true},
			{PageProfile::PROFILE_PREVIEW, 668, 370, "erase", true}, {PageProfile::PROFILE_ERASE, 438, 321, "erase yes"},
			{PageProfile::PROFILE_ERASE, 625, 321, "erase no"}, {PageProfile::PROFILE_SAVE, 438, 351, "save yes"},
			{PageProfile::PROFILE_SAVE, 625, 351, "save no"},
		};
		for (const Spot& spot : kSpots)
			if (spot.page == page->m_nPage && (holds || !spot.needsProfile))
				out.push_back(FromDesign(spot.x, spot.y, std::string("profile ") + spot.what));
		if (!preview || (page->m_bCanGoBack && AvatarManager::msSingleton
				&& page->HoldsProfile(AvatarManager::msSingleton->GetCurrentProfileID())))
			out.push_back(FromDesign(101, 26, "profile back"));
		if (page->m_nPage == PageProfile::PROFILE_EDIT || page->m_nPage == PageProfile::PROFILE_BIRTH)
			out.push_back(FromDesign(751, 26, "profile next"));
		if (page->m_nPage == PageProfile::PROFILE_EDIT)
			for (const irr::core::rect<int>& r : page->m_iconRects)
				if (r.getWidth() > 0 && r.getHeight() > 0)
					out.push_back(FromDesign(r.getCenter().X, r.getCenter().Y, "profile icon"));
		if (page->m_nPage == PageProfile::PROFILE_BIRTH)
			for (const RollingSelector& wheel : page->m_selectors)
				out.push_back(FromDesign(wheel.m_nPosX + wheel.m_nWidth / 2, wheel.m_nPosY + wheel.m_nHeight / 2 - 50, "birthday wheel"));
	}

	//! The coach choice's buttons while choosing (design-space centres of the rectangles the
	//! page takes touches in): the two arrows, the coaches under a name plate (a locked
	//! plate takes no choice) and OK while it is drawn; nothing while the row slides, which
	//! takes no choice. The page is left only by OK. A player slides the row to see the
	//! coaches, picks one and confirms it rather than slide on, which sends the chosen coach
	//! back: a coach that can be chosen weighs as much as both arrows; once the chosen coach
	//! steps forward (OK is drawn when the step ends, 200 ms later) the arrows are left alone,
	//! and once OK is drawn it weighs as much as the rest.
	void AddCoachChoice(const PageChangeCoach* page, std::vector<Target>& out)
	{
		if (!page || page->m_nState != PageChangeCoach::PCC_CHOOSE || page->m_bSliding || !CoachManager::msSingleton)
			return;
		const CoachManager& coaches = *CoachManager::msSingleton;
		const int chosen = coaches.m_nDefaultCoachID;
		const bool ok = coaches.m_vCoachPos[chosen].Z == 180.0f;
		const bool stepping = coaches.m_bMoving[chosen] && coaches.m_vTargetPos[chosen].Z == 180.0f;
		if (!ok && !stepping)
		{
			out.push_back(FromDesign(120, 260, "left arrow"));
			out.push_back(FromDesign(745, 260, "right arrow"));
		}
		for (int i = 0; i < 2; ++i)
		{
			if (!coaches.GetLockCoach(page->SlotCoach(0)))
				out.push_back(FromDesign(269, 218, "left coach"));
			if (!coaches.GetLockCoach(page->SlotCoach(1)))
				out.push_back(FromDesign(585, 218, "right coach"));
		}
		if (ok)
			for (std::size_t i = out.size(); i > 0; --i)
				out.push_back(FromDesign(721, 427, "coach OK"));
	}

	//! The buttons of a message box (design space).
	void AddMessageBox(const UIMsgBox* box, std::vector<Target>& out)
	{
		if (!box)
			return;
		for (const UIObject* o : box->m_items)
			if (o && o->m_right > o->m_left)
				out.push_back(FromDesign(o->CentreX(), o->CentreY(), "message button " + std::to_string(o->m_id)));
	}

	//! The leaderboard's back button, then its message box's buttons while one is open (it
	//! takes every other touch), else the objects of the top board or of its message box
	//! (design space).
	void AddBoard(const PageLeaderboard* page, std::vector<Target>& out)
	{
		if (!page)
			return;
		const int* r = page->m_confirmRect;
		out.push_back(FromDesign((r[0] + r[2]) / 2, (r[1] + r[3]) / 2, "leaderboard back"));
		if (page->m_msgBox)
		{
			AddMessageBox(page->m_msgBox, out);
			return;
		}
		const UIMenu* top = page->m_stack ? page->m_stack->Top() : nullptr;
		if (!top)
			return;
		if (const UIMLogin* login = dynamic_cast<const UIMLogin*>(top); login && login->m_msgBox)
		{
			AddMessageBox(login->m_msgBox, out);
			return;
		}
		for (const UIObject* o : top->m_objects)
			if (o && o->m_right > o->m_left)
				out.push_back(FromDesign(o->CentreX(), o->CentreY(), "board object " + std::to_string(o->m_id)));
	}
}

std::vector<Target> Monkey::Targets() const
{
	std::vector<Target> out;
	// An alert takes every touch while it shows: its buttons are all there is.
	Overlay& overlay = m_app->view().glView().GetOverlay();
	const LandscapeSide side = m_app->view().glView().GetLandscapeSide();
	for (OverlayView* v : overlay.Subviews())
	{
		OverlayAlert* alert = dynamic_cast<OverlayAlert*>(v);
		if (!alert || !alert->IsShown() || alert->IsHidden())
			continue;
		const Overlay::Placement place = Overlay::Place(*alert, side);
		for (int y = place.y; y < place.y + place.height; y += 4)
			for (int x = place.x; x < place.x + place.width; x += 4)
			{
				float vx = 0, vy = 0;
				Application::WindowToView(side, float(x), float(y), vx, vy);
				const int b = alert->ButtonAt(vx, vy);
				if (b >= 0)
					out.push_back(Target{x, y, "alert button " + std::to_string(b)});
			}
		return out;
	}

	// The online client owns the screen while it runs: its top screen's buttons.
	if (gpTavnet && gpTavnet->hasTavnet())
	{
		CTavnet* host = gpTavnet->GetHost();
		TavnetState* top = host ? host->GetStackSlot(host->GetTop()) : nullptr;
		if (Menu* menu = top ? top->GetMenu() : nullptr)
			for (int i = 0; i < menu->GetCount(); ++i)
			{
				const MenuItem* item = menu->GetItem(i);
				if (item && item->IsVisible() && item->IsEnable())
				{
					const tavnet::_TouchRect& r = item->GetRect();
					out.push_back(Target{r.x + r.width / 2, r.y + r.height / 2, "online button " + std::to_string(item->GetId())});
				}
			}
		out.push_back(Target{36, 299, "online back"});
		return out;
	}

	// The catalogue: its back button and its tab bar.
	if (igp)
	{
		out.push_back(Target{153, 13, "catalogue back"});
		for (int x : {160, 213, 266, 320})
			out.push_back(Target{x, 303, "catalogue tab"});
		out.push_back(Target{240, 235, "catalogue cover"});
		return out;
	}

	NMGame* game = Root::msSingleton ? Root::GetSingleton().m_pGame : nullptr;
	if (game && game->m_pMenuCheat && game->m_pMenuCheat->m_bShow)
	{
		out.push_back(FromDesign(730, 50, "cheat back"));
		for (int i = 0; i < MenuCheat::ROWS_PER_PAGE; ++i)
			out.push_back(FromDesign(400, 110 + 60 * i, "cheat row"));
		return out;
	}

	// The music panel's buttons of its state, where the title bar shows the panel: closed
	// its trigger; open the trigger, the library and the player's three; in the list the
	// groups, back and the rows. The list page covers the screen and takes every touch
	// (the title bar and the game mode stand still under it): its buttons are all there is.
	PageTB* bar = PageTB::msSingleton;
	if (MusicManager* panel = MusicManager::msSingleton)
		if (panel->IsEnabled() && bar && bar->m_nButtonMask > 0 && bar->m_nTitleStyle == PageTB::STYLE_PLAYING)
		{
			const int state = panel->m_nState;
			for (int i = 0; i < MusicManager::MUSIC_BTN_COUNT; ++i)
			{
				const MusicManager::HitRect& r = panel->m_rects[i];
				const bool shown = state == MusicManager::MUSIC_PANEL_LIST ? i >= MusicManager::MUSIC_BTN_PLAYLISTS
					: state == MusicManager::MUSIC_PANEL_PLAY ? i <= MusicManager::MUSIC_BTN_NEXT
					: i == MusicManager::MUSIC_BTN_TRIGGER;
				if (shown && r.right > r.left && r.bottom > r.top)
					out.push_back(FromDesign((r.left + r.right) / 2, (r.top + r.bottom) / 2, "music button " + std::to_string(i)));
			}
			if (state == MusicManager::MUSIC_PANEL_LIST)
				return out;
		}

	// The language page has no way out but a flag.
	const PageLanguage* language = nullptr;
	if (GSLanguageSelection* choice = dynamic_cast<GSLanguageSelection*>(CurrentState()))
		language = choice->m_pPageLanguage;
	else if (GSMainMenu* menu = dynamic_cast<GSMainMenu*>(CurrentState()))
		if (menu->m_subState == GSMainMenu::SMS_OPTIONS && menu->m_pOptions
				&& menu->m_pOptions->m_nSubPage == PageOptions::SUB_LANGUAGE)
			language = menu->m_pOptions->m_pPageLanguage;
	if (language)
	{
		// The flags' rectangles are in window units.
		for (const PageLanguage::FlagRect& r : language->m_flagRect)
			out.push_back(Target{(r.left + r.right) / 2, (r.top + r.bottom) / 2, "flag"});
		return out;
	}

	if (bar)
		for (int n = 0; n < PageTB::BUTTON_COUNT; ++n)
		{
			const PageTB::Button& b = bar->m_buttons[n];
			const int cy = b.cy < 240 ? b.cy + bar->m_nSlideOffset / 2 : b.cy;
			if (b.w > 0 && bar->HitButton(b.cx, cy) == n)
				out.push_back(FromDesign(b.cx, cy, "title bar button " + std::to_string(n)));
		}

	if (CoachManager* coach = CoachManager::msSingleton)
		if (PageTips* tips = coach->m_pPageTips)
			if (BoxText* box = tips->GetBox())
				if (box->GetText() && box->GetSceneManager())
				{
					// The bubble turns its pages; the answers end the question.
					const Rect2d text = transform2Oz(box->GetTextRect(), 0, box->GetSceneManager());
					out.push_back(FromDesign((text.left + text.right) / 2, (text.top + text.bottom) / 2, "coach bubble"));
					for (int i = 0; i < box->GetOptionCount(); ++i)
					{
						const Rect2d r = transform2Oz(box->GetOptionRect(i), 7, box->GetSceneManager());
						out.push_back(FromDesign((r.left + r.right) / 2, (r.top + r.bottom) / 2, "coach answer " + std::to_string(i)));
					}
				}

	GameState* state = CurrentState();
	if (GSMainMenu* menu = dynamic_cast<GSMainMenu*>(state))
	{
		if (menu->m_overlay == GSMainMenu::OVERLAY_INFO)
			AddCards(menu->m_pInfo, "information", out);
		else if (menu->m_overlay == GSMainMenu::OVERLAY_LEADERBOARD)
			AddBoard(menu->m_pLeaderboard, out);
		else
		{
			const PageOptions* options = menu->m_subState == GSMainMenu::SMS_OPTIONS ? menu->m_pOptions : nullptr;
			if (options && options->m_nSubPage == PageOptions::SUB_PROFILE)
				AddProfile(options->m_pPageProfile, out);
			else if (options && options->m_nSubPage == PageOptions::SUB_COACH)
				AddCoachChoice(options->m_pPageChangeCoach, out);
			else
				AddCards(menu->CurrentPage(), "menu", out);
		}
	}
	if (NMMode* mode = CurrentMode())
	{
		if (ModePageSlots* slots = mode->GetPageSlots())
		{
			if (mode->m_nState == NMMode::STATE_PAUSE)
				AddCards(slots->m_pMenuPause, "pause", out);
			if (slots->m_pDialogBox && slots->m_pDialogBox->m_nDialogId >= 0)
				for (int b = 0; b < 2; ++b)
				{
					const PageDialogBox::DialogArea& a = slots->m_pDialogBox->GetButtonRect(b);
					out.push_back(FromDesign((a.left + a.right) / 2, (a.top + a.bottom) / 2, "question button " + std::to_string(b)));
				}
		}
		if (mode->m_gameModeName == GameModeDatabase::GAMEMODE_FIRST_PLAY)
		{
			// The first play's own states: its profile page and its coach choice.
			const ModeFirstPlay* first = static_cast<ModeFirstPlay*>(mode);
			if (first->m_nState == 13)
				AddProfile(first->m_pProfile, out);
			else if (first->m_nState == 14)
				AddCoachChoice(first->m_pChangeCoach, out);
		}
		if (MiniGame* mg = mode->m_pPlaying ? mode->m_pPlaying->m_pMiniGame : nullptr)
			if (mg->m_pAnswerRects)
				for (int i = 0; i < 10; ++i)
				{
					const irr::core::rect<int>& r = mg->m_pAnswerRects[i];
					if (r.getWidth() > 0 && r.getHeight() > 0)
						out.push_back(FromDesign(r.getCenter().X, r.getCenter().Y, "answer " + std::to_string(i)));
				}
	}

	std::vector<Target> shown;
	for (const Target& t : out)
		if (InWindow(t))
			shown.push_back(t);
	return shown;
}

std::string Monkey::Screen() const
{
	std::string s;
	GameState* state = CurrentState();
	s += "state " + std::to_string(state ? int(state->GetName()) : -1);
	if (GSMainMenu* menu = dynamic_cast<GSMainMenu*>(state))
	{
		s += " sub-screen " + std::to_string(int(menu->m_subState)) + " overlay " + std::to_string(menu->m_overlay);
		if (menu->m_overlay == GSMainMenu::OVERLAY_INFO && menu->m_pInfo)
			s += " info " + std::to_string(menu->m_pInfo->m_subState);
		if (menu->m_pOptions)
			s += " options " + std::to_string(menu->m_pOptions->m_nSubPage);
		if (menu->m_pOptions && menu->m_pOptions->m_pPageProfile)
			s += " profile page " + std::to_string(menu->m_pOptions->m_pPageProfile->m_nPage) + " tab "
				+ std::to_string(menu->m_pOptions->m_pPageProfile->m_nEditTab);
		if (menu->m_pOptions && menu->m_pOptions->m_nSubPage == PageOptions::SUB_COACH && menu->m_pOptions->m_pPageChangeCoach)
			s += " coach page " + std::to_string(menu->m_pOptions->m_pPageChangeCoach->m_nState);
	}
	else if (GSPoster* poster = dynamic_cast<GSPoster*>(state))
		s += " poster step " + std::to_string(poster->m_step);
	if (NMMode* mode = CurrentMode())
	{
		s += " mode " + std::to_string(int(mode->m_gameModeName)) + " state " + std::to_string(mode->m_nState)
			+ " answers " + std::to_string(mode->m_evaluations.GetCount());
		if (MiniGame* mg = mode->m_pPlaying ? mode->m_pPlaying->m_pMiniGame : nullptr)
			s += " minigame state " + std::to_string(int(mg->m_curState));
		if (mode->m_gameModeName == GameModeDatabase::GAMEMODE_FIRST_PLAY)
		{
			const ModeFirstPlay* first = static_cast<ModeFirstPlay*>(mode);
			s += " game " + first->m_curMiniGameName;
			if (first->m_pProfile && first->m_nState == 13)
				s += " profile page " + std::to_string(first->m_pProfile->m_nPage) + " tab " + std::to_string(first->m_pProfile->m_nEditTab);
			if (first->m_pChangeCoach && first->m_nState == 14)
				s += " coach page " + std::to_string(first->m_pChangeCoach->m_nState);
		}
	}
	if (UILayout::mpUIPagePath)
		s += " page " + std::to_string(UILayout::mpUIPagePath->activeFrame());
	if (PageTB* bar = PageTB::msSingleton)
	{
		s += " title \"";
		for (wchar_t c : bar->m_title)
			s += c < 128 ? char(c) : '?';
		s += "\"";
	}
	if (MusicManager* panel = MusicManager::msSingleton)
		if (panel->IsEnabled() && panel->m_nState != MusicManager::MUSIC_PANEL_CLOSED)
			s += " music panel " + std::to_string(panel->m_nState);
	if (gpTavnet && gpTavnet->hasTavnet())
	{
		CTavnet* host = gpTavnet->GetHost();
		TavnetState* top = host ? host->GetStackSlot(host->GetTop()) : nullptr;
		s += " online " + std::to_string(host ? host->GetTop() : -1) + " screen " + std::to_string(top ? top->State() : -1);
	}
	if (igp)
		s += " catalogue " + std::to_string(int(igp->GetState())) + " list " + std::to_string(int(igp->CurrentList()));
	Overlay& overlay = m_app->view().glView().GetOverlay();
	for (OverlayView* v : overlay.Subviews())
		if (OverlayAlert* alert = dynamic_cast<OverlayAlert*>(v))
			if (alert->IsShown())
				s += " alert";
	if (overlay.FirstResponder())
		s += " typing";
	return s;
}

void Monkey::RunSeeds(std::initializer_list<unsigned> seeds, int frames, bool returning, int brainTests, const char* through)
{
	std::vector<unsigned> list(seeds);
	const std::regex pattern(through ? through : "");
	const std::regex* kept = through ? &pattern : nullptr;
	if (const char* n = std::getenv("MONKEY_SEEDS"))
	{
		list.clear();
		for (int s = 1; s <= std::atoi(n); ++s)
			list.push_back(unsigned(s));
		kept = nullptr;
	}
	if (const char* one = std::getenv("MONKEY_SEED"))
	{
		list.assign(1, unsigned(std::atol(one)));
		kept = nullptr;
	}
	if (const char* f = std::getenv("MONKEY_FRAMES"))
		frames = std::atoi(f);
	for (unsigned seed : list)
	{
		Run(seed, frames, returning, brainTests, kept);
		EndRun();
		if (HasFailure())
			return;
	}
}

void Monkey::Run(unsigned seed, int frames, bool returning, int brainTests, const std::regex* through)
{
	const fs::path dir = MonkeyData();
	// The leaderboard's site link opens nothing: no browser starts from a test.
	const ScopedEnv site("CORTEX_SITE_URL", "none");
	const ScopedEnv pictures("XDG_PICTURES_DIR", (dir / "pictures").c_str());
	const ScopedEnv music("XDG_MUSIC_DIR", (dir / "music").c_str());
	ResetShellGlobals();
	m_oldDir = fs::current_path();
	fs::current_path(dir);
	ASSERT_TRUE(SetAppPath((dir.string() + "/").c_str()));
	const fs::path docs = fs::path(CORTEX_TEST_TMP) / ("monkey_docs_" + std::to_string(seed));
	fs::remove_all(docs);
	std::string error;
	ASSERT_TRUE(InitDocumentPath(docs.string(), error)) << error;
	// A fixed day: the daily tests and the calendar come the same on every run.
	ASSERT_TRUE(irr::CGameClock::setWallDay(2026, 3, 10));
	if (returning)
		ASSERT_TRUE(WriteReturningPlayer(error)) << error;
	Math::Seed(seed);
	m_app = std::make_unique<Application>();
	ASSERT_TRUE(m_app->Launch(true, error)) << error;
	// The logo, the start-up and the first frame of the game.
	m_app->Run(3);
	ASSERT_EQ(m_app->framesDrawn(), 3);
	RecordBrainTests(brainTests);
	// A returning player made the profile in the editor at the first play: it holds a
	// look of its own, which the profile page asks for before it lets the player go back.
	if (returning && AvatarManager::msSingleton)
		AvatarManager::msSingleton->m_profiles.m_profiles[0].m_customLook = 1;

	std::mt19937 rng(seed);
	auto chance = [&rng](int percent) { return int(rng() % 100) < percent; };
	auto pick = [&rng](int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); };

	// The gesture under way: its events, one list per frame.
	std::deque<std::vector<std::string>> pending;
	std::deque<std::string> history;
	std::string screen = Screen(), stuckScreen;
	int sameSince = 0, longest = 0, longestAt = 0, gestures = 0, targeted = 0;
	std::string longestScreen;
	std::set<std::string> visited;
	bool reached = false, left = false;

	// Keys the game reads: arrows, return, backspace, letters of the developer
	// shortcuts, and the shortcuts themselves with Ctrl or Shift held.
	const int kKeys[] = {37, 38, 39, 40, 13, 8, 65, 67, 70, 76, 81, 187, 189, 27, 32};
	const int kMods[] = {17, 16};
	const char* const kTexts[] = {"Monkey", "a", "\xC3\xA9t\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC", "0123456789", "zz zz"};

	for (int frame = 0; frame < frames; ++frame)
	{
		if (pending.empty())
		{
			// A pause of a few frames, then the next gesture.
			for (int i = pick(0, 12); i > 0; --i)
				pending.push_back({});
			++gestures;
			const int kind = pick(0, 99);
			NMMode* mode = CurrentMode();
			const bool playing = mode && mode->m_nState == NMMode::STATE_PLAYING && mode->m_pPlaying
				&& mode->m_pPlaying->m_pMiniGame;
			if (playing && chance(8))
			{
				// The developer's end of a minigame (Ctrl+'-'): the first play's games run
				// until their puzzles are solved, which a monkey seldom does.
				if (std::getenv("MONKEY_TRAIL"))
					std::printf("monkey frame %d: ends the minigame\n", frame);
				pending.push_back({"key 17 down"});
				pending.push_back({"key 189 down"});
				pending.push_back({"key 189 up"});
				pending.push_back({"key 17 up"});
			}
			else if (m_app->view().glView().GetOverlay().FirstResponder() && chance(50))
			{
				// A text field has the keyboard: type into it, or return.
				if (chance(60))
					pending.push_back({std::string("text ") + kTexts[pick(0, 5)]});
				else
				{
					pending.push_back({"key 13 down"});
					pending.push_back({"key 13 up"});
				}
			}
			else if (kind < 14)
			{
				const int key = kKeys[pick(0, int(sizeof(kKeys) / sizeof(kKeys[0])) - 1)];
				const bool mod = chance(35);
				const int modKey = kMods[pick(0, 1)];
				if (mod)
					pending.push_back({"key " + std::to_string(modKey) + " down"});
				pending.push_back({"key " + std::to_string(key) + " down"});
				pending.push_back({"key " + std::to_string(key) + " up"});
				if (mod)
					pending.push_back({"key " + std::to_string(modKey) + " up"});
			}
			else if (kind < 19)
				pending.push_back({std::string("text ") + kTexts[pick(0, 5)]});
			else
			{
				const std::vector<Target> targets = Targets();
				if (std::getenv("MONKEY_TARGETS"))
				{
					std::string list;
					for (const Target& t : targets)
						list += " " + t.what + "@" + std::to_string(t.x) + "," + std::to_string(t.y);
					std::printf("monkey targets %d:%s\n", frame, list.c_str());
				}
				Target t{pick(0, 479), pick(0, 319), "anywhere"};
				if (!targets.empty() && chance(75))
				{
					t = targets[rng() % targets.size()];
					t.x = std::min(479, std::max(0, t.x + pick(-3, 3)));
					t.y = std::min(319, std::max(0, t.y + pick(-3, 3)));
					++targeted;
				}
				const std::string at = std::to_string(t.x) + " " + std::to_string(t.y);
				if (std::getenv("MONKEY_TARGETS"))
					std::printf("monkey frame %d: touches %s at %s (gesture %d)\n", frame, t.what.c_str(), at.c_str(), kind);
				if (kind < 82)
				{
					// A tap, now and then a quick double one.
					pending.push_back({"down " + at});
					for (int i = pick(0, 2); i > 0; --i)
						pending.push_back({});
					pending.push_back({"up " + at});
					if (chance(10))
					{
						pending.push_back({"down " + at});
						pending.push_back({"up " + at});
					}
				}
				else if (kind < 94)
				{
					// A drag, mostly sideways as the card strips take it.
					const int dx = pick(-200, 200), dy = chance(70) ? pick(-10, 10) : pick(-150, 150);
					const int steps = pick(2, 8);
					pending.push_back({"down " + at});
					for (int i = 1; i <= steps; ++i)
					{
						const int x = std::min(479, std::max(0, t.x + dx * i / steps));
						const int y = std::min(319, std::max(0, t.y + dy * i / steps));
						pending.push_back({"move " + std::to_string(x) + " " + std::to_string(y)});
					}
					const int x = std::min(479, std::max(0, t.x + dx)), y = std::min(319, std::max(0, t.y + dy));
					pending.push_back({(chance(5) ? std::string("cancel") : "up " + std::to_string(x) + " " + std::to_string(y))});
				}
				else
				{
					// A long press.
					pending.push_back({"down " + at});
					for (int i = pick(10, 45); i > 0; --i)
						pending.push_back({});
					pending.push_back({"up " + at});
				}
			}
		}

		std::string script;
		for (const std::string& e : pending.front())
			script += "0 " + e + "\n";
		pending.pop_front();
		std::vector<ScriptEvent> events;
		ASSERT_TRUE(ParseInputScript(script, events, error)) << error << "\n" << script;
		m_app->SetInputScript(events);
		m_app->Run(m_app->framesDrawn() + 1);
		ASSERT_EQ(m_app->framesDrawn(), frame + 4) << "seed " << seed << ": the game stopped at frame " << frame;

		const std::string now = Screen();
		if (now != screen)
		{
			history.push_back("frame " + std::to_string(frame) + ": " + now);
			if (history.size() > 12)
				history.pop_front();
			screen = now;
			sameSince = frame;
			visited.insert(now);
			if (through && std::regex_search(now, *through))
				reached = true;
			else if (reached)
				left = true;
			if (std::getenv("MONKEY_TRAIL"))
				std::printf("monkey frame %d: %s\n", frame, now.c_str());
		}
		if (frame - sameSince > longest)
		{
			longest = frame - sameSince;
			longestAt = sameSince;
			longestScreen = screen;
		}
		if (frame - sameSince > kStuckFrames)
		{
			std::string trail;
			for (const std::string& h : history)
				trail += "  " + h + "\n";
			std::string play;
			if (NMMode* mode = CurrentMode())
				if (const MiniGamePlaying* p = mode->m_pPlaying)
					play = "playing phase " + std::to_string(p->m_nPhase) + ", control " + std::to_string(int(p->m_controlType))
						+ " limit " + std::to_string(p->m_nLimit) + ", answer result "
						+ std::to_string(p->m_pMiniGame ? p->m_pMiniGame->m_nAnswerResult : -9) + ", active " + std::to_string(mode->m_bActive)
						+ " first-play changes " + std::to_string(ModeFirstPlay::bIsChangeState1) + std::to_string(ModeFirstPlay::bIsChangeState2)
						+ ", title bar mask " + std::to_string(PageTB::GetSingleton().m_nButtonMask) + " slide " + std::to_string(PageTB::GetSingleton().m_nSlideOffset) + "\n";
			if (GSMainMenu* menu = dynamic_cast<GSMainMenu*>(CurrentState()))
				if (menu->m_pOptions && menu->m_pOptions->m_pPageProfile)
					play += "options profile finished " + std::to_string(int(menu->m_pOptions->m_pPageProfile->m_bFinished))
						+ ", loading step " + std::to_string(PageLoading::s_loadStep) + "\n";
			FAIL() << "seed " << seed << ": stuck since frame " << sameSince << " on " << screen << "\n" << play << trail;
		}
	}
	std::printf("monkey seed %u: %d frames, %d gestures (%d on the screen's buttons), %d screens, longest stay %d frames from frame %d on %s\n",
			seed, frames, gestures, targeted, int(visited.size()), longest, longestAt, longestScreen.c_str());
	// The monkey got past the start: the first play or the main menu was reached.
	GameState* state = CurrentState();
	ASSERT_NE(state, nullptr);
	if (through)
		EXPECT_TRUE(left) << "seed " << seed << (reached ? " stayed on" : " never reached")
			<< " the screen it is kept for: choose another seed that goes through it";
}

TEST_F(Monkey, ANewPlayerFromStartUpIntoTheFirstPlay)
{
	RunSeeds({1}, 2000, false, 0);
}

// Through the options' coach choice, which has no back button: it is left by choosing.
TEST_F(Monkey, AReturningPlayerThroughTheMainMenusPages)
{
	RunSeeds({73}, 2800, true, 2, "options 4 .*coach page 0");
}

// Through the first play's coach choice and, in the main menu, the leaderboard whose log-in
// finds the service closed.
TEST_F(Monkey, ANewPlayerThroughTheCoachChoiceIntoTheMainMenusPages)
{
	RunSeeds({8}, 5000, false, 0, "mode 3 state 14 .*coach page 0");
}
