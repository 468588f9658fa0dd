/*
 * Leads from the start of the program to the main menu or the first-play mode, as a chain of steps
 * kept in m_step. Two texts are typed out letter by letter, then the title waits for a touch, and
 * LeaveTitle picks the way on: first play, the profile page, a question from the coach, or
 * straight out. Update runs the current step and may set the next one, which Paint then draws.
 * PrepareText must run before a text is typed or painted, since both work from the line tables it
 * fills.
 */
#include "GameState/GSPoster.h"

#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "3D/NMStageManager.h"
#include "Common/Font.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "GSManager.h"
#include "GameMenu/MenuCheat.h"
#include "GameMenu/PageCheckText.h"
#include "GameMenu/PageProfile.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageTips.h"
#include "GameMode/ModeCommon.h"
#include "GameModeDatabase.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "SfxEngine/SoundPlayer.h"
#include "TipsFactory.h"
#include "Utility/UniqueTimer.h"

using namespace irr;

// The order is fixed by the RES_ numbers below. Titles come in pairs from index 5: language n has
// its sprite at 5 + 2n and its image at 6 + 2n, so language 3 uses entries 11 and 12.
const char* const GSPoster::mResource[GSPoster::RESOURCE_COUNT] = {
	"INDEX 0 LEFT UNUSED",
	"data/2d/touch_screen.bsprite",
	"data/2d/touch_screen.png",
	"data/2d/splash.png",
	"data/2d/coach.png",
	"data/2d/title_en.bsprite",
	"data/2d/title_en.png",
	"data/2d/title_fr.bsprite",
	"data/2d/title_fr.png",
	"data/2d/title_sp.bsprite",
	"data/2d/title_sp.png",
	"data/2d/title_de.bsprite",
	"data/2d/title_de.png",
	"data/2d/title_it.bsprite",
	"data/2d/title_it.png",
	"data/2d/title_jp.bsprite",
	"data/2d/title_jp.png",
	"data/2d/head_icon.bsprite",
	"data/2d/head_icon.png",
};

// False while the profile page is being filled in, true from its finish until the fade-out is
// over.
bool GSPoster::bChangeState = false;

namespace
{
	enum { RES_TOUCH_SPRITE = 1, RES_TOUCH_IMAGE = 2, RES_SPLASH = 3, RES_COACH = 4, RES_TITLE = 5, RES_HEAD_SPRITE = 17,
		RES_HEAD_IMAGE = 18 };
	enum { SOUND_CHOSEN = 49, MUSIC_CHART = 131, MUSIC_COACH = 133, MUSIC_TITLE = 158 };
	enum { KEY_LETTER_Q = 0x51, KEY_CTRL = 0x11 };
	// One x, y pair per language, in the order of the title files above; Paint adds it to the base
	// position 220, 300.
	const int k_TitleOffset[6][2] = {{-55, -10}, {-55, -20}, {-90, -5}, {-115, 0}, {-65, -15}, {-45, -24}};

	Mouse* Touch()
	{
		return static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	}

	Graphics* Gfx()
	{
		return Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	}

	video::ITexture* Texture(const char* path)
	{
		// A null path, as Resource returns for a bad index, gives a null texture, so callers can
		// pass the result of Resource straight in.
		return path && Root::msSingleton && Root::msSingleton->m_pDriver ? Root::msSingleton->m_pDriver->getTexture(path)
																		 : nullptr;
	}

	NMGame* Game()
	{
		return Root::msSingleton ? Root::msSingleton->m_pGame : nullptr;
	}

	//! The game area in black.
	void PaintBlack()
	{
		if (Graphics* g = Gfx())
		{
			// The logical screen enlarged by 1.5 and centred across the window; half of the width
			// left over lies on each side.
			const int left = (SCREEN_WIDTH - (int)(1.5 * LOGIC_SCREEN_WIDTH)) / 2;
			g->Fill2DRect(core::rect<int>(left, 0, left + (int)(1.5 * LOGIC_SCREEN_WIDTH), (int)(1.5 * LOGIC_SCREEN_HEIGHT)),
					video::SColor(0xFF000000), 0.0f, false);
		}
	}

	void PaintBackground()
	{
		if (NMStageManager::msSingleton)
			NMStageManager::msSingleton->RenderAnimBackGround();
	}

	void PaintCoachAndButtons()
	{
		if (CoachManager::msSingleton)
			CoachManager::msSingleton->Render();
		if (PageTB::msSingleton)
			PageTB::msSingleton->PaintConfirm();
	}

	//! The coach shows its bubble and glides in to ask.
	void CoachIn(const core::vector3df& from, core::vector3df to)
	{
		if (CoachManager* coach = CoachManager::msSingleton)
		{
			coach->SetCoachPositon(from, -1);
			coach->SetCoachSmoothToTarget(500, -1, &to, nullptr, nullptr);
		}
	}

	void ChangeToFirstPlay()
	{
		tagStateParamPool pool(GS_GAME_MODE);
		pool.nInts[0] = GameModeDatabase::GAMEMODE_FIRST_PLAY;
		GSManager::GetSingleton().ChangeGameState(pool);
	}

	PlayerRecord& Record()
	{
		return NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord();
	}

	void SetAvatarsEnabled(bool on)
	{
		if (AvatarManager* avatars = AvatarManager::msSingleton)
			for (int p = 0; p < AvatarManager::PROFILE_COUNT; ++p)
				avatars->SetAvatarEnable(on, p);
	}
}

const char* GSPoster::Resource(int i)
{
	// An index outside the table gives null instead of reading past its end.
	return i >= 0 && i <= mNumResources && i < RESOURCE_COUNT ? mResource[i] : nullptr;
}

GSPoster::GSPoster(GameStateName name)
	: GameState(name), m_step(STEP_TEXT_1), m_lastTime(-1), m_text(nullptr), m_font(nullptr), m_tapped(0),
	  m_blinkClock(0), m_tapClock(0), m_pProfile(nullptr), m_letterInterval(LETTER_MS), m_curLine(0), m_revealed(0),
	  m_lineStart(), m_lineEnd(), m_lineX(), m_lineCount(0), m_pCheckText(nullptr)
{
	m_pProfile = new PageProfile;
	m_pProfile->Init();
	// The first step types TEXT_1 straight away, so its lines must be ready before the first
	// update.
	PrepareText(TEXT_1);
	const int lang = LangMgr::GetLangId();
	m_touch.Load(Resource(RES_TOUCH_SPRITE), Resource(RES_TOUCH_IMAGE));
	m_title.Load(Resource(RES_TITLE + 2 * lang), Resource(RES_TITLE + 2 * lang + 1));
	m_head.Load(Resource(RES_HEAD_SPRITE), Resource(RES_HEAD_IMAGE));
	for (AnimObject2D* sprite : {&m_touch, &m_title, &m_head})
		sprite->GetRenderFX().SetScale(1.5f, 1.5f);
	m_head.SetAnimation(0, 100000);
	m_head.SetEnabled(true);
	m_head.SetPosition(422, 112, 0);
	m_head.SetTickLength(200.0f / 7.0f);
}

GSPoster::~GSPoster()
{
	delete m_pProfile;
	delete m_pCheckText;
}

Font* GSPoster::TextFont() const
{
	if (!FontManager::msSingleton)
		return nullptr;
	return LangMgr::IsJapanese() ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
								 : FontManager::msSingleton->GetFont(FontManager::FONT_ARIALNARROW_24, 0, 1.5f, 0xFFFFFFFF);
}

void GSPoster::PrepareText(int id)
{
	m_text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
	// The line tables hold offsets into this copy, so the two must change together. A missing text
	// becomes an empty string.
	m_textCopy = m_text ? m_text : L"";
	m_lineCount = 0;
	m_font = TextFont();
	// Without a font the line count stays 0: nothing is typed, and UpdateTyping just waits out the
	// pause and goes on.
	if (!m_font)
		return;
	m_font->SetVerGap(0);
	int pageLast[MAX_LINES] = {};
	int pages = 0;
	// A text of more lines than the tables hold shows its first ones.
	m_lineCount = m_font->GetTextPagesAndLines(m_textCopy.c_str(), 300, m_lineStart, m_lineEnd, pageLast, &pages, 5,
			MAX_LINES, MAX_LINES);
	if (m_lineCount > MAX_LINES)
		m_lineCount = MAX_LINES;
	if (m_font->GetMode() != Font::MODE_TABLE)
		m_font->SetNewLineChar(0);
	for (int i = 0; i < m_lineCount; ++i)
		m_lineX[i] = (-m_font->GetOneLineLength(m_textCopy.c_str() + m_lineStart[i], m_lineEnd[i] - m_lineStart[i])) >> 1;
}

std::wstring GSPoster::ShownLine(int i) const
{
	if (i < 0 || i >= m_lineCount)
		return std::wstring();
	const int start = m_lineStart[i];
	int length = m_lineEnd[i] - start;
	if (i == m_curLine && m_revealed < length)
		length = m_revealed;
	else if (i > m_curLine)
		return std::wstring();
	// Keeps the end within the copy, should a line's table entry reach past it.
	if (start + length > (int)m_textCopy.size())
		length = (int)m_textCopy.size() - start;
	return length > 0 ? m_textCopy.substr((size_t)start, (size_t)length) : std::wstring();
}

void GSPoster::Update()
{
	const int dt = gRealTimeInterval;
	// Both clocks run in every step. UpdateTitle restarts m_tapClock at the touch, and Paint
	// restarts m_blinkClock.
	m_blinkClock += dt;
	m_tapClock += dt;
	m_head.Update((float)dt);
	const unsigned int now = UniqueTimer::GetGameClock().GetRealTime();

	switch (m_step)
	{
	case STEP_TEXT_1:
	case STEP_TEXT_2:
		UpdateTyping(now);
		break;
	case STEP_TITLE:
		UpdateTitle();
		break;
	case STEP_PROFILE:
		UpdateProfile();
		break;
	case STEP_QUESTION:
	{
		ModeCommon::MusicOn(MUSIC_COACH, 500);
		PageTB* tb = PageTB::msSingleton;
		if (tb)
			tb->setState(8);
		// Without a title bar this is -1, which never equals button 1, so the step does not end
		// here. With one, CoachUpdate must also have returned -1.
		const int button = tb ? tb->m_nReleasedButton : -1;
		const int r = ModeCommon::CoachUpdate();
		if (r == -1 && button == 1)
			m_step = STEP_LEAVE;
		break;
	}
	case STEP_LEAVE:
		Leave();
		// The state has been changed, so the text checker below must not be opened any more.
		return;
	case STEP_CHECK_TEXT:
		if (m_pCheckText)
			m_pCheckText->Update();
		// The way out of the checker is the question step, whichever step it was opened from.
		if (PageTB::msSingleton && PageTB::msSingleton->m_nTouchedButton == 1
				&& PageTB::msSingleton->m_nTouchPhase == PageTB::TOUCH_RELEASED)
			m_step = STEP_QUESTION;
		break;
	default:
		break;
	}

	Keyboard* keys = static_cast<Keyboard*>(InputManager::GetSingleton().GetInputDevice("KEYBOARD_0"));
	NMGame* game = Game();
	// Q must go down in this frame while Ctrl is held; the cheat command does the same without a
	// keyboard.
	if ((keys && keys->WasKeyPressed(KEY_LETTER_Q) && keys->IsKeyDown(KEY_CTRL))
			|| (game && game->m_pMenuCheat && game->m_pMenuCheat->IsInputCommand(MenuCheat::CHEAT_CHECK_ALL_TEXT)))
		OpenCheckText();
}

void GSPoster::OpenCheckText()
{
	// The shortcut works inside the checker too, so an earlier page is deleted before the new one
	// is made.
	delete m_pCheckText;
	m_pCheckText = new PageCheckText;
	if (PageTB::msSingleton)
		PageTB::msSingleton->setState(8);
	m_step = STEP_CHECK_TEXT;
}

void GSPoster::UpdateTyping(unsigned int now)
{
	Mouse* mouse = Touch();
	if (mouse && mouse->WasButtonPressed(0))
	{
		// The texts are skipped; this touch is not the title screen's.
		MiniGameServices::Play(SOUND_CHOSEN, 1);
		m_step = STEP_TITLE;
		return;
	}
	// -1 means that no update has run yet. The first letter is timed from this moment and not from
	// the construction of the state.
	if (m_lastTime == -1)
	{
		m_lastTime = now;
		m_curLine = 0;
		m_revealed = 0;
	}
	const long long elapsed = (long long)now - m_lastTime;
	// The text is complete. m_lastTime still holds the time of the last typing step, so the pause
	// is counted from there. Adding 1 to m_step relies on the STEP_ values standing in the order
	// in which they are shown.
	if (m_curLine >= m_lineCount)
	{
		if (elapsed > NEXT_TEXT_MS)
		{
			m_step += 1;
			if (m_step == STEP_TEXT_2)
				PrepareText(TEXT_2);
			m_curLine = 0;
			m_revealed = 0;
			m_lastTime = now;
		}
		return;
	}
	// One typing step at most per update: after a slow frame the time is set to now, and the
	// letters missed are not caught up.
	if (elapsed <= m_letterInterval)
		return;
	m_lastTime = now;
	const int start = m_lineStart[m_curLine];
	const int length = m_lineEnd[m_curLine] - start;
	const wchar_t* line = m_textCopy.c_str() + start;
	// Break markers cost no letter interval: they come with the letter before them.
	do
		++m_revealed;
	while (m_revealed <= length && line[m_revealed - 1] == L'|');
	// For the line "ab|c" of length 4, m_revealed goes 1, 3, 4: the marker comes along with the b.
	// The next step gives 5, which is past the length and moves on to the next line, so each line
	// costs one interval more than its letters.
	while (m_revealed < length && line[m_revealed] == L'|')
		++m_revealed;
	if (m_revealed > length && m_curLine < m_lineCount)
	{
		++m_curLine;
		m_revealed = 0;
	}
}

void GSPoster::UpdateTitle()
{
	// The tap test is needed because the clock has been running since the start; only after a
	// touch does it measure the wait. Leaving is checked before the music, so the title music is
	// not asked for again.
	if (m_tapped == 1 && m_tapClock > LEAVE_MS)
	{
		LeaveTitle();
		return;
	}
	ModeCommon::MusicOn(MUSIC_TITLE, 500);
	Mouse* mouse = Touch();
	// Only the first touch counts; a second one would otherwise restart the wait.
	if (mouse && mouse->WasButtonPressed(0) && m_tapped == 0)
	{
		MiniGameServices::Stop(SOUND_CHOSEN);
		MiniGameServices::Play(SOUND_CHOSEN, 1);
		m_tapped = 1;
		m_tapClock = 0;
	}
}

bool GSPoster::AskQuestion()
{
	tagTipsData question;
	// With no question to ask, the coach is left as it was and the callers go to STEP_LEAVE.
	if (!TipsFactory::GenQuestionForFirstPlay(question))
		return false;
	ModeCommon::SetCoachShow(true);
	CoachIn(core::vector3df(77, -140, 180), core::vector3df(32, -120, 150));
	ModeCommon::CoachUpdate();
	return true;
}

void GSPoster::LeaveTitle()
{
	// The title pictures are dropped from the driver here, as the steps that follow do not draw
	// them.
	if (Root::msSingleton && Root::msSingleton->m_pDriver)
	{
		video::IVideoDriver* driver = Root::msSingleton->m_pDriver;
		const int lang = LangMgr::GetLangId();
		for (const char* path : {"data/2d/country.png", Resource(RES_SPLASH), Resource(RES_COACH),
				 Resource(RES_TITLE + 2 * lang + 1), Resource(RES_HEAD_IMAGE), Resource(RES_TOUCH_IMAGE)})
			if (video::ITexture* t = Texture(path))
				driver->removeTexture(t);
	}
	NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
	if (players.IsFirstPlay())
	{
		ChangeToFirstPlay();
		return;
	}
	// Must come before the Record() call below, which goes through the current player's pointer. A
	// player without a profile actor is sent to the profile page as well.
	if (!players.PlayerExist() || !AvatarManager::msSingleton || !AvatarManager::msSingleton->HasProfileActor(-1))
	{
		m_step = STEP_PROFILE;
		return;
	}
	// A player who exists but has not yet played the first-play mode is sent there before any
	// question.
	if (Record().GetGameModePlayedCnt(GameModeDatabase::GAMEMODE_FIRST_PLAY) == 0)
	{
		ChangeToFirstPlay();
		return;
	}
	m_step = AskQuestion() ? STEP_QUESTION : STEP_LEAVE;
}

void GSPoster::UpdateProfile()
{
	if (m_pProfile->m_nPage == PageProfile::PROFILE_NAME)
		MiniGameServices::StopLoopingSound();
	else
		ModeCommon::MusicOn(MUSIC_CHART, 500);
	// Switched off ahead of the page's update, so an avatar the page enables there stays on for
	// this frame.
	SetAvatarsEnabled(false);
	m_pProfile->Update();
	// Runs in two phases: until the page reports that it is finished nothing more happens here;
	// after that the flag sends each update into the fade below.
	if (!bChangeState)
	{
		if (m_pProfile->m_bFinished)
			bChangeState = true;
		return;
	}
	MiniGameServices::Play(SOUND_CHOSEN, 1);
	GSManager& states = GSManager::GetSingleton();
	states.SetFade(400, GSManager::FADE_OUT);
	// What follows runs once, when the screen is dark, so the change of avatars is not seen.
	if (!states.IsFadeOver(GSManager::FADE_OUT))
		return;
	if (AvatarManager* avatars = AvatarManager::msSingleton)
	{
		avatars->ReleaseUnusedProfileActors();
		SetAvatarsEnabled(false);
		avatars->SetAvatarAnim(0, true, -1);
	}
	// The flag is static and would outlive this state; left set, the next profile page would go
	// straight into its fade.
	bChangeState = false;
	if (Record().GetGameModePlayedCnt(GameModeDatabase::GAMEMODE_FIRST_PLAY) == 0)
	{
		ChangeToFirstPlay();
		return;
	}
	// The question goes on as from the title screen (the developers' text checker is no
	// place to leave a player in).
	m_step = AskQuestion() ? STEP_QUESTION : STEP_LEAVE;
}

void GSPoster::Leave()
{
	// The time is written and the title music stopped before the change. The coach's glide comes
	// after it and ends at 47, -129, 190, not where the question put it.
	Record().SetLogoutTime();
	MiniGameServices::Stop(MUSIC_TITLE);
	GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
	if (AvatarManager::msSingleton)
		AvatarManager::msSingleton->ReleaseUnusedProfileActors();
	ModeCommon::CoachClear();
	CoachIn(core::vector3df(77, -140, 180), core::vector3df(47, -129, 190));
}

void GSPoster::Paint()
{
	Graphics* g = Gfx();
	if (!g)
		return;
	GFX_Start2DRender();
	// The black area lies under whatever the step draws. STEP_LEAVE has no case below, so it shows
	// black alone.
	PaintBlack();
	GFX_End2DRender();

	switch (m_step)
	{
	case STEP_TEXT_1:
	case STEP_TEXT_2:
	{
		Font* font = LangMgr::IsJapanese() && FontManager::msSingleton
				? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 4, 1.5f, 0xFFFFFFFF)
				: TextFont();
		if (!font)
			break;
		font->SetVerGap(0);
		// One sample character sets the height for the whole text: an M for a table font, the
		// kanji U+9593 otherwise.
		const int H = font->GetCharHeight(font->GetMode() == Font::MODE_TABLE ? L'M' : (wchar_t)0x9593);
		// The block of lines stands centred on the screen.
		int y = -m_lineCount * H;
		GFX_Start2DRender();
		// Lines stand 2 * H apart. Three lines with H = 20 start at -60, -20 and 20 from the
		// middle, so their rows fill -60 to 60. Lines after the one being typed are not drawn, but
		// the start counts them, so the block does not move while it grows.
		for (int i = 0; i < m_lineCount && i <= m_curLine; ++i, y += 2 * H)
		{
			const std::wstring line = ShownLine(i);
			if (!line.empty())
				font->DrawText(line.c_str(), SCREEN_WIDTH / 2 + m_lineX[i], SCREEN_HEIGHT / 2 + y, Font::FONT_ALIGN_LEFT, -1, 2);
		}
		GFX_End2DRender();
		break;
	}
	case STEP_TITLE:
	{
		GFX_Start2DRender();
		if (video::ITexture* splash = Texture(Resource(RES_SPLASH)))
			g->DrawImagePerspective(splash, 67, 0, 0.0f, false, 1.5f, 1.5f, 4, nullptr, 0, 0);
		// Looked up by path in each frame, so the sprite does not go on using a texture that
		// LeaveTitle has removed.
		m_head.SetImage(Texture(Resource(RES_HEAD_IMAGE)));
		m_head.Draw();
		if (video::ITexture* coach = Texture(Resource(RES_COACH)))
			g->DrawImagePerspective(coach, 270, 88, 0.0f, false, 1.5f, 1.5f, 4, nullptr, 0, 0);
		const int lang = LangMgr::GetLangId();
		// Language 2 with its offset -90, -5 gives 130, 295.
		const float x = (float)(220 + k_TitleOffset[lang][0]), y = (float)(300 + k_TitleOffset[lang][1]);
		m_title.PaintFrame(0, x, y, 0);
		// Only frame 1 pulses, with 100 in place of 600 once the screen was touched. The reset
		// afterwards keeps the effect off frame 0, which the next paint draws with the same
		// sprite.
		GameHelper::SetPulse(m_title.GetRenderFX(), m_tapped ? 100 : 600, 0);
		m_title.PaintFrame(1, x, y, 0);
		GameHelper::ResetPulse(m_title.GetRenderFX());
		// The prompt shows from 0 to 999, is hidden up to 2000, and above that the clock starts
		// again. The clock may already be past 2000 when the title comes up; the prompt then
		// appears from the second paint on.
		if (m_blinkClock <= 999)
		{
			m_touch.SetImage(Texture(Resource(RES_TOUCH_IMAGE)));
			m_touch.PaintFrame(lang, (float)(SCREEN_WIDTH / 2), (float)(0.95 * SCREEN_HEIGHT), 0);
		}
		if (m_blinkClock > 2000)
			m_blinkClock = 0;
		GFX_End2DRender();
		break;
	}
	case STEP_PROFILE:
		GFX_Start2DRender();
		PaintBackground();
		GFX_End2DRender();
		m_pProfile->Paint();
		break;
	case STEP_QUESTION:
		GFX_Start2DRender();
		PaintBackground();
		GFX_End2DRender();
		PaintCoachAndButtons();
		break;
	case STEP_CHECK_TEXT:
		GFX_Start2DRender();
		PaintBackground();
		GFX_End2DRender();
		// The page exists only after OpenCheckText, which also sets this step.
		if (m_pCheckText)
			m_pCheckText->Paint();
		PaintCoachAndButtons();
		break;
	default:
		break;
	}
}
