// The profile editor: the four player slots with their avatars, from which the player
// selects, erases or edits a profile; editing goes through the avatar editor, the name
// (the platform's text field), the birthday (two wheels) and a save page. Nothing is
// written before the save page; the cancel paths restore the look taken on entry.
#ifndef CORTEX_GAMEMENU_PAGEPROFILE_H
#define CORTEX_GAMEMENU_PAGEPROFILE_H

#include "Common/RollingSelector.h"
#include "GameMenu/GameMenu.h"
#include "LibAvatar/CActorContestant.h"
#include "Platform/OverlayAlert.h"

#include <memory>

#include <irrTypes.h>
#include <rect.h>
#include <vector3d.h>

class AnimObject2D;
class Font;

class PageProfile : public GameMenu
{
public:
	enum ProfilePage { PROFILE_PREVIEW, PROFILE_EDIT, PROFILE_ERASE, PROFILE_SAVE, PROFILE_NAME, PROFILE_BIRTH };
	enum EditTab { EDIT_TAB_NONE = -1, EDIT_TAB_SEX, EDIT_TAB_FACE, EDIT_TAB_BODY, EDIT_TAB_HAIR };
	enum FaceElement
	{
		FACE_ELEM_NONE = -1, FACE_ELEM_EYE, FACE_ELEM_GLASSES, FACE_ELEM_BROW, FACE_ELEM_NOSE, FACE_ELEM_MOUTH,
		FACE_ELEM_BEARD, FACE_ELEM_MOUSTACHE, FACE_ELEM_COUNT
	};
	enum { NAME_CHARS = 8, SND_OK = 49, SND_BACK = 14, SND_REFUSED = 33 };
	//! The editor's colour rows' labels: the upper body's, the hair's and the eyes'.
	enum { TEXT_BODY_COLOUR = 420, TEXT_HAIR_COLOUR = 422, TEXT_EYE_COLOUR = 423 };
	//! Labels of the tabs, colour rows and face elements.
	static const int k_AvatarElementTextID[15];
	//! The font of the avatar editor's tab and row labels, set as they are drawn.
	static Font* EditLabelFont();
	//! Choices of each face element for a girl and a boy, and its first icon frame.
	static const int k_FaceChoices[2][FACE_ELEM_COUNT];
	static const int k_FaceFirstFrame[FACE_ELEM_COUNT];

	PageProfile();
	~PageProfile() override;

	void Init();
	int Update() override;
	void Paint() override;
	int CreateMenuItemSceneNode(int) override { return 0; }

	void AddProfileNameLabels();
	void RenderSmallIconBoards(int nCounts, int nSelected, int nFirstFrame, int nKind);
	void RenderNamePad();
	void RenderBirthPad();

	void UpdatePreviewPage();
	void UpdateEditPage();
	void UpdateErasePage();
	void UpdateSavePage();
	void UpdateNamePage();
	void UpdateBirthPage();
	void PaintPreviewPage();
	void PaintEditPage();
	void PaintErasePage();
	void PaintSavePage();
	void PaintNamePage();
	void PaintBirthPage();

	//! The slot's avatar settings in the avatar manager.
	CContestantSettings& Settings(int slot) const;
	bool HoldsProfile(int slot) const { return Settings(slot).m_customLook == 1; }
	//! The slot's file is there but could not be read: neither a profile nor free, so it
	//! shows no name and cannot be edited, selected or erased.
	static bool Unreadable(int slot);
	//! The settings field of a face element.
	static std::int32_t& FaceValue(CContestantSettings& s, int element);
	//! The birthday as the save page writes it: the month name and the day in the
	//! language's order.
	static void BirthdayText(int month, int day, bool daySign, wchar_t* out, int size);
	//! The day wheel's last day for a month (February always 29).
	static int DaysIn(int month);
	RollingSelector& DayWheel() { return m_selectors[m_nDaySelector]; }
	RollingSelector& MonthWheel() { return m_selectors[m_nMonthSelector]; }

	int m_nPage;
	irr::u8 m_bFinished;
	irr::u8 m_bCanGoBack;
	int m_nEditTab;
	int m_nFaceElement;
	irr::core::rect<int> m_iconRects[8];
	AnimObject2D* m_pSprProfiles;
	AnimObject2D* m_pSprFaceBoy;
	AnimObject2D* m_pSprFaceGirl;
	AnimObject2D* m_pSprEditorMenu;
	AnimObject2D* m_pSprConfirm;
	AnimObject2D* m_pSprButtonSmall;
	AnimObject2D* m_pSprEnterName;
	AnimObject2D* m_pSprEnterBirthday;
	wchar_t m_szName[255];
	int m_nProfileID;
	AnimObject2D* m_pSprMenuInterface;
	CContestantSettings m_backupSettings;
	irr::u8 m_bEditBackHeld, m_bEditNextHeld;
	irr::u8 m_bPreviewEditHeld, m_bPreviewSelectHeld, m_bPreviewBackHeld, m_bPreviewEraseHeld;
	irr::u8 m_bEraseYesHeld, m_bEraseNoHeld;
	irr::u8 m_bSaveYesHeld, m_bSaveNoHeld;
	irr::u8 m_bNameBackHeld;
	irr::u8 m_bNameBack;
	irr::u8 m_bNameDone;
	irr::u8 m_bBirthBackHeld, m_bBirthNextHeld;
	irr::core::vector3df m_vMoveTo, m_vMoveFrom;
	int m_nMoveSteps;
	int m_nDaySelector, m_nMonthSelector;
	RollingSelector m_selectors[2];
	//! The one-button alert of a name another slot uses.
	std::unique_ptr<OverlayAlert> m_pAlert;

private:
	CActorContestant* Actor() const;
	//! Part textures, faces and tints of the slot's actor again, then its pose.
	void RefreshActor();
	void PlaceActor(const irr::core::vector3df& pos);
	//! The actor enabled with its position and rotation applied again.
	void HoldActor();
	static void ResetDriverState();
	void Background();
	Font* TitleFont(float scale) const;
	void PaintButton(AnimObject2D* sprite, int frame, float x, float y, bool held);
	void ShowNameAlert();
	//! The yes and no buttons of the save and erase pages with their words.
	void PaintChoiceButtons(int y, bool yesHeld, bool noHeld, int yesX, int noX, int textY, float japaneseScale,
			float scale);
	void ApplyChoice(std::int32_t& field, int value, int refresh);
	void PaintTab(int i, bool selected, bool face, int left);
	void PaintSwatches(int first, int count, float x, float y, int chosen, int label, float labelX);
	void GoToNamePage();
	void CancelEdit();
};

#endif
