// The online leaderboard page: log in, choose a rank list, see ranks, names, scores,
// photos and flags. It shows one board at a time from its stack, and is the observer of
// the online client's player components, whose replies arrive inside its Update.
#ifndef CORTEX_GAMEMENU_PAGELEADERBOARD_H
#define CORTEX_GAMEMENU_PAGELEADERBOARD_H

#include "GameMenu/GameMenu.h"
#include "GameMenu/UIObject.h"
#include "Online/Common/QuorbixObserver.h"

#include <string>

class AnimObject2D;
class CTavnetProcess;
namespace irr
{
	namespace video
	{
		class ITexture;
	}
}

class PageLeaderboard : public GameMenu, public tavnet::QuorbixObserverBase
{
public:
	enum { TITLE = 408 };
	enum { LISTS = 3, ROWS = 100, ROW_CHARS = 128, NAME_BYTES = 16, COUNTRIES = 83 };
	//! The longest the page waits, when the player leaves under the wait board, for its
	//! log-out to go out (real milliseconds; the connection is the only wait).
	static constexpr int kLeavingLogoutMs = 500;

	enum OnlineSubState
	{
		OSS_WAIT = 0,
		OSS_LOGIN = 1,
		OSS_LOGGED_IN = 2,
		OSS_IDLE = 3,
		OSS_UPLOAD = 4,
		OSS_REQUEST = 5,
		OSS_RECEIVED = 6,
		OSS_LOGOUT = 7,
		OSS_FORM = 8,
		OSS_LEAVING = 9
	};

	PageLeaderboard();
	~PageLeaderboard() override;

	//! Shows the login form.
	int CreateMenuItemSceneNode(int) override;
	//! 0 once the player has left the leaderboard, else -1.
	int Update() override;
	void Paint() override;

	// Replies of the online client.
	void OnNetworkError() override;
	void OnRequestTimeout(int fid) override;
	void OnRequestSuccess(int fid, char* data, int length) override;
	void OnRequestFailure(int fid, int code) override;
	void OnUnreadableReply(int fid) override;

	// For the boards.
	void GetLeaderboard(int kind, int board, int count);
	void SetOnlineSubState(int s);
	bool isMyself(const wchar_t* name) const;
	void SendAddUserFriendRequest();
	const wchar_t* GetMiniGameNameByLeaderboardLevel() const;
	//! The page's pending login message, cleared.
	const wchar_t* TakeLoginMessage();

	// Photos and flags.
	void InitializeAvatarsAndFrags();
	void ResetAvatarFlagState();
	void DestroyAvatarsAndFrags();
	void SaveAvatarToTexture(char* data, int length);
	void DrawAvatarFlag(int list, int row, int x, int y);
	//! Flag frame of a two-letter country code: 1 + its place in the table, 1 when unknown.
	static int FlagFrameOfCountry(const char* code);

	// Rank lists.
	int m_listsReceived = 0;
	int m_rowCount[LISTS] = {0, 0, 0};
	wchar_t m_rows[LISTS][ROWS][ROW_CHARS];

	// Photos and flags.
	AnimObject2D* m_flagSprite = nullptr;
	int m_flagFrame[LISTS][ROWS];
	int m_photoList = -1, m_photoRow = -1;
	int m_photoPending = 0;
	char m_userNames[LISTS][ROWS][NAME_BYTES];
	unsigned char m_loaded[LISTS][ROWS];
	//! 1 once the entry's photo was asked for (or stands for an earlier row of the same
	//! player): each photo is asked at most once per request.
	unsigned char m_asked[LISTS][ROWS];
	//! 1 when the entry's user name is longer than its slot: the slot would name another
	//! player, so no photo is asked for it and no other row shares it.
	unsigned char m_nameCut[LISTS][ROWS];
	irr::video::ITexture* m_photos[LISTS][ROWS];

	// Request.
	int m_kind = 0;
	int m_boardId = 0;
	int m_remaining = 0;

	// Login and screen.
	const wchar_t* m_loginMessage = nullptr;
	UIMsgBox* m_msgBox = nullptr;
	int m_subState = OSS_LEAVING;
	int m_prevSubState = OSS_LEAVING;
	int m_errorCode = 0;
	char m_userName[NAME_BYTES] = {};
	char m_password[NAME_BYTES] = {};
	int m_lastScore = 0;
	char m_friendName[NAME_BYTES] = {};
	UIMenuStack* m_stack = nullptr;
	AnimObject2D* m_confirm = nullptr;
	int m_confirmRect[4] = {0, 0, 0, 0};
	int m_pressed = -1, m_released = -1;

	//! The address button 4 of the leaderboard menu opens; CORTEX_SITE_URL replaces it.
	static std::string SiteAddress();

private:
	void UploadRank(int board);
	int GetCurrentUserLeaderboardScore(int board) const;
	void RequestRank(int kind, int board);
	void SaveRankToPage();
	int GetButtonPressed() const;
	int GetButtonReleased() const;
	//! The score type of the current board: 1 for the brain test and minigames, 2 for the
	//! stress and vision tests, 0 above them (nothing is sent).
	int BoardType() const;
	void PhotoStep();
	void MovePhotoCursor();
	void PopWaitBoards();
	//! The network message over the page, which leaves once it is closed.
	void ShowNetworkMessageAndLeave();
};

extern PageLeaderboard* gLeaderboard;
extern CTavnetProcess* gOnlineProc;

//! Standard Base64 into a new buffer (array delete). Null text: out null, outLength -1;
//! empty text: a one-byte buffer holding 0, outLength 0; a length that is not a whole
//! number of groups is refused (out null, outLength -1).
void base64_decode(const char* text, int length, char*& out, int& outLength);

#endif
