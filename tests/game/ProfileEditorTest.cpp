// The profile editor on the running game, headless, with the demo avatars: touches set on
// the touch pad, typing replayed into the native text field. Names, the alert of a name
// another slot uses, the birthday wheels, save, cancel and erase, and the avatar editor's
// sex, face tabs and cancel.
#include "3D/AvatarManager.h"
#include "Common/TouchPad.h"
#include "HeadlessGame.h"
#include "GSManager.h"
#include "GameMenu/PageProfile.h"
#include "GameState/GameState.h"
#include "Lang.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/InputScript.h"
#include "Platform/OverlayAlert.h"
#include "Platform/Shell.h"
#include "StringTableWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{
	class ProfileEditor : public HeadlessGameTest
	{
	protected:
		void SetUp() override
		{
			ASSERT_NO_FATAL_FAILURE(LaunchGame("profile_"));
			ASSERT_NE(nullptr, AvatarManager::msSingleton);
			mEditor = std::make_unique<PageProfile>();
			mEditor->Init();
		}

		void TearDown() override
		{
			mEditor.reset();
			HeadlessGameTest::TearDown();
		}

		//! One editor frame with the finger down at (x, y), moved by dx since the last.
		void Down(int x, int y, int dx = 0, int dy = 0)
		{
			TouchPad::tp_old_state_ = {(unsigned short)(x - dx), (unsigned short)(y - dy), 1};
			TouchPad::tp_state_ = {(unsigned short)x, (unsigned short)y, 1};
			TouchPad::s_nTouchPadState = TPS_HELD;
			mEditor->Update();
		}
		//! One editor frame without a finger.
		void Up()
		{
			TouchPad::tp_old_state_ = TouchPad::tp_state_;
			TouchPad::tp_state_.down = 0;
			TouchPad::s_nTouchPadState = TPS_IDLE;
			mEditor->Update();
		}
		void Tap(int x, int y)
		{
			Down(x, y);
			Up();
		}

		CContestantSettings& Look(int slot) { return AvatarManager::GetSingleton().m_profiles.m_profiles[slot]; }
		PlayerRecord& Record(int slot) { return NMPlayerMgr::GetSingleton().GetPlayer(slot)->GetPlayerRecord(); }

		//! From the preview to the name page of the chosen slot.
		void ToNamePage()
		{
			Tap(190, 370);  // edit
			ASSERT_EQ(PageProfile::PROFILE_EDIT, mEditor->m_nPage);
			Tap(750, 25);  // next
			ASSERT_EQ(PageProfile::PROFILE_NAME, mEditor->m_nPage);
		}
		//! A name typed and confirmed, then the editor's frame.
		void Name(const std::string& typed)
		{
			NMGame::setTextKeyboard(L"");
			Replay("0 text " + typed + "\n");
			Up();
			Replay("0 key 13 down\n0 key 13 up\n");
			Up();
		}

		std::unique_ptr<PageProfile> mEditor;
	};
}

TEST_F(ProfileEditor, LongNamesAreCutAndAnotherSlotsNameIsRefusedWithTheAlert)
{
	std::wcscpy(Record(2).name, L"Mia");
	ToNamePage();
	NMGame::setTextKeyboard(L"");
	Replay("0 text Alexandria\n");
	Up();
	EXPECT_EQ(std::wstring(L"Alexandr"), NMGame::getInputKeyboard());

	Name("Mia");
	EXPECT_EQ(PageProfile::PROFILE_NAME, mEditor->m_nPage);
	EXPECT_EQ(std::wstring(), NMGame::getInputKeyboard());
	ASSERT_TRUE(mEditor->m_pAlert);
	EXPECT_TRUE(mEditor->m_pAlert->IsShown());
	EXPECT_EQ(1, mEditor->m_pAlert->ButtonCount());
	const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 493);
	const std::wstring title = text ? text : L"";
	EXPECT_EQ(std::u16string(title.begin(), title.end()), mEditor->m_pAlert->Title());
	// A tap on its button closes it.
	mEditor->m_pAlert->Dismiss(0);
	EXPECT_FALSE(mEditor->m_pAlert->IsShown());

	Name("Leo");
	EXPECT_TRUE(mEditor->m_bNameDone);
	Up();
	EXPECT_EQ(PageProfile::PROFILE_BIRTH, mEditor->m_nPage);
	EXPECT_EQ(std::wstring(L"Leo"), Look(mEditor->m_nProfileID).m_name);
}

TEST_F(ProfileEditor, TheBirthdayStartsOnJanuaryFirstAndTheDayWheelFollowsTheMonth)
{
	ToNamePage();
	Name("Leo");
	Up();
	ASSERT_EQ(PageProfile::PROFILE_BIRTH, mEditor->m_nPage);
	RollingSelector& month = mEditor->MonthWheel();
	RollingSelector& day = mEditor->DayWheel();
	EXPECT_EQ(0, month.GetValue());
	EXPECT_EQ(0, day.GetValue());
	EXPECT_TRUE(day.m_bLoop);
	EXPECT_FALSE(month.m_bLoop);
	// February offers 29 days.
	month.m_nScroll = -60;
	Up();
	EXPECT_EQ(29, day.m_nMax);
	// April with day 31 lands on day 1.
	day.SetRange(1, 31);
	day.m_nScroll = -30 * 60;
	month.m_nScroll = -3 * 60;
	Up();
	Up();
	EXPECT_EQ(30, day.m_nMax);
	EXPECT_EQ(1, day.GetValue() + 1);
	Tap(750, 25);
	ASSERT_EQ(PageProfile::PROFILE_SAVE, mEditor->m_nPage);
	EXPECT_EQ(4, Look(mEditor->m_nProfileID).m_savedPair[0]);
	EXPECT_EQ(1, Look(mEditor->m_nProfileID).m_savedPair[1]);
}

TEST_F(ProfileEditor, SaveWritesTheSlotAndCancelRestoresTheLook)
{
	const int slot = 1;
	Tap(330, 200);
	ASSERT_EQ(slot, mEditor->m_nProfileID);
	const CContestantSettings before = Look(slot);
	ToNamePage();
	Name("Ada");
	Up();
	Tap(750, 25);
	ASSERT_EQ(PageProfile::PROFILE_SAVE, mEditor->m_nPage);
	Tap(600, 350);  // cancel
	EXPECT_EQ(PageProfile::PROFILE_PREVIEW, mEditor->m_nPage);
	EXPECT_EQ(0, std::memcmp(&before, &Look(slot), sizeof before)) << "name, look, birthday and flag";
	EXPECT_FALSE(fs::exists(mDir / "docs" / "save2.nm"));

	ToNamePage();
	Name("Ada");
	Up();
	Tap(750, 25);
	Tap(430, 350);  // save
	EXPECT_TRUE(mEditor->m_bFinished);
	EXPECT_TRUE(fs::exists(mDir / "docs" / "save2.nm"));
	EXPECT_EQ(slot, AvatarManager::GetSingleton().GetCurrentProfileID());
	std::ifstream global(mDir / "docs" / "save.nm", std::ios::binary);
	const std::string bytes((std::istreambuf_iterator<char>(global)), std::istreambuf_iterator<char>());
	EXPECT_EQ(NMPlayerMgr::GetSingleton().BuildGlobalFile(1), bytes) << "the slot is the last profile";
	EXPECT_EQ(std::wstring(L"Ada"), Record(slot).name);
}

TEST_F(ProfileEditor, EraseDeletesTheFileAndLeavesANewRecord)
{
	const int slot = 0;
	Look(slot).m_customLook = 1;
	std::wcscpy(Look(slot).m_name, L"Old");
	Record(slot).brainTestRecord.nTestCnt = 3;
	Record(slot).nTrainingGameCnt = 7;
	NMPlayerMgr::GetSingleton().SavePlayer(slot);
	ASSERT_TRUE(fs::exists(mDir / "docs" / "save1.nm"));
	Tap(660, 370);  // erase
	ASSERT_EQ(PageProfile::PROFILE_ERASE, mEditor->m_nPage);
	Down(430, 320);
	Up();
	EXPECT_EQ(PageProfile::PROFILE_PREVIEW, mEditor->m_nPage);
	EXPECT_FALSE(fs::exists(mDir / "docs" / "save1.nm"));
	EXPECT_EQ(0, Look(slot).m_customLook);
	EXPECT_EQ(std::wstring(), Look(slot).m_name);
	EXPECT_EQ(0, Record(slot).brainTestRecord.nTestCnt);
	EXPECT_EQ(0, Record(slot).nTrainingGameCnt);
}

TEST_F(ProfileEditor, TheAvatarEditorsSexTabsAndCancel)
{
	const int slot = mEditor->m_nProfileID;
	std::wcscpy(Look(slot).m_name, L"Kim");
	Look(slot).m_sex = 1;
	const CContestantSettings entry = Look(slot);
	Tap(190, 370);
	ASSERT_EQ(PageProfile::PROFILE_EDIT, mEditor->m_nPage);
	// A new sex: a new random look of that sex, the name kept.
	Tap(375, 115);
	EXPECT_EQ(PageProfile::EDIT_TAB_SEX, mEditor->m_nEditTab);
	Tap(385, 253);  // cell 0: girl
	EXPECT_EQ(0, Look(slot).m_sex);
	EXPECT_EQ(std::wstring(L"Kim"), Look(slot).m_name);
	// A girl's five face sub-tabs start at x 315: the first is under x 290.
	Tap(485, 115);
	ASSERT_EQ(PageProfile::EDIT_TAB_FACE, mEditor->m_nEditTab);
	Tap(290, 120);
	EXPECT_EQ(PageProfile::FACE_ELEM_EYE, mEditor->m_nFaceElement);
	Tap(250, 120);
	EXPECT_EQ(PageProfile::FACE_ELEM_EYE, mEditor->m_nFaceElement) << "nothing left of the girl's row";
	Tap(100, 25);  // back leaves the face tab only
	EXPECT_EQ(PageProfile::EDIT_TAB_NONE, mEditor->m_nEditTab);
	EXPECT_EQ(PageProfile::PROFILE_EDIT, mEditor->m_nPage);
	// A boy's seven start at x 125.
	Tap(375, 115);
	Tap(385, 350);  // cell 1: boy
	EXPECT_EQ(1, Look(slot).m_sex);
	Tap(485, 115);
	Tap(100, 120);
	EXPECT_EQ(PageProfile::FACE_ELEM_EYE, mEditor->m_nFaceElement);
	Tap(700, 120);
	EXPECT_EQ(PageProfile::FACE_ELEM_MOUSTACHE, mEditor->m_nFaceElement);
	Tap(100, 25);
	// Back outside the face tab restores the look from entry.
	Tap(100, 25);
	EXPECT_EQ(PageProfile::PROFILE_PREVIEW, mEditor->m_nPage);
	EXPECT_EQ(0, std::memcmp(&entry.m_sex, &Look(slot).m_sex, sizeof(std::int32_t) * CContestantSettings::LOOK_VALUES));
}

TEST_F(ProfileEditor, ASlotWhoseFileCannotBeReadShowsNoNameAndCannotBeEdited)
{
	// As start-up finds it: a folder where the second slot's file belongs.
	const fs::path file = mDir / "docs" / "save2.nm";
	fs::create_directory(file);
	NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
	EXPECT_FALSE(players.HasPlayer(1));
	ASSERT_TRUE(players.IsUnreadable(1));
	// English texts, so that a free slot's "Empty" shows.
	StringTableWriter texts;
	for (int id = 0; id < LangMgr::k_TextCount[LangMgr::TEXT_GAMESTRING]; ++id)
		texts.AddText(id == 432 ? L"Empty" : L"T" + std::to_wstring(id));
	const std::string table = (mDir / "gamestring_en.bin").string();
	ASSERT_TRUE(texts.Write(table));
	LangMgr::SetLangId(LangMgr::LANG_EN);
	ASSERT_TRUE(LangMgr::LoadStringRes(table.c_str(), LangMgr::TEXT_GAMESTRING, LangMgr::k_TextCount[LangMgr::TEXT_GAMESTRING]));
	mEditor = std::make_unique<PageProfile>();
	mEditor->Init();
	const std::vector<NMGame::Label> labels = NMGame::GetLabels();
	LangMgr::SetLangId(LangMgr::LANG_EN);
	ASSERT_EQ(labels.size(), 4u);
	EXPECT_EQ(labels[0].text, L"Empty");
	EXPECT_EQ(labels[1].text, L"");
	EXPECT_EQ(labels[2].text, L"Empty");

	Tap(330, 200);
	ASSERT_EQ(1, mEditor->m_nProfileID);
	Tap(190, 370);  // edit
	EXPECT_EQ(PageProfile::PROFILE_PREVIEW, mEditor->m_nPage);
	Tap(660, 370);  // erase
	EXPECT_EQ(PageProfile::PROFILE_PREVIEW, mEditor->m_nPage);
	EXPECT_TRUE(fs::is_directory(file));
	EXPECT_FALSE(players.SavePlayer(1));
	EXPECT_TRUE(fs::is_directory(file));
	EXPECT_TRUE(fs::is_empty(file));

	// The next slot is free and is edited as ever.
	Tap(500, 200);
	ASSERT_EQ(2, mEditor->m_nProfileID);
	Tap(190, 370);
	EXPECT_EQ(PageProfile::PROFILE_EDIT, mEditor->m_nPage);
}
