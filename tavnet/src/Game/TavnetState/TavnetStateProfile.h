// The player's account: avatar picture, country, user name, password and e-mail with its
// show flag. The player picks an avatar among the account's avatars (or adds a photo),
// a country from a grid of flags, and changes the password; saving sends only what
// changed, one request after the other's success.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEPROFILE_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEPROFILE_H

#include "Game/TavnetState/TavnetState.h"

#include <vector>

class TavnetStateProfile : public TavnetState
{
public:
	enum
	{
		VIEW_MAIN = 1,
		VIEW_AVATARS = 2,
		VIEW_COUNTRIES = 3,
		VIEW_PASSWORD = 4,
		VIEW_CONFIRM = 5,
		VIEW_REPLACE = 6,
		VIEW_LOADING = 7,
		VIEW_BOX = 8
	};

	explicit TavnetStateProfile(TavnetStateHandler* host);
	~TavnetStateProfile() override;

	int State() override { return STATE_PROFILE; }
	bool IsProcess() override { return m_subState == VIEW_LOADING; }
	void SwitchState() override { CheckAvatarList(); }
	void HandleEvent(tavnet::_event event) override;
	void Paint() override;
	void UpdateAnimation() override;
	void OnMenuItemClicked(int id) override;
	void OnRequestSuccess(int function, char* reply, int length) override;
	void OnRequestFailure(int function, int code) override;
	void OnChatConnected() override;

	//! 0 when the fields may be sent, else the error code.
	int CheckProfile() const;
	bool SendChangeUsername();
	bool SendChangeUserInfo();
	bool SendChangeAvatar();
	bool CheckAvatarList();
	//! The end of a photo pick.
	static void CallBackEndPhotoLibrary();

	int GetSubState() const { return m_subState; }
	int GetPrevSubState() const { return m_prevSubState; }
	char* UserName() { return m_userName; }
	char* Email() { return m_email; }
	char* OldPassword() { return m_oldPwd; }
	char* NewPassword() { return m_newPwd; }
	char* ConfirmPassword() { return m_confirmPwd; }
	int GetCountryIndex() const { return m_countryIndex; }
	void SetCountryIndex(int index) { m_countryIndex = index; }
	int GetAvatarIndex() const { return m_avatarIndex; }
	int GetSelected() const { return m_selected; }
	int GetPage() const { return m_page; }
	int GetScroll() const { return m_scroll; }
	bool IsEditMode() const { return m_editMode; }
	bool IsFlying() const { return m_flying; }
	bool IsRegrowing() const { return m_regrowing; }
	float GetFlyX() const { return m_flyX; }
	float GetFlyY() const { return m_flyY; }
	float GetScale() const { return m_scale; }
	int GetTarget() const { return m_target; }
	bool NameChanged() const { return m_nameChanged; }

private:
	void ShowBox(int title, const char* text, int prev);
	void Save();
	void SendNext(int step);
	void OpenCountries();
	void InitSelAvatarData();
	void LoadAvatarListFromLocal();
	void ClearPictures();
	void PushEdit(int title, char* buffer, bool password, unsigned max);
	void ChangePassword();
	void UploadPhoto();
	//! The profile page; its backdrop left out under hidden (a window rectangle), if given.
	void PaintMain(const int* hidden = nullptr);
	void PaintGrid(bool avatars);
	void PaintChangePwd();
	void HandleGrid(const tavnet::_event& e, bool avatars);
	//! The grid's frame: speed and hold while dragging, else the glide to the page.
	void StepGrid(bool avatars);
	void ResetGrid();
	void TapAvatar(int item, int x, int y);
	//! Starts the tapped item's flight from its cell at the tapped point to the big slot.
	void StartFly(int item, int x, int y, bool avatars);
	void StepFly(bool avatars);
	bool Deletable(int item) const;
	//! The list entry of the j-th custom avatar the replace grid shows (-1 none).
	int ReplaceEntry(int j) const;
	void HandleReplace(const tavnet::_event& e);
	void PaintReplace();
	int CustomCount() const;

	Menu* m_mainMenu;
	Menu* m_pwdMenu;
	Menu* m_confirmMenu;
	int m_countryIndex;
	char m_avatarId[43];
	int m_avatarIndex;
	char m_email[128];
	char m_userName[16];
	bool m_emailFlag;
	char m_oldPwd[16];
	char m_newPwd[16];
	char m_confirmPwd[16];
	bool m_pwdBoxOpen;
	bool m_nameChanged;
	int m_subState;
	int m_prevSubState;
	int m_selected;
	int m_page;
	int m_target;
	int m_scroll, m_prevScroll, m_dragX;
	bool m_dragging, m_moved;
	int m_stillFrames, m_velocity;
	bool m_leftArrow, m_rightArrow;
	bool m_editMode, m_outsidePress;
	bool m_itemPressed;
	int m_pressFrames;
	float m_flyX, m_flyY, m_flyDX, m_flyDY, m_scale;
	bool m_flying, m_regrowing;
	bool m_replaceArmed;
	int m_replaceX, m_replaceY;
	std::vector<tavnet::CGLImage*> m_avatarPics;
	int m_downloadIndex;
	bool m_uploadPending;
	//! The confirmation asks whether to send a picked photo (not whether to replace one).
	bool m_askUpload;
	char m_selAvatarId[43];
};

#endif
