/*
 * Runs the choice as three states: UpdateLoading builds the sprites and places the coaches over
 * several frames, UpdateChoose reads touches and moves the row, and during first play
 * UpdateIntroduce waits for the coach's speech and then saves. A touch on a coach or on OK arms a
 * flag that acts on release, while an arrow starts its slide at once. A choice goes into both the
 * player's record and CoachManager's m_nDefaultCoachID. Init has to come before the first Update,
 * as it sets up the loading screen. Update and Paint depend on each other: PaintIntroduce queues
 * the speech whose end UpdateIntroduce waits for.
 */
#include "GameMenu/PageChangeCoach.h"

#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "Common/TouchPad.h"
#include "FontManager.h"
#include "GSManager.h"
#include "GameMenu/PageLoading.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageTips.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "NMPlayerMgr.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/UniqueTimer.h"

#include <IAnimatedMeshSceneNode.h>

#include <algorithm>
#include <cwchar>

using namespace irr;

// The row wraps around: at sort index 3 the left slot shows coach 2 and the right slot, (3 + 1) %
// 4 = 0, shows coach 1. The name table has to keep the same order, while the introductions are
// looked up by coach id.
const int PageChangeCoach::COACH_SELECT_SORT[4] = {1, 0, 3, 2};
const int PageChangeCoach::COACH_SELECT_SORT_NAME[4] = {19, 18, 459, 458};
const int PageChangeCoach::k_CoachSelectInfo[4] = {944, 945, 1125, 1126};

namespace
{
	enum { SND_ARROW = 52, SND_OK = 49, SND_LOCKED = 33, FIRST_PLAY_MODE = 3 };

	// The bounds are listed as both x values, then both y values, and the edges count as inside.
	struct Area
	{
		int x0, x1, y0, y1;
		bool Has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
	};
	const Area kLeftCoach = {150, 388, 50, 387}, kRightCoach = {465, 706, 50, 387};
	const Area kLeftArrow = {60, 180, 200, 320}, kRightArrow = {690, 800, 200, 320};
	const Area kOk = {676, 767, 390, 465};

	// SelectionEffect compares a coach's X exactly with the 36 and -36 used here, so a change to
	// the slots has to be made there too.
	const core::vector3df kLeftSlot(-36, -120, 240), kRightSlot(36, -120, 240);
	const core::vector3df kOffLeft(-150, -120, 240), kOffRight(150, -120, 240);
	const core::vector3df kLeftTurn(0, -0.2f, 0), kRightTurn(0, 0.2f, 0);
	const core::vector3df kIntroPos(32, -120, 150), kIntroTurn(0, 0.3f, 0);

	CoachManager& Coaches()
	{
		return CoachManager::GetSingleton();
	}

	void Sound(int id)
	{
		// Stopped first so that a sound still playing starts again instead of overlapping itself.
		MiniGameServices::Stop(id);
		MiniGameServices::Play(id, 1);
	}

	// Changes the first material only, and skips a coach that has no node or no material.
	void Colour(int coach, bool bright)
	{
		scene::IAnimatedMeshSceneNode* node = Coaches().m_pCoachNode[coach];
		if (!node || node->getMaterialCount() == 0)
			return;
		video::SMaterial& m = node->getMaterial(0);
		m.AmbientColor = bright ? 0xFFFFFFFF : 0xFF505050;
		m.DiffuseColor = bright ? 0xFFFFFFFF : 0xFF646464;
	}

	void Place(int coach, const core::vector3df& pos, const core::vector3df& rot)
	{
		Coaches().SetCoachPositon(pos, coach);
		Coaches().SetCoachRotation(rot, coach);
	}

	// The position is a copy that ends with this call, so the manager must not keep the pointer it
	// is given. A null turn is handed on as null.
	void Move(int ms, int coach, core::vector3df pos, core::vector3df* rot)
	{
		Coaches().SetCoachSmoothToTarget(ms, coach, &pos, rot, nullptr);
	}

	//! The record of the avatar manager's current profile: the one the choice belongs to.
	PlayerRecord* ChoosingRecord()
	{
		// Falls back to slot 0 without an avatar manager. The result is null when there is no
		// player manager or no player in the slot, so callers have to test it.
		if (!NMPlayerMgr::msSingleton)
			return nullptr;
		const int slot = AvatarManager::msSingleton ? AvatarManager::msSingleton->GetCurrentProfileID() : 0;
		NMPlayer* player = NMPlayerMgr::msSingleton->GetPlayer(slot);
		return player ? &player->GetPlayerRecord() : nullptr;
	}

	bool Forward(int coach)
	{
		// An exact comparison with the depth 180 that SelectionEffect sends a coach to; the slots
		// lie at 240. The OK button is tied to this, so both places must use the same number.
		return Coaches().m_vCoachPos[coach].Z == 180.0f;
	}

	bool InFirstPlay()
	{
		return GSManager::msSingleton && GSManager::msSingleton->m_stateParamPool.nInts[0] == FIRST_PLAY_MODE;
	}

	unsigned RealTime()
	{
		return UniqueTimer::GetGameClock().GetRealTime();
	}
}

PageChangeCoach::PageChangeCoach()
	: m_bDone(false), m_nSlideEnd(0), m_bSliding(false), m_nSortIndex(0), m_nTargetSortIndex(0), m_pLeftArrow(nullptr),
	  m_pRightArrow(nullptr), m_pPlate(nullptr), m_pConfirm(nullptr), m_nState(PCC_LOADING), m_bOkArmed(false),
	  m_bLeftArmed(false), m_bRightArmed(false), m_nIntroTime(0), m_bIntroQueued(false), m_pLoading(new PageLoading),
	  m_bSelectionChanged(false), m_bSaved(false)
{
	m_pLoading->m_strMiniGameName = "Change Coach";
	NMPlayer* player = NMPlayerMgr::msSingleton ? NMPlayerMgr::msSingleton->GetCurPlayer() : nullptr;
	// This page reads the unlock flags just here, from the player manager's current player.
	// Without a player all four coaches are locked.
	for (int c = 0; c < 4 && CoachManager::msSingleton; ++c)
		Coaches().SetLockCoach(c, !player || !player->GetPlayerRecord().coachUnlock[c]);
}

PageChangeCoach::~PageChangeCoach()
{
	// The sprites are made during loading and may still be null here, which delete accepts.
	delete m_pLoading;
	delete m_pLeftArrow;
	delete m_pRightArrow;
	delete m_pPlate;
	delete m_pConfirm;
}

void PageChangeCoach::Init()
{
	// The sprites of an earlier showing are kept, which is why the loading steps test for null
	// before making them. The introduction's clock is not reset here but in Confirm.
	m_bSliding = m_bOkArmed = m_bLeftArmed = m_bRightArmed = m_bDone = m_bIntroQueued = m_bSaved = false;
	m_nState = PCC_LOADING;
	m_pLoading->Setup(PageLoading::PAGE_LOADING_BRAIN, 10);
	if (PageTB* tb = PageTB::msSingleton)
	{
		tb->setState(0);
		tb->m_nTouchedButton = 0;
		tb->m_nTouchPhase = 0;
	}
	// Keeps the coaches from being drawn while their resources are reloaded; the last loading
	// frame turns them on again.
	Coaches().m_bRender = false;
	m_nSortIndex = 0;
}

int PageChangeCoach::Update()
{
	// Lasts for one Update, so a choice can start SelectionEffect only in the frame in which the
	// touch is released.
	m_bSelectionChanged = false;
	Coaches().m_bStandIdleOnly = true;
	switch (m_nState)
	{
	case PCC_LOADING:
		UpdateLoading();
		break;
	case PCC_INTRODUCE:
		UpdateIntroduce();
		break;
	case PCC_CHOOSE:
		UpdateChoose();
		break;
	default:
		NM_ASSERT(0);
	}
	return 0;
}

namespace
{
	AnimObject2D* MakeSprite(const char* sprite, const char* image)
	{
		AnimObject2D* s = new AnimObject2D;
		MiniGameServices::LoadSprite(*s, sprite, image);
		s->SetEnabled(true);
		s->SetVisible(true);
		s->SetScale(1.5f, 1.5f);
		return s;
	}
}

void PageChangeCoach::UpdateLoading()
{
	// One step per call spreads the work over frames, so that the loading screen can be painted in
	// between. Steps without a case just count on, and the page turns to choosing at the first
	// value above 10.
	const int n = PageLoading::s_loadStep;
	m_pLoading->Update(n);
	CoachManager& coaches = Coaches();
	switch (n)
	{
	case 3:
		if (!m_pPlate)
			m_pPlate = MakeSprite("data/menu/botton_small.bsprite", "data/menu/botton_small.png");
		break;
	case 4:
		if (!m_pConfirm)
			m_pConfirm = MakeSprite("data/menu/confirm.bsprite", "data/menu/confirm.png");
		break;
	case 5:
		// Has to come before step 6, which places and colours the coaches: Colour passes over a
		// coach without a node.
		coaches.ReloadAllCoachRes();
		for (int c = 0; c < 4; ++c)
			coaches.SetCurrentAnim(COACH_ANIM_STAND_01, false, true, true, c);
		for (int c = 0; c < 4; ++c)
			coaches.SetCoachEnable(true, c);
		break;
	case 6:
	{
		// These places must agree with SlotCoach at sort index 0: coach 1 left and coach 0 right.
		// Coaches 2 and 3 wait on the sides from which a first slide to index 3 or 1 brings them
		// in.
		Place(0, kRightSlot, kRightTurn);
		Place(1, kLeftSlot, kLeftTurn);
		Place(2, kOffLeft, kLeftTurn);
		Place(3, kOffRight, kRightTurn);
		const PlayerRecord* rec = ChoosingRecord();
		int p = rec ? rec->nCoachId : 0;
		// An id outside the four coaches would index past their arrays, so coach 0 greets instead.
		if (p < 0 || p > 3)
			p = 0;
		for (int c = 0; c < 4; ++c)
			Colour(c, false);
		coaches.SetCurrentAnim(COACH_ANIM_HELLO, false, false, true, p);
		break;
	}
	case 7:
		// Both arrows are made together, so testing the left one covers both.
		if (!m_pLeftArrow)
		{
			m_pLeftArrow = MakeSprite("data/menu/interface.bsprite", "data/menu/interface_blue.png");
			m_pLeftArrow->SetPosition(80, 230, 0);
			m_pLeftArrow->SetAnimation(0, -1);
			m_pRightArrow = MakeSprite("data/menu/interface.bsprite", "data/menu/interface_blue.png");
			m_pRightArrow->SetPosition(720, 230, 0);
			m_pRightArrow->SetAnimation(1, -1);
		}
		break;
	default:
		if (n > 10)
		{
			m_pLoading->Reset();
			m_nState = PCC_CHOOSE;
			coaches.m_bRender = true;
			if (GSManager::msSingleton)
				GSManager::msSingleton->SetFade(400, GSManager::FADE_IN);
		}
		break;
	}
	// Counted on the last frame too, so choosing starts with the counter at 1.
	PageLoading::s_loadStep += 1;
}

void PageChangeCoach::UpdateChoose()
{
	CoachManager& coaches = Coaches();
	for (AnimObject2D* arrow : {m_pLeftArrow, m_pRightArrow})
		if (arrow)
			arrow->Update(float(gRealTimeInterval));

	Mouse* mouse = InputManager::msSingleton
			? static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0"))
			: nullptr;
	// Must run before the touch handling below, which clears the armed flags on release. A coach
	// sounds as accepted if its flag was armed and as locked otherwise.
	if (mouse && mouse->WasButtonReleased(0))
	{
		const int x = mouse->GetCursorX(), y = mouse->GetCursorY();
		if (kLeftArrow.Has(x, y) || kRightArrow.Has(x, y))
			Sound(SND_ARROW);
		else if (kOk.Has(x, y))
			Sound(SND_OK);
		else if (kLeftCoach.Has(x, y))
			Sound(m_bLeftArmed ? SND_OK : SND_LOCKED);
		else if (kRightCoach.Has(x, y))
			Sound(m_bRightArmed ? SND_OK : SND_LOCKED);
	}

	// Read before a release can change the default coach, so that SelectionEffect knows which one
	// has to step back.
	const int prev = coaches.m_nDefaultCoachID;
	if (TouchPad::PointerIsDown())
	{
		const int x = TouchPad::GetX(), y = TouchPad::GetY();
		// The order of the tests matters because the coach and arrow areas overlap: x 160, y 250
		// lies in both on the left and counts as the coach unless the row is sliding. A touch
		// outside all areas disarms everything, so dragging off a button cancels it.
		if (kOk.Has(x, y))
		{
			if (!m_bSliding && Forward(coaches.m_nDefaultCoachID))
				m_bOkArmed = true;
		}
		else if (!m_bSliding && kLeftCoach.Has(x, y))
		{
			if (!coaches.GetLockCoach(SlotCoach(0)))
				m_bLeftArmed = true;
		}
		else if (!m_bSliding && kRightCoach.Has(x, y))
		{
			if (!coaches.GetLockCoach(SlotCoach(1)))
				m_bRightArmed = true;
		}
		else if (kLeftArrow.Has(x, y))
		{
			// Acts while the touch is held, so holding an arrow starts another slide once the last
			// one has ended.
			if (!m_bSliding)
				Slide(-1);
		}
		else if (kRightArrow.Has(x, y))
		{
			if (!m_bSliding)
				Slide(1);
		}
		else
			m_bOkArmed = m_bLeftArmed = m_bRightArmed = false;
	}
	else
	{
		if (m_bOkArmed)
			Confirm();
		for (int slot = 0; slot < 2; ++slot)
		{
			bool& armed = slot == 0 ? m_bLeftArmed : m_bRightArmed;
			if (!armed)
				continue;
			armed = false;
			m_bSelectionChanged = true;
			// During first play the record is written again when the introduction ends; here it
			// changes with each choice, before OK is touched.
			const int c = SlotCoach(slot);
			if (PlayerRecord* rec = ChoosingRecord())
				rec->nCoachId = c;
			coaches.m_nDefaultCoachID = c;
		}
		m_bOkArmed = m_bLeftArmed = m_bRightArmed = false;
	}

	if (m_bSliding)
	{
		// The sort index changes only now, so the names and locks of the old pair stay on the
		// plates during the slide. The two coaches then in the slots remain enabled and the others
		// are switched off.
		if (RealTime() > m_nSlideEnd)
		{
			m_bSliding = false;
			m_nSortIndex = m_nTargetSortIndex;
			for (int c = 0; c < 4; ++c)
				coaches.SetCoachEnable(false, c);
			coaches.SetCoachEnable(true, SlotCoach(0));
			coaches.SetCoachEnable(true, SlotCoach(1));
		}
		return;
	}
	const int cur = coaches.m_nDefaultCoachID;
	// A choice made while either coach is still moving starts no step, as its position would not
	// yet be one of the resting places.
	if (m_bSelectionChanged && !m_bDone && !coaches.m_bMoving[prev] && !coaches.m_bMoving[cur])
		SelectionEffect(prev);
}

void PageChangeCoach::Slide(int direction)
{
	CoachManager& coaches = Coaches();
	m_bSliding = true;
	m_nSlideEnd = RealTime() + SLIDE_MS;
	// Adding 4 keeps the left side of % from going negative: from index 0 to the left gives (0 + 4
	// - 1) % 4 = 3.
	m_nTargetSortIndex = (m_nSortIndex + 4 + direction) % 4;
	for (int c = 0; c < 4; ++c)
		coaches.SetCoachEnable(false, c);
	const int left = SlotCoach(0), right = SlotCoach(1);
	// The two shown coaches move one place; the newcomer enters from the far side.
	const int incoming = COACH_SELECT_SORT[(m_nSortIndex + (direction < 0 ? 3 : 2)) % 4];
	// The first entry leaves the screen and the second takes its slot. From index 0 to the left,
	// coach 0 goes off to the right, coach 1 moves to the right slot and coach 2 enters on the
	// left.
	const int moves[2] = {direction < 0 ? right : left, direction < 0 ? left : right};
	const core::vector3df* targets[2][2] = {{&kOffRight, &kRightTurn}, {&kRightSlot, &kRightTurn}};
	const core::vector3df* targetsRight[2][2] = {{&kOffLeft, &kLeftTurn}, {&kLeftSlot, &kLeftTurn}};
	for (int i = 0; i < 2; ++i)
	{
		const int c = moves[i];
		coaches.SetCoachEnable(true, c);
		// A chosen coach gives up its forward place when the row slides, so it is dimmed like the
		// others.
		if (c == coaches.m_nDefaultCoachID)
			Colour(c, false);
		const core::vector3df* const* t = direction < 0 ? targets[i] : targetsRight[i];
		core::vector3df rot = *t[1];
		Move(SLIDE_MS, c, *t[0], &rot);
	}
	coaches.SetCoachEnable(true, incoming);
	const core::vector3df& start = direction < 0 ? kOffLeft : kOffRight;
	const core::vector3df& startTurn = direction < 0 ? kLeftTurn : kRightTurn;
	Place(incoming, start, startTurn);
	core::vector3df rot = startTurn;
	Move(SLIDE_MS, incoming, direction < 0 ? kLeftSlot : kRightSlot, &rot);
}

void PageChangeCoach::SelectionEffect(int prev)
{
	CoachManager& coaches = Coaches();
	const int cur = coaches.m_nDefaultCoachID;
	const float x = coaches.m_vCoachPos[cur].X;
	// A coach already forward stands at X 30 or -30 and is left alone, so touching it again does
	// nothing.
	if (x != 36.0f && x != -36.0f)
		return;
	const float forwardX = x > 0 ? 30.0f : -30.0f;
	if (cur != prev)
	{
		core::vector3df rot(0, 0, 0);
		Move(STEP_MS, cur, core::vector3df(forwardX, -120, 180), &rot);
		Colour(cur, true);
		const float px = coaches.m_vCoachPos[prev].X;
		// A previous coach that isn't forward has no step to take back; the method ends here,
		// before the greeting.
		if (px != 30.0f && px != -30.0f)
			return;
		Move(STEP_MS, prev, core::vector3df(px > 0 ? 36.0f : -36.0f, -120, 240), nullptr);
		Colour(prev, false);
	}
	else
	{
		Move(STEP_MS, cur, core::vector3df(forwardX, -120, 180), nullptr);
		Colour(cur, true);
	}
	coaches.SetCurrentAnim(COACH_ANIM_HELLO, false, false, true, cur);
}

void PageChangeCoach::Confirm()
{
	CoachManager& coaches = Coaches();
	m_bOkArmed = false;
	const int cur = coaches.m_nDefaultCoachID;
	Colour(cur, true);
	// The others are hidden so that the chosen coach stands alone.
	for (int c = 0; c < 4; ++c)
		coaches.SetCoachEnable(c == cur, c);
	if (InFirstPlay())
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->setState(8);
		m_nState = PCC_INTRODUCE;
		// The clock times the walk to the front and the mask's way down in PaintIntroduce, so it
		// starts with the move.
		m_nIntroTime = 0;
		core::vector3df rot = kIntroTurn;
		Move(WALK_MS, cur, kIntroPos, &rot);
	}
	else
	{
		coaches.m_bRender = true;
		m_bDone = true;
	}
}

void PageChangeCoach::UpdateIntroduce()
{
	m_nIntroTime += gRealTimeInterval;
	PageTips* tips = Coaches().m_pPageTips;
	const int said = tips ? tips->Update() : -1;
	// The tips also report -1 before any text is queued, so the flag is needed to tell the end of
	// the speech from its not having begun.
	if (said != -1 || !m_bIntroQueued)
		return;
	m_bDone = true;
	if (m_bSaved)
		return;
	// The record the choice went into is the one saved, once.
	m_bSaved = true;
	if (PlayerRecord* rec = ChoosingRecord())
		rec->nCoachId = Coaches().m_nDefaultCoachID;
	if (NMPlayerMgr::msSingleton)
		NMPlayerMgr::msSingleton->SavePlayer(AvatarManager::msSingleton ? AvatarManager::msSingleton->GetCurrentProfileID() : 0);
	MiniGameServices::ReleaseSFXNotOfterUsed();
}

void PageChangeCoach::Paint()
{
	switch (m_nState)
	{
	case PCC_LOADING:
		m_pLoading->Paint();
		break;
	case PCC_CHOOSE:
		PaintChoose();
		break;
	case PCC_INTRODUCE:
		PaintIntroduce();
		break;
	default:
		NM_ASSERT(0);
	}
}

void PageChangeCoach::PaintMask(int bottom)
{
	Graphics* g = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	if (!g || !driver)
		return;
	// Centres a width of 480 enlarged 1.5 times on a screen 854 wide: (854 - 720) / 2 = 67.
	if (video::ITexture* mask = driver->getTexture("data/menu/mask1.png"))
		g->DrawImagePerspective(mask, int((854 - 1.5 * 480) * 0.5), bottom, 0.0f, false, 1.5f, 1.5f, 16, nullptr);
}

namespace
{
	void RenderCoaches()
	{
		GFX_Start3DRender(false, nullptr);
		// The flag is on just for this call, so the coaches are drawn at this point between the 2D
		// layers and the flag is left off.
		Coaches().m_bRender = true;
		Coaches().Render();
		Coaches().m_bRender = false;
		GFX_End3DRender();
	}
}

void PageChangeCoach::PaintChoose()
{
	video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	if (driver && m_pPlate)
		m_pPlate->SetImage(driver->getTexture("data/menu/botton_small.png"));
	if (driver && m_pConfirm)
		m_pConfirm->SetImage(driver->getTexture("data/menu/confirm.png"));
	const float base = 480.0f / 720.0f * 0.8f;
	const bool japanese = LangMgr::IsJapanese();
	GFX_Start2DRender();
	Font* font = FontManager::msSingleton
			? FontManager::msSingleton->GetFont(japanese ? FontManager::FONT_JAPANESE : FontManager::FONT_T, 0, 1.0f, 0xFFFFFFFF)
			: nullptr;
	for (AnimObject2D* arrow : {m_pLeftArrow, m_pRightArrow})
		if (arrow)
			arrow->Draw();
	CoachManager& coaches = Coaches();
	for (int slot = 0; slot < 2 && m_pPlate; ++slot)
	{
		// The right plate is placed by its right edge at x 704, so its left edge follows from the
		// picture's width.
		const float x = slot == 0 ? 150.0f : float(704 - m_pPlate->GetFrameWidth(5));
		if (slot == 0 ? m_bLeftArmed : m_bRightArmed)
			m_pPlate->PaintPulseFrame(5, x, 50, 0, 0.1f, 0.5f, 2.0f);
		else
			m_pPlate->PaintFrame(coaches.GetLockCoach(SlotCoach(slot)) ? 6 : 5, x, 50, 0);
	}
	if (font)
	{
		if (japanese)
			font->SetScale(1.3f);
		else
		{
			font->SetScale(base * 1.2f);
			font->SetHorGap(-7);
			font->SetFontColor(0xFFFFFFFF);
		}
		for (int slot = 0; slot < 2; ++slot)
			if (const wchar_t* name = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, COACH_SELECT_SORT_NAME[(m_nSortIndex + slot) % 4]))
				font->DrawText(name, slot == 0 ? 270 : 585, japanese ? 73 : 67, Font::FONT_ALIGN_HCENTER, -1, 2);
	}
	// The 2D pass is closed and opened again to put the coaches over plates and names but under
	// the mask, the hint and the OK button.
	GFX_End2DRender();
	RenderCoaches();
	GFX_Start2DRender();
	PaintMask(480 + 1);
	if (font)
	{
		const float scale = japanese ? 1.2f : base * 0.8f;
		font->SetFontColor(0xFF0000FF);
		if (const wchar_t* hint = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, HINT_TEXT))
		{
			// At its own scale the hint is hard to read: up to half as large again, as large
			// as keeps its line, centred on x 387, short of the OK button drawn from x 720
			// (its picture's left end near 700).
			font->SetScale(scale);
			// The width is measured at the base scale, which the sum relies on. The room is 570: a
			// width of 300 gets the full 1.5, 500 gets 1.14, and 700 stays at the base scale. A
			// zero width skips the division.
			const int width = font->GetTextWidth(hint, (int)std::wcslen(hint));
			const float room = 2.0f * (720 - 48 - 387);
			font->SetScale(width > 0 ? std::max(scale, std::min(1.5f * scale, scale * room / width)) : scale);
			font->DrawText(hint, 387, 430, Font::FONT_ALIGN_HCENTER, -1, 2);
		}
	}
	if (!m_bSliding && Forward(coaches.m_nDefaultCoachID) && m_pConfirm)
	{
		if (m_bOkArmed)
			m_pConfirm->PaintPulseFrame(0, 720, 430, 0, 0.1f, 0.5f, 2.0f);
		else
			m_pConfirm->PaintFrame(0, 720, 430, 0);
	}
	GFX_End2DRender();
}

void PageChangeCoach::PaintIntroduce()
{
	RenderCoaches();
	GFX_Start2DRender();
	if (m_nIntroTime > WALK_MS)
	{
		// Held at the end of the walk because Update keeps adding to it, and the mask's position
		// below is worked out from it.
		m_nIntroTime = WALK_MS;
		if (!m_bIntroQueued)
		{
			m_bIntroQueued = true;
			if (PageTips* tips = Coaches().m_pPageTips)
			{
				tips->pushText(INTRO_TEXT, true, 0);
				tips->pushText(k_CoachSelectInfo[Coaches().m_nDefaultCoachID & 3], false, 0);
			}
		}
	}
	// The mask sinks from 481 to 580 during the walk; halfway, at 250 ms, it is at 481 + 49 = 530.
	PaintMask(480 + 1 + 99 * m_nIntroTime / 500);
	if (PageTB::msSingleton)
		PageTB::msSingleton->PaintConfirm();
	GFX_End2DRender();
}
