/*
 * Runs the profile editor as a state machine: m_nPage names one of six pages, and Update and Paint
 * hand over to that page's methods. Edits go straight into the avatar manager's settings for slot
 * m_nProfileID, and a copy taken on leaving the preview undoes them if the save is declined.
 * Buttons work on release: a held flag is set while the pointer is down, and the action follows in
 * the first update after it is up. The host calls Init for each visit and waits for m_bFinished.
 */
#include "GameMenu/PageProfile.h"

#include "3D/AvatarManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/ExampleEventReceiver.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "Common/TouchPad.h"
#include "FontManager.h"
#include "GameMenu/PageTB.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Platform/EAGLView.h"
#include "Platform/Shell.h"
#include "Root.h"

#include <cstdio>
#include <cwchar>

using namespace irr;

namespace
{
	// A touch rectangle whose edges all count as inside, so x 245 lies in both slot 0 and slot 1.
	struct Area
	{
		int x0, x1, y0, y1;
		bool Has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
	};
	// These areas serve touch only. The paint methods carry their own positions, so moving a
	// button means changing both.
	const Area kSlots[4] = {{67, 245, 73, 303}, {245, 430, 73, 303}, {430, 604, 73, 303}, {604, 784, 73, 303}};
	const Area kBack = {67, 136, 0, 52}, kNext = {715, 787, 0, 52};
	const Area kEdit = {98, 290, 343, 397}, kSelect = {329, 524, 343, 397}, kErase = {580, 757, 343, 397};
	const Area kSaveYes = {373, 503, 325, 378}, kSaveNo = {560, 690, 325, 378};
	const Area kEraseYes = {373, 503, 295, 348}, kEraseNo = {560, 690, 295, 348};
	const core::vector3df kTurned(-90, 90, 0);
	const core::vector3df kEditPlace(-15, -30, 60), kNamePlace(-25, -20, 100);
	enum { TEXT_TITLE = 20, TEXT_EMPTY_NAME = 432, TEXT_SAME_NAME = 491, TEXT_ALERT_OK = 492, TEXT_ALERT_TITLE = 493 };

	AvatarManager& Avatars()
	{
		return AvatarManager::GetSingleton();
	}

	void Click(int id)
	{
		// Stopping first lets a quick second tap start the sound over.
		MiniGameServices::Stop(id);
		MiniGameServices::Play(id, 1);
	}

	const wchar_t* Text(int id)
	{
		const wchar_t* t = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
		return t ? t : L"";
	}

	//! A release of "MOUSE_0" this frame and where.
	bool Released(int& x, int& y)
	{
		// The coordinates are written only when the result is true; callers must not read them
		// otherwise.
		Mouse* mouse = InputManager::msSingleton
				? static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0"))
				: nullptr;
		if (!mouse || !mouse->WasButtonReleased(0))
			return false;
		x = mouse->GetCursorX();
		y = mouse->GetCursorY();
		return true;
	}

	// Builds both file paths from one base name. The caller owns the sprite, and the destructor
	// deletes those kept in members.
	AnimObject2D* NewSprite(const char* name, float scale, bool enabled = true)
	{
		char sprite[96], image[96];
		std::snprintf(sprite, sizeof(sprite), "data/menu/%s.bsprite", name);
		std::snprintf(image, sizeof(image), "data/menu/%s.png", name);
		AnimObject2D* s = new AnimObject2D;
		MiniGameServices::LoadSprite(*s, sprite, image);
		s->SetEnabled(enabled);
		s->SetVisible(true);
		s->SetScale(scale, scale);
		return s;
	}

	// Looks the texture up again by path, since the driver may have dropped it, as this page's
	// destructor makes it do. Without a driver or texture the sprite keeps its present image.
	void RetakeImage(AnimObject2D* s, const char* image)
	{
		video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
		if (s && driver)
			if (video::ITexture* t = driver->getTexture(image))
				s->SetImage(t);
	}

	// Copies at most max characters, one 16-bit unit for each, so the text must stay within the
	// 16-bit range.
	std::u16string Narrow(const wchar_t* text, std::size_t max)
	{
		std::u16string out;
		for (std::size_t i = 0; text[i] && i < max; ++i)
			out.push_back(char16_t(text[i] & 0xFFFF));
		return out;
	}

	// An empty text counts as blank too; a tab does not.
	bool Blank(const wchar_t* s)
	{
		for (; *s; ++s)
			if (*s != L' ')
				return false;
		return true;
	}
}

const int PageProfile::k_AvatarElementTextID[15] = {419, 416, 417, 418, 420, 421, 422, 423, 424, 425, 426, 427, 428, 429, 430};
const int PageProfile::k_FaceChoices[2][FACE_ELEM_COUNT] = {{5, 7, 5, 4, 5, 0, 0}, {5, 5, 5, 6, 6, 8, 8}};
const int PageProfile::k_FaceFirstFrame[FACE_ELEM_COUNT] = {10, 40, 0, 20, 30, 70, 60};

PageProfile::PageProfile()
	: m_nPage(PROFILE_PREVIEW), m_bFinished(0), m_bCanGoBack(0), m_nEditTab(EDIT_TAB_NONE), m_nFaceElement(FACE_ELEM_NONE),
	  m_iconRects(), m_pSprEnterName(nullptr), m_pSprEnterBirthday(nullptr), m_szName(), m_backupSettings(),
	  m_bEditBackHeld(0), m_bEditNextHeld(0), m_bPreviewEditHeld(0), m_bPreviewSelectHeld(0), m_bPreviewBackHeld(0),
	  m_bPreviewEraseHeld(0), m_bEraseYesHeld(0), m_bEraseNoHeld(0), m_bSaveYesHeld(0), m_bSaveNoHeld(0),
	  m_bNameBackHeld(0), m_bNameBack(0), m_bNameDone(0), m_bBirthBackHeld(0), m_bBirthNextHeld(0), m_vMoveTo(0, 0, 0),
	  m_vMoveFrom(0, 0, 0), m_nMoveSteps(0), m_nDaySelector(0), m_nMonthSelector(1)
{
	m_nProfileID = AvatarManager::msSingleton ? AvatarManager::msSingleton->GetCurrentProfileID() : 0;
	m_pSprProfiles = NewSprite("profiles", 1.5f);
	m_pSprFaceBoy = NewSprite("face_elements_boy", 1.5f);
	m_pSprFaceGirl = NewSprite("face_elements_girl", 1.5f);
	m_pSprEditorMenu = NewSprite("editormenu2", 1.5f);
	m_pSprConfirm = NewSprite("confirm", 0.8f);
	m_pSprMenuInterface = NewSprite("menu_interface", 1.5f);
	m_pSprButtonSmall = NewSprite("botton_small", 1.5f, false);
}

PageProfile::~PageProfile()
{
	// The name and birthday sprites are made at their first painting and may still be null, which
	// delete accepts.
	for (AnimObject2D* s : {m_pSprProfiles, m_pSprMenuInterface, m_pSprFaceBoy, m_pSprFaceGirl, m_pSprEditorMenu,
			 m_pSprConfirm, m_pSprButtonSmall, m_pSprEnterName, m_pSprEnterBirthday})
		delete s;
	video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	// The sheets leave the driver once the sprites using them are gone. findTexture is used
	// because getTexture would load a missing one just to remove it.
	if (driver)
		for (const char* image : {"data/menu/profiles.png", "data/menu/face_elements_boy.png",
				 "data/menu/face_elements_girl.png", "data/menu/editormenu2.png"})
			if (video::ITexture* t = driver->findTexture(image))
				driver->removeTexture(t);
}

// Returns the live settings, not a copy, so what is written shows on the next repaint. The mask
// keeps the index within 0 to 3.
CContestantSettings& PageProfile::Settings(int slot) const
{
	return Avatars().m_profiles.m_profiles[slot & 3];
}

CActorContestant* PageProfile::Actor() const
{
	return Avatars().m_profileActors[m_nProfileID & 3];
}

// Call this after changing Settings, because the actor keeps its old look until it is repainted. A
// slot without an actor is left alone.
void PageProfile::RefreshActor()
{
	if (CActorContestant* actor = Actor())
	{
		Avatars().Repaint(*actor);
		actor->Update(0);
	}
}

void PageProfile::PlaceActor(const core::vector3df& pos)
{
	Avatars().SetAvatarPos(pos, m_nProfileID);
	Avatars().SetAvatarRot(kTurned, m_nProfileID);
}

// Enabling is needed each frame because the options page hides all four avatars before it updates
// this one. Position and rotation are written back unchanged.
void PageProfile::HoldActor()
{
	AvatarManager& a = Avatars();
	a.SetAvatarEnable(true, m_nProfileID);
	const core::vector3df pos = a.GetAvatarPos(m_nProfileID), rot = a.GetAvatarRot(m_nProfileID);
	a.SetAvatarPos(pos, m_nProfileID);
	a.SetAvatarRot(rot, m_nProfileID);
}

// Starts a visit at the preview with no button held. A host that allows going back must set
// m_bCanGoBack after this call, since it is cleared here.
void PageProfile::Init()
{
	m_bCanGoBack = 0;
	m_nMoveSteps = 0;
	m_bFinished = 0;
	m_nPage = PROFILE_PREVIEW;
	m_nEditTab = EDIT_TAB_NONE;
	m_bEditBackHeld = m_bEditNextHeld = 0;
	m_bPreviewEditHeld = m_bPreviewSelectHeld = m_bPreviewBackHeld = m_bPreviewEraseHeld = 0;
	m_bEraseYesHeld = m_bEraseNoHeld = m_bSaveYesHeld = m_bSaveNoHeld = m_bNameBackHeld = 0;
	m_bBirthBackHeld = m_bBirthNextHeld = 0;
	if (PageTB* tb = PageTB::msSingleton)
	{
		tb->SetTitle(L"", 0, 0);
		tb->SetHeadEnable(false);
	}
	if (AvatarManager* a = AvatarManager::msSingleton)
	{
		// Actors need the avatar library the manager loads at start-up.
		if (a->m_anims[0])
			a->ReloadProfileActors();
		m_nProfileID = a->GetCurrentProfileID();
		// The chosen slot gets animation 2 and the others 1, the same pair UpdatePreviewPage uses
		// when the choice moves.
		for (int i = 0; i < 4; ++i)
			a->SetAvatarAnim(i == m_nProfileID ? 2 : 1, true, i);
	}
	RetakeImage(m_pSprProfiles, "data/menu/profiles.png");
	RetakeImage(m_pSprFaceBoy, "data/menu/face_elements_boy.png");
	RetakeImage(m_pSprFaceGirl, "data/menu/face_elements_girl.png");
	RetakeImage(m_pSprEditorMenu, "data/menu/editormenu2.png");
	RetakeImage(m_pSprConfirm, "data/menu/confirm.png");
	RetakeImage(m_pSprButtonSmall, "data/menu/botton_small.png");
	AddProfileNameLabels();
	// The labels stay hidden until PaintPreviewPage shows them along with the slots.
	NMGame::hideLabels();
}

// Runs one page per frame. A page changes by writing m_nPage, so the new page's own update
// normally starts with the next call; the result is always 0.
int PageProfile::Update()
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->setState(0);
	switch (m_nPage)
	{
	case PROFILE_PREVIEW:
		UpdatePreviewPage();
		break;
	case PROFILE_EDIT:
		UpdateEditPage();
		break;
	case PROFILE_ERASE:
		UpdateErasePage();
		break;
	case PROFILE_SAVE:
		UpdateSavePage();
		break;
	case PROFILE_NAME:
		UpdateNamePage();
		break;
	case PROFILE_BIRTH:
		UpdateBirthPage();
		break;
	default:
		NM_ASSERT(0);
	}
	return 0;
}

void PageProfile::Paint()
{
	switch (m_nPage)
	{
	case PROFILE_PREVIEW:
		PaintPreviewPage();
		break;
	case PROFILE_EDIT:
		PaintEditPage();
		break;
	case PROFILE_ERASE:
		PaintErasePage();
		break;
	case PROFILE_SAVE:
		PaintSavePage();
		break;
	case PROFILE_NAME:
		PaintNamePage();
		break;
	case PROFILE_BIRTH:
		PaintBirthPage();
		break;
	default:
		NM_ASSERT(0);
	}
}

bool PageProfile::Unreadable(int slot)
{
	return NMPlayerMgr::msSingleton && NMPlayerMgr::msSingleton->IsUnreadable(slot & 3);
}

void PageProfile::AddProfileNameLabels()
{
	// Removing the old labels first keeps a second call from stacking new ones on them.
	NMGame::removeLabels();
	for (int i = 0; i < 4 && AvatarManager::msSingleton; ++i)
	{
		// A slot with a name shows it. Without one, an unreadable slot gets a blank label, so that
		// it is not presented as empty.
		const wchar_t* name = Settings(i).m_name[0] ? Settings(i).m_name : Unreadable(i) ? L"" : Text(TEXT_EMPTY_NAME);
		NMGame::addLabel(name, 63 + 118 * i, 64, 100, 16, nullptr, NMGame::FONT_ALIGN_CENTER);
	}
}

// ------------------------------------------------------------------ preview

void PageProfile::UpdatePreviewPage()
{
	AvatarManager& a = Avatars();
	m_nMoveSteps = 0;
	const float xs[4] = {-40, -13, 13, 40};
	for (int i = 0; i < 4; ++i)
	{
		a.SetAvatarEnable(true, i);
		a.SetAvatarPos(core::vector3df(xs[i], -19, 150), i);
		a.SetAvatarRot(kTurned, i);
	}
	int rx, ry;
	// The sounds follow the mouse release and are separate from the held flags below. Select and
	// erase on a slot without a profile, and edit on an unreadable slot, sound refused.
	if (Released(rx, ry))
	{
		for (const Area& slot : kSlots)
			if (slot.Has(rx, ry))
				Click(SND_OK);
		if ((!HoldsProfile(m_nProfileID) && (kSelect.Has(rx, ry) || kErase.Has(rx, ry)))
			|| (Unreadable(m_nProfileID) && kEdit.Has(rx, ry)))
			Click(SND_REFUSED);
	}
	if (TouchPad::PointerIsDown())
	{
		const int x = TouchPad::GetX(), y = TouchPad::GetY();
		// The flags are worked out afresh while the pointer is down, so sliding off a button
		// before letting go cancels it.
		m_bPreviewEditHeld = m_bPreviewSelectHeld = m_bPreviewBackHeld = m_bPreviewEraseHeld = 0;
		// Going back needs the host's leave and a profile in the current slot, not in the
		// highlighted one.
		if (kBack.Has(x, y) && m_bCanGoBack && HoldsProfile(a.GetCurrentProfileID()))
			m_bPreviewBackHeld = 1;
		// Touching another slot moves the highlight and the player index at once, without waiting
		// for the release. The current profile id does not change until select or save.
		for (int s = 0; s < 4; ++s)
			if (kSlots[s].Has(x, y) && s != m_nProfileID)
			{
				a.SetAvatarAnim(1, true, m_nProfileID);
				m_nProfileID = s;
				if (NMPlayerMgr::msSingleton)
					NMPlayerMgr::msSingleton->m_nCurPlayerIdx = s;
				// Animation 3 is set first, with animation 2 to follow it.
				a.SetAvatarAnim(3, false, s);
				a.SetAvatarNextAnim(2, true, s);
			}
		if (kEdit.Has(x, y) && !Unreadable(m_nProfileID))
			m_bPreviewEditHeld = 1;
		if (kSelect.Has(x, y) && HoldsProfile(m_nProfileID))
			m_bPreviewSelectHeld = 1;
		if (kErase.Has(x, y) && HoldsProfile(m_nProfileID))
			m_bPreviewEraseHeld = 1;
		return;
	}
	if (m_bPreviewBackHeld)
	{
		Click(SND_OK);
		NMGame::removeLabels();
		// Browsing the slots moved the player index, so leaving without a choice puts it back on
		// the current profile.
		if (NMPlayerMgr::msSingleton)
			NMPlayerMgr::msSingleton->m_nCurPlayerIdx = a.GetCurrentProfileID();
		m_bFinished = 1;
	}
	else if (m_bPreviewEditHeld)
	{
		Click(SND_OK);
		m_bPreviewEditHeld = 0;
		m_nPage = PROFILE_EDIT;
		// The copy must be taken before m_customLook is set below, so that declining the save
		// restores that flag as well.
		m_backupSettings = Settings(m_nProfileID);
		NMGame::removeLabels();
		for (int i = 0; i < 4; ++i)
			if (i != m_nProfileID)
				a.SetAvatarEnable(false, i);
		Settings(m_nProfileID).m_customLook = 1;
		if (CActorContestant* actor = Actor())
			a.Repaint(*actor);
		a.SetAvatarAnim(1, true, m_nProfileID);
		if (CActorContestant* actor = Actor())
			actor->Update(0);
		PlaceActor(kEditPlace);
	}
	else if (m_bPreviewSelectHeld)
	{
		Click(SND_OK);
		m_bPreviewSelectHeld = 0;
		NMGame::removeLabels();
		// The new id is set before SaveGlobal runs, so the save comes after the change.
		a.SetCurrentProfileID(m_nProfileID);
		if (NMPlayerMgr::msSingleton)
			NMPlayerMgr::msSingleton->SaveGlobal();
		m_bFinished = 1;
	}
	else if (m_bPreviewEraseHeld)
	{
		Click(SND_OK);
		m_bPreviewEraseHeld = 0;
		m_nPage = PROFILE_ERASE;
		NMGame::removeLabels();
		a.SetAvatarAnim(1, true, m_nProfileID);
		a.SetAvatarPos(core::vector3df(-15, -25, 70), m_nProfileID);
		a.SetAvatarRot(kTurned, m_nProfileID);
		for (int i = 0; i < 4; ++i)
			if (i != m_nProfileID)
				a.SetAvatarEnable(false, i);
	}
}

// ------------------------------------------------------------------ name

void PageProfile::ShowNameAlert()
{
	// The alert is held in a member because it must outlive this call; a new one replaces and
	// destroys the last. Without a view it is built but not shown.
	m_pAlert = std::make_unique<OverlayAlert>();
	m_pAlert->SetTitle(Narrow(Text(TEXT_ALERT_TITLE), 63));
	m_pAlert->SetMessage(Narrow(Text(TEXT_SAME_NAME), 255));
	m_pAlert->AddButton(Narrow(Text(TEXT_ALERT_OK), 63));
	if (g_sharedInstanceUIView)
		m_pAlert->Show(g_sharedInstanceUIView->glView().GetOverlay(), EAGLView::NativeViewTurn());
}

void PageProfile::UpdateNamePage()
{
	HoldActor();
	// m_bNameDone and m_bNameBack are set late in one update and acted on at the start of the
	// next.
	if (m_bNameDone)
	{
		m_bNameDone = 0;
		NMGame::setKeyboardInputVisible(false);
		m_nPage = PROFILE_BIRTH;
		PlaceActor(kEditPlace);
		m_selectors[0].Load();
		m_selectors[1].Load();
		// Wheel 0 stands on the left. English and Japanese put the month there; other languages
		// start with the day.
		const bool monthFirst = LangMgr::IsEnglish() || LangMgr::IsJapanese();
		m_nDaySelector = monthFirst ? 1 : 0;
		m_nMonthSelector = monthFirst ? 0 : 1;
		MonthWheel().SetType(RollingSelector::ST_MONTH);
		MonthWheel().m_bLoop = 0;
		DayWheel().SetType(RollingSelector::ST_NUMBER);
		// The full range holds until UpdateBirthPage narrows it to the chosen month.
		DayWheel().SetRange(1, 31);
		DayWheel().m_bLoop = 1;
		return;
	}
	if (m_bNameBack)
	{
		m_nPage = PROFILE_EDIT;
		PlaceActor(kEditPlace);
		NMGame::setKeyboardInputVisible(false);
		m_bNameBackHeld = 0;
		return;
	}
	const wchar_t* typed = NMGame::getInputKeyboard();
	// A text that is too long is cut and handed back to the keyboard, so the player sees the name
	// that would be kept.
	if (std::wcslen(typed) > NAME_CHARS)
	{
		wchar_t cut[NAME_CHARS + 1];
		std::wcsncpy(cut, typed, NAME_CHARS);
		// wcsncpy writes no terminator when it fills its limit, so it is added by hand here and
		// below.
		cut[NAME_CHARS] = 0;
		NMGame::setTextKeyboard(cut);
	}
	if (NMGame::isInputDone())
	{
		wchar_t s[NAME_CHARS + 1];
		std::wcsncpy(s, NMGame::getInputKeyboard(), NAME_CHARS);
		s[NAME_CHARS] = 0;
		bool cleared = false;
		// A name of spaces is emptied and not accepted. An empty first character is how
		// AddProfileNameLabels tells a slot without a name.
		if (Blank(s))
		{
			s[0] = 0;
			NMGame::setTextKeyboard(s);
			cleared = true;
		}
		// Only the other slots' saved names are compared, so a profile can keep its own.
		bool same = false;
		for (int i = 0; i < 4 && NMPlayerMgr::msSingleton; ++i)
			if (i != m_nProfileID)
				if (NMPlayer* p = NMPlayerMgr::msSingleton->GetPlayer(i))
					same = same || std::wcscmp(s, p->GetPlayerRecord().name) == 0;
		if (same)
		{
			s[0] = 0;
			NMGame::setTextKeyboard(s);
			ShowNameAlert();
		}
		else if (!cleared)
		{
			m_bNameDone = 1;
			NMGame::hideInputKeyboard();
			// The name goes into the live settings now; declining the save takes it back with the
			// rest of the backup.
			std::wcscpy(Settings(m_nProfileID).m_name, s);
		}
	}
	if (TouchPad::PointerIsDown())
		m_bNameBackHeld = kBack.Has(TouchPad::GetX(), TouchPad::GetY());
	else if (m_bNameBackHeld)
	{
		m_bNameBack = 1;
		NMGame::hideInputKeyboard();
	}
}

// ------------------------------------------------------------------ birthday

int PageProfile::DaysIn(int month)
{
	switch (month)
	{
	// February has 29 days because the birthday is stored as month and day, with no year to tell
	// leap years by.
	case 2:
		return 29;
	case 4:
	case 6:
	case 9:
	case 11:
		return 30;
	default:
		return 31;
	}
}

void PageProfile::UpdateBirthPage()
{
	HoldActor();
	m_selectors[0].Update();
	m_selectors[1].Update();
	// The wheels count from 0, so index 1 is month 2 and limits the days to 1 to 29. An index of
	// -1 gives 0, which keeps the next button from being held.
	const int month = MonthWheel().GetValue() + 1, day = DayWheel().GetValue() + 1;
	if (month > 0)
		DayWheel().SetRange(1, DaysIn(month));
	int rx, ry;
	if (Released(rx, ry))
	{
		if (kNext.Has(rx, ry))
			Click(SND_OK);
		else if (kBack.Has(rx, ry))
			Click(SND_BACK);
	}
	if (TouchPad::PointerIsDown())
	{
		const int x = TouchPad::GetX(), y = TouchPad::GetY();
		m_bBirthBackHeld = kBack.Has(x, y);
		m_bBirthNextHeld = kNext.Has(x, y) && day != 0 && month != 0;
		return;
	}
	if (m_bBirthBackHeld)
	{
		MiniGameServices::StopLoopingSound();
		m_nPage = PROFILE_NAME;
		// Both flags must be cleared, or the name page would leave again in its first update.
		m_bNameBack = m_bNameDone = 0;
		PlaceActor(kNamePlace);
		// The name entered before is put back into the keyboard, so that it can be corrected
		// rather than typed anew.
		std::wcsncpy(m_szName, Settings(m_nProfileID).m_name, 254);
		m_szName[254] = 0;
		NMGame::setKeyboardInputVisible(true);
		NMGame::setTextKeyboard(m_szName);
		m_bBirthBackHeld = 0;
	}
	if (m_bBirthNextHeld)
	{
		m_nPage = PROFILE_SAVE;
		NMGame::addLabel(Settings(m_nProfileID).m_name, 334, 94, 180, 18, nullptr, NMGame::FONT_ALIGN_RIGHT);
		// The label waits hidden until UpdateSavePage shows it.
		NMGame::hideLabels();
		// Month first, then day; PaintSavePage reads the pair in this order.
		Settings(m_nProfileID).m_savedPair[0] = month;
		Settings(m_nProfileID).m_savedPair[1] = day;
		m_bBirthNextHeld = 0;
	}
}

// ------------------------------------------------------------------ save and erase

void PageProfile::UpdateSavePage()
{
	HoldActor();
	NMGame::showLabels();
	if (TouchPad::PointerIsDown())
	{
		const int x = TouchPad::GetX(), y = TouchPad::GetY();
		m_bSaveYesHeld = kSaveYes.Has(x, y);
		m_bSaveNoHeld = kSaveNo.Has(x, y);
		return;
	}
	AvatarManager& a = Avatars();
	// Accepting makes the edited slot current, saves the global data and the avatar, and ends the
	// visit through m_bFinished.
	if (m_bSaveYesHeld)
	{
		MiniGameServices::Play(SND_OK, 1);
		NMGame::removeLabels();
		m_bSaveYesHeld = 0;
		a.SetCurrentProfileID(m_nProfileID);
		NMPlayerMgr* players = NMPlayerMgr::msSingleton;
		if (players)
			players->SaveGlobal();
		m_bFinished = 1;
		a.SaveAvatar(m_nProfileID);
		if (players)
			players->ClearFirstPlay();
	}
	if (m_bSaveNoHeld)
	{
		MiniGameServices::Play(SND_OK, 1);
		m_bSaveNoHeld = 0;
		// The copy brings back name, birthday and look together, and the actor is repainted to
		// match.
		Settings(m_nProfileID) = m_backupSettings;
		RefreshActor();
		m_nEditTab = EDIT_TAB_NONE;
		m_nPage = PROFILE_PREVIEW;
		AddProfileNameLabels();
		// Running the preview now enables and places all four avatars, so a paint in this same
		// frame does not show them as the save page left them.
		UpdatePreviewPage();
		NMGame::hideLabels();
	}
}

void PageProfile::UpdateErasePage()
{
	Avatars().SetAvatarEnable(true, m_nProfileID);
	PlaceActor(kEditPlace);
	int rx, ry;
	if (Released(rx, ry) && (kEraseYes.Has(rx, ry) || kEraseNo.Has(rx, ry)))
		Click(SND_OK);
	if (TouchPad::PointerIsDown())
	{
		const int x = TouchPad::GetX(), y = TouchPad::GetY();
		if (kEraseYes.Has(x, y))
			m_bEraseYesHeld = 1;
		if (kEraseNo.Has(x, y))
			m_bEraseNoHeld = 1;
		return;
	}
	if (m_bEraseYesHeld)
	{
		m_bEraseYesHeld = 0;
		m_nPage = PROFILE_PREVIEW;
		// The slot is emptied in place: a random look, no name and the birthday 1/1. The labels
		// and the actor are then refreshed, as both still show the erased profile.
		CContestantSettings& s = Settings(m_nProfileID);
		CActorContestant::GenerateRandomSetting(&s, -1);
		s.m_name[0] = 0;
		s.m_savedPair[0] = s.m_savedPair[1] = 1;
		s.m_customLook = 0;
		AddProfileNameLabels();
		NMGame::hideLabels();
		RefreshActor();
		NMPlayerMgr* players = NMPlayerMgr::msSingleton;
		NMPlayer* player = players ? players->GetPlayer(m_nProfileID) : nullptr;
		// The slot starts over as a new record, brain-test history and training count
		// included, before the cleared look goes into it: a later profile starts clean.
		if (player)
			player->GetPlayerRecord() = PlayerRecord();
		Avatars().SaveAvatar(m_nProfileID);
		if (players)
			players->DeletePlayerRecord(m_nProfileID);
	}
	// Nothing was changed on this page before a yes, so declining only has to lay the preview out
	// again.
	if (m_bEraseNoHeld)
	{
		m_bEraseNoHeld = 0;
		m_nPage = PROFILE_PREVIEW;
		AddProfileNameLabels();
		UpdatePreviewPage();
		NMGame::hideLabels();
	}
}

// ------------------------------------------------------------------ drawing

void PageProfile::Background()
{
	// Opens the 2-D bracket and leaves it open. The caller must close it, which the paint methods
	// do through EndWithAvatars.
	GFX_Start2DRender();
	if (m_pSprMenuInterface)
	{
		m_pSprMenuInterface->SetScale(1.5f, 1.5f);
		m_pSprMenuInterface->PaintFrame(13, 67, 0, 0);
	}
}

Font* PageProfile::TitleFont(float scale) const
{
	if (!FontManager::msSingleton)
		return nullptr;
	// The scale applies to the other languages only; Japanese has a fixed one. The result may be
	// null, which DrawText accepts.
	return LangMgr::IsJapanese() ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.56f, 0xFFFFFFFF)
								 : FontManager::msSingleton->GetFont(FontManager::FONT_T, -4, scale, 0xFFFFFFFF);
}

void PageProfile::PaintButton(AnimObject2D* sprite, int frame, float x, float y, bool held)
{
	if (!sprite)
		return;
	// The pulse is set on the sprite itself, so it is taken off again after the frame; otherwise
	// the sprite's next frames would pulse too.
	if (held)
		GameHelper::SetPulse(sprite->GetRenderFX(), 0, 0);
	sprite->PaintFrame(frame, x, y, 0);
	if (held)
		GameHelper::ResetPulse(sprite->GetRenderFX());
}

namespace
{
	void DrawText(Font* font, int id, int x, int y, Font::FontAlign align, int line = -1)
	{
		if (font)
			font->DrawText(Text(id), x, y, align, line, 2);
	}

}

void PageProfile::ResetDriverState()
{
	// A plain material and an empty 2-D line put the driver back in its 2-D state after
	// the avatars' drawing, so that the next sprites blend again.
	if (Root::msSingleton && Root::msSingleton->m_pDriver)
	{
		Root::msSingleton->m_pDriver->setMaterial(video::SMaterial());
		Root::msSingleton->m_pDriver->draw2DLine(core::position2d<s32>(-1, -1), core::position2d<s32>(-1, -1), 0xFFFFFFFF);
		// This image lies far outside the screen, so it affects the driver without being seen.
		if (Graphics* g = Root::msSingleton->m_pGraphics)
			if (video::ITexture* white = Root::msSingleton->m_pDriver->getTexture("data/2d/white.png"))
				g->DrawImagePerspective(white, -10000, 10000, 0, false, 1, 1, 4);
	}
}

namespace
{
	void EndWithAvatars()
	{
		// The bracket opened by Background is closed before the avatars are rendered, which puts
		// them over the 2-D page.
		GFX_End2DRender();
		Avatars().RenderAll();
	}
}

void PageProfile::PaintPreviewPage()
{
	NMGame::showLabels();
	RetakeImage(m_pSprMenuInterface, "data/menu/menu_interface.png");
	Background();
	// This comes to about 0.533. The name, birthday and erase pages multiply it by 1.2, giving
	// 0.64, the value PaintSavePage writes out.
	Font* font = TitleFont(480.0f / 720.0f * 0.8f);
	DrawText(font, TEXT_TITLE, 854 - 77, 10, Font::FONT_ALIGN_RIGHT);
	const bool holds = HoldsProfile(m_nProfileID);
	for (int i = 0; i < 4 && m_pSprProfiles; ++i)
	{
		// The slots stand at x 160, 337, 514 and 691; the second loop uses the same places.
		const float x = float(160 + 177 * i);
		if (i == m_nProfileID)
		{
			m_pSprProfiles->PaintFrame(1, x, 190, 0);
			m_pSprProfiles->PaintFrame(0, x, 190, 0);
		}
		else
			m_pSprProfiles->PaintFrame(2, x, 190, 0);
	}
	if (m_bCanGoBack && HoldsProfile(Avatars().GetCurrentProfileID()))
		PaintButton(m_pSprConfirm, 1, 100, 29, m_bPreviewBackHeld);
	PaintButton(m_pSprProfiles, 3, 100, 340, m_bPreviewEditHeld);
	// Without a profile in the slot, select and erase use frames 22 and 21, matching
	// UpdatePreviewPage, which refuses both taps there.
	PaintButton(m_pSprProfiles, holds ? 4 : 22, 330, 340, m_bPreviewSelectHeld);
	PaintButton(m_pSprProfiles, holds ? 20 : 21, 560, 340, m_bPreviewEraseHeld);
	DrawText(font, holds ? 25 : 431, 225, 360, Font::FONT_ALIGN_HCENTER);
	DrawText(font, 26, 460, 360, Font::FONT_ALIGN_HCENTER);
	DrawText(font, 27, 680, 360, Font::FONT_ALIGN_HCENTER);
	// The slot frames and capacities go in the same bracket, before the avatars: after
	// the avatars' drawing the sprites' transparent parts would cover them.
	Font* numbers = FontManager::msSingleton
			? FontManager::msSingleton->GetFont(FontManager::FONT_S_D2, -2, 1.3f, 0xFFFFFFFF)
			: nullptr;
	for (int i = 0; i < 4 && m_pSprProfiles; ++i)
	{
		const int x = 160 + 177 * i;
		m_pSprProfiles->PaintFrame(i == m_nProfileID ? 23 : 24, float(x), 190, 0);
		if (!HoldsProfile(i) || !NMPlayerMgr::msSingleton || !NMPlayerMgr::msSingleton->GetPlayer(i))
			continue;
		const int c = static_cast<signed char>(NMPlayerMgr::msSingleton->GetPlayer(i)->GetPlayerRecord().brainTestRecord.GetCurBrainCap());
		// Both offsets follow the number of digits. For 85 the text ends at x + 50 and frame 12
		// goes to x - 45; for 100 they move to x + 60 and x - 48, and for 5 to x + 40 and x - 40.
		const int d1 = c > 99 ? -58 : (c >= 10 ? -45 : -30), d2 = c > 99 ? 10 : (c >= 10 ? 0 : -10);
		wchar_t text[16];
		std::swprintf(text, 16, L"%d%%", c);
		if (numbers)
			numbers->DrawText(text, x + 50 + d2, 267, Font::FONT_ALIGN_RIGHT, -1, 2);
		if (m_pSprMenuInterface)
			m_pSprMenuInterface->PaintFrame(12, float(x + d1 + d2), 262, 0);
	}
	EndWithAvatars();
	ResetDriverState();
}

void PageProfile::RenderNamePad()
{
	// Made at the first painting and kept until the destructor, so visits that never reach this
	// page do not load it.
	if (!m_pSprEnterName)
		m_pSprEnterName = NewSprite("enter_name", 1.5f);
	m_pSprEnterName->PaintFrame(0, 290, 75, 0);
}

void PageProfile::PaintNamePage()
{
	Background();
	DrawText(TitleFont(480.0f / 720.0f * 0.8f * 1.2f), 267, 427, 10, Font::FONT_ALIGN_HCENTER);
	PaintButton(m_pSprConfirm, 1, 100, 29, m_bNameBackHeld);
	RenderNamePad();
	EndWithAvatars();
}

void PageProfile::RenderBirthPad()
{
	// The name becomes part of the file paths, so its spelling must match the files.
	if (!m_pSprEnterBirthday)
		m_pSprEnterBirthday = NewSprite("enter_brithday", 1.5f);
	m_pSprEnterBirthday->PaintFrame(0, 520, 265, 0);
	video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	int x0 = 316, y0 = 110, x1 = 728, y1 = 427;
	ConvertLogicSpace2Screen(x0, y0);
	ConvertLogicSpace2Screen(x1, y1);
	// Clips the wheels to the pad, so that rows rolling past its edge are not drawn. The
	// conversion to screen space can swap the corners, hence the min and max.
	if (driver)
		driver->setScissor(core::rect<s32>(core::min_(x0, x1), core::min_(y0, y1), core::max_(x0, x1), core::max_(y0, y1)));
	m_selectors[0].SetPos(320, 155);
	m_selectors[1].SetPos(500, 155);
	m_selectors[0].Paint(false);
	m_selectors[1].Paint(false);
	// Without the reset, everything drawn later would be clipped to the pad.
	if (driver)
		driver->resetScissor();
}

void PageProfile::PaintBirthPage()
{
	Background();
	PaintButton(m_pSprConfirm, 1, 100, 29, m_bBirthBackHeld);
	PaintButton(m_pSprConfirm, 0, 750, 29, m_bBirthNextHeld);
	RenderBirthPad();
	GFX_End2DRender();
	GFX_Start2DRender();
	DrawText(TitleFont(480.0f / 720.0f * 0.8f * 1.2f), 438, 427, 10, Font::FONT_ALIGN_HCENTER);
	EndWithAvatars();
}

// Writes day and month in the language's order. For month 5 and day 3, with the name "May",
// English gives "May 3", German "3. May" and the remaining languages "3 May". daySign adds the
// Japanese day character and has an effect only in the first branch.
void PageProfile::BirthdayText(int month, int day, bool daySign, wchar_t* out, int size)
{
	wchar_t name[64];
	// Month 1 reads text 170. The copy stops at 63 characters and is terminated by hand.
	std::wcsncpy(name, Text(169 + month), 63);
	name[63] = 0;
	if (LangMgr::IsEnglish() || LangMgr::IsJapanese())
		std::swprintf(out, size, daySign ? L"%ls %d\x65E5" : L"%ls %d", name, day);
	else if (LangMgr::IsGerman())
		std::swprintf(out, size, L"%d. %ls", day, name);
	else
		std::swprintf(out, size, L"%d %ls", day, name);
}

// Draws the yes button on the left and the no button on the right, the held one pulsing. The
// callers pass y as the top of their touch areas, 325 for saving and 295 for erasing, and the two
// must be changed together.
void PageProfile::PaintChoiceButtons(int y, bool yesHeld, bool noHeld, int yesX, int noX, int textY,
		float japaneseScale, float scale)
{
	for (int b = 0; b < 2 && m_pSprButtonSmall; ++b)
	{
		const float x = b == 0 ? 370.0f : 560.0f;
		if (b == 0 ? yesHeld : noHeld)
			m_pSprButtonSmall->PaintPulseFrame(1, x, float(y), 0, 0.1f, 0.5f, 2.0f);
		else
			m_pSprButtonSmall->PaintFrame(1, x, float(y), 0);
	}
	FontManager* fonts = FontManager::msSingleton;
	Font* buttons = fonts ? (LangMgr::IsJapanese() ? fonts->GetFont(FontManager::FONT_JAPANESE, 0, japaneseScale, 0xFFFFFFFF)
												   : fonts->GetFont(FontManager::FONT_NO_BOUND, 8, scale, 0xFFFFFFFF))
						  : nullptr;
	DrawText(buttons, 201, yesX, textY, Font::FONT_ALIGN_CENTER);
	DrawText(buttons, 202, noX, textY, Font::FONT_ALIGN_CENTER);
}

void PageProfile::PaintSavePage()
{
	Background();
	const bool japanese = LangMgr::IsJapanese();
	FontManager* fonts = FontManager::msSingleton;
	if (fonts)
	{
		Font* title = japanese ? fonts->GetFont(FontManager::FONT_JAPANESE, 0, 1.56f, 0xFFFFFFFF)
							   : fonts->GetFont(FontManager::FONT_T, -6, 0.64f, 0xFFFFFFFF);
		DrawText(title, 434, 777, 10, Font::FONT_ALIGN_RIGHT, 20);
	}
	if (m_pSprProfiles)
	{
		// The board is stretched for this one frame and the scale put back, because the other
		// pages paint this sprite at 1.5.
		m_pSprProfiles->SetScale(1.4f, 2.5f);
		m_pSprProfiles->PaintFrame(19, 330, 100, 0);
		m_pSprProfiles->SetScale(1.5f, 1.5f);
	}
	Font* font = fonts ? (japanese ? fonts->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
								   : fonts->GetFont(FontManager::FONT_ARIALNARROW_24, 0, 1.5f, 0xFFFFFFFF))
					   : nullptr;
	if (font)
	{
		// The scale stays on the font object, so it is set here for the labels and birthday and
		// again before the last text.
		font->SetScale(japanese ? 1.4f : 1.2f);
		font->SetFontColor(0xFFFFFFFF);
		DrawText(font, 273, 360, 130, Font::FONT_ALIGN_LEFT);
		DrawText(font, 279, 360, 180, Font::FONT_ALIGN_LEFT);
		const CContestantSettings& s = Settings(m_nProfileID);
		wchar_t birthday[96];
		// The day sign is asked for only when the font is not in table mode.
		BirthdayText(s.m_savedPair[0], s.m_savedPair[1], font->GetMode() != Font::MODE_TABLE, birthday, 96);
		font->DrawText(birthday, 698, 180, Font::FONT_ALIGN_RIGHT, -1, 2);
	}
	if (Root::msSingleton && Root::msSingleton->m_pGraphics)
		Root::msSingleton->m_pGraphics->Draw2DLine(core::position2d<int>(360, 227), core::position2d<int>(700, 227), 4,
				video::SColor(0xFFFF0000));
	if (font)
	{
		font->SetScale(1.5f);
		DrawText(font, 445, 360, 240, Font::FONT_ALIGN_LEFT, 25);
	}
	PaintChoiceButtons(325, m_bSaveYesHeld, m_bSaveNoHeld, 438, 628, 355, 1.5f, 1.5f);
	EndWithAvatars();
}

void PageProfile::PaintErasePage()
{
	Background();
	const bool japanese = LangMgr::IsJapanese();
	FontManager* fonts = FontManager::msSingleton;
	DrawText(TitleFont(480.0f / 720.0f * 0.8f * 1.2f), 433, 777, 10, Font::FONT_ALIGN_RIGHT);
	if (m_pSprProfiles)
	{
		m_pSprProfiles->SetScale(1.4f, 2.0f);
		m_pSprProfiles->PaintFrame(19, 330, 130, 0);
		m_pSprProfiles->SetScale(1.5f, 1.5f);
	}
	Font* font = fonts ? (japanese ? fonts->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
								   : fonts->GetFont(FontManager::FONT_ARIALNARROW_24, 0, 1.5f, 0xFFFFFFFF))
					   : nullptr;
	DrawText(font, 439, 530, 170, Font::FONT_ALIGN_HCENTER, 20);
	PaintChoiceButtons(295, m_bEraseYesHeld, m_bEraseNoHeld, 435, 630, 312, 1.9f, 1.6f);
	EndWithAvatars();
}

void PageProfile::RenderSmallIconBoards(int nCounts, int nSelected, int nFirstFrame, int nKind)
{
	// Eight is the limit because the cells fill four columns of two.
	NM_ASSERT(nCounts <= 8);
	// Kind -1 takes the icons from the editor menu sheet, 0 from the girl's and any other value
	// from the boy's.
	AnimObject2D* icons = nKind == -1 ? m_pSprEditorMenu : (nKind == 0 ? m_pSprFaceGirl : m_pSprFaceBoy);
	if (!m_pSprProfiles || !icons)
		return;
	m_pSprProfiles->PaintFrame(19, 330, 200, 0);
	// Cells run down each column and then to the right: 0 is at (385, 253), 1 at (385, 350), 2 at
	// (485, 253) and 7 at (685, 350).
	auto cell = [](int i, float& x, float& y) {
		x = float(385 + 100 * (i / 2));
		y = i % 2 == 0 ? 253.0f : 350.0f;
	};
	float x, y;
	for (int i = 0; i < nCounts; ++i)
	{
		if (i == nSelected)
			continue;
		cell(i, x, y);
		m_pSprProfiles->PaintFrame(17, x, y, 0);
		icons->PaintFrame(nFirstFrame + i, x, y, 0);
	}
	// The selected cell is skipped in the loop and drawn last with its own two frames, so it lies
	// over its neighbours. It is drawn without a check, so nSelected must be from 0 to nCounts -
	// 1.
	cell(nSelected, x, y);
	m_pSprProfiles->PaintFrame(16, x, y, 0);
	m_pSprProfiles->PaintFrame(15, x, y, 0);
	icons->PaintFrame(nFirstFrame + nSelected, x, y, 0);
}
