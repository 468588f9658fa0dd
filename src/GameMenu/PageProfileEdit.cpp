// The profile editor's avatar page: sex, face elements, body and hair colours, hair
// style; every choice goes at once into the slot's look and repaints the actor.
#include "GameMenu/PageProfile.h"

#include "3D/AvatarManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "Common/TouchPad.h"
#include "FontManager.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "NMGame.h"
#include "Root.h"

using namespace irr;

namespace
{
	// Passed to ApplyChoice to say how much of the actor must be rebuilt after a setting changes.
	enum { REFRESH_SEX, REFRESH_FACE, REFRESH_COLOURS, REFRESH_HAIR };

	// Screen rectangle for hit tests. Initialisers give both x bounds before both y bounds, and
	// all four edges count as inside.
	struct Area
	{
		int x0, x1, y0, y1;
		bool Has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
	};
	const Area kBack = {67, 136, 0, 52}, kNext = {715, 787, 0, 52};
	const core::vector3df kTurned(-90, 90, 0);

	// Hit area of a main tab, 93 wide and centred on the x where PaintTab draws it: tab 2 covers
	// 549 to 642 and is painted at 595. Change both together.
	Area MainTab(int i)
	{
		return {329 + 110 * i, 422 + 110 * i, 67, 163};
	}
	//! The face sub-tabs start further left for a boy, who has two more.
	int SubTabLeft(int sex)
	{
		return sex == 1 ? 125 : 315;
	}
	Area SubTab(int i, int sex)
	{
		const int x = (sex == 1 ? 93 : 283) + 100 * i;
		return {x, x + 77, 67, 163};
	}
	// Choices fill column by column, upper row first: choice 3 falls in the second column, lower
	// row, so x runs 450 to 520 and y 315 to 385.
	Area Cell(int i)
	{
		const int x = 350 + 100 * (i / 2);
		return i % 2 == 0 ? Area{x, x + 70, 218, 288} : Area{x, x + 70, 315, 385};
	}
	// Swatches are 65 wide on a pitch of 75, which must match PaintSwatches. With left at 300,
	// swatch 2 covers 450 to 515.
	Area Swatch(int k, int left, int top)
	{
		return {left + 75 * k, left + 65 + 75 * k, top, top + 40};
	}

	AvatarManager& Avatars()
	{
		return AvatarManager::GetSingleton();
	}

	void Click(int id)
	{
		MiniGameServices::Stop(id);
		MiniGameServices::Play(id, 1);
	}

	// Beard and moustache come last in FaceElement, so stopping at five leaves exactly those two
	// out for a girl.
	int SubTabCount(int sex)
	{
		return sex == 1 ? 7 : 5;
	}
}

// Returns a reference so that the edit page can both show and change the value through it. Any
// element not listed, FACE_ELEM_NONE included, ends up at the moustache, so callers check the
// range first.
std::int32_t& PageProfile::FaceValue(CContestantSettings& s, int element)
{
	switch (element)
	{
	case FACE_ELEM_EYE:
		return s.m_eye;
	case FACE_ELEM_GLASSES:
		return s.m_glasses;
	case FACE_ELEM_BROW:
		return s.m_brow;
	case FACE_ELEM_NOSE:
		return s.m_nose;
	case FACE_ELEM_MOUTH:
		return s.m_mouth;
	case FACE_ELEM_BEARD:
		return s.m_beard;
	default:
		return s.m_moustache;
	}
}

// The field is a reference into the slot's settings, so the choice is stored even when there is no
// actor to repaint. UpdateEditPage calls this on every update while the pointer rests on a choice;
// the early return keeps that from rebuilding the actor, or regenerating the look for the same
// sex, each time.
void PageProfile::ApplyChoice(std::int32_t& field, int value, int refresh)
{
	if (field == value)
		return;
	field = value;
	if (refresh == REFRESH_SEX)
		CActorContestant::GenerateRandomSetting(&Settings(m_nProfileID), value);
	CActorContestant* actor = Avatars().m_profileActors[m_nProfileID & 3];
	if (!actor)
		return;
	AvatarManager& a = Avatars();
	switch (refresh)
	{
	case REFRESH_SEX:
		a.Repaint(*actor);
		actor->Update(0);
		break;
	case REFRESH_FACE:
		actor->RefreshNonFaceTextures(&a.m_texLib);
		for (int face = 0; face < 3; ++face)
			actor->RefreshFace(face, a.m_boySprite, a.m_girlSprite);
		break;
	case REFRESH_COLOURS:
		actor->UpdateTextureColors();
		break;
	default:
		actor->Update(0);
		break;
	}
}

void PageProfile::GoToNamePage()
{
	m_nEditTab = EDIT_TAB_NONE;
	m_nPage = PROFILE_NAME;
	// A next flag left set would send the player straight on again when the edit page next runs
	// with the pointer up.
	m_bEditNextHeld = m_bNameBack = m_bNameDone = 0;
	MiniGameServices::StopLoopingSound();
	NMGame::setKeyboardInputVisible(true);
	Avatars().SetAvatarPos(core::vector3df(-25, -20, 100), m_nProfileID);
	Avatars().SetAvatarRot(kTurned, m_nProfileID);
	std::wcsncpy(m_szName, Settings(m_nProfileID).m_name, 254);
	// wcsncpy writes no terminator when the name fills all 254 characters, so the last element is
	// set by hand.
	m_szName[254] = 0;
	NMGame::setTextKeyboard(m_szName);
}

void PageProfile::CancelEdit()
{
	// The backup must be copied back before the repaint, which would otherwise show the abandoned
	// look.
	Settings(m_nProfileID) = m_backupSettings;
	if (CActorContestant* actor = Avatars().m_profileActors[m_nProfileID & 3])
	{
		Avatars().Repaint(*actor);
		actor->Update(0);
	}
	m_nEditTab = EDIT_TAB_NONE;
	m_nPage = PROFILE_PREVIEW;
	AddProfileNameLabels();
	UpdatePreviewPage();
	NMGame::hideLabels();
	m_bEditBackHeld = 0;
}

// Runs once per update in three stages: the avatar is shown and moved, a mouse release plays the
// click sounds, and then the pointer is handled. While it is down, choices apply at once and the
// back and next buttons only set their held flags; the flags are acted on once it is up.
void PageProfile::UpdateEditPage()
{
	AvatarManager& a = Avatars();
	for (int p = 0; p < 4; ++p)
		if (p != m_nProfileID)
			a.SetAvatarEnable(false, p);
	a.SetAvatarEnable(true, m_nProfileID);
	if (m_nMoveSteps > 0)
	{
		--m_nMoveSteps;
		// The counter drops before it is used, so a ten-step move covers a tenth of the way on its
		// first update and reaches m_vMoveTo exactly when the counter hits zero.
		a.SetAvatarPos((m_vMoveTo - m_vMoveFrom) * float(10 - m_nMoveSteps) * 0.1f + m_vMoveFrom, m_nProfileID);
	}
	const core::vector3df pos = a.GetAvatarPos(m_nProfileID), rot = a.GetAvatarRot(m_nProfileID);
	a.SetAvatarPos(pos, m_nProfileID);
	a.SetAvatarRot(rot, m_nProfileID);

	CContestantSettings& s = Settings(m_nProfileID);
	// Anything other than 1 counts as 0, which keeps the index into k_FaceChoices within its two
	// rows.
	const int sex = s.m_sex == 1 ? 1 : 0;
	Mouse* mouse = InputManager::msSingleton
			? static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0"))
			: nullptr;
	// This block only plays sounds. Its areas repeat those of the pointer handling below, so a
	// moved control has to be changed in both places.
	if (mouse && mouse->WasButtonReleased(0))
	{
		const int x = mouse->GetCursorX(), y = mouse->GetCursorY();
		if (m_nEditTab != EDIT_TAB_FACE && kNext.Has(x, y))
			Click(SND_OK);
		if (kBack.Has(x, y))
			Click(SND_BACK);
		if (m_nEditTab != EDIT_TAB_NONE)
			for (int i = 0; i < 4; ++i)
				if (MainTab(i).Has(x, y))
					Click(SND_OK);
		auto cells = [&](int n) {
			for (int i = 0; i < n; ++i)
				if (Cell(i).Has(x, y))
					Click(SND_OK);
		};
		auto swatches = [&](int n, int left, int top) {
			for (int k = 0; k < n; ++k)
				if (Swatch(k, left, top).Has(x, y))
					Click(SND_OK);
		};
		switch (m_nEditTab)
		{
		case EDIT_TAB_FACE:
			for (int i = 0; i < SubTabCount(sex); ++i)
				if (SubTab(i, sex).Has(x, y))
					Click(SND_OK);
			if (m_nFaceElement >= 0 && m_nFaceElement < FACE_ELEM_COUNT)
				cells(k_FaceChoices[sex][m_nFaceElement]);
			if (m_nFaceElement == FACE_ELEM_EYE)
				swatches(4, 350, 438);
			break;
		case EDIT_TAB_BODY:
			swatches(6, 300, 290);
			break;
		case EDIT_TAB_HAIR:
			swatches(6, 300, 438);
			cells(5);
			break;
		case EDIT_TAB_SEX:
			cells(2);
			break;
		default:
			break;
		}
	}

	if (TouchPad::PointerIsDown())
	{
		const int x = TouchPad::GetX(), y = TouchPad::GetY();
		Area turning = {64, 788, 172, 481};
		if (m_nEditTab == EDIT_TAB_SEX || m_nEditTab == EDIT_TAB_BODY || m_nEditTab == EDIT_TAB_HAIR)
			turning = {64, 2888, 63, 481};
		else if (m_nEditTab == EDIT_TAB_FACE)
			turning = m_nFaceElement == FACE_ELEM_NONE ? Area{64, 788, 190, 481} : Area{64, 328, 190, 481};
		// With a face element open the turning area ends at x 328, short of the first choice
		// column at 350, so sliding across the choices does not turn the avatar.
		if (turning.Has(x, y))
		{
			core::vector3df r = a.GetAvatarRot(m_nProfileID);
			if (TouchPad::IsRightSlide())
				r.Y -= 15;
			if (TouchPad::IsLeftSlide())
				r.Y += 15;
			a.SetAvatarRot(r, m_nProfileID);
		}
		NM_ASSERT(m_nEditTab >= EDIT_TAB_NONE && m_nEditTab <= EDIT_TAB_HAIR);
		// Cell i stores first + i in the field. Each cell's rectangle is also kept in m_iconRects,
		// so n must not exceed its eight entries.
		auto board = [&](int n, std::int32_t& field, int refresh, int first) {
			for (int i = 0; i < n; ++i)
			{
				const Area c = Cell(i);
				m_iconRects[i] = core::rect<int>(c.x0, c.y0, c.x1, c.y1);
				if (c.Has(x, y))
					ApplyChoice(field, first + i, refresh);
			}
		};
		auto colours = [&](int n, int left, int top, std::int32_t& field, int refresh) {
			for (int k = 0; k < n; ++k)
				if (Swatch(k, left, top).Has(x, y))
					ApplyChoice(field, k, refresh);
		};
		if (m_nEditTab == EDIT_TAB_FACE)
		{
			if (kBack.Has(x, y))
				m_bEditBackHeld = 1;
			if (y <= 163)
				for (int i = 0; i < SubTabCount(sex); ++i)
					if (SubTab(i, sex).Has(x, y))
						m_nFaceElement = i;
			// An element picked just above is already used here, but the same touch cannot also
			// pick a choice: sub-tabs end at y 163 and cells begin at 218.
			if (m_nFaceElement >= 0 && m_nFaceElement < FACE_ELEM_COUNT)
				board(k_FaceChoices[sex][m_nFaceElement], FaceValue(s, m_nFaceElement), REFRESH_FACE, 0);
			if (m_nFaceElement == FACE_ELEM_EYE)
				colours(4, 350, 438, s.m_eyeColor, REFRESH_FACE);
		}
		else
		{
			// Both flags are assigned afresh on each update, so sliding off a button before
			// lifting cancels the press.
			m_bEditBackHeld = kBack.Has(x, y);
			m_bEditNextHeld = kNext.Has(x, y);
			for (int i = 0; i < 4; ++i)
			{
				if (!MainTab(i).Has(x, y) || m_nEditTab == i)
					continue;
				m_nEditTab = i;
				if (i == EDIT_TAB_FACE)
				{
					// The move starts from wherever the avatar stands now, so opening the face tab
					// during another move causes no jump.
					m_nMoveSteps = 10;
					m_vMoveFrom = a.GetAvatarPos(m_nProfileID);
					m_vMoveTo = core::vector3df(-13, -35, 60);
					a.SetAvatarRot(kTurned, m_nProfileID);
					m_nFaceElement = FACE_ELEM_NONE;
				}
			}
			// A tab opened by this touch is handled in the same update, except the face tab, whose
			// choices wait for the next one.
			switch (m_nEditTab)
			{
			case EDIT_TAB_BODY:
				if (y <= 330)
					colours(6, 300, 290, s.m_upperBodyColor, REFRESH_COLOURS);
				break;
			case EDIT_TAB_HAIR:
				if (y <= 478)
					colours(6, 300, 438, s.m_hairColor, REFRESH_COLOURS);
				board(5, s.m_hair, REFRESH_HAIR, 0);
				break;
			case EDIT_TAB_SEX:
				board(2, s.m_sex, REFRESH_SEX, 0);
				break;
			default:
				break;
			}
		}
		// Nothing leaves the page while the pointer is down.
		return;
	}
	if (m_bEditNextHeld && m_nEditTab != EDIT_TAB_FACE)
	{
		GoToNamePage();
		return;
	}
	// From the face tab, back only closes the tab and keeps the choices made; from anywhere else
	// it cancels the whole edit.
	if (m_bEditBackHeld && m_nEditTab == EDIT_TAB_FACE)
	{
		m_nMoveSteps = 10;
		m_vMoveFrom = a.GetAvatarPos(m_nProfileID);
		m_vMoveTo = core::vector3df(-15, -30, 60);
		a.SetAvatarRot(kTurned, m_nProfileID);
		m_nEditTab = EDIT_TAB_NONE;
		m_nFaceElement = FACE_ELEM_NONE;
		// Without this the next update would find the flag set outside the face tab and cancel the
		// edit as well.
		m_bEditBackHeld = 0;
	}
	else if (m_bEditBackHeld)
		CancelEdit();
}

//! The gap is set at the title's size and kept in the font's own units, so at the labels'
//! smaller size it narrows with them (-7 set at the labels' size ran their letters together).
Font* PageProfile::EditLabelFont()
{
	if (!FontManager::msSingleton)
		return nullptr;
	if (LangMgr::IsJapanese())
		return FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.3f, 0xFFFFFFFF);
	Font* font = FontManager::msSingleton->GetFont(FontManager::FONT_T, -7, 480.0f / 720.0f * 0.8f * 1.2f, 0xFFFFFFFF);
	if (font)
		font->SetScale(480.0f / 720.0f * 0.8f * 0.8f);
	return font;
}

// The left position matters only for face tabs. Their labels start at entry 8 of
// k_AvatarElementTextID and their icons at frame 5: for a boy's nose, i is 3, giving x 425, icon
// frame 8 and label entry 11.
void PageProfile::PaintTab(int i, bool selected, bool face, int left)
{
	if (!m_pSprProfiles || !m_pSprEditorMenu)
		return;
	const float x = float(face ? left + 100 * i : 375 + 110 * i);
	const float y = face ? 120.0f : 115.0f;
	if (selected)
	{
		m_pSprProfiles->PaintFrame(7, x, y, 0);
		m_pSprProfiles->PaintFrame(6, x, y, 0);
	}
	else
		m_pSprProfiles->PaintFrame(5, x, y, 0);
	m_pSprEditorMenu->PaintFrame(face ? 5 + i : i, x, y, 0);
	const int text = k_AvatarElementTextID[face ? 8 + i : i];
	Font* font = EditLabelFont();
	if (const wchar_t* label = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, text))
		if (font)
			font->DrawText(label, int(x), face ? 170 : 165, Font::FONT_ALIGN_HCENTER, -1, 2);
}

void PageProfile::PaintSwatches(int first, int count, float x, float y, int chosen, int label, float labelX)
{
	if (!m_pSprProfiles)
		return;
	// The marker of the chosen colour goes first so that the swatches are drawn over it.
	m_pSprProfiles->PaintFrame(18, x + 75 * chosen, y, 0);
	for (int k = 0; k < count; ++k)
		m_pSprProfiles->PaintFrame(first + k, x + 75 * k, y, 0);
	Font* font = EditLabelFont();
	if (const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, label))
		if (font)
			font->DrawText(text, int(labelX), int(y) - 25, Font::FONT_ALIGN_LEFT, -1, 2);
}

void PageProfile::PaintEditPage()
{
	GFX_Start2DRender();
	if (m_pSprMenuInterface)
	{
		m_pSprMenuInterface->SetScale(1.5f, 1.5f);
		m_pSprMenuInterface->PaintFrame(13, 67, 0, 0);
	}
	if (Font* title = TitleFont(480.0f / 720.0f * 0.8f * 1.2f))
		if (const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 20))
			title->DrawText(text, 420, 10, Font::FONT_ALIGN_HCENTER, -1, 2);
	PaintButton(m_pSprConfirm, 1, 100, 29, m_bEditBackHeld);
	// Next is hidden in the face tab, where UpdateEditPage ignores it too.
	if (m_pSprConfirm && m_nEditTab != EDIT_TAB_FACE)
		PaintButton(m_pSprConfirm, 0, 750, 29, m_bEditNextHeld);
	GFX_End2DRender();

	NM_ASSERT(m_nEditTab >= EDIT_TAB_NONE && m_nEditTab <= EDIT_TAB_HAIR);
	GFX_Start2DRender();
	CContestantSettings& s = Settings(m_nProfileID);
	const int sex = s.m_sex == 1 ? 1 : 0;
	switch (m_nEditTab)
	{
	case EDIT_TAB_NONE:
		for (int i = 0; i < 4; ++i)
			PaintTab(i, false, false, 0);
		break;
	case EDIT_TAB_SEX:
		for (int i = 0; i < 4; ++i)
			PaintTab(i, i == 0, false, 0);
		RenderSmallIconBoards(2, s.m_sex, 12, -1);
		break;
	case EDIT_TAB_FACE:
		// Every sub-tab is drawn unselected first; the open one is then painted again on top as
		// selected.
		for (int i = 0; i < SubTabCount(sex); ++i)
			PaintTab(i, false, true, SubTabLeft(sex));
		NM_ASSERT(m_nFaceElement >= FACE_ELEM_NONE && m_nFaceElement < FACE_ELEM_COUNT);
		if (m_nFaceElement == FACE_ELEM_NONE)
			break;
		PaintTab(m_nFaceElement, true, true, SubTabLeft(sex));
		RenderSmallIconBoards(k_FaceChoices[sex][m_nFaceElement], FaceValue(s, m_nFaceElement),
				k_FaceFirstFrame[m_nFaceElement], sex);
		if (m_nFaceElement == FACE_ELEM_EYE)
			PaintSwatches(11, 4, 350, 438, s.m_eyeColor, TEXT_EYE_COLOUR, 350);
		break;
	case EDIT_TAB_BODY:
		for (int i = 0; i < 4; ++i)
			PaintTab(i, i == 2, false, 0);
		PaintSwatches(8, 6, 300, 290, s.m_upperBodyColor, TEXT_BODY_COLOUR, 300);
		break;
	case EDIT_TAB_HAIR:
		for (int i = 0; i < 4; ++i)
			PaintTab(i, i == 3, false, 0);
		PaintSwatches(8, 6, 300, 438, s.m_hairColor, TEXT_HAIR_COLOUR, 300);
		RenderSmallIconBoards(5, s.m_hair, 50, sex);
		break;
	default:
		break;
	}
	GFX_End2DRender();
	// The avatars are rendered after both 2D passes have ended, and the driver state is reset once
	// they are done.
	Avatars().RenderAll();
	ResetDriverState();
}
