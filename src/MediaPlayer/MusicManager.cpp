/*
 * Runs the music panel as a state machine: closed, sliding open, play bar, list page, sliding
 * shut. Update samples the touch against m_rects once and passes it to the current state's code,
 * which moves on through ChangeState; Paint draws the state that results. The list page works on
 * one cMediaPlayer and its current list, so opening a top list or a group changes what the rows,
 * the count and the selection refer to. Drawing feeds back into input, as DrawSongsList places the
 * rectangle of the selected row's button. When IsFirmwareSDK2 holds, nothing is created and the
 * guarded methods return at once.
 */
#include "MediaPlayer/MusicManager.h"

#include "Common/AnimObject2D.h"
#include "Common/ExampleEventReceiver.h"
#include "Common/Font.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "Common/TouchPad.h"
#include "FontManager.h"
#include "GameMenu/PageTB.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/NMMode.h"
#include "Lang.h"
#include "MediaPlayer/MediaPlayer.h"
#include "MediaPlayer/SongListView.h"
#include "MiniGame/MiniGameServices.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/UniqueTimer.h"

#include <cstdlib>
#include <cstring>

const int SONGLIST_OFFSET_X = 270;
const int SONGLIST_OFFSET_Y = 80;
const int SONGLIST_GAP_Y = 48;
const int const_MAX_SLITHER = SCREEN_WIDTH / 2 + 100;
// Entry 1 is the title bar's sprite and entries 2 to 7 are its images, so style s uses entry 2 +
// s: style 0 is blue, style 5 autumn.
const char* const MusicStyleResource[8] = {"INDEX 0 LEFT UNUSED", "data/2d/music_titlebar.bsprite",
	"data/2d/music_titlebar_blue.png", "data/2d/music_titlebar_green.png", "data/2d/music_titlebar_purple.png",
	"data/2d/music_titlebar_red.png", "data/2d/music_titlebar_yellow.png", "data/2d/music_titlebar_autumn.png"};

// Time of the last update in which the row button was held; 0 while no row action is pending.
unsigned MusicManager::s_selFrames = 0;

namespace
{
	const char* const kMenuSprite = "data/2d/music_menu_botton.bsprite";
	const char* const kMenuImage = "data/2d/music_menu_botton.png";
	const char* const kListBackground = "data/2d/music_menu.png";
	const float kPanelScale = 1.5f;
	const int kStyleCount = 6;
	//! Rows the list page shows whole; the list view has two more for the rows cut at its edges.
	const int kVisibleRows = 8;
	const int kListRows = 10;
	//! The list's touch area, in game pixels.
	const int kListLeft = 256, kListRight = 724;
	const int kPlayTimeoutMs = 8000;
	const int kRowDelayMs = 300;

	unsigned Now()
	{
		return UniqueTimer::GetGameClock().GetRealTime();
	}

	Mouse* TheMouse()
	{
		return InputManager::msSingleton
			? static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0")) : nullptr;
	}

	void ClearMouse()
	{
		if (Mouse* m = TheMouse())
			m->ClearAllButtons();
	}

	int FrameW(const AnimObject2D* s, int frame)
	{
		return s && s->GetSprite() ? s->GetFrameWidth(frame) : 0;
	}

	int FrameH(const AnimObject2D* s, int frame)
	{
		return s && s->GetSprite() ? s->GetFrameHeight(frame) : 0;
	}

	irr::video::ITexture* Texture(const char* path)
	{
		return Root::msSingleton && Root::msSingleton->m_pDriver ? Root::msSingleton->m_pDriver->getTexture(path) : nullptr;
	}

	// The caller owns the sprite. Without a driver it stays unloaded, and FrameW and FrameH then
	// measure it as 0.
	AnimObject2D* LoadSprite(const char* sprite, const char* image)
	{
		AnimObject2D* s = new AnimObject2D();
		if (Root::msSingleton && Root::msSingleton->m_pDriver)
			s->Load(sprite, image);
		s->SetEnabled(true);
		s->SetVisible(true);
		s->SetScale(kPanelScale, kPanelScale);
		return s;
	}

	//! The panel's font for the language: Japanese or the game's plain one.
	Font* PanelFont(int gap, float scale, int jpGap, float jpScale)
	{
		if (!FontManager::msSingleton)
			return nullptr;
		if (LangMgr::IsJapanese())
			return FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, jpGap, jpScale, 0xFFFFFFFF);
		return FontManager::msSingleton->GetFont(FontManager::FONT_PLANETESTYLE_19, gap, scale, 0xFFFFFFFF);
	}

	const wchar_t* GameText(int id)
	{
		const wchar_t* t = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
		return t ? t : L"";
	}

	PageTB* TitleBar()
	{
		return PageTB::msSingleton ? static_cast<PageTB*>(PageTB::msSingleton) : nullptr;
	}
}

MusicManager::MusicManager()
	: m_nState(MUSIC_PANEL_CLOSED), m_nColorStyle(0), m_pTitleBar(nullptr), m_pMenu(nullptr), m_nArchorX(0),
	  m_nArchorY(0), m_fScale(kPanelScale), m_nPressed(-1), m_nReleased(-1), m_fSlide(0), m_nSlideStart(0),
	  m_nStateStart(0), m_pPlayer(nullptr), m_nGroupCount(0), m_nSelected(-1), m_bFirstPlay(true), m_nListPos(0),
	  m_nListTarget(0), m_nListSpeed(0), m_bEnabled(false), m_nNameScroll(0), m_nParentList(0), m_bSongList(true),
	  m_pListView(nullptr)
{
	std::memset(m_rects, 0, sizeof(m_rects));
	if (IsFirmwareSDK2())
		return;
	// Set before Initialize, because SetArchor does nothing while the panel is disabled and the
	// buttons would keep empty rectangles.
	m_bEnabled = true;
	m_pTitleBar = LoadSprite(MusicStyleResource[1], MusicStyleResource[2]);
	m_pMenu = LoadSprite(kMenuSprite, kMenuImage);
	Initialize();
	m_pListView = new CSongListView(kListRows, 289, 179, 298, 262, SONGLIST_GAP_Y * 2 / 3, 18,
		(SONGLIST_OFFSET_Y * 2 - 96) / 3);
}

MusicManager::~MusicManager()
{
	if (!m_bEnabled)
		return;
	delete m_pTitleBar;
	delete m_pMenu;
	// Playback is stopped while the handle still names the player; ShutDown then clears the whole
	// table and the current list.
	m_pPlayer->Stop();
	delete m_pPlayer;
	cMediaPlayer::ShutDown();
	delete m_pListView;
}

// Runs before the list view exists, so it sets m_nState directly where ChangeState would use
// m_pListView. The handle table is cleared before the player is made, and GetNumberOfGroups both
// counts the songs and fills the current list that SetNowPlayingItem reads.
void MusicManager::Initialize()
{
	m_nState = MUSIC_PANEL_CLOSED;
	m_pTitleBar->SetScale(kPanelScale, kPanelScale);
	m_pMenu->SetScale(kPanelScale, kPanelScale);
	SetArchor(70, 0);
	cMediaPlayer::Initialize();
	m_pPlayer = new cMediaPlayer(1, 3);
	m_pPlayer->SetMainQueryType(3);
	m_pPlayer->Prepare();
	m_pPlayer->SetTitleName(L"Songs");
	std::memset(m_pPlayer->m_szName, 0, sizeof(m_pPlayer->m_szName));
	m_bFirstPlay = true;
	m_nGroupCount = m_pPlayer->GetNumberOfGroups();
	m_nSelected = -1;
	m_nListPos = m_nListTarget = m_nListSpeed = 0;
	m_nNameScroll = 0;
}

void MusicManager::PlaceRect(int button, AnimObject2D* sprite, int frame, int left, int top)
{
	HitRect& r = m_rects[button];
	r.left = left;
	r.top = top;
	r.right = left + FrameW(sprite, frame);
	r.bottom = top + FrameH(sprite, frame);
}

void MusicManager::SetArchor(int x, int y)
{
	if (!m_bEnabled)
		return;
	m_nArchorX = x;
	m_nArchorY = y;
	PlaceRect(MUSIC_BTN_TRIGGER, m_pTitleBar, 6, x + 593, y - 2);
	PlaceRect(MUSIC_BTN_LIBRARY, m_pTitleBar, 0, x, y);
	PlaceRect(MUSIC_BTN_PREV, m_pTitleBar, 2, x + 102, y + 19);
	PlaceRect(MUSIC_BTN_PLAYPAUSE, m_pTitleBar, 3, x + 175, y + 19);
	PlaceRect(MUSIC_BTN_NEXT, m_pTitleBar, 4, x + 247, y + 19);
	// The list page's buttons stand at fixed heights.
	PlaceRect(MUSIC_BTN_PLAYLISTS, m_pMenu, 0, x + 1, 90);
	PlaceRect(MUSIC_BTN_ARTISTS, m_pMenu, 0, x + 1, 180);
	PlaceRect(MUSIC_BTN_SONGS, m_pMenu, 0, x + 1, 270);
	PlaceRect(MUSIC_BTN_BACK, m_pMenu, 3, x + 25, 370);
	// The row button gets only its horizontal range here; DrawSongsList sets top and bottom each
	// time it draws the selected row.
	m_rects[MUSIC_BTN_ROW].left = kListRight;
	m_rects[MUSIC_BTN_ROW].right = 766;
}

void MusicManager::ChangeOrientation()
{
	if (m_bEnabled)
		m_pListView->ChangeOrientation();
}

void MusicManager::ChangeStyle(int style)
{
	// Only the six styles have an image; anything else keeps the one loaded.
	if (style < 0 || style >= kStyleCount || style == m_nColorStyle)
		return;
	// Paint looks the image up again by m_nColorStyle, so the number and the loaded sprite have to
	// change together.
	m_nColorStyle = style;
	delete m_pTitleBar;
	m_pTitleBar = LoadSprite(MusicStyleResource[1], MusicStyleResource[2 + style]);
}

// Edges count as inside, and where rectangles overlap the lowest button number wins. Buttons of
// every page are tested whatever the state, so each state has to act on its own buttons only.
int MusicManager::HitButton(bool held) const
{
	Mouse* m = TheMouse();
	if (!m || !(held ? m->IsButtonDown(0) : m->WasButtonReleased(0)))
		return -1;
	const int x = m->GetCursorX(), y = m->GetCursorY();
	for (int i = 0; i < MUSIC_BTN_COUNT; ++i)
	{
		const HitRect& r = m_rects[i];
		if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom)
			return i;
	}
	return -1;
}

int MusicManager::GetButtonPressed()
{
	return HitButton(true);
}

int MusicManager::GetButtonReleased()
{
	return HitButton(false);
}

void MusicManager::Update()
{
	if (!m_bEnabled)
		return;
	ChangeStyle(MiniGameServices::GetColorStyle());
	// Both are sampled once per update, before the state runs; PaintButton later uses m_nPressed
	// to mark the held button.
	m_nPressed = GetButtonPressed();
	m_nReleased = GetButtonReleased();
	PageTB* bar = TitleBar();
	switch (m_nState)
	{
	case MUSIC_PANEL_CLOSED:
		if (m_nReleased == MUSIC_BTN_TRIGGER)
			ChangeState(MUSIC_PANEL_OPENING);
		break;
	case MUSIC_PANEL_PLAY:
		DoPlayUpdate();
		break;
	case MUSIC_PANEL_LIST:
		DoListUpdate();
		break;
	case MUSIC_PANEL_OPENING:
		// The step grows with the time since the slide began: the slide speeds up.
		m_fSlide += (float)(GameHelper::m_stateLapse - m_nSlideStart) * 0.05f;
		// Maps the slide to the page bar's offset: the full distance to the left gives 0, halfway
		// gives 30 and slide 0 gives 60. The last step can overshoot, so the end value is set
		// outright.
		if (bar)
			bar->m_fXOffset = m_fSlide / (float)const_MAX_SLITHER * 60.0f + 60.0f;
		if (m_fSlide > 0.0f)
		{
			m_fSlide = 0.0f;
			ChangeState(MUSIC_PANEL_PLAY);
			if (bar)
				bar->m_fXOffset = 60.0f;
		}
		break;
	case MUSIC_PANEL_CLOSING:
		// Same scheme in the other direction and slower: at a lapse of 100 this step is -3, where
		// opening moves by 5.
		m_fSlide += (float)(GameHelper::m_stateLapse - m_nSlideStart) * -0.03f;
		if (bar)
			bar->m_fXOffset = m_fSlide / (float)const_MAX_SLITHER * 60.0f + 60.0f;
		if (m_fSlide < -(float)const_MAX_SLITHER)
		{
			m_fSlide = 0.0f;
			ChangeState(MUSIC_PANEL_CLOSED);
			if (bar)
				bar->m_fXOffset = 0.0f;
		}
		break;
	default:
		break;
	}
}

void MusicManager::SetModeActive(bool active)
{
	PageTB* bar = TitleBar();
	if (bar && bar->m_pPlaying && bar->m_pPlaying->m_pOwner)
		bar->m_pPlaying->m_pOwner->m_bActive = active;
}

void MusicManager::DoPlayUpdate()
{
	// The switch below still runs after this. A release of the library button in the update that
	// times out therefore ends in the list page, while previous, play and next act and the panel
	// closes all the same.
	if (Now() - m_nStateStart > (unsigned)kPlayTimeoutMs || m_nReleased == MUSIC_BTN_TRIGGER)
		ChangeState(MUSIC_PANEL_CLOSING);
	switch (m_nReleased)
	{
	case MUSIC_BTN_LIBRARY:
		SetModeActive(false);
		ChangeState(MUSIC_PANEL_LIST);
		m_nStateStart = Now();
		break;
	case MUSIC_BTN_PREV:
		if (m_nGroupCount > 0)
			m_pPlayer->Skip(2);
		m_nStateStart = Now();
		break;
	case MUSIC_BTN_PLAYPAUSE:
		if (m_nGroupCount > 0)
		{
			if (m_pPlayer->m_bPlaying)
				m_pPlayer->Pause();
			else
			{
				if (m_bFirstPlay)
				{
					m_pPlayer->SetNowPlayingItem(0);
					// Prepare replaces the queue with the query's songs, so song 0 is chosen once
					// more after it.
					m_pPlayer->Prepare();
					m_pPlayer->SetNowPlayingItem(0);
					m_bFirstPlay = false;
				}
				m_pPlayer->Play();
			}
		}
		m_nStateStart = Now();
		break;
	case MUSIC_BTN_NEXT:
		if (m_nGroupCount > 0)
			m_pPlayer->Skip(1);
		m_nStateStart = Now();
		break;
	default:
		break;
	}
}

// The order matters: GetNumberOfGroups runs the query only while m_nSelectedGroup is -1, and it
// has to find the new query that Reset made. parent is the top list that Back returns to from a
// group's songs, 0 for none. The scroll position is kept; DoListUpdate pulls it back when the new
// list is shorter.
void MusicManager::OpenTopList(int queryType, const wchar_t* title, int parent, bool songs)
{
	m_pPlayer->m_nSelectedGroup = -1;
	m_pPlayer->SetMainQueryType(queryType);
	m_pPlayer->Reset(queryType);
	m_pPlayer->SetTitleName(title);
	m_nGroupCount = m_pPlayer->GetNumberOfGroups();
	m_nSelected = -1;
	m_nParentList = parent;
	m_bSongList = songs;
}

void MusicManager::DoListUpdate()
{
	PageTB* bar = TitleBar();
	// 1 to 3: the top lists.
	if (m_nReleased == MUSIC_BTN_PLAYLISTS)
		OpenTopList(1, L"PlayLists", 1, false);
	if (m_nReleased == MUSIC_BTN_ARTISTS)
		OpenTopList(2, L"Artists", 2, false);
	if (m_nReleased == MUSIC_BTN_SONGS)
		OpenTopList(3, L"Songs", 0, true);
	// 4: Back, a touch nothing else acts on.
	if (m_nReleased == MUSIC_BTN_BACK)
	{
		if (bar)
			bar->m_nReleasedButton = -1;
		ClearMouse();
		// Songs opened from a group go back to the list they came from; a top list goes back to
		// the play bar.
		if (m_bSongList && m_nParentList != 0)
		{
			if (m_nParentList == 1)
				OpenTopList(1, L"PlayLists", 1, false);
			else
				OpenTopList(2, L"Artists", 2, false);
		}
		else
		{
			if (bar)
				bar->m_bEnabled = true;
			SetModeActive(true);
			ChangeState(MUSIC_PANEL_PLAY);
		}
	}

	// 5: scrolling.
	const int x = TouchPad::GetX(), y = TouchPad::GetY();
	// A drag inside the list sets the speed directly, otherwise it decays. Integer division takes
	// off 1 per update from 20 downwards, 20, 19, 18 and so on, so the list comes to rest after 20
	// updates. Faster drags are limited to 20 either way.
	const int dy = TouchPad::GetOnceDY();
	if (dy != 0 && x > kListLeft && x <= kListRight)
		m_nListSpeed = dy;
	else
		m_nListSpeed = m_nListSpeed * 19 / 20;
	if (std::abs(m_nListSpeed) > 19)
		m_nListSpeed = m_nListSpeed > 0 ? 20 : -20;
	m_nListPos += m_nListSpeed;
	int lowest = m_nGroupCount - kVisibleRows;
	if (lowest < 0)
		lowest = 0;
	// Positions run from 0 at the top down to this negative limit: 20 songs leave 12 beyond the 8
	// visible rows, so bottom is -576. Lists of up to 8 entries get 0 and spring back.
	const int bottom = -(lowest * SONGLIST_GAP_Y);
	if (m_nListSpeed != 0)
		m_nListTarget = m_nListPos;
	// Eases the list back after it was pulled past an end, covering three tenths of the way per
	// update: from 30 towards 0 it goes 21, 14, 9, 6, 4, 2, 1, 0.
	if (m_nListTarget == bottom || m_nListTarget == 0)
		m_nListPos = (m_nListPos * 7 + m_nListTarget * 3) / 10;
	if (m_nListPos < bottom)
	{
		m_nListTarget = bottom;
		m_nListSpeed = 0;
	}
	else if (m_nListPos > 0)
	{
		m_nListTarget = 0;
		m_nListSpeed = 0;
	}

	// 6: the row under the touch.
	if (m_nGroupCount > 0 && x > kListLeft && x <= kListRight && y >= SONGLIST_OFFSET_Y
		&& y <= SONGLIST_OFFSET_Y + kVisibleRows * SONGLIST_GAP_Y)
	{
		ClearMouse();
		// The quarter row added shifts each touch zone up by 12 pixels against the drawn row. With
		// the list at 0, row 2 is drawn from y 176 and touched from 164 to 211; y 200 gives 132 /
		// 48, row 2.
		const int row = (SONGLIST_GAP_Y / 4 + y - m_nListPos - SONGLIST_OFFSET_Y) / SONGLIST_GAP_Y;
		if (row >= 0 && row < m_nGroupCount)
			m_nSelected = row;
	}

	// 7 and 8: the row button acts once it has not been held for a while.
	if (m_nPressed == MUSIC_BTN_ROW && m_nSelected >= 0)
		s_selFrames = Now();
	// Holding the button renews the time in every update, so the action follows the release: last
	// held at 5000, it comes in the first update after 5300.
	if (s_selFrames == 0 || Now() - s_selFrames <= (unsigned)kRowDelayMs)
		return;
	s_selFrames = 0;
	if (m_bSongList)
	{
		if (m_bFirstPlay)
		{
			m_bFirstPlay = false;
			m_pPlayer->SetNowPlayingItem(m_nSelected);
		}
		// Prepare replaces the queue, so the song has to be chosen after it and before Play.
		m_pPlayer->Prepare();
		m_pPlayer->SetNowPlayingItem(m_nSelected);
		m_pPlayer->Play();
		if (bar)
			bar->m_bEnabled = true;
		SetModeActive(true);
		ChangeState(MUSIC_PANEL_PLAY);
		return;
	}
	m_bSongList = true;
	if (m_pPlayer->m_nSelectedGroup == -1)
	{
		// The name is fetched while the list still holds the groups; once m_nSelectedGroup is set,
		// GetGroupName would answer with a numbered song. That field in turn has to be set before
		// GetNumberOfGroups, which would otherwise run the query again and drop the songs that
		// Prepare just opened.
		wchar_t name[MP_NAME_MAX + 1] = {0};
		m_pPlayer->GetGroupName(m_nSelected, name);
		m_pPlayer->SetTitleName(name);
		m_pPlayer->m_nSelectedGroup = m_nSelected;
		m_pPlayer->Prepare(m_nSelected);
		m_nGroupCount = m_pPlayer->GetNumberOfGroups();
		m_pPlayer->SetPlaylistWithCurrentCollection();
	}
	m_nSelected = -1;
}

int MusicManager::ChangeState(int state)
{
	if (!m_bEnabled)
		return 0;
	m_nState = state;
	switch (state)
	{
	case MUSIC_PANEL_CLOSED:
		m_pListView->SetVisible(false);
		m_pListView->SetMiniLabelVisible(false);
		break;
	case MUSIC_PANEL_PLAY:
		m_pListView->SetVisible(false);
		m_pListView->SetMiniLabelVisible(true);
		m_nStateStart = Now();
		break;
	case MUSIC_PANEL_LIST:
		// The page bar is off while the list is open; both ways back to the play bar in
		// DoListUpdate switch it on again.
		if (PageTB* bar = TitleBar())
			bar->m_bEnabled = false;
		m_pListView->SetVisible(true);
		m_pListView->SetMiniLabelVisible(false);
		break;
	case MUSIC_PANEL_OPENING:
		m_fSlide = -(float)const_MAX_SLITHER;
		m_nSlideStart = GameHelper::m_stateLapse;
		break;
	case MUSIC_PANEL_CLOSING:
		// The mini label is left visible here, so it slides out with the panel until
		// MUSIC_PANEL_CLOSED hides it.
		m_fSlide = 0.0f;
		m_nSlideStart = GameHelper::m_stateLapse;
		break;
	default:
		break;
	}
	return state;
}

// ------------------------------------------------------------------ drawing

void MusicManager::Paint()
{
	if (!m_bEnabled)
		return;
	// A stage change releases every texture: the sprites take theirs again each time.
	m_pTitleBar->SetImage(Texture(MusicStyleResource[2 + m_nColorStyle]));
	m_pMenu->SetImage(Texture(kMenuImage));
	GFX_Start2DRender();
	switch (m_nState)
	{
	case MUSIC_PANEL_CLOSED:
		DrawTrigger();
		break;
	case MUSIC_PANEL_PLAY:
		DrawTrigger();
		DrawPanel(0, 0);
		break;
	case MUSIC_PANEL_LIST:
		DrawListButton();
		break;
	case MUSIC_PANEL_OPENING:
	case MUSIC_PANEL_CLOSING:
		DrawTrigger();
		DrawPanel((int)m_fSlide, 0);
		break;
	default:
		break;
	}
	GFX_End2DRender();
}

// Pass -1 as button for a plain image that never reacts. The pulse is set on the sprite's own
// effect object, so it is taken off again before the sprite's next frame is painted.
void MusicManager::PaintButton(AnimObject2D* sprite, int frame, int button, float x, float y)
{
	const bool held = button >= 0 && m_nPressed == button;
	if (held)
		GameHelper::SetPulse(sprite->GetRenderFX(), 0, 0);
	sprite->PaintFrame(frame, x, y, 0);
	if (held)
		GameHelper::ResetPulse(sprite->GetRenderFX());
}

void MusicManager::DrawTrigger()
{
	const HitRect& r = m_rects[MUSIC_BTN_TRIGGER];
	PaintButton(m_pTitleBar, 6, MUSIC_BTN_TRIGGER, (float)r.left, (float)r.top);
}

// dx and dy shift only what is drawn; the touch rectangles stay at the panel's open position
// during a slide.
void MusicManager::DrawPanel(int dx, int dy)
{
	const bool jp = LangMgr::IsJapanese();
	Font* font = PanelFont(4, 0.9f, 0, 1.4f);
	const int line1 = jp ? -22 : -15, line2 = jp ? -2 : 5;

	const HitRect& lib = m_rects[MUSIC_BTN_LIBRARY];
	PaintButton(m_pTitleBar, 0, MUSIC_BTN_LIBRARY, (float)(lib.left + dx), (float)(lib.top + dy));
	if (font)
	{
		const int cx = (lib.left + lib.right) / 2 + dx, cy = (lib.top + lib.bottom) / 2 + dy;
		const bool es = LangMgr::IsSpanish();
		font->DrawText(GameText(es ? 411 : 410), cx, cy + line1, Font::FONT_ALIGN_HCENTER, -1, 2);
		font->DrawText(GameText(es ? 410 : 411), cx, cy + line2, Font::FONT_ALIGN_HCENTER, -1, 2);
	}
	const HitRect* r = m_rects;
	PaintButton(m_pTitleBar, 2, MUSIC_BTN_PREV, (float)(r[MUSIC_BTN_PREV].left + dx), (float)(r[MUSIC_BTN_PREV].top + dy));
	PaintButton(m_pTitleBar, m_pPlayer->m_bPlaying ? 5 : 3, MUSIC_BTN_PLAYPAUSE,
		(float)(r[MUSIC_BTN_PLAYPAUSE].left + dx), (float)(r[MUSIC_BTN_PLAYPAUSE].top + dy));
	PaintButton(m_pTitleBar, 4, MUSIC_BTN_NEXT, (float)(r[MUSIC_BTN_NEXT].left + dx), (float)(r[MUSIC_BTN_NEXT].top + dy));
	const HitRect& prev = r[MUSIC_BTN_PREV];
	PaintButton(m_pTitleBar, 1, -1, (float)(prev.left + 5 + dx), (float)(prev.top - 18 + dy));

	// The name of the song playing scrolls through its box when it is wider.
	m_pPlayer->GetCurrentPlayingName(m_pPlayer->m_szName);
	wchar_t name[MP_NAME_MAX + 1];
	std::memcpy(name, m_pPlayer->m_szName, sizeof(name));
	name[MP_NAME_MAX] = 0;
	const int w = font ? font->GetTextWidth(name, (int)std::wcslen(name)) : 0;
	const int f = FrameW(m_pTitleBar, 1);
	if (w < f)
		m_nNameScroll = 0;
	else
	{
		// Each paint moves the name 2 pixels left until it has passed the limit: a name 300 wide
		// in a box of 200 starts again at 0 once it is below -400, on the 201st paint.
		m_nNameScroll -= 2;
		if (m_nNameScroll < -(w + f / 2))
			m_nNameScroll = 0;
	}
	int left = dx + prev.left + 15, right = dx + prev.left + 5 + f;
	// The conversion changes its arguments in place, so the second point needs its own copy of y.
	int y = dy + prev.top - 9, y2 = y;
	ConvertLogicSpace2Screen(left, y);
	ConvertLogicSpace2Screen(right, y2);
	m_pListView->SetMiniLabelWindowPos((left + right) / 2 - 3, y + 1);
	m_pListView->SetMiniLabelTextOffX(m_nNameScroll * 2 / 3);
	m_pListView->SetMiniLabelText(name);
}

void MusicManager::DrawListButton()
{
	if (irr::video::ITexture* bg = Texture(kListBackground))
		if (Root::msSingleton->m_pGraphics)
			Root::msSingleton->m_pGraphics->DrawImagePerspective(bg,
				(int)(((float)SCREEN_WIDTH - 1.5f * (float)LOGIC_SCREEN_WIDTH) / 2.0f), 0, 0.0f, false, 1.5f, 1.5f, 4);
	Font* font = PanelFont(4, 1.5f, 6, 1.7f);
	const HitRect* r = m_rects;
	if (font)
	{
		font->DrawText(GameText(412), (r[MUSIC_BTN_PLAYLISTS].left + r[MUSIC_BTN_PLAYLISTS].right) / 2 - 50, 25,
			Font::FONT_ALIGN_LEFT, -1, 2);
		// The same font object draws the button labels, so the scale is changed only after the
		// heading.
		font->SetScale(LangMgr::IsJapanese() ? 1.3f : 1.2f);
	}
	for (int b = MUSIC_BTN_PLAYLISTS; b <= MUSIC_BTN_SONGS; ++b)
	{
		PaintButton(m_pMenu, 0, b, (float)r[b].left, (float)r[b].top);
		if (font)
			font->DrawText(GameText(413 + b - MUSIC_BTN_PLAYLISTS), (r[b].left + r[b].right) / 2,
				(r[b].top + r[b].bottom) / 2 - 10, Font::FONT_ALIGN_HCENTER, -1, 2);
	}
	PaintButton(m_pMenu, 3, MUSIC_BTN_BACK, (float)r[MUSIC_BTN_BACK].left, (float)r[MUSIC_BTN_BACK].top);
	DrawSongsList();
}

void MusicManager::DrawSongsList()
{
	// Fills the list view from one row above the first visible one. With 20 songs and a target of
	// -240, first is 5, start 4 and end 14, so the ten rows show songs 4 to 13. At the top there
	// is no row above, and nine rows are enough.
	int first = std::abs(m_nListTarget) / SONGLIST_GAP_Y;
	if (m_nGroupCount > kVisibleRows - 1 && first > m_nGroupCount - kVisibleRows)
		first = m_nGroupCount - kVisibleRows;
	const int start = first - 1 < 0 ? 0 : first - 1;
	const int end = first + kListRows - 1 > m_nGroupCount ? m_nGroupCount : first + kListRows - 1;

	irr::video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	if (driver)
		driver->setScissor(irr::core::rect<irr::s32>(130, 48, 468, 310));
	int row = 0;
	for (int i = start; i < end && row < kListRows; ++i, ++row)
	{
		wchar_t name[MP_NAME_MAX + 1] = {0};
		m_pPlayer->GetGroupName(i, name);
		m_pListView->SetText(row, name);
		if (i != m_nSelected)
			continue;
		const int y = m_nListPos + SONGLIST_OFFSET_Y + i * SONGLIST_GAP_Y;
		m_pMenu->PaintFrame(2, (float)SONGLIST_OFFSET_X, (float)y, 0);
		m_rects[MUSIC_BTN_ROW].top = y;
		m_rects[MUSIC_BTN_ROW].bottom = y + SONGLIST_GAP_Y;
		PaintButton(m_pMenu, m_bSongList ? 5 : 4, MUSIC_BTN_ROW, (float)kListRight, (float)y);
	}
	// Rows left over are emptied, or they would keep the texts of a longer list.
	for (; row < kListRows; ++row)
		m_pListView->SetText(row, L"");
	// The list view works at two thirds of the game's pixels. With start 4 and position -240 the
	// offset is -48 * 2 / 3 = -32, one row above the list's top.
	m_pListView->UpdateOffY((start * SONGLIST_GAP_Y + m_nListPos) * 2 / 3);
	if (driver)
		driver->resetScissor();
}
