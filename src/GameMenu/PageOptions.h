// The options page of the main menu: a strip of six cards (music and effect volume,
// profile, coach, language, reorientation). The volumes and the reorientation switch
// are set on the strip; the profile editor, the change-coach page and the language
// chooser are sub-pages hosted here. After the editor or the coach page the page shows
// its loading screen while the avatars and coaches are swapped, then the strip again
// (or the first-play introduction for a profile that never played it).
#ifndef CORTEX_GAMEMENU_PAGEOPTIONS_H
#define CORTEX_GAMEMENU_PAGEOPTIONS_H

#include "GameMenu/GameMenu.h"

class AnimObject2D;
class PageChangeCoach;
class PageLanguage;
class PageLoading;
class PageProfile;

class PageOptions : public GameMenu
{
public:
	enum { ITEM_COUNT = 6, TITLE = 59, TITLE_COACH = 62, TITLE_PROFILE = 63 };
	enum { ITEM_MUSIC = 0, ITEM_EFFECTS = 1, ITEM_REORIENTATION = 5 };
	//! Sub-pages: the page-path frame each is built for.
	enum { SUB_STRIP = 0, SUB_PROFILE = 3, SUB_COACH = 4, SUB_LANGUAGE = 5 };
	//! PageRes entries of the cards' icons and their label text ids.
	static const int kMenuOptionIconID[ITEM_COUNT];
	static const int kMenuOptionID[ITEM_COUNT];

	PageOptions();
	~PageOptions() override;

	//! What the page path's current frame asks for.
	int CreateMenuItemSceneNode(int) override;
	int Update() override;
	void Paint() override;

	int m_nSubPage;
	AnimObject2D* m_pIconMisc;
	PageProfile* m_pPageProfile;
	PageChangeCoach* m_pPageChangeCoach;
	PageLanguage* m_pPageLanguage;
	PageLoading* m_pPageLoading;
	//! The loading after the coach page has begun.
	bool m_bCoachFinishing;

private:
	void BuildStrip();
	void BuildSubPage(int sub, int title);
	int UpdateStrip();
	void UpdateProfile();
	void UpdateChangeCoach();
	void UpdateLanguage();
	//! Back to the strip with the cursor on the card that opened the sub-page.
	void ReturnToStrip();
};

#endif
