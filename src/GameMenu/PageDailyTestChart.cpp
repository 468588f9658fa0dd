/*
 * Plays the result of a daily test as a chain of timed moves: banner, icon, title, four rows, then
 * stamp, avatar and voice. Update runs the chain on elapsed seconds, and its early returns keep
 * the later moves waiting until the current one is done. Paint draws what the shared positions,
 * scales and counters say and does no timing. CreateMenuItemSceneNode restarts the show on each
 * call but builds the sprites only once. Every path of Update returns the title bar's released
 * button, so the owner can react during the show.
 */
#include "GameMenu/PageDailyTestChart.h"

#include "3D/AvatarManager.h"
#include "3D/NMAspriteSceneNode.h"
#include "3D/NMStageManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Graphics.h"
#include "FontManager.h"
#include "GameMenu/GradeStamp.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/ResultShow.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "NMGame.h"
#include "Root.h"
#include "SfxEngine/SoundPlayer.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>

using namespace irr;

const int k_DT_TextID[4] = {158, 159, 160, 161};

const char* const PageDailyTestChart::mResource[RESOURCE_COUNT] = {
	"INDEX 0 LEFT UNUSED",
	"data/2d/exercise_complete_botton.bsprite",
	"data/2d/exercise_complete_botton.png",
	"data/menu/confirm.bsprite",
	"data/menu/confirm.png",
	"data/2d/exercise_complete.bsprite",
	"data/2d/exercise_complete_blue.png",
	"data/2d/exercise_complete_green.png",
	"data/2d/exercise_complete_purple.png",
	"data/2d/exercise_complete_red.png",
	"data/2d/exercise_complete_yellow.png",
	"data/menu/test_icon.bsprite",
	"data/menu/test_icon.png",
	"data/menu/tr_brainchart.bsprite",
	"data/menu/tr_brainchart.png",
};

namespace
{
	enum { SOUND_LANDED = 69, SOUND_TITLE = 54, SOUND_ROW = 52, ROW_REST_X = 304, BANNER_FRAME = 6 };

	AnimObject2D* MakeSprite(const char* sprite, const char* image)
	{
		return ResultShow::NewSprite(sprite, image, -1);
	}

	video::ITexture* Texture(const char* path)
	{
		return Root::msSingleton && Root::msSingleton->m_pDriver ? Root::msSingleton->m_pDriver->getTexture(path)
																 : nullptr;
	}

	bool CurrentAvatarIsBoy()
	{
		AvatarManager* avatars = AvatarManager::msSingleton;
		if (!avatars)
			return false;
		const int id = avatars->GetCurrentProfileID();
		// Without a manager, or with an id outside the four profiles, the answer is false, which
		// leads to the lower voice number.
		return id >= 0 && id < 4 && avatars->m_profiles.m_profiles[id].m_sex == 1;
	}
}

PageDailyTestChart::PageDailyTestChart()
	: m_nChartFrame(-1), m_data(), m_nRowsArrived(0), m_fStampZoom(10.0f), m_pRowSprite(nullptr), m_pCard(nullptr),
	  m_pIcon(nullptr), m_pStamp(nullptr), m_pFont(nullptr), m_nStyle(0)
{
	SetName("chart");
	ResetShow();
}

PageDailyTestChart::~PageDailyTestChart()
{
	GradeStamp::Release(m_pStamp);
	delete m_pRowSprite;
	delete m_pCard;
	delete m_pIcon;
}

void PageDailyTestChart::ResetShow()
{
	m_bFirstFrame = true;
	m_banner = {SCREEN_WIDTH / 2, -100, 2.5f, false};
	m_icon = {140, 80, 0.0f, false};
	m_iconZoom.m_state = UIUZoom::ZOOM_GROW;
	m_iconZoom.m_value = 0.01f;
	m_iconZoom.m_base = 1.5f;
	m_title = {SCREEN_WIDTH / 2, 80, 3.0f, false};
	// The rows start 300 apart, so at 1000 per second they reach x 304 after about 0.6, 0.9, 1.2
	// and 1.5 seconds.
	for (int k = 0; k < ROWS; ++k)
		m_rows[k] = {-296 - 300 * k, 190 + 60 * k, 0.0f};
	m_nRowsArrived = 0;
	m_nAvatarDepth = 500;
	m_bVoiceCue = true;
	// The icon's frame is cleared too, so it has to be chosen after this reset.
	m_nChartFrame = -1;
}

const char* PageDailyTestChart::CardImage(int style)
{
	// A stage without a style of its own shows the blue card.
	if (style < 0 || style > 5)
		style = 0;
	// Style 5 shares the last card, mResource[10]; the entry after it is the icon's sprite file,
	// not a card.
	return mResource[6 + std::min(style, 4)];
}

int PageDailyTestChart::Voice(int total, bool boy, int* anim)
{
	int voice, a;
	// A total of 500 gives voice 122 and animation 19, and for a boy voice 125.
	if (total <= 398)
	{
		voice = 124;
		a = 14;
	}
	else if (total <= 798)
	{
		voice = 122;
		a = 19;
	}
	else
	{
		voice = 123;
		a = 18;
	}
	if (anim)
		*anim = a;
	return boy ? voice + 3 : voice;
}

int PageDailyTestChart::CreateMenuItemSceneNode(int)
{
	ResetShow();
	if (m_layout.m_core.smgr)
		return 0;
	m_layout.initSceneMgr();
	m_nStyle = MiniGameServices::GetColorStyle();
	m_pRowSprite = MakeSprite(mResource[1], mResource[2]);
	m_pIcon = MakeSprite(mResource[11], mResource[12]);
	m_pCard = MakeSprite(mResource[5], CardImage(m_nStyle));
	m_pStamp = GradeStamp::Create(m_layout.m_core.smgr, mResource[13], mResource[14], 290, 160);
	if (PageTB* tb = PageTB::msSingleton)
	{
		tb->SetTitle(L"", 0, 15);
		tb->SetHeadEnable(false);
	}
	NMGame::removeLabels();
	return 0;
}

void PageDailyTestChart::setScoreBoardData(const ChartData* data)
{
	if (data)
		m_data = *data;
}

int PageDailyTestChart::Update()
{
	PageTB* tb = PageTB::msSingleton;
	const int button = tb ? tb->m_nReleasedButton : -1;
	float dt;
	if (m_bFirstFrame)
	{
		// The first frame takes a fixed step, so time spent before the page appeared cannot make
		// the banner jump.
		dt = 0.03f;
		m_bFirstFrame = false;
	}
	else
		dt = (float)UniqueTimer::GetGameClock().GetIntervalTime() / 1000.0f;

	if (!m_banner.done)
	{
		m_banner.y = (int)(m_banner.y + dt * 200);
		if (m_banner.y >= -10)
		{
			m_banner.y = -10;
			m_banner.done = true;
			MiniGameServices::Play(SOUND_LANDED, 1);
		}
		return button;
	}
	if (!m_icon.done)
	{
		m_icon.scale = m_iconZoom.update(dt);
		if (m_iconZoom.m_state == UIUZoom::ZOOM_IDLE)
		{
			m_icon.scale = 1.5f;
			m_icon.done = true;
		}
		return button;
	}
	if (m_title.scale == 3.0f)
		MiniGameServices::Play(SOUND_TITLE, 1);
	// Going from 3 to 1.2 at 5.6 per second takes about 0.32 seconds. Afterwards the scale dips
	// below 1.2 and is set back each frame, which keeps the block below running.
	m_title.scale += dt * -5.6f;
	if (m_title.scale <= 1.2f)
	{
		m_title.scale = 1.2f;
		// The count is rebuilt each frame: a row at rest is pushed on, set back to 304 and counted
		// again.
		m_nRowsArrived = 0;
		for (Row& row : m_rows)
		{
			const int before = row.x;
			row.x = (int)(row.x + dt * 1000);
			if (row.x > ROW_REST_X - 1)
			{
				// Only in the frame of its arrival does a row start left of 304, so the sound is
				// not repeated. It is stopped first because the rows land close together.
				if (before <= ROW_REST_X - 1)
				{
					MiniGameServices::Stop(SOUND_ROW);
					MiniGameServices::Play(SOUND_ROW, 1);
				}
				row.x = ROW_REST_X;
				row.alpha += dt * 1.6f;
				++m_nRowsArrived;
			}
		}
		if (m_nRowsArrived > 3)
		{
			GradeStamp::Fall(m_layout.m_core.smgr, m_pStamp, m_fStampZoom, dt, m_data.nGrade);
			// The depth falls from 500 to 70 in about 0.86 seconds; Paint turns it into a world
			// position each frame, so the avatar moves with it.
			m_nAvatarDepth = (int)(m_nAvatarDepth + dt * -500);
			if (m_nAvatarDepth <= 70)
			{
				m_nAvatarDepth = 70;
				if (tb)
					tb->setState(8);
			}
			// This block is reached every frame from here on; the cue makes voice and animation
			// start only once.
			if (m_bVoiceCue)
			{
				int anim = 0;
				const int voice = Voice(m_data.nScore, CurrentAvatarIsBoy(), &anim);
				if (SoundPlayer* player = MiniGameServices::GetSoundPlayer())
					player->PlayIn(700, voice, 1, 1.0f, 0);
				if (AvatarManager* avatars = AvatarManager::msSingleton)
				{
					avatars->SetAvatarAnim(anim, false, -1);
					avatars->SetAvatarNextAnim(12, true, -1);
				}
				m_bVoiceCue = false;
			}
		}
	}
	for (Row& row : m_rows)
		row.alpha = std::min(row.alpha, 1.0f);
	return button;
}

void PageDailyTestChart::Paint()
{
	if (!m_pRowSprite || !m_pCard || !m_pIcon)
		return;
	const int w = m_pRowSprite->GetSprite() ? m_pRowSprite->GetFrameWidth(0) / 2 : 0;
	m_pFont = nullptr;
	if (FontManager::msSingleton)
		m_pFont = LangMgr::IsJapanese() ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
										: FontManager::msSingleton->GetFont(FontManager::FONT_NO_BOUND, 2, 1.3f, 0xFFFFFFFF);
	const int h = m_pFont ? m_pFont->GetCharHeight(L'M') / 2 : 0;

	GFX_Start2DRender();
	m_pCard->SetImage(Texture(CardImage(m_nStyle)));
	m_pCard->SetScale(m_banner.scale * 3, m_banner.scale);
	m_pCard->PaintFrame(BANNER_FRAME, (float)m_banner.x, (float)m_banner.y, 0);
	if (m_banner.done)
	{
		m_pIcon->SetImage(Texture(mResource[12]));
		m_pIcon->SetScale(m_icon.scale, m_icon.scale);
		m_pIcon->PaintFrame(m_nChartFrame, (float)m_icon.x, (float)m_icon.y, 0);
	}
	if (m_icon.done)
	{
		// One card sprite serves both banner and title, so its scale is set before each is drawn.
		m_pCard->SetScale(m_title.scale, m_title.scale);
		m_pCard->PaintFrame((int)LangMgr::GetLangId(), (float)m_title.x, (float)m_title.y, 0);
		m_pCard->SetScale(1.0f, 1.0f);
	}
	m_pRowSprite->SetImage(Texture(mResource[2]));
	const int right = m_data.nRight, wrong = m_data.nWrong;
	// 7 right and 2 wrong give 700 / 9 = 77; with no answers the accuracy is 0 and the division is
	// skipped.
	const int accuracy = right + wrong == 0 ? 0 : right * 100 / (right + wrong);
	for (int i = 0; i < ROWS; ++i)
	{
		const Row& row = m_rows[i];
		m_pRowSprite->PaintFrame(i, (float)row.x, (float)row.y, 0);
		// The text of row i is drawn once i rows have arrived, though its alpha is still 0 until
		// row i itself lands.
		if (m_nRowsArrived < i || !m_pFont)
			continue;
		m_pFont->GetRenderFX().m_alpha = row.alpha;
		// Labels start 12 inside the row's left edge, and h, half the height of an M, centres the
		// text on the row.
		m_pFont->DrawText(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, k_DT_TextID[i]), row.x + 12 - w, row.y - h,
				Font::FONT_ALIGN_LEFT, -1, 2);
		wchar_t text[64];
		if (i == 0)
		{
			Font::Vswprintf(text, 64, L"%d", m_data.nScore);
			LangMgr::GetLocalizedNumberString(text, m_data.nScore);
		}
		else if (i == 3)
			Font::Vswprintf(text, 64, L"%d%%", accuracy);
		else
			Font::Vswprintf(text, 64, L"%d", i == 1 ? right : wrong);
		m_pFont->DrawText(text, row.x + 130, row.y - h, Font::FONT_ALIGN_RIGHT, -1, 2);
	}
	if (m_nRowsArrived > 3 && m_pStamp)
	{
		m_pStamp->SetFrame(m_data.nGrade + 11);
		m_pStamp->render();
	}
	GFX_End2DRender();
	if (m_pFont)
	{
		// The font comes from the manager, so scale and alpha are put back and other text does not
		// inherit them.
		m_pFont->SetScale(1.0f);
		m_pFont->GetRenderFX().m_alpha = 1.0f;
	}
	if (m_nRowsArrived > 3)
	{
		AvatarManager* avatars = AvatarManager::msSingleton;
		if (avatars && NMStageManager::msSingleton)
		{
			const core::vector3df p = NMStageManager::msSingleton->ScreenToWorldAtCamZ(600, 680, (float)m_nAvatarDepth,
					avatars->GetSceneManager());
			avatars->SetAvatarPos(p, -1);
			avatars->SetAvatarRot(core::vector3df(-90, 110, 0), -1);
			avatars->RenderCurrent();
		}
	}
	if (PageTB* tb = PageTB::msSingleton)
		tb->PaintConfirm();
}
