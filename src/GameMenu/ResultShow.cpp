/*
 * Helpers for a result page that reach the coach, title bar, fonts and sounds through their
 * singletons and keep no state of their own. A missing coach, bar or font manager makes a helper
 * skip its work. OfferConfirm sets up the bar and reads its button, while PaintOverlay draws that
 * bar later in the frame.
 */
#include "GameMenu/ResultShow.h"

#include "3D/CoachManager.h"
#include "Common/AnimObject2D.h"
#include "FontManager.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageTips.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"

namespace ResultShow
{
	// The caller owns the returned object; nothing here keeps or deletes it.
	AnimObject2D* NewSprite(const char* sprite, const char* image, int anim)
	{
		AnimObject2D* a = new AnimObject2D;
		MiniGameServices::LoadSprite(*a, sprite, image);
		a->SetEnabled(true);
		a->SetVisible(true);
		a->SetScale(1.5f, 1.5f);
		if (anim >= 0)
			a->SetAnimation(anim, -1);
		return a;
	}

	void KeepChartMusic()
	{
		// Asking for pending as well as playing lets a page call this each frame without
		// restarting the track.
		if (MiniGameServices::IsPlayingOrPending(131))
			return;
		MiniGameServices::StopLoopingSound();
		MiniGameServices::Play(131, -1);
	}

	void CoachRemark(int textId)
	{
		CoachManager* coach = CoachManager::msSingleton;
		if (!coach)
			return;
		coach->m_bRender = true;
		coach->m_bShowTips = true;
		if (coach->m_pPageTips)
			coach->m_pPageTips->pushText(textId, true, 1);
		coach->SetCoachPositon(irr::core::vector3df(88, -140, 200));
		irr::core::vector3df target(47, -129, 190);
		coach->SetCoachSmoothToTarget(500, -1, &target, nullptr, nullptr);
	}

	int GradeSound(int band)
	{
		static const int kSounds[6] = {24, 43, 46, 45, 42, 41};
		// Bands outside the table are clamped: -3 gives 24 and 9 gives 41.
		return kSounds[band < 0 ? 0 : (band > 5 ? 5 : band)];
	}

	int OfferConfirm()
	{
		PageTB* tb = PageTB::msSingleton;
		if (!tb)
			return -1;
		// Without a bar the result is -1, which ShowScene::Confirm also takes as no button.
		tb->setState(8);
		return tb->m_nReleasedButton;
	}

	void DrawCaption(int textId, int x, int y, int japaneseGap, float japaneseScale, float scale)
	{
		if (!FontManager::msSingleton)
			return;
		Font* font = LangMgr::IsJapanese()
			? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, japaneseGap, japaneseScale, 0xFFFFFFFF)
			: FontManager::msSingleton->GetFont(FontManager::FONT_ARIALNARROW_24, 0, scale, 0xFFFFFFFF);
		if (font)
			font->DrawTextOnLayer(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, textId), x, y, Font::FONT_ALIGN_HCENTER,
					TEXT_NODE_LAYER_00, -1);
	}

	void PaintOverlay(bool ended)
	{
		if (CoachManager::msSingleton)
			CoachManager::msSingleton->Render();
		if (PageTB* tb = PageTB::msSingleton)
		{
			// The bar goes first so that the confirm button lies over it.
			tb->Paint(0);
			if (ended)
				tb->PaintConfirm();
		}
	}
}
