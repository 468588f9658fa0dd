// The overlay's alert: where its buttons are on the portrait surface, which taps close it,
// what it paints, and a tap replayed through the application's loop on the window.
#include "Platform/Application.h"
#include "Platform/InputScript.h"
#include "Platform/Overlay.h"
#include "Platform/OverlayAlert.h"
#include "Platform/OverlayFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
	const float kIphoneTurn = 4.71f;

	struct Tap
	{
		int phase;
		float x, y;
	};

	//! The middle of a button in the portrait surface, for an alert not turned.
	void ButtonMiddle(const OverlayAlert& alert, int index, float& x, float& y)
	{
		const OverlayView::Rect frame = alert.Frame();
		const OverlayView::Rect r = alert.ButtonRect(index);
		x = frame.x + r.x + r.width / 2;
		y = frame.y + r.y + r.height / 2;
	}

	TEST(OverlayAlert, LaysOutInTheMiddleOfThePortraitSurface)
	{
		Overlay overlay;
		OverlayAlert alert;
		alert.SetTitle(u"Error");
		alert.SetMessage(u"The connection failed.");
		EXPECT_EQ(alert.AddButton(u"OK"), 0);
		alert.Show(overlay, 0.0f);
		ASSERT_TRUE(alert.IsShown());
		EXPECT_FLOAT_EQ(alert.CenterX(), 160.0f);
		EXPECT_FLOAT_EQ(alert.CenterY(), 240.0f);
		EXPECT_FLOAT_EQ(alert.Width(), static_cast<float>(OverlayAlert::WIDTH));
		EXPECT_GE(alert.Height(), static_cast<float>(OverlayAlert::MIN_HEIGHT));
		// One button fills the row; two share it; three stand in a column.
		const OverlayView::Rect one = alert.ButtonRect(0);
		alert.AddButton(u"Cancel");
		const OverlayView::Rect left = alert.ButtonRect(0), right = alert.ButtonRect(1);
		EXPECT_GT(one.width, left.width + right.width);
		EXPECT_FLOAT_EQ(left.y, right.y);
		EXPECT_LT(left.x + left.width, right.x);
		alert.AddButton(u"Later");
		alert.Show(overlay, 0.0f);
		EXPECT_LT(alert.ButtonRect(0).y + alert.ButtonRect(0).height, alert.ButtonRect(1).y);
		EXPECT_EQ(alert.ButtonRect(3).width, 0.0f);
	}

	TEST(OverlayAlert, TapsThatStartAndEndOnOneButtonCloseIt)
	{
		struct Case
		{
			const char* name;
			std::vector<int> downUpButtons;  // pairs: button pressed, button lifted on (-1 outside)
			int dismissed;
		};
		const Case cases[] = {
			{"second button", {1, 1}, 1},
			{"first button", {0, 0}, 0},
			{"slid off to the other", {0, 1}, -1},
			{"outside, then on a button", {-1, -1, 1, 1}, 1},
			{"lifted outside", {1, -1}, -1},
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			Overlay overlay;
			OverlayAlert alert;
			alert.SetMessage(u"Rate it?");
			alert.AddButton(u"Yes");
			alert.AddButton(u"No");
			std::vector<int> answers;
			alert.SetOnDismiss([&](int index) { answers.push_back(index); });
			alert.Show(overlay, 0.0f);
			for (size_t i = 0; i + 1 < c.downUpButtons.size(); i += 2)
			{
				float x = 2, y = 2;  // a corner of the surface, outside the alert
				float ux = 2, uy = 2;
				if (c.downUpButtons[i] >= 0)
					ButtonMiddle(alert, c.downUpButtons[i], x, y);
				if (c.downUpButtons[i + 1] >= 0)
					ButtonMiddle(alert, c.downUpButtons[i + 1], ux, uy);
				// Every touch is the alert's while it shows, on a button or not.
				EXPECT_TRUE(OverlayAlert::DeliverTouch(overlay, 0, x, y));
				EXPECT_TRUE(OverlayAlert::DeliverTouch(overlay, 3, ux, uy));
			}
			EXPECT_EQ(alert.DismissedIndex(), c.dismissed);
			EXPECT_EQ(alert.IsShown(), c.dismissed < 0);
			EXPECT_EQ(answers, c.dismissed < 0 ? std::vector<int>{} : std::vector<int>{c.dismissed});
			if (c.dismissed >= 0)
			{
				EXPECT_TRUE(overlay.Subviews().empty());
				EXPECT_FALSE(OverlayAlert::DeliverTouch(overlay, 0, 160, 240));
			}
		}
	}

	TEST(OverlayAlert, ButtonsTurnWithTheAlert)
	{
		Overlay overlay;
		OverlayAlert alert;
		alert.AddButton(u"OK");
		alert.AddButton(u"Cancel");
		alert.Show(overlay, kIphoneTurn);
		// Turned three quarters clockwise (a quarter counterclockwise), the button row at the
		// alert's bottom lies right of the surface's centre, the first button below the second.
		const float below = alert.Height() / 2 - alert.ButtonRect(0).height / 2 - 14;
		const float across = alert.ButtonRect(0).width / 2 + 4;
		EXPECT_EQ(alert.ButtonAt(160 + below, 240 + across), 0);
		EXPECT_EQ(alert.ButtonAt(160 + below, 240 - across), 1);
		EXPECT_EQ(alert.ButtonAt(160 - below, 240), -1);
	}

	TEST(OverlayAlert, PaintsPanelAndButtons)
	{
		Overlay overlay;
		OverlayAlert alert;
		alert.SetTitle(u"Note");
		alert.AddButton(u"OK");
		alert.Show(overlay, 0.0f);
		OverlayCanvas canvas(static_cast<int>(alert.Width()), static_cast<int>(alert.Height()));
		alert.Paint(canvas);
		// A light edge round a dark blue panel; the button a lighter blue.
		EXPECT_EQ(canvas.At(0, 0).a, 255);
		const OverlayColour panel = canvas.At(6, 6);
		EXPECT_GT(panel.b, panel.r);
		EXPECT_LT(panel.b, 128);
		const OverlayView::Rect r = alert.ButtonRect(0);
		const OverlayColour button = canvas.At(static_cast<int>(r.x) + 3, static_cast<int>(r.y) + 3);
		EXPECT_GT(button.b, panel.b);
		// A pressed button lights up.
		float x, y;
		ButtonMiddle(alert, 0, x, y);
		const unsigned before = alert.Version();
		alert.HandleTouch(0, x, y);
		EXPECT_GT(alert.Version(), before);
		OverlayCanvas pressed(canvas.Width(), canvas.Height());
		alert.Paint(pressed);
		EXPECT_GT(pressed.At(static_cast<int>(r.x) + 3, static_cast<int>(r.y) + 3).b, button.b);
		if (OverlayFont::Shared().Ready())
		{
			// The title's white ink lies in the panel's top part.
			int white = 0;
			for (int py = 0; py < 40; ++py)
				for (int px = 0; px < canvas.Width(); ++px)
					white += canvas.At(px, py).r == 255 && canvas.At(px, py).b == 255 && canvas.At(px, py).a == 255;
			EXPECT_GT(white, 5);
		}
	}

	TEST(OverlayAlert, WordWiderThanALineBreaksWhereTheLineIsFull)
	{
		OverlayFont& font = OverlayFont::Shared();
		if (!font.Ready())
			GTEST_SKIP() << "no font";
		const int width = OverlayAlert::WIDTH - 2 * 14, pixels = 15;
		const std::u16string url =
			u"http://127.0.0.1:18642/redir/?from=KZVO&op=IPHO&pp=1&game=GAMA&ver=1.0.0&lg=EN&country=US"
			u"&d=desktop&f=12&udid=0123456789abcdef0123456789abcdef&notrack=1";
		struct Case
		{
			std::u16string message;
			std::u16string firstLine;
			size_t minLines;
		} cases[] = {
			{url, u"", 4},
			{u"Link: " + url, u"Link:", 5},
			{u"The connection failed.", u"The connection failed.", 1},
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(std::string(c.message.begin(), c.message.end()));
			OverlayAlert alert;
			alert.SetMessage(c.message);
			const std::vector<std::u32string> lines = alert.MessageLines();
			ASSERT_GE(lines.size(), c.minLines);
			if (!c.firstLine.empty())
				EXPECT_EQ(lines[0], OverlayDecode(c.firstLine));
			// Every character but the spaces between lines is on a line; a line broken
			// inside the address is full: one more character would not fit.
			auto unspaced = [](std::u32string text) {
				text.erase(std::remove(text.begin(), text.end(), U' '), text.end());
				return text;
			};
			std::u32string all;
			for (size_t i = 0; i < lines.size(); ++i)
			{
				EXPECT_LE(font.Measure(lines[i], pixels), width) << i;
				all += lines[i];
				if (i + 1 < lines.size() && lines[i] != OverlayDecode(c.firstLine))
					EXPECT_GT(font.Measure(lines[i] + lines[i + 1].substr(0, 1), pixels), width) << i;
			}
			EXPECT_EQ(unspaced(all), unspaced(OverlayDecode(c.message)));
		}
		// The address's last line is painted, in the row above the button.
		Overlay overlay;
		OverlayAlert alert;
		alert.SetTitle(u"1.0.0");
		alert.SetMessage(url);
		alert.AddButton(u"OK");
		alert.Show(overlay, 0.0f);
		OverlayCanvas canvas(static_cast<int>(alert.Width()), static_cast<int>(alert.Height()));
		alert.Paint(canvas);
		const int bottom = static_cast<int>(alert.ButtonRect(0).y) - 14;
		int white = 0;
		for (int py = bottom - 19; py < bottom; ++py)
			for (int px = 0; px < canvas.Width(); ++px)
				white += canvas.At(px, py).r == 255 && canvas.At(px, py).b == 255 && canvas.At(px, py).a == 255;
		EXPECT_GT(white, 5);
	}

	TEST(OverlayAlert, ReplayedTapOnTheWindowClosesIt)
	{
		Application app;
		std::string error;
		ASSERT_TRUE(app.view().glView().Create(true, error)) << error;
		OverlayAlert alert;
		alert.AddButton(u"OK");
		alert.AddButton(u"Cancel");
		alert.Show(app.view().glView().GetOverlay(), kIphoneTurn);
		// The window point over the second button, found on the window's own grid.
		int wx = -1, wy = -1;
		for (int y = 0; y < 320 && wx < 0; ++y)
			for (int x = 0; x < 480 && wx < 0; ++x)
			{
				float vx, vy;
				Application::WindowToView(app.view().glView().GetLandscapeSide(), float(x), float(y), vx, vy);
				if (alert.ButtonAt(vx, vy) == 1 && alert.ButtonAt(vx + 3, vy + 3) == 1)
				{
					wx = x;
					wy = y;
				}
			}
		ASSERT_GE(wx, 0);
		const std::string script = "0 down " + std::to_string(wx) + " " + std::to_string(wy) + "\n1 up " +
								   std::to_string(wx) + " " + std::to_string(wy) + "\n2 quit\n";
		std::vector<ScriptEvent> events;
		ASSERT_TRUE(ParseInputScript(script, events, error)) << error;
		app.SetInputScript(events);
		app.Run(0);
		EXPECT_FALSE(alert.IsShown());
		EXPECT_EQ(alert.DismissedIndex(), 1);
		app.view().glView().Destroy();
	}
}
