/*
 * Runs the catalogue as a state machine that moves on once per painted frame: PaintIGP calls
 * update, refreshes the view, then draws the covers. The states go from INIT through CONNECT,
 * DOWNLOAD_CONFIG and LOAD to IDLE and SCROLL, with RELOAD after new packs and LINK while a link
 * is resolved. The games live in m_games, and the lists hold pointers into it, so BuildLists must
 * follow whenever games change places. Screenshots are read on one worker thread, which hands them
 * over under a mutex.
 */
#include "IGP/IGP.h"
#include "IGP/IGPTrace.h"

#include "IGP/IGPCoverFlow.h"
#include "IGP/IGPHosts.h"
#include "IGP/IGPNet.h"
#include "IGP/IGPUpdater.h"
#include "IGP/IGPViews.h"
#include "Platform/EAGLView.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"
#include "Utility/Log.h"

#include <algorithm>
#include <functional>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include "CGameClock.h"

using namespace igpfile;

IGP* IGP::s_igpInstance = nullptr;
std::u16string IGP::s_mainGameShortTitle;
std::function<bool(const IGPGame::PackSource&, std::string (&)[3])> IGP::s_readScreenshots = IGPGame::ReadScreenshots;
// Gives seconds from a millisecond clock. State times, the download wait and the glow all read
// this one function, so replacing it moves them together.
std::function<double()> IGP::s_clock = [] { return double(irr::CGameClock::getMonotonicMs()) / 1000.0; };

namespace
{
	// Seconds that DOWNLOAD_CONFIG waits before the catalogue loads with the configuration it
	// already has.
	const double kConfigWait = 16.0;

	bool Ascending(const IGPGame* a, const IGPGame* b)
	{
		return a->GetName() < b->GetName();
	}

	//! The exchange sort of the catalogue: stable enough for its small lists.
	void SortByName(std::vector<IGPGame*>& games)
	{
		// After round i the first i + 1 entries are in order. With C, A, B the first round gives
		// A, C, B; the second swaps B with C and gives A, B, C.
		for (size_t i = 1; i < games.size(); ++i)
			for (size_t j = 0; j < i; ++j)
				if (Ascending(games[i], games[j]))
					std::swap(games[i], games[j]);
	}
}

// The three pointers are ignored. m_games and the cover arrays get their full size here, which
// keeps the game pointers in the lists valid and lets the cover arrays be indexed up to kMaxGames.
IGP::IGP(void*, void*, void*, int language)
	: m_language(language), m_games(kMaxGames)
{
	s_igpInstance = this;
	m_library.dataDir = IGPHosts::BundleDir();
	m_library.docsDir = g_szDocumentPath ? std::string(g_szDocumentPath) + "/" : std::string("./");
	m_code = IGPHosts::Current().checkCode;
	m_restX.assign(kMaxGames, 0);
	m_posX.assign(kMaxGames, 0);
	m_angle.assign(kMaxGames, 0);
	m_scale.assign(kMaxGames, 1);
	m_shade.assign(kMaxGames, 1);
	IGPTexture::s_quitting = false;
	std::string date;
	// Only whether the file can be read counts; its text is not used. Without it no state is set,
	// and PaintIGP closes the catalogue on its first call.
	m_hasInstallDate = ReadFileBounded(m_library.DocPath("dateI"), 64, date);
	if (m_hasInstallDate)
		setState(IGP_STATE_INIT);
	else
		trace(IGP_TRACE_CONFIG, "ERROR: Make sure you have called 'IGPSendGameInfo' from a IGPSendInfo object\n");
}

IGP::~IGP()
{
	trace(IGP_TRACE_RELEASES, "IGP Destructor!\n");
	// The worker writes into members of this object, so it must have ended before any of them
	// goes.
	if (m_screenshotThread.joinable())
		m_screenshotThread.join();
	m_view.reset();
	// The view, which was given a reference to this object, is gone by now; the connection is
	// cancelled before its updater is destroyed.
	if (m_updater)
		m_updater->CancelConnection();
	m_updater.reset();
	m_linkGrabber.reset();
	if (s_igpInstance == this)
		s_igpInstance = nullptr;
}

// Each entry into a state starts m_step and m_stateTime afresh, which the stepped states and the
// download timeout rely on. Entering IDLE also gives touches back to the window.
void IGP::setState(IGPState state)
{
	if (state == IGP_STATE_IDLE)
		m_windowInteraction = true;
	m_state = state;
	IGPTexture::s_quitting = state == IGP_STATE_QUIT;
	m_step = 0;
	m_stateTime = s_clock();
}

bool IGP::MustRender() const
{
	// Every frame: the pages are painted by the overlay, which this frame also drives
	// (the slideshow's timer, the link and review alerts, the form's post); a frame that
	// skipped the catalogue on the icon, review or information page would freeze them.
	return true;
}

// Returns true when the catalogue is to close. Quitting takes three frames: the first hides the
// view and cancels the connection, and the third, when m_step reaches 3, reports the end.
bool IGP::PaintIGP()
{
	// Without the install date there is nothing to show: close at once.
	if (!m_hasInstallDate)
		return true;
	if (!MustRender())
		return false;
	update();
	if (m_view)
		m_view->Refresh();
	PaintCovers();
	if (m_state == IGP_STATE_QUIT)
	{
		if (m_step == 0)
		{
			m_spinnerShown = false;
			if (m_view)
				m_view->SetHidden(true);
			if (m_updater)
				m_updater->CancelConnection();
		}
		if (++m_step >= 3)
			return true;
	}
	return false;
}

// Returns a reference, so CoverTouch moves the centre of the list itself. The lists other than the
// two cover lists share one centre.
int& IGP::CurrentCenter()
{
	return m_currentList == IGP_LIST_BS ? m_bsCenter : m_currentList == IGP_LIST_WN ? m_wnCenter : m_otherCenter;
}

std::u16string IGP::Text(int id) const
{
	return id >= 0 && static_cast<size_t>(id) < m_texts.size() ? m_texts[static_cast<size_t>(id)] : u"";
}

bool IGP::InitIGPData()
{
	std::string bytes;
	const auto parse = [this](const std::string& b, std::string& error) {
		return ParseIdentity(b, m_library.identity, error);
	};
	if (!ReadCatalogueFile(m_library.dataDir + "igpdata", 4096, bytes, parse))
	{
		trace(IGP_TRACE_CONFIG, "igpdata unreadable\n");
		// An unreadable file leaves the default identity, from which the language and so the
		// configuration name are still derived.
		m_library.identity = Identity();
	}
	m_library.lang = m_library.identity.Language(m_language);
	m_library.country = igpnet::Country();
	return true;
}

void IGP::ReadConfig()
{
	std::string name = m_library.ConfigName();
	std::string path = m_library.Find(name);
	// The assignment inside the call keeps name in step with the file tried, so the traces below
	// report the right one.
	if (path.empty())
		path = m_library.Find(name = "IGPConfig");
	trace(IGP_TRACE_LOADING, "Opened pack: %s\n", name.c_str());
	std::vector<ConfigRecord> records;
	std::string bytes;
	// Cleared before reading, so a missing or invalid file leaves an empty catalogue, not the
	// games of an earlier read.
	m_gameCount = 0;
	const auto parse = [&records](const std::string& b, std::string& error) { return ParseConfig(b, records, error); };
	if (path.empty() || !ReadCatalogueFile(path, kMaxBlob, bytes, parse))
	{
		trace(IGP_TRACE_CONFIG, "Old or invalid config file\n");
		return;
	}
	m_gameCount = static_cast<int>(records.size());
	trace(IGP_TRACE_GAMES, "Loading %d games from %s\n", m_gameCount, name.c_str());
	for (size_t i = 0; i < records.size(); ++i)
	{
		m_games[i] = IGPGame();
		m_games[i].SetRecord(records[i], m_library.country);
	}
}

// The file is a run of game codes, each followed by 0 or 1. With "ABCD1EFGH0", ABCD gives 1 and
// EFGH gives 0; an unreadable file or an unlisted code gives 0.
int IGP::getSavePriceStateForGame(const std::string& code) const
{
	std::string states;
	if (!ReadFileBounded(m_library.DocPath("priceUpdate_" + m_library.lang + "_" + m_library.country), 999, states))
		return 0;
	return states.find(code + "1") != std::string::npos ? 1 : 0;
}

void IGP::savePricesStates()
{
	std::string states;
	for (int i = 0; i < m_gameCount; ++i)
		states += m_games[static_cast<size_t>(i)].GetCode() + (m_games[static_cast<size_t>(i)].m_priceUpdated ? "1" : "0");
	m_priceBadgeCount = 0;
	// Cut to the same 999 bytes that getSavePriceStateForGame allows when it reads the file back.
	WriteFileAtomic(m_library.DocPath("priceUpdate_" + m_library.lang + "_" + m_library.country), states.substr(0, 999));
}

// Marks games whose price differs from the previous configuration, or from "IGPConfig" when there
// is no previous one. A changed price counts as new if a configuration was downloaded in this run;
// otherwise the saved flag decides, as it does for an unchanged price. Games that the old list
// lacks are left as they are.
void IGP::setPriceUpdatedValues()
{
	std::string path = m_library.Find(m_library.ConfigName() + "_old");
	if (path.empty())
		path = m_library.Find("IGPConfig");
	std::vector<ConfigRecord> old;
	std::string bytes, error;
	if (path.empty() || !ReadFileBounded(path, kMaxBlob, bytes) || !ParseConfig(bytes, old, error))
		return;
	for (const ConfigRecord& record : old)
	{
		std::string oldPrice;
		// An old record without a price for this country offers nothing to compare, so its game
		// keeps its flag.
		if (!PriceFor(record.priceList, m_library.country, oldPrice))
			continue;
		IGPGame* match = nullptr;
		for (int i = 0; i < m_gameCount; ++i)
			if (m_games[static_cast<size_t>(i)].GetCode() == record.code)
				match = &m_games[static_cast<size_t>(i)];
		if (!match)
			continue;
		if (match->HasPrice() && match->GetPrice() == oldPrice)
			match->m_priceUpdated = getSavePriceStateForGame(record.code) != 0;
		else
			match->m_priceUpdated = m_configDownloaded || getSavePriceStateForGame(record.code) != 0;
	}
}

// Must run after the games have been loaded or reordered: the lists store addresses within
// m_games, not copies. Only the two cover lists get a centre from the call; the sorted list is put
// in name order afterwards.
void IGP::BuildLists()
{
	std::vector<IGPGame*> games;
	for (int i = 0; i < m_gameCount; ++i)
		games.push_back(&m_games[static_cast<size_t>(i)]);
	m_wnCenter = MakeListOfGamesAccordingToPrio(games, m_lists[IGP_LIST_WN], 1, true);
	m_bsCenter = MakeListOfGamesAccordingToPrio(games, m_lists[IGP_LIST_BS], 2, true);
	MakeListOfGamesAccordingToPrio(games, m_lists[IGP_LIST_CATALOG], 0, false);
	MakeListOfGamesAccordingToPrio(games, m_lists[IGP_LIST_SORTED], 0, false);
	SortByName(m_lists[IGP_LIST_SORTED]);
	// The games may have moved or their packs changed: covers are made again.
	m_splashes.clear();
}

void IGP::loadWindow()
{
	std::string bytes;
	igpfile::Window window;
	const auto parse = [this, &window](const std::string& b, std::string& error) {
		return ParseWindow(b, static_cast<int>(m_library.identity.languages.size()), m_language, window, error);
	};
	// On failure the textures stay null, which is why the painting code tests each one before use.
	if (!ReadCatalogueFile(m_library.dataDir + "window", 8 * kMaxBlob, bytes, parse))
	{
		trace(IGP_TRACE_TEXTURES, "window unreadable\n");
		return;
	}
	auto make = [](const std::string& png) {
		return std::unique_ptr<IGPTexture>(new IGPTexture(png.data(), static_cast<int>(png.size()), false, 0));
	};
	// These images are kept as data, while the four below become textures at once.
	for (size_t i = 0; i < kWindowImages; ++i)
		m_windowImages[i] = std::move(window.images[i]);
	m_backgroundTexture = make(window.background);
	m_glowTexture = make(window.glow);
	m_badgeTexture1 = make(window.badge1);
	m_badgeTexture2 = make(window.badge2);
}

IGPTexture* IGP::WindowTexture(int i) const
{
	const std::unique_ptr<IGPTexture>* all[4] = {&m_backgroundTexture, &m_glowTexture, &m_badgeTexture1,
		&m_badgeTexture2};
	return i >= 0 && i < 4 ? all[i]->get() : nullptr;
}

// Makes the cover on first use and keeps it under the game's address. A picture that fails to load
// stays in the map and is answered with null, so it is not decoded again on each frame; a game
// with no picture data is looked at again next time.
IGPTexture* IGP::Splash(const IGPGame* game)
{
	std::unique_ptr<IGPTexture>& found = m_splashes[game];
	if (!found && !game->GetSplash().empty())
		found.reset(new IGPTexture(game->GetSplash().data(), static_cast<int>(game->GetSplash().size()), false, 0));
	return found && found->Valid() ? found.get() : nullptr;
}

IGPTexture* IGP::CoverTexture(int i)
{
	if (i < 0 || static_cast<size_t>(i) >= CurrentGames().size())
		return nullptr;
	return Splash(CurrentGames()[static_cast<size_t>(i)]);
}

void IGP::PaintCovers()
{
	const bool loading = m_state == IGP_STATE_LOAD || m_state == IGP_STATE_RELOAD || m_state == IGP_STATE_CONNECT ||
						 m_state == IGP_STATE_DOWNLOAD_CONFIG;
	const bool covers = (m_state == IGP_STATE_IDLE || m_state == IGP_STATE_SCROLL || m_state == IGP_STATE_LINK) &&
						(m_currentList == IGP_LIST_BS || m_currentList == IGP_LIST_WN) &&
						!(m_view && m_view->InformationGame());
	if (!loading && !covers)
		return;
	// The page's picture placed where the page stands: the catalogue's normalised
	// coordinates to the page's points (its top rows hidden above the GL area), to the
	// surface's points, to the surface's normalised coordinates.
	const LandscapeSide side = m_view ? m_view->Side() : kDefaultLandscapeSide;
	auto place = [side](float X, float Y, float& xs, float& ys) {
		float sx, sy;
		IGPCatalogueView::PageToSurface(side, 160 * (1 + X), 240 * (1 - Y) - IGPCoverView::kCrop, sx, sy);
		xs = sx / 160 - 1;
		ys = 1 - sy / 240;
	};
	// Three points fix the whole map: the origin and one unit along each axis. A point (X, Y) then
	// lands at x = map[0] * X + map[1] * Y + map[2], and y follows in the same way from the last
	// three numbers.
	float ox, oy, ax, ay, bx, by;
	place(0, 0, ox, oy);
	place(1, 0, ax, ay);
	place(0, 1, bx, by);
	const float map[6] = {ax - ox, bx - ox, ox, ay - oy, by - oy, oy};
	// The page may be turned, so its two corners can swap sides; min and max put them in order.
	// Heights are then counted from the bottom: rows 0 to 400 from the top give a bottom of 80 and
	// a height of 400.
	float x0, y0, x1, y1;
	IGPCatalogueView::PageToSurface(side, 0, 0, x0, y0);
	IGPCatalogueView::PageToSurface(side, 320, IGPCatalogueView::TAB_TOP, x1, y1);
	const int left = static_cast<int>(std::lround(std::min(x0, x1)));
	const int bottom = static_cast<int>(std::lround(480 - std::max(y0, y1)));
	const int scissor[4] = {left, bottom, static_cast<int>(std::lround(std::max(x0, x1))) - left,
		static_cast<int>(std::lround(480 - std::min(y0, y1))) - bottom};
	IGPCoverView::SetPlacement(map, scissor);

	IGPCoverView::Begin();
	IGPCoverView::setOrientationOrtho();
	// The background is painted while loading too; the covers join it only in the states that show
	// them.
	if (m_backgroundTexture)
		m_backgroundTexture->paint(0, 25, 0, 1, 0, 1, 1, false);
	if (covers)
	{
		IGPCoverView::setOrientation();
		const int count = static_cast<int>(CurrentGames().size());
		const int c = CurrentCenter();
		// Draws from both ends towards the middle, so nearer covers overlap farther ones and the
		// centre lies on top. Five covers with centre 2 are drawn in the order 0, 1, 4, 3, 2.
		for (int i = 0; i < c && i < count; ++i)
			paintCover(i);
		for (int i = count - 1; i > c; --i)
			paintCover(i);
		if (c < count)
			paintCover(c);
	}
	IGPCoverView::End();
}

void IGP::paintCover(int i)
{
	const size_t k = static_cast<size_t>(i);
	if (i < 0 || k >= CurrentGames().size() || k >= kMaxGames)
		return;
	const IGPGame* game = CurrentGames()[k];
	const float shade = m_shade[k];
	const float alpha = lineal(shade, 1, 0.8f, 1);
	// The new-price glow rises and falls once a second.
	const float ms = static_cast<float>(static_cast<long long>(s_clock() * 1000) % 1000);
	const float pulse = ms < 500 ? lineal(ms, 500, 0, alpha) : lineal(ms - 500, 500, alpha, 0);
	// Glow, cover and badge share position, scale and angle, so they move as one; their order puts
	// the glow behind and the badge in front.
	if (game->m_hasNewPrice && m_glowTexture)
		m_glowTexture->paint(m_posX[k], 0, 1, m_scale[k], m_angle[k], pulse, shade, true);
	if (IGPTexture* splash = Splash(game))
		splash->paint(m_posX[k], 0, 1, m_scale[k], m_angle[k], alpha, shade, true);
	if (game->m_hasNewPrice && m_badgeTexture2)
		m_badgeTexture2->paint(m_posX[k], 0, 1, m_scale[k], m_angle[k], alpha, shade, true);
}

// Resting place of the cover d steps from the centre. The first neighbour stands 120 away and each
// further one 50 more: d = 1, 2, 3 give 120, 170, 220, and negative steps mirror them.
int IGP::CoverSlot(int d) const
{
	if (d == 0)
		return 0;
	const int s = d < 0 ? -1 : 1;
	return std::abs(d) == 1 ? 120 * d : s * (120 + 50 * (std::abs(d) - 1));
}

// Puts the covers straight at rest with no movement, for a list that has just been built or
// chosen. AnimateCovers must use the same angles and scales, or the covers would drift after
// appearing.
void IGP::InitCoverStartPositions()
{
	const int c = CurrentCenter();
	for (size_t i = 0; i < CurrentGames().size() && i < kMaxGames; ++i)
	{
		const int d = static_cast<int>(i) - c;
		m_restX[i] = m_posX[i] = static_cast<float>(CoverSlot(d));
		m_scale[i] = d == 0 ? 1.3f : 1.0f;
		m_angle[i] = d < 0 ? 55.0f : d > 0 ? -55.0f : 0.0f;
		m_shade[i] = parabolic(std::fabs(std::trunc(m_posX[i])), 480, 1, 0);
	}
}

void IGP::AnimateCovers()
{
	const int c = CurrentCenter();
	for (size_t i = 0; i < CurrentGames().size() && i < kMaxGames; ++i)
	{
		const int d = static_cast<int>(i) - c;
		const float k = d == 0 ? 120.0f : 50.0f;
		// The drag shifts the goal, and each frame closes part of the gap. An offset of 25 moves
		// the centre's goal by 120 * 0.5 / 5 = 12 and the other goals by 5.
		const float goal = CoverSlot(d) - k * (m_dragOffset / 50.0f) / 5.0f;
		m_posX[i] -= blendDif(m_posX[i], goal);
		m_shade[i] = parabolic(std::fabs(std::trunc(m_posX[i])) - 60, 480, 1, 0);
		const float angle = d < 0 ? 55.0f : d > 0 ? -55.0f : 0.0f;
		m_angle[i] -= blendDif(m_angle[i], angle);
		m_scale[i] -= blendDif(m_scale[i], d == 0 ? 1.3f : 1.0f);
	}
}

// Runs each frame in IDLE and SCROLL: first the pack updates, then the screenshots, then the cover
// movement. Phases 1 and 4 end the update round, with a reload if any game was renewed, and -1
// marks it as finished.
void IGP::UpdateIdle()
{
	if (m_updatePhase == 1 || m_updatePhase == 4)
	{
		if (m_reinitCount > 0)
		{
			m_reinitCount = 0;
			m_spinnerShown = true;
			setState(IGP_STATE_RELOAD);
		}
		m_updatePhase = -1;
		return;
	}
	if (m_updater && m_updater->GetState() == IGPUpdater::STATE_READY &&
		(m_updater->IsWifiAvailable() || m_updater->IsEDGEAvailable()))
	{
		for (int i = 0; i < m_gameCount; ++i)
			if (!m_games[static_cast<size_t>(i)].m_available)
			{
				// One pack is asked for at a time, and only while the updater is ready; the covers
				// stand still for the frame that asks.
				m_updater->UpdateGame(&m_games[static_cast<size_t>(i)]);
				return;
			}
		if (m_updatePhase == 0)
			m_updatePhase = m_reinitCount > 0 ? 1 : 4;
		else if (m_updatePhase == 3)
			m_updatePhase = 4;
	}
	// Another tab's list starts from its covers' rest places; the centred game's
	// screenshots load off the frame.
	if (m_currentList != m_screenshotsList && !m_loadingScreenshots)
	{
		InitCoverStartPositions();
		m_screenshotsList = m_currentList;
		StartScreenshotLoad();
	}
	else if (!m_loadingScreenshots && CurrentCenter() != m_screenshotsIndex)
		StartScreenshotLoad();
	// While a load runs, neither branch above starts another. Once it is taken, m_screenshotsIndex
	// holds the index it began with, so a centre that moved meanwhile differs and gets its own
	// load.
	TakeScreenshots();
	const int c = CurrentCenter();
	if (!m_touching)
		m_dragOffset = static_cast<int>(m_dragOffset - blendDif(static_cast<float>(m_dragOffset), 0));
	// The scroll ends once the finger is up and the centre cover is less than 10 from the middle:
	// truncation lets 9.7 pass, but not 10.
	if (m_state == IGP_STATE_SCROLL && static_cast<size_t>(c) < CurrentGames().size() &&
		std::fabs(std::trunc(m_posX[static_cast<size_t>(c)])) <= 9 && !m_touching)
	{
		m_dragOffset = 0;
		m_restX = m_posX;
		setState(IGP_STATE_IDLE);
	}
	AnimateCovers();
}

void IGP::StartScreenshotLoad()
{
	m_selectedIndex = CurrentCenter();
	// An empty list, or a centre beyond its end, starts no load.
	const size_t index = static_cast<size_t>(m_selectedIndex);
	if (index >= CurrentGames().size())
		return;
	m_loadingScreenshots = true;
	m_loadingGame = CurrentGames()[index];
	if (m_view)
		m_view->WhatsNew().grayScreen();
	// Assigning to a std::thread that is still joinable ends the program, so the previous worker
	// is joined first.
	if (m_screenshotThread.joinable())
		m_screenshotThread.join();
	// The worker gets copies of the source and the reader, so it does not touch a game that the
	// frame may be changing.
	const IGPGame::PackSource source = m_loadingGame->Source(m_library);
	const auto read = s_readScreenshots;
	m_screenshotThread = std::thread([this, source, read] {
		std::string shots[3];
		const bool ok = read(source, shots);
		// The lock is taken after the reading, so a frame that looks for the result does not wait
		// for the file.
		std::lock_guard<std::mutex> lock(m_screenshotMutex);
		for (int i = 0; i < 3; ++i)
			m_readShots[i] = std::move(shots[i]);
		m_screenshotsRead = ok;
		m_screenshotsLoaded = true;
	});
}

void IGP::TakeScreenshots()
{
	if (!m_loadingScreenshots)
		return;
	// On the stepped clock a frame waits for the load, so every run shows the same frames.
	if (irr::CGameClock::isStepped() && m_screenshotThread.joinable())
		m_screenshotThread.join();
	std::string shots[3];
	bool read;
	{
		std::lock_guard<std::mutex> lock(m_screenshotMutex);
		// Not finished yet: the frame goes on and asks again next time.
		if (!m_screenshotsLoaded)
			return;
		m_screenshotsLoaded = false;
		read = m_screenshotsRead;
		for (int i = 0; i < 3; ++i)
			shots[i] = std::move(m_readShots[i]);
	}
	if (m_screenshotThread.joinable())
		m_screenshotThread.join();
	m_loadingScreenshots = false;
	// Recorded even if the read failed, so a failing pack is not read again on every frame, only
	// after the centre or list changes or a reload.
	m_screenshotsIndex = m_selectedIndex;
	IGPGame* shown = m_loadingGame;
	if (read)
		shown->SetScreenshots(shots);
	// Screenshots stay only for the centred games of the two cover lists and the one shown.
	IGPGame* keep[2] = {nullptr, nullptr};
	for (int l = 0; l < 2; ++l)
		if (static_cast<size_t>(Center(IGPList(l))) < m_lists[l].size())
			keep[l] = m_lists[l][static_cast<size_t>(Center(IGPList(l)))];
	for (int i = 0; i < m_gameCount; ++i)
	{
		IGPGame* g = &m_games[static_cast<size_t>(i)];
		if (g != keep[0] && g != keep[1] && g != shown)
			g->ReleaseScreenshots();
	}
	if (m_view)
		m_view->WhatsNew().setGame(shown, s_clock());
}

// Takes finished downloads first, whatever the state, then performs one step of the current state.
void IGP::update()
{
	if (m_updater)
	{
		if (m_updater->TakeConfigSaved())
			m_configDownloaded = true;
		if (IGPGame* game = m_updater->TakePackSaved())
		{
			// Must be tested before the next line sets m_available: only games that were missing
			// until now are counted.
			if (!game->m_available)
				++IGPUpdater::s_gamesUpdatedInThisSession;
			game->m_available = game->m_upToDate = true;
			game->m_packIndex = -1;
			game->m_loaded = false;
			Reinit();
			if (m_reinitCount > 0)
			{
				m_reinitCount = 0;
				m_spinnerShown = true;
				setState(IGP_STATE_RELOAD);
			}
			m_updatePhase = -1;
		}
	}
	switch (m_state)
	{
	case IGP_STATE_INIT:
		// One step per frame, so the spinner can show before the files are read. The count goes up
		// before the case runs, so the setState in the last step leaves m_step at 0 for CONNECT.
		switch (m_step++)
		{
		case 0:
			m_spinnerShown = true;
			break;
		case 1:
			m_dragOffset = 0;
			m_touching = false;
			m_updater.reset(new IGPUpdater(m_library));
			m_linkGrabber.reset(new IGPLinkGrabber());
			break;
		case 2:
			InitIGPData();
			break;
		default:
		{
			std::string bytes;
			const auto parse = [this](const std::string& b, std::string& error) {
				return ParseStrings(b, m_language, m_texts, error);
			};
			if (!ReadCatalogueFile(m_library.dataDir + "strings.bar", kMaxBlob, bytes, parse))
				trace(IGP_TRACE_CONFIG, "strings.bar unreadable\n");
			// Needs the identity from the step before, whose number of languages the window file
			// is parsed with.
			loadWindow();
			m_windowInteraction = false;
			m_view.reset(new IGPCatalogueView(*this));
			// The overlay receives a bare pointer; m_view stays the owner.
			if (g_sharedInstanceUIView)
				g_sharedInstanceUIView->glView().GetOverlay().AddSubview(m_view.get());
			m_linkGrabber->PokeConnectivity();
			setState(IGP_STATE_CONNECT);
			break;
		}
		}
		break;
	case IGP_STATE_CONNECT:
		// Status 3 means no answer yet. Any other answer moves on, so the catalogue also opens
		// without a connection.
		if (m_linkGrabber->CurrentStatus() != 3)
		{
			m_updater->InitAndDownloadConfig();
			setState(IGP_STATE_DOWNLOAD_CONFIG);
		}
		break;
	case IGP_STATE_DOWNLOAD_CONFIG:
	{
		const int st = m_updater->GetState();
		// Failure leads to LOAD just as success does. The timeout does not apply while a pack is
		// being fetched.
		if (st == IGPUpdater::STATE_FAILED || st == IGPUpdater::STATE_READY)
			setState(IGP_STATE_LOAD);
		else if (st != IGPUpdater::STATE_PACK && s_clock() - m_stateTime > kConfigWait)
			setState(IGP_STATE_LOAD);
		break;
	}
	case IGP_STATE_LOAD:
		if (m_step == 0)
		{
			// One frame with the spinner before the work.
			m_step = 1;
			break;
		}
		// The order matters: the flags are worked out from the saved price file before
		// savePricesStates overwrites it, and the pack index is read before the games check their
		// status.
		ReadConfig();
		setPriceUpdatedValues();
		savePricesStates();
		m_library.ReadPackIndex();
		for (int i = 0; i < m_gameCount; ++i)
		{
			m_games[static_cast<size_t>(i)].CheckForStatus(m_library);
			m_games[static_cast<size_t>(i)].LoadRes(m_library);
		}
		{
			// Loads the running game's own entry only for its short title; it does not join
			// m_games.
			IGPGame own;
			own.SetRecord(ConfigRecord{m_library.identity.code, {1, 0, 0}, false, "", "", "", ""}, m_library.country);
			own.CheckForStatus(m_library);
			own.LoadRes(m_library);
			s_mainGameShortTitle = own.GetShortName();
		}
		{
			std::vector<IGPGame*> order;
			for (int i = 0; i < m_gameCount; ++i)
				order.push_back(&m_games[static_cast<size_t>(i)]);
			SortByName(order);
			std::vector<IGPGame> sorted;
			// The games move through a second vector, since moving them straight into their new
			// places would overwrite games not yet moved. Pointers into m_games name other games
			// afterwards, hence the BuildLists that follows.
			for (IGPGame* g : order)
				sorted.push_back(std::move(*g));
			for (size_t i = 0; i < sorted.size(); ++i)
				m_games[i] = std::move(sorted[i]);
		}
		BuildLists();
		InitCoverStartPositions();
		setState(IGP_STATE_IDLE);
		m_spinnerShown = false;
		break;
	case IGP_STATE_RELOAD:
		// Reads the games again where they stand. No game changes its place, so a screenshot load
		// still running keeps a pointer to the right one.
		for (int i = 0; i < m_gameCount; ++i)
		{
			m_games[static_cast<size_t>(i)].CheckForStatus(m_library);
			m_games[static_cast<size_t>(i)].LoadRes(m_library);
		}
		BuildLists();
		InitCoverStartPositions();
		savePricesStates();
		setState(IGP_STATE_IDLE);
		// Another game may now stand at the centre's index: the panel loads it again, and
		// a load still running for the old lists counts for none.
		m_screenshotsIndex = -1;
		if (m_loadingScreenshots)
			m_selectedIndex = -1;
		m_spinnerShown = false;
		break;
	case IGP_STATE_IDLE:
	case IGP_STATE_SCROLL:
		UpdateIdle();
		break;
	case IGP_STATE_LINK:
	{
		if (!m_cheatState)
			m_spinnerShown = true;
		const int status = m_linkGrabber->CurrentStatus();
		// -1 and 0 are failures and 2 means the final link is known; at any other status the state
		// simply waits for the next frame.
		bool failed = status == -1 || status == 0;
		if (status == 2 && !m_linkOpened)
		{
			// The desktop opens the link beside the game, which goes on.
			failed = !igpnet::OpenLink(m_linkGrabber->GetFinalLink());
			m_linkOpened = !failed;
			if (!failed)
			{
				setState(m_previousState);
				m_linkEnabled = true;
				m_spinnerShown = false;
				m_windowInteraction = true;
				m_linkOpened = false;
			}
		}
		if (failed)
		{
			// Both ways out return to the state the link was opened from and release the lock set
			// by openUrl; this one also names the error text to show.
			setState(m_previousState);
			m_shownErrorTextId = m_linkErrorTextId;
			m_linkEnabled = true;
			m_spinnerShown = false;
			m_windowInteraction = true;
		}
		break;
	}
	default:
		break;
	}
}

// Lets one link through at a time: m_linkEnabled stays false until LINK succeeds or fails. With
// checkOnly in the cheat state the address is only stored and the lock is released at once.
void IGP::openUrl(const std::string& url, bool checkOnly, int errorTextId)
{
	if (!m_linkEnabled || !m_linkGrabber)
		return;
	m_linkEnabled = false;
	if (m_cheatState && checkOnly)
	{
		m_checkedLink = url;
		m_linkEnabled = true;
		return;
	}
	// Saved before setState replaces it; LINK goes back to this state.
	m_previousState = m_state;
	setState(IGP_STATE_LINK);
	m_linkErrorTextId = errorTextId;
	m_windowInteraction = false;
	// The addition starts with "&", so the address must already have a query.
	m_linkGrabber->GetRedirectLink(m_cheatState ? url + "&notrack=1" : url);
}

void IGP::OpenBuyLink(IGPGame& game, const std::string& category, bool video)
{
	using igpnet::Encode;
	using igpnet::Replace;
	std::string link = IGPHosts::Current().RedirectBase() +
					   (video ? "/redir/?from=FROM&op=IPHO&pp=1&t=video&game=GAME&ver=VERSION&lg=LANG&country=COUNTRY"
							  : "/redir/?from=FROM&op=IPHO&pp=1&game=GAME&ver=VERSION&lg=LANG&country=COUNTRY") +
					   std::string("&d=DEVICE&f=FIRMWARE&udid=UDIDPHONE");
	// The capital words in the link are placeholders. Codes, version, language and country are
	// encoded as they go in, so they cannot break up the query.
	Replace(link, "GAME", Encode(game.GetCode()));
	Replace(link, "VERSION", Encode(m_library.identity.version));
	Replace(link, "FROM", Encode(m_library.identity.code));
	Replace(link, "LANG", Encode(m_library.lang));
	Replace(link, "COUNTRY", Encode(m_library.country));
	igpnet::FillDevice(link);
	// Added last and not encoded, so that an "&" inside the category still begins a parameter of
	// its own.
	if (!category.empty())
		link += "&spec_cat=" + category;  // ours: a list's name, and "&ctg=INFO" from a game's page
	trace(IGP_TRACE_UPDATER, video ? "VideoLink: %s\n" : "BuyLink: %s\n", link.c_str());
	openUrl(link, m_cheatState, video ? 9 : 8);
}

void IGP::HideNotify()
{
	trace(IGP_TRACE_ACTIVATION, "HideNotify!\n");
	m_windowInteraction = false;
}

void IGP::ShowNotify()
{
	trace(IGP_TRACE_ACTIVATION, "ShowNotify!\n");
	// Coming back does not unlock the window while an opened link is still marked.
	if (!m_linkOpened)
		m_windowInteraction = true;
}

// Turns a press into a digit by its place: (30, 400) gives 1 at the lower left, (300, 420) gives 2
// at the lower right, and (160, 200) gives 3 like everywhere else. A wrong digit starts the
// sequence over and does not itself count as its first. After a full match the next press fails
// the bounds test and resets the index, so each entry switches the state once.
void IGP::HiddenCodeTouch(const Touch& touch)
{
	const int dx = static_cast<int>(touch.x - 50), dr = static_cast<int>(touch.x - 270);
	const int dy = static_cast<int>(touch.y - 350);
	const char digit = dx <= 0 && dy >= 0 ? '1' : dx > 0 && dr >= 0 && dy > 49 ? '2' : '3';
	if (m_codeIndex < m_code.size() && digit == m_code[m_codeIndex])
		++m_codeIndex;
	else
		m_codeIndex = 0;
	if (!m_code.empty() && m_codeIndex == m_code.size())
	{
		m_cheatState = !m_cheatState;
		m_cheatAlert = true;
		trace(IGP_TRACE_GAMES, "Cheat enabled\n");
	}
}

// The phases follow UIKit's numbers: 0 began, 1 moved, 3 ended, 4 cancelled. Because c is a
// reference, changing it moves the list's centre, and UpdateIdle then brings the covers and
// screenshots after it.
void IGP::CoverTouch(const Touch& touch)
{
	const int count = static_cast<int>(CurrentGames().size());
	int& c = CurrentCenter();
	switch (touch.phase)
	{
	case 0:
		// Only a press in the lower half of the page, from 240 down, can drag the covers.
		if (touch.prevY >= 240)
			m_touching = true;
		break;
	case 1:
		if (m_state == IGP_STATE_IDLE)
		{
			m_restX = m_posX;
			setState(IGP_STATE_SCROLL);
		}
		if (m_touching)
		{
			// Moving the finger left raises the offset. A move of -30 makes it 30, which passes
			// 24, so the next cover becomes the centre and 5 remains. At either end of the list
			// the offset falls back to 0.
			m_dragOffset -= static_cast<int>(std::min(std::max(touch.x - touch.prevX, -50.0f), 50.0f));
			if (std::abs(m_dragOffset) > 24)
			{
				if (m_dragOffset > 0 && c < count - 1)
				{
					++c;
					m_restX = m_posX;
					m_dragOffset -= 25;
				}
				else if (m_dragOffset < 0 && c > 0)
				{
					--c;
					m_restX = m_posX;
					m_dragOffset += 50;
				}
				else
					m_dragOffset = 0;
			}
		}
		break;
	case 3:
	{
		m_touching = false;
		// After a scroll, or a last move of more than 14 points, the release ends a drag and
		// selects nothing.
		if (m_state == IGP_STATE_SCROLL || std::abs(static_cast<int>(touch.prevX - touch.x)) > 14)
		{
			m_dragOffset = 0;
			m_restX = m_posX;
			break;
		}
		// A tap: the covers right of the centre first, then the centre, then the left.
		std::vector<int> order;
		for (int i = c + 1; i < count; ++i)
			order.push_back(i);
		order.push_back(c);
		for (int i = c - 1; i >= 0; --i)
			order.push_back(i);
		for (int i : order)
		{
			// Also drops the centre itself when the list is empty.
			if (i < 0 || i >= count)
				continue;
			// The hit boxes are where the covers were last drawn; the page's points sit
			// the hidden rows above the picture's.
			IGPTexture* cover = Splash(CurrentGames()[static_cast<size_t>(i)]);
			if (!cover || !cover->pointInRect(touch.x, touch.y + IGPCoverView::kCrop))
				continue;
			if (i != c)
			{
				// A tapped side cover only becomes the centre; SCROLL lets it glide there, and a
				// further tap opens it.
				c = i;
				setState(IGP_STATE_SCROLL);
			}
			else
			{
				for (int k = 0; k < count; ++k)
					m_restX[static_cast<size_t>(k)] = static_cast<float>(CoverSlot(k - c));
				// The second tap of a double tap does not ask for the page again.
				if (touch.tapCount == 1)
					m_openInformation = true;
			}
			return;
		}
		m_dragOffset = 0;
		m_restX = m_posX;
		break;
	}
	case 4:
		m_dragOffset = 0;
		m_touching = false;
		break;
	default:
		break;
	}
}

// The hidden sequence sees each press, even one that the view then takes. The covers get only what
// the view leaves, and only while a cover list is idle or scrolling.
void IGP::handleTouch(Touch touch)
{
	if (touch.phase == 0)
		HiddenCodeTouch(touch);
	if (m_state != IGP_STATE_QUIT && m_windowInteraction && m_view && m_view->HandleTouch(touch))
		return;
	if ((m_state == IGP_STATE_IDLE || m_state == IGP_STATE_SCROLL) &&
		(m_currentList == IGP_LIST_BS || m_currentList == IGP_LIST_WN))
		CoverTouch(touch);
}
