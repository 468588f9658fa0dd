// The screen between the games of a daily brain test and of the first play: the next
// minigame's picture behind a row of five positions receding to the right, the music of
// that minigame's stage, and an arrow in the stage's colour on the game just played.
#ifndef CORTEX_GAMEMENU_PAGEDTPROGRESS_H
#define CORTEX_GAMEMENU_PAGEDTPROGRESS_H

#include <string>

class AnimObject2D;

namespace irr
{
	namespace video
	{
		class ITexture;
	}
}

//! The next minigame's picture; %s is its lower-case registry name.
extern const char* const k_ProgressResFormat;

class PageDTProgress
{
public:
	enum { RESOURCE_COUNT = 27, POSITIONS = 5 };
	static const char* const mResource[RESOURCE_COUNT];

	PageDTProgress();
	virtual ~PageDTProgress();

	//! Sets the next minigame up once after a reset or a released button, advances the
	//! arrow; the title bar's released button of the frame (-1 none).
	int Update();
	void Paint();
	//! The next Update sets the name up again.
	void reset();

	//! The music of a stage; -1 for a stage without one.
	static int StageMusic(int stage);
	//! Position i (1 to 5) of the row: its centre and scale.
	static void Position(int i, int& x, int& y, float& scale);

	//! The next minigame's registry name; shorter than 32 characters.
	std::string m_strMiniGameName;
	//! The test game just played, from 0; -1 before the first.
	int m_nGameIndex;
	bool m_bLoaded;
	irr::video::ITexture* m_pPicture;
	AnimObject2D* m_pArrow;
	AnimObject2D* m_pIcons;
	AnimObject2D* m_pGreyIcons;
	AnimObject2D* m_pCaptions;
	//! The music and arrow style of the last set-up (for the owner's checks).
	int m_nMusic;
	int m_nArrowStyle;
	std::string m_strPicturePath;

private:
	void SetUp();
};

#endif
