// The catalogue's feedback form: the order of its refusals, the body of its post as the
// stand-in receives it, and the alerts of a sent, a failed and an impossible post.
#include "CatalogueNet.h"
#include "IGP/IGPReview.h"

#include <chrono>
#include <thread>

namespace
{
	class IGPReview : public CatalogueNet
	{
	protected:
		void SetUp() override
		{
			CatalogueNet::SetUp();
			mLibrary.identity = igpfile::Identity{"KZVO", "1.0.0", {"EN"}};
			mLibrary.lang = "EN";
			mLibrary.country = "FR";
		}

		static std::u16string Text(int id) { return u"hint " + std::u16string(1, char16_t(u'A' + id - 16)); }

		bool WaitPolled(IGPReviewForm& form, IGPReviewForm::Alert& alert)
		{
			for (int i = 0; i < 1500; ++i)
			{
				if (form.Poll(alert))
					return true;
				std::this_thread::sleep_for(std::chrono::milliseconds(10));
			}
			return false;
		}

		IGPLibrary mLibrary;
	};

	TEST_F(IGPReview, RefusesInTheOrderReviewNicknameGame)
	{
		IGPReviewForm form(mLibrary, Text);
		struct Case
		{
			const char16_t* review;
			const char16_t* nickname;
			bool chosen;
			int refusal;
		} cases[] = {
			{nullptr, nullptr, false, 28},     // everything missing: only the review is named
			{u" \n \n", u"Ann", true, 28},     // spaces and line feeds are no review
			{u"", u"Ann", true, 28},
			{u"good game", nullptr, false, 27},
			{u"good game", u"  ", true, 27},
			{u"good game", u"Ann", false, 39},
			{u"a b", u"Ann", true, 0},         // one space among letters is a review
		};
		for (const Case& c : cases)
		{
			form.Reset();
			if (c.review)
				form.review = c.review;
			if (c.nickname)
				form.nickname = c.nickname;
			if (c.chosen)
				form.ChooseGame(nullptr);
			EXPECT_EQ(form.Refusal(), c.refusal);
		}
		// Leaving the list without a choice puts the prompt back: refused again.
		form.ChooseDefault();
		EXPECT_EQ(form.Refusal(), 39);
		EXPECT_EQ(form.ButtonTitle(), Text(39));
		form.ChooseRunningGame(u"Cortex");
		EXPECT_EQ(form.GameCode(), "KZVO");
		form.ChooseGame(nullptr);
		EXPECT_EQ(form.GameCode(), "ALLG");
		EXPECT_EQ(form.ButtonTitle(), Text(34));
		// A refusal is its alert at once; nothing goes out.
		form.review = Text(26);
		IGPReviewForm::Alert alert;
		EXPECT_TRUE(form.Send(alert));
		EXPECT_EQ(alert.title, 30);
		EXPECT_EQ(alert.message, 28);
		EXPECT_FALSE(form.Posting());
		EXPECT_EQ(mServer.RequestCount(), 0u);
	}

	TEST_F(IGPReview, PostsTheFormWithTheDeviceValuesBeforeThePlayersTexts)
	{
		mServer.SetPathReply("/redir/review.php", StandinServer::Reply::Text("whatever"));
		IGPReviewForm form(mLibrary, Text);
		form.nickname = u"Ann & Bo";
		form.email = Text(36);  // sent as it stands, hint or not
		form.review = u"My DEVICE=FIRMWARE \u00e9";
		form.ChooseGame(nullptr);
		IGPReviewForm::Alert alert;
		ASSERT_FALSE(form.Send(alert));
		EXPECT_TRUE(form.Posting());
		EXPECT_FALSE(form.Send(alert));  // a second press while posting starts nothing
		ASSERT_TRUE(WaitPolled(form, alert));
		EXPECT_TRUE(alert.success);
		EXPECT_EQ(alert.title, 33);
		EXPECT_EQ(alert.message, 32);
		ASSERT_EQ(mServer.RequestCount(), 1u);
		const StandinServer::Request request = mServer.Requests()[0];
		EXPECT_EQ(request.method, "POST");
		EXPECT_EQ(request.target, "/redir/review.php");
		const std::string body = request.raw.substr(request.raw.find("\r\n\r\n") + 4);
		EXPECT_EQ(body, "game=KZVO&action=post&ver=1.0.0&country=FR&lg=EN&d=" +
							igpnet::Encode(igpnet::DeviceModel()) + "&f=" + igpnet::Encode(igpnet::Firmware()) +
							"&udid=" + igpnet::Encode(igpnet::InstallId()) +
							"&nickname=Ann%20%26%20Bo&email=hint%20U&title=ALLG"
							"&text=My%20DEVICE%3DFIRMWARE%20%C3%A9&rating=0");
		// Closing the success alert empties the review back to its hint only.
		form.AlertClosed(alert);
		EXPECT_EQ(form.review, Text(26));
		EXPECT_EQ(form.nickname, u"Ann & Bo");
		EXPECT_EQ(form.GameCode(), "ALLG");
	}

	TEST_F(IGPReview, FailedAndImpossiblePostsShowTheFailureAlert)
	{
		IGPReviewForm form(mLibrary, Text);
		form.nickname = u"Ann";
		form.review = u"fine";
		form.ChooseGame(nullptr);
		IGPReviewForm::Alert alert;
		// No server: the connection fails; the form keeps its texts.
		mServer.Stop();
		ASSERT_FALSE(form.Send(alert));
		ASSERT_TRUE(WaitPolled(form, alert));
		EXPECT_FALSE(alert.success);
		EXPECT_EQ(alert.title, 30);
		EXPECT_EQ(alert.message, 31);
		form.AlertClosed(alert);
		EXPECT_EQ(form.review, u"fine");
		// A redirect host that makes no address: the post cannot start, the alert shows at once.
		IGPHosts::Current().redirect = "bad host";
		EXPECT_TRUE(form.Send(alert));
		EXPECT_FALSE(form.Posting());
		EXPECT_EQ(alert.title, 30);
		EXPECT_EQ(alert.message, 31);
	}
}
