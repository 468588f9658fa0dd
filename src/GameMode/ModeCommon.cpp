#include "GameMode/ModeCommon.h"

#include "3D/CoachManager.h"
#include "GSManager.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageHelp.h"
#include "GameMenu/PageIGOptions.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageTips.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameMode/NMMode.h"
#include "Lang.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameServices.h"
#include "SfxEngine/SoundPlayer.h"

ModePageSlots::ModePageSlots() : m_pMenuPause(nullptr), m_pDialogBox(nullptr), m_pOptions(nullptr), m_pHelp(nullptr) {}

ModePageSlots::~ModePageSlots()
{
	delete m_pMenuPause;
	delete m_pDialogBox;
	delete m_pOptions;
	delete m_pHelp;
}

namespace ModeCommon
{
	void FadeOut()
	{
		if (GSManager::msSingleton)
			GSManager::msSingleton->SetFade(FADE_MS, GSManager::FADE_OUT);
	}

	void FadeIn()
	{
		if (GSManager::msSingleton)
			GSManager::msSingleton->SetFade(FADE_MS, GSManager::FADE_IN);
	}

	bool IsFadeOutOver()
	{
		return !GSManager::msSingleton || GSManager::msSingleton->IsFadeOver(GSManager::FADE_OUT);
	}

	void GoMainMenu()
	{
		if (GSManager::msSingleton)
			GSManager::msSingleton->ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
	}

	PageTB* TitleBar()
	{
		return PageTB::msSingleton;
	}

	int TitleBarButton()
	{
		return PageTB::msSingleton ? PageTB::msSingleton->m_nReleasedButton : -1;
	}

	void SetTitleBarMask(int mask)
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->setState(mask);
	}

	void SetSuppressedButton(int button)
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->m_nBlockedButton = button;
	}

	void SetTitle(const wchar_t* text, int style, int flags)
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->SetTitle(text, style, flags);
	}

	void SetMiniGameTitle(MiniGame* mg, int flags)
	{
		SetTitle(mg ? mg->m_pMiniGameName : L"", 2, flags);
	}

	void SetTitleBarPlaying(MiniGamePlaying* playing)
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->m_pPlaying = playing;
	}

	void LoadTitleBarStyle()
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->LoadStyle(MiniGameServices::GetColorStyle());
	}

	const wchar_t* GameText(int id)
	{
		const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
		return text ? text : L"";
	}

	PageTips* CoachTips()
	{
		return CoachManager::msSingleton ? CoachManager::msSingleton->m_pPageTips : nullptr;
	}

	void CoachSay(int textId, bool clear, int direction)
	{
		if (PageTips* tips = CoachTips())
			tips->pushText(textId, clear, direction);
	}

	void CoachClear()
	{
		CoachSay(-1, false, 0);
	}

	int CoachUpdate()
	{
		PageTips* tips = CoachTips();
		return tips ? tips->Update() : -1;
	}

	void SetCoachShow(bool show)
	{
		if (CoachManager::msSingleton)
			CoachManager::msSingleton->m_bShowTips = show;
	}

	unsigned int Now()
	{
		return MiniGameServices::GetDeviceTime();
	}

	void PlayIn(int delayMs, int id, int loop)
	{
		if (SoundPlayer* sp = MiniGameServices::GetSoundPlayer())
			sp->PlayIn(delayMs, id, loop, 1.0f, 0);
	}

	void MusicOn(int track, int delayMs)
	{
		if (MiniGameServices::IsPlayingOrPending(track))
			return;
		MiniGameServices::StopLoopingSound();
		if (delayMs > 0)
			PlayIn(delayMs, track, -1);
		else
			MiniGameServices::Play(track, -1);
	}

	int GradeVoice(int grade)
	{
		const int g = grade < 0 ? 0 : (grade > 5 ? 5 : grade);
		return 104 + g + (MiniGameServices::IsMaleCoach() ? 6 : 0);
	}

	void ResetPagePaths()
	{
		if (NMMode::msPagePath)
			NMMode::msPagePath->reset();
		if (UILayout::mpUIPagePath)
			UILayout::mpUIPagePath->reset();
	}
}
