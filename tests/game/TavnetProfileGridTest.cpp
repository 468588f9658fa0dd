// The profile screen's paged grids: dragging, the page a release settles on, the glide to
// it frame by frame, the arrows, and the avatar grid's edit mode (a long hold; a custom
// avatar other than the account's own can then be deleted).
#include "TavnetFixture.h"

#include "Game/CTavnet.h"
#include "Game/TavnetPhotoChooser.h"
#include "Game/TavnetState/TavnetState.h"
#include "Game/TavnetState/TavnetStateLogin.h"
#include "Game/TavnetState/TavnetStateProfile.h"
#include "Game/TavnetUtil.h"
#include "Game/TavnetState/TavnetText.h"
#include "Online/User/QuorbixUser.h"
#include "Platform/Overlay.h"
#include "Platform/OverlayAlert.h"
#include "Platform/OverlayFont.h"
#include "ScopedEnv.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>

namespace
{
	TavnetPicture Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
	{
		TavnetPicture p;
		p.width = w;
		p.height = h;
		for (int i = 0; i < w * h; ++i)
			p.rgba.insert(p.rgba.end(), {r, g, b, 255});
		return p;
	}

	void WriteBytes(const std::string& path, const unsigned char* bytes, int length)
	{
		std::ofstream(path, std::ios::binary).write((const char*)bytes, length);
	}

	//! A scratch pictures folder: a damaged JPEG, a red PNG, a blue JPEG, then what the
	//! chooser leaves out (a folder with a picture's name, a text file, a hidden picture).
	std::string PicturesFolder(const std::string& name)
	{
		const std::string folder = CORTEX_TEST_TMP + "/" + name;
		std::filesystem::remove_all(folder);
		std::filesystem::create_directories(folder + "/album.png");
		const unsigned char junk[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
		WriteBytes(folder + "/a_broken.jpg", junk, sizeof(junk));
		unsigned char* bytes = nullptr;
		int length = 0;
		EXPECT_TRUE(TavnetUtil::UIImageToPNGBuffer(Solid(120, 80, 255, 0, 0), &bytes, &length));
		WriteBytes(folder + "/b_red.PNG", bytes, length);
		WriteBytes(folder + "/.hidden.png", bytes, length);
		delete[] bytes;
		bytes = nullptr;
		EXPECT_TRUE(TavnetUtil::UIImageToJPEGBuffer(Solid(40, 90, 0, 0, 255), &bytes, &length));
		WriteBytes(folder + "/c_blue.jpeg", bytes, length);
		delete[] bytes;
		std::ofstream(folder + "/notes.txt") << "not a picture";
		return folder;
	}

	//! The chooser's picture at a point of its own.
	OverlayColour PixelAt(const TavnetPhotoChooser& chooser, int x, int y)
	{
		OverlayCanvas canvas(TavnetPhotoChooser::WIDTH, TavnetPhotoChooser::HEIGHT);
		chooser.Paint(canvas);
		return canvas.At(x, y);
	}

	//! A finger at a point of the screens, as the host gets it (portrait surface points).
	void Finger(CTavnet& host, float x, float y, bool pressed)
	{
		if (tvn_isLandscapeRight)
			host.handleTouch(y, 480 - x, pressed);
		else
			host.handleTouch(320 - y, x, pressed);
	}

	tavnet::_event Touch(int type, int x, int y)
	{
		return tavnet::_event{(unsigned char)(type == tavnet::TOUCH_PRESS), type, x, y};
	}

	class ProfileGrid : public TavnetScreenSocketFixture
	{
	protected:
		void SetUp() override
		{
			TavnetScreenSocketFixture::SetUp();
			host.reset(new CTavnet(nullptr, nullptr, nullptr, 0, nullptr, false));
			host->PushTavnetState(new TavnetStateLogin(host.get()));
			RecordingObserver user;
			TavnetState::m_gl_user->RegisterObserver(&user);
			TavnetState::m_gl_user->sendGetUserInfo(nullptr);
			ASSERT_TRUE(Pump(*TavnetState::m_gl_user, user));
			profile = new TavnetStateProfile(host.get());
			host->PushTavnetState(profile);
		}
		void TearDown() override
		{
			host.reset();
			TavnetScreenSocketFixture::TearDown();
		}

		//! Runs frames until the grid is idle: no request, nothing loading, every picture in.
		void Settle()
		{
			for (int i = 0; i < 3000 && (profile->IsProcess() || TavnetState::m_gl_user->IsBusy() || !profile->CheckAvatarList()); ++i)
			{
				profile->UpdateAnimation();
				std::this_thread::sleep_for(std::chrono::milliseconds(2));
			}
		}

		//! Runs frames until the server has seen count requests.
		void UntilRequests(size_t count)
		{
			for (int i = 0; i < 3000 && server.RequestCount() < count; ++i)
			{
				profile->UpdateAnimation();
				std::this_thread::sleep_for(std::chrono::milliseconds(2));
			}
		}

		//! Runs n frames and returns the scroll after each.
		std::vector<int> Frames(int n)
		{
			std::vector<int> scrolls;
			for (int i = 0; i < n; ++i)
			{
				profile->UpdateAnimation();
				scrolls.push_back(profile->GetScroll());
			}
			return scrolls;
		}

		std::unique_ptr<CTavnet> host;
		TavnetStateProfile* profile = nullptr;
	};
}

TEST_F(ProfileGrid, AFlingGlidesAtItsOwnSpeedAndASlowDragAtTwenty)
{
	// The country grid: pages of 378 points, 306 visible, eleven pages.
	profile->OnMenuItemClicked(2561);
	ASSERT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_COUNTRIES);

	// A fling of 100 points to the left in one frame: the next page, 100 a frame, then the
	// last 78 at once.
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 300, 150));
	Frames(1);
	profile->HandleEvent(Touch(tavnet::TOUCH_HELD, 200, 150));
	EXPECT_EQ(Frames(1), std::vector<int>{-100});
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 200, 150));
	EXPECT_EQ(profile->GetPage(), 1);
	EXPECT_EQ(Frames(4), (std::vector<int>{-200, -300, -378, -378}));

	// Dragged 50 points back and held still: less than half a view, so the same page, gliding
	// back 20 a frame and snapping the last 10.
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 200, 150));
	Frames(1);
	profile->HandleEvent(Touch(tavnet::TOUCH_HELD, 250, 150));
	Frames(2);
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 250, 150));
	EXPECT_EQ(profile->GetPage(), 1);
	EXPECT_EQ(Frames(4), (std::vector<int>{-348, -368, -378, -378}));

	// Dragged 160 points, more than half a view, and held: the page before.
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 100, 150));
	Frames(1);
	profile->HandleEvent(Touch(tavnet::TOUCH_HELD, 260, 150));
	Frames(2);
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 260, 150));
	EXPECT_EQ(profile->GetPage(), 0);
	EXPECT_EQ(Frames(12).back(), 0);

	// The grid never scrolls right of its first page.
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 100, 150));
	profile->HandleEvent(Touch(tavnet::TOUCH_HELD, 200, 150));
	EXPECT_EQ(profile->GetScroll(), 0);
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 200, 150));

	// The right arrow, pressed and released on it: one page on; slid off it: nothing.
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 400, 180));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 400, 180));
	EXPECT_EQ(profile->GetPage(), 1);
	Frames(30);
	EXPECT_EQ(profile->GetScroll(), -378);
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 400, 180));
	profile->HandleEvent(Touch(tavnet::TOUCH_HELD, 300, 180));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 300, 180));
	EXPECT_EQ(profile->GetPage(), 1);

	// A tap picks the flag under the finger on the current page (page 1, column 0, row 1),
	// which flies from its cell (87, 188) to the big slot (60, 33) a third of the way a frame,
	// lands at the fourth frame, then regrows in its cell 0.1 a frame.
	const int before = profile->GetSelected();
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 100, 200));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 100, 200));
	EXPECT_TRUE(profile->IsFlying());
	EXPECT_EQ(profile->GetTarget(), 9);
	EXPECT_FLOAT_EQ(profile->GetFlyX(), 87);
	EXPECT_FLOAT_EQ(profile->GetFlyY(), 188);
	const float xs[3] = {78, 69, 60}, ys[3] = {188 - 155 / 3.0f, 188 - 2 * 155 / 3.0f, 33};
	for (int f = 0; f < 3; ++f)
	{
		Frames(1);
		EXPECT_NEAR(profile->GetFlyX(), xs[f], 1e-3) << f;
		EXPECT_NEAR(profile->GetFlyY(), ys[f], 1e-3) << f;
		EXPECT_EQ(profile->GetSelected(), before);
	}
	Frames(1);
	EXPECT_FALSE(profile->IsFlying());
	EXPECT_EQ(profile->GetSelected(), 8 + 1 + 1);
	EXPECT_TRUE(profile->IsRegrowing());
	Frames(10);
	EXPECT_NEAR(profile->GetScale(), 1.0f, 1e-3);
	Frames(1);
	EXPECT_FALSE(profile->IsRegrowing());
	EXPECT_EQ(profile->GetTarget(), -1);
}

TEST_F(ProfileGrid, ALongHoldLetsACustomAvatarBeDeleted)
{
	// The stand-in's list: stock avatars s1 and s2, the custom one u7; the account uses s3.
	profile->OnMenuItemClicked(2560);
	Settle();
	ASSERT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_AVATARS);
	ASSERT_EQ(TavnetState::m_gl_user->getNumberAvatarList(), 3);

	// Twenty frames held on u7 (item 3: column 1, row 1) are not yet enough; the 21st is.
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 180, 185));
	Frames(20);
	EXPECT_FALSE(profile->IsEditMode());
	Frames(1);
	EXPECT_TRUE(profile->IsEditMode());
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 180, 185));
	EXPECT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_AVATARS);

	// A stock avatar cannot go; u7 asks first, then goes.
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 180, 130));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 180, 130));
	EXPECT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_AVATARS);
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 180, 185));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 180, 185));
	ASSERT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_CONFIRM);
	const size_t mark = server.RequestCount();
	profile->OnMenuItemClicked(1792);
	UntilRequests(mark + 1);
	ASSERT_GT(server.RequestCount(), mark);
	EXPECT_EQ(server.Requests()[mark].function, 102);
	EXPECT_NE(server.Requests()[mark].line.find("u7"), std::string::npos) << server.Requests()[mark].line;
}

TEST_F(ProfileGrid, APressOutsideThePanelEndsEditMode)
{
	profile->OnMenuItemClicked(2560);
	Settle();
	ASSERT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_AVATARS);
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 100, 130));
	Frames(21);
	ASSERT_TRUE(profile->IsEditMode());
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 100, 130));
	// Pressed outside, released inside: still on; outside both times: off.
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 20, 150));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 200, 150));
	EXPECT_TRUE(profile->IsEditMode());
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 20, 150));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 20, 160));
	EXPECT_FALSE(profile->IsEditMode());
}

TEST_F(ProfileGrid, ANewPhotoOverTenCustomAvatarsReplacesTheOnePicked)
{
	std::string list;
	for (int i = 1; i <= 10; ++i)
		list += "u" + std::to_string(i) + "^^0|";
	server.SetReply(103, StandinServer::Reply::Text("f|103|r|s|" + list + "s1^^0"));
	profile->OnMenuItemClicked(2560);
	Settle();
	ASSERT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_AVATARS);
	ASSERT_EQ(TavnetState::m_gl_user->getNumberAvatarList(), 11);

	// The add-a-photo item, then a picture from the library.
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 100, 130));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 100, 130));
	TavnetPicture picture;
	picture.width = picture.height = 2;
	picture.rgba.assign(16, 0xFF);
	EndPhotoLibrary(&picture);
	profile->UpdateAnimation();
	ASSERT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_CONFIRM);
	profile->OnMenuItemClicked(1792);
	ASSERT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_REPLACE);

	// A drag disarms; a tap in the gap beside a cell does nothing; the second cell (column 0,
	// row 1) is the second custom avatar, u2: it goes, then the photo is sent.
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 60, 165));
	profile->HandleEvent(Touch(tavnet::TOUCH_HELD, 70, 165));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 70, 165));
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 120, 165));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 120, 165));
	EXPECT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_REPLACE);
	const size_t mark = server.RequestCount();
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 60, 165));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 60, 165));
	EXPECT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_LOADING);
	UntilRequests(mark + 2);
	ASSERT_GE(server.RequestCount(), mark + 2);
	const auto requests = server.Requests();
	EXPECT_EQ(requests[mark].function, 102);
	EXPECT_NE(requests[mark].line.find("|u2|"), std::string::npos) << requests[mark].line;
	EXPECT_EQ(requests[mark + 1].function, 71);
}

TEST_F(ProfileGrid, AddAPhotoChoosesFromThePicturesFolderOnTheOverlay)
{
	const std::string folder = PicturesFolder("chooser_pictures");
	ScopedEnv pictures("XDG_PICTURES_DIR", folder.c_str());
	Overlay overlay;
	TavnetUtil::SetPicker(TavnetPhotoChooser::PickerOn(&overlay));
	profile->OnMenuItemClicked(2560);
	Settle();
	ASSERT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_AVATARS);

	// The add-a-photo item opens the chooser over the screen; it has the keys.
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 100, 130));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 100, 130));
	TavnetPhotoChooser* chooser = TavnetPhotoChooser::Shown();
	ASSERT_NE(chooser, nullptr);
	EXPECT_EQ(chooser->Files(),
		(std::vector<std::string>{folder + "/a_broken.jpg", folder + "/b_red.PNG", folder + "/c_blue.jpeg"}));
	EXPECT_EQ(overlay.FirstResponder(), chooser);
	EXPECT_EQ(chooser->Pages(), 1);

	// Thumbnails keep their shape inside their cells: the red one fills its cell's width,
	// the blue one its height; the damaged one has none.
	const OverlayView::Rect red = chooser->TargetRect(TavnetPhotoChooser::Target(1));
	const OverlayView::Rect blue = chooser->TargetRect(TavnetPhotoChooser::Target(2));
	const OverlayView::Rect broken = chooser->TargetRect(TavnetPhotoChooser::Target(0));
	const OverlayColour centreRed = PixelAt(*chooser, (int)red.x + 48, (int)red.y + 48);
	EXPECT_EQ(centreRed, (OverlayColour{255, 0, 0, 255}));
	EXPECT_NE(PixelAt(*chooser, (int)red.x + 48, (int)red.y + 8), centreRed);  // 88 x 58: above it the cell
	const OverlayColour centreBlue = PixelAt(*chooser, (int)blue.x + 48, (int)blue.y + 48);
	EXPECT_LT(centreBlue.r, 30);
	EXPECT_GT(centreBlue.b, 220);
	EXPECT_NE(PixelAt(*chooser, (int)blue.x + 8, (int)blue.y + 48), centreBlue);  // 39 x 88
	EXPECT_LT(PixelAt(*chooser, (int)broken.x + 8, (int)broken.y + 8).r, 100);

	// Return on the damaged file: refused with a message, nothing picked, the chooser stays.
	ScopedEnv english("LANGUAGE", "en");
	EXPECT_EQ(chooser->Selected(), 0);
	EXPECT_TRUE(overlay.KeyDown(13));
	ASSERT_NE(chooser->Refusal(), nullptr);
	EXPECT_EQ(chooser->Refusal()->Message(), u"This picture is damaged or is no PNG or JPEG picture.");
	EXPECT_EQ(chooser->Refusal()->Title(), u"a_broken.jpg");
	profile->UpdateAnimation();
	EXPECT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_AVATARS);
	EXPECT_EQ(TavnetPhotoChooser::Shown(), chooser);
	// Keys only close the alert while it shows; then the arrow moves on.
	EXPECT_TRUE(overlay.KeyDown(0x27) && overlay.KeyDown(13));
	EXPECT_EQ(chooser->Refusal(), nullptr);
	EXPECT_EQ(chooser->Selected(), 0);
	overlay.KeyDown(0x27);
	EXPECT_EQ(chooser->Selected(), 1);

	// A touch of the screens goes to the chooser, not to the grid beneath: a press that
	// leaves the thumbnail picks nothing; a tap on it picks the red picture.
	Finger(*host, red.x + 10, red.y + 10, true);
	Finger(*host, blue.x + 10, blue.y + 10, true);
	Finger(*host, blue.x + 10, blue.y + 10, false);
	ASSERT_EQ(TavnetPhotoChooser::Shown(), chooser);
	Finger(*host, red.x + 10, red.y + 10, true);
	Finger(*host, red.x + 10, red.y + 10, false);
	EXPECT_EQ(TavnetPhotoChooser::Shown(), nullptr);
	EXPECT_EQ(overlay.FirstResponder(), nullptr);
	EXPECT_TRUE(overlay.Subviews().empty());
	TavnetUtil::SetPicker(nullptr);

	// The photo flow: a question with Yes and No keys. A tap beside the keys, or on the
	// screen's own keys, sends nothing; No forgets the photo.
	profile->UpdateAnimation();
	ASSERT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_CONFIRM);
	const size_t mark = server.RequestCount();
	for (const auto& at : {std::pair<int, int>{240, 160}, {40, 300}, {440, 300}, {240, 240}})
	{
		profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, at.first, at.second));
		profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, at.first, at.second));
		profile->UpdateAnimation();
	}
	EXPECT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_CONFIRM);
	// The question's keys act on a press held a few frames, then released on them.
	const auto key = [&](int x, int y) {
		profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, x, y));
		for (int i = 0; i < 8; ++i)
			profile->UpdateAnimation();
		profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, x, y));
	};
	key(175, 205);
	EXPECT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_AVATARS);
	for (int i = 0; i < 20; ++i)
		profile->UpdateAnimation();
	EXPECT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_AVATARS);
	EXPECT_EQ(server.RequestCount(), mark);

	// Picked again, Yes uploads a quote and the Base64 of a 64 by 64 PNG of the red picture.
	TavnetUtil::SetPicker(TavnetPhotoChooser::PickerOn(&overlay));
	profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 100, 130));
	profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 100, 130));
	ASSERT_NE(TavnetPhotoChooser::Shown(), nullptr);
	Finger(*host, red.x + 10, red.y + 10, true);
	Finger(*host, red.x + 10, red.y + 10, false);
	TavnetUtil::SetPicker(nullptr);
	profile->UpdateAnimation();
	ASSERT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_CONFIRM);
	key(300, 205);
	UntilRequests(mark + 1);
	ASSERT_GT(server.RequestCount(), mark);
	const std::string line = server.Requests()[mark].line;
	EXPECT_EQ(server.Requests()[mark].function, 71);
	const size_t start = line.find("\"iVBORw0KGgo");
	ASSERT_NE(start, std::string::npos) << line;
	const size_t end = line.find_first_not_of(
		"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=", start + 1);
	const std::string text = line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
	unsigned char* png = nullptr;
	int length = 0;
	base64_decode(text.c_str(), (int)text.size(), png, length);
	TavnetPicture sent;
	ASSERT_TRUE(TVNDecodePicture(png, (size_t)length, sent));
	delete[] png;
	EXPECT_EQ(sent.width, 64);
	EXPECT_EQ(sent.height, 64);
	EXPECT_EQ(sent.rgba[(32 * 64 + 32) * 4], 255);
	EXPECT_EQ(sent.rgba[(32 * 64 + 32) * 4 + 1], 0);

	// Once everything sent has come in, the one photo is the Yes's: the No sent none, even
	// one that reached the server only after the frames above.
	Settle();
	const auto requests = server.Requests();
	EXPECT_EQ(std::count_if(requests.begin() + (long)mark, requests.end(), [](const auto& r) { return r.function == 71; }), 1);
}

TEST_F(ProfileGrid, TheChooserPagesCancelsAndSaysWhenTheFolderHasNoPictures)
{
	const std::string folder = CORTEX_TEST_TMP + "/chooser_pages";
	std::filesystem::remove_all(folder);
	std::filesystem::create_directories(folder);
	unsigned char* bytes = nullptr;
	int length = 0;
	ASSERT_TRUE(TavnetUtil::UIImageToPNGBuffer(Solid(8, 8, 0, 255, 0), &bytes, &length));
	for (int i = 1; i <= 9; ++i)
		WriteBytes(folder + "/p" + std::to_string(i) + ".png", bytes, length);
	delete[] bytes;
	ScopedEnv pictures("XDG_PICTURES_DIR", folder.c_str());
	Overlay overlay;
	TavnetUtil::SetPicker(TavnetPhotoChooser::PickerOn(&overlay));
	profile->OnMenuItemClicked(2560);
	Settle();
	const auto tap = [&](TavnetPhotoChooser::Target target) {
		const OverlayView::Rect r = TavnetPhotoChooser::Shown()->TargetRect(target);
		Finger(*host, r.x + r.width / 2, r.y + r.height / 2, true);
		Finger(*host, r.x + r.width / 2, r.y + r.height / 2, false);
	};
	const auto open = [&] {
		profile->HandleEvent(Touch(tavnet::TOUCH_PRESS, 100, 130));
		profile->HandleEvent(Touch(tavnet::TOUCH_RELEASE, 100, 130));
		return TavnetPhotoChooser::Shown();
	};

	// Nine pictures, eight a page: the next page holds the ninth, down moves a row.
	TavnetPhotoChooser* chooser = open();
	ASSERT_NE(chooser, nullptr);
	EXPECT_EQ(chooser->Pages(), 2);
	struct Step { int key; TavnetPhotoChooser::Target tap; int selected, page; } steps[] = {
		{0x28, TavnetPhotoChooser::NOTHING, 4, 0},
		{0, TavnetPhotoChooser::NEXT, 8, 1},
		{0, TavnetPhotoChooser::NEXT, 8, 1},
		{0x26, TavnetPhotoChooser::NOTHING, 4, 0},
		{0x27, TavnetPhotoChooser::NOTHING, 5, 0},
		{0, TavnetPhotoChooser::NEXT, 8, 1},
		{0, TavnetPhotoChooser::PREVIOUS, 0, 0},
		{0x25, TavnetPhotoChooser::NOTHING, 0, 0},
	};
	for (const Step& s : steps)
	{
		if (s.key)
			overlay.KeyDown(s.key);
		else
			tap(s.tap);
		EXPECT_EQ(chooser->Selected(), s.selected) << s.key << " " << s.tap;
		EXPECT_EQ(chooser->Page(), s.page) << s.key << " " << s.tap;
	}
	// Cancel (a tap, or escape) picks nothing: no box, no upload.
	tap(TavnetPhotoChooser::CANCEL);
	EXPECT_EQ(TavnetPhotoChooser::Shown(), nullptr);
	ASSERT_NE(open(), nullptr);
	overlay.KeyDown(0x1B);
	EXPECT_EQ(TavnetPhotoChooser::Shown(), nullptr);
	profile->UpdateAnimation();
	EXPECT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_AVATARS);

	// An empty folder: the chooser says so and still cancels.
	std::filesystem::remove_all(folder);
	chooser = open();
	ASSERT_NE(chooser, nullptr);
	EXPECT_TRUE(chooser->Files().empty());
	EXPECT_TRUE(overlay.KeyDown(13));
	EXPECT_EQ(TavnetPhotoChooser::Shown(), chooser);
	if (OverlayFont::Shared().Ready())
	{
		OverlayCanvas canvas(TavnetPhotoChooser::WIDTH, TavnetPhotoChooser::HEIGHT);
		chooser->Paint(canvas);
		int lit = 0;
		for (int y = 120; y < 160; ++y)
			for (int x = 0; x < TavnetPhotoChooser::WIDTH; ++x)
				lit += canvas.At(x, y).g > 120;
		EXPECT_GT(lit, 50);  // the line saying the folder has no pictures
	}
	tap(TavnetPhotoChooser::CANCEL);
	EXPECT_EQ(TavnetPhotoChooser::Shown(), nullptr);
	TavnetUtil::SetPicker(nullptr);
}

TEST(PhotoChooserWords, TheChooserSpeaksTheSystemsLanguage)
{
	// Each language its own cancel key and refusal; a language the picker does not know
	// gets the English words.
	std::set<std::string> cancels, refusals;
	for (const char* code : {"en", "de", "fr", "it", "es", "ja"})
	{
		ScopedEnv language("LANGUAGE", code);
		cancels.insert(TavnetPhotoChooser::Text(TavnetPhotoChooser::CANCEL_KEY));
		refusals.insert(TavnetPhotoChooser::Text(TavnetPhotoChooser::DAMAGED));
	}
	EXPECT_EQ(cancels.size(), 6u);
	EXPECT_EQ(refusals.size(), 6u);
	ScopedEnv german("LANGUAGE", "de");
	EXPECT_STREQ(TavnetPhotoChooser::Text(TavnetPhotoChooser::TITLE), "Fotos");
	EXPECT_STREQ(TavnetPhotoChooser::Text(TavnetPhotoChooser::CANCEL_KEY), "Abbrechen");
	ScopedEnv portuguese("LANGUAGE", "pt_BR");
	EXPECT_STREQ(TavnetPhotoChooser::Text(TavnetPhotoChooser::CANCEL_KEY), "Cancel");
}
