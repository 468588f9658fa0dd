// The profile screen's paged grids: dragging, the page a release settles on, the glide to
// it frame by frame, the arrows, and the avatar grid's edit mode (a long hold; a custom
// avatar other than the account's own can then be deleted).
#include "TavnetFixture.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetState.h"
#include "Game/TavnetState/TavnetStateLogin.h"
#include "Game/TavnetState/TavnetStateProfile.h"
#include "Game/TavnetUtil.h"
#include "Online/User/QuorbixUser.h"

namespace
{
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
