// The text overlay over the window's picture, on the real GL ES 1.1 driver: where its
// views stand on each landscape side, what they draw, and the text field's editing.
#include "Platform/GLView.h"
#include "Platform/Overlay.h"
#include "Platform/OverlayFont.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
	struct Rgb
	{
		int r, g, b;
		bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
	};

	const Rgb kBackground = {40, 80, 120};
	const Rgb kWhite = {255, 255, 255};
	const Rgb kBlack = {0, 0, 0};
	const float kIphoneTurn = 4.71f;
	const float kOtherTurn = 1.57f;

	//! Where the pixels of one colour lie in a picture.
	struct Ink
	{
		int count = 0;
		int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
	};

	class OverlayTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			std::string error;
			ASSERT_TRUE(mView.Create(true, error)) << error;
		}

		void TearDown() override
		{
			mLabels.clear();
			mView.Destroy();
		}

		OverlayLabel& AddLabel(const std::u16string& text, float x, float y, float w, float h, float turn,
			OverlayAlign align = OverlayAlign::Center)
		{
			mLabels.emplace_back(new OverlayLabel());
			OverlayLabel& label = *mLabels.back();
			label.SetFrame(x, y, w, h);
			label.SetRotation(turn);
			label.SetText(text);
			label.SetFontSize(20);
			label.SetTextColour(OverlayColour{255, 255, 255, 255});
			label.SetShadow(OverlayColour{0, 0, 0, 255}, 0, -1);
			label.SetAlignment(align);
			mView.GetOverlay().AddSubview(&label);
			return label;
		}

		//! The window's picture over a plain portrait surface.
		std::vector<unsigned char> Show(LandscapeSide side)
		{
			mView.SetLandscapeSide(side);
			mView.BeginFrame();
			glClearColor(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1.0f);
			glClear(GL_COLOR_BUFFER_BIT);
			mView.Present();
			std::vector<unsigned char> rgba;
			EXPECT_TRUE(mView.ReadPresented(rgba));
			return rgba;
		}

		static Rgb At(const std::vector<unsigned char>& rgba, int x, int y)
		{
			const unsigned char* p = &rgba[(size_t(y) * GLView::kWindowWidth + x) * 4];
			return Rgb{p[0], p[1], p[2]};
		}

		static Ink Find(const std::vector<unsigned char>& rgba, Rgb colour)
		{
			Ink ink;
			for (int y = 0; y < GLView::kWindowHeight; ++y)
				for (int x = 0; x < GLView::kWindowWidth; ++x)
					if (At(rgba, x, y) == colour)
					{
						++ink.count;
						ink.left = std::min(ink.left, x);
						ink.right = std::max(ink.right, x);
						ink.top = std::min(ink.top, y);
						ink.bottom = std::max(ink.bottom, y);
					}
			return ink;
		}

		//! Pixels outside the window rectangle that are not the background.
		static int ChangedOutside(const std::vector<unsigned char>& rgba, int x0, int y0, int w, int h)
		{
			int changed = 0;
			for (int y = 0; y < GLView::kWindowHeight; ++y)
				for (int x = 0; x < GLView::kWindowWidth; ++x)
				{
					const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
					changed += !inside && !(At(rgba, x, y) == kBackground);
				}
			return changed;
		}

		GLView mView;
		std::vector<std::unique_ptr<OverlayLabel>> mLabels;
	};

	struct PlaceCase
	{
		const char* name;
		OverlayView::Rect frame;
		float turn;
		LandscapeSide side;
		Overlay::Placement want;
	};

	const PlaceCase kPlaces[] = {
		// A label the game centred at screen (100, 50), width 100, font size 20, either side.
		{"LabelHomeLeft", {0, 368, 100, 24}, kIphoneTurn, LandscapeSide::HomeLeft, {50, 38, 100, 24, 0}},
		{"LabelHomeRight", {220, 88, 100, 24}, kOtherTurn, LandscapeSide::HomeRight, {50, 38, 100, 24, 0}},
		// The text field's frame of each side: centre (90, 230) and (230, 250) of the surface.
		{"FieldHomeLeft", {20, 198, 140, 64}, kIphoneTurn, LandscapeSide::HomeLeft, {180, 58, 140, 64, 0}},
		{"FieldHomeRight", {160, 218, 140, 64}, kOtherTurn, LandscapeSide::HomeRight, {180, 58, 140, 64, 0}},
		// An unturned view turns with the portrait picture: the surface's top-left corner
		// shows at the window's top right (clockwise) or bottom left (counterclockwise).
		{"UnturnedHomeLeft", {0, 0, 40, 60}, 0.0f, LandscapeSide::HomeLeft, {420, 0, 60, 40, 1}},
		{"UnturnedHomeRight", {0, 0, 40, 60}, 0.0f, LandscapeSide::HomeRight, {0, 280, 60, 40, 3}},
		// A label of one side seen on the other stands on its head.
		{"WrongSide", {0, 368, 100, 24}, kIphoneTurn, LandscapeSide::HomeRight, {330, 258, 100, 24, 2}},
	};
}

TEST_F(OverlayTest, ViewsStandWhereTheirFrameAndTurnPutThemOnEachSide)
{
	for (const PlaceCase& c : kPlaces)
	{
		SCOPED_TRACE(c.name);
		OverlayLabel view;
		view.SetFrame(c.frame.x, c.frame.y, c.frame.width, c.frame.height);
		view.SetRotation(c.turn);
		const Overlay::Placement p = Overlay::Place(view, c.side);
		EXPECT_EQ(p.x, c.want.x);
		EXPECT_EQ(p.y, c.want.y);
		EXPECT_EQ(p.width, c.want.width);
		EXPECT_EQ(p.height, c.want.height);
		EXPECT_EQ(p.quarterTurns, c.want.quarterTurns);
	}
}

TEST_F(OverlayTest, LabelDrawsWhiteTextOverItsShadowInsideItsBox)
{
	AddLabel(u"HHHH", 0, 368, 100, 24, kIphoneTurn);
	const std::vector<unsigned char> picture = Show(LandscapeSide::HomeLeft);
	// Centred at window (100, 50): the box is x 50..149, y 38..61.
	EXPECT_EQ(ChangedOutside(picture, 50, 38, 100, 24), 0);
	const Ink white = Find(picture, kWhite);
	ASSERT_GT(white.count, 40);
	EXPECT_NEAR((white.left + white.right) / 2.0, 100.0, 2.0);
	EXPECT_NEAR((white.top + white.bottom) / 2.0, 50.0, 4.0);
	// The shadow is one pixel above the text: black shows over the letters' tops.
	const Ink black = Find(picture, kBlack);
	EXPECT_GT(black.count, 4);
	EXPECT_LT(black.top, white.top);
	EXPECT_GE(black.top, white.top - 2);
}

TEST_F(OverlayTest, AlignmentPutsTheTextAtItsEdgeOrCentre)
{
	struct Case
	{
		OverlayAlign align;
		int leftMin, leftMax, rightMin, rightMax;
	};
	// The box spans x 50..149; a text of about 60 pixels.
	const Case cases[] = {
		{OverlayAlign::Left, 50, 53, 90, 125},
		{OverlayAlign::Right, 75, 110, 146, 149},
		{OverlayAlign::Center, 62, 90, 110, 138},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(int(c.align));
		mLabels.clear();
		AddLabel(u"HHHH", 0, 368, 100, 24, kIphoneTurn, c.align);
		const Ink white = Find(Show(LandscapeSide::HomeLeft), kWhite);
		ASSERT_GT(white.count, 0);
		EXPECT_GE(white.left, c.leftMin);
		EXPECT_LE(white.left, c.leftMax);
		EXPECT_GE(white.right, c.rightMin);
		EXPECT_LE(white.right, c.rightMax);
	}
}

TEST_F(OverlayTest, AViewTurnedWithThePictureReadsAlongTheWindowsHeight)
{
	// No turn of its own: on the clockwise side the label's line runs down the window.
	AddLabel(u"HHHHHH", 100, 200, 100, 24, 0.0f, OverlayAlign::Center);
	const std::vector<unsigned char> picture = Show(LandscapeSide::HomeLeft);
	// Centre (150, 212) of the surface is window (268, 150); the box is 24 wide, 100 tall.
	EXPECT_EQ(ChangedOutside(picture, 256, 100, 24, 100), 0);
	const Ink white = Find(picture, kWhite);
	ASSERT_GT(white.count, 0);
	EXPECT_GT(white.bottom - white.top, 2 * (white.right - white.left));
}

TEST_F(OverlayTest, HiddenAndRemovedViewsDrawNothingAndShowAgain)
{
	OverlayLabel& label = AddLabel(u"HHHH", 0, 368, 100, 24, kIphoneTurn);
	label.SetHidden(true);
	EXPECT_EQ(ChangedOutside(Show(LandscapeSide::HomeLeft), 0, 0, 0, 0), 0);
	label.SetHidden(false);
	EXPECT_GT(Find(Show(LandscapeSide::HomeLeft), kWhite).count, 0);
	// A changed text is drawn anew.
	label.SetText(u"H");
	const int one = Find(Show(LandscapeSide::HomeLeft), kWhite).count;
	label.SetText(u"HHHH");
	EXPECT_GT(Find(Show(LandscapeSide::HomeLeft), kWhite).count, 3 * one);
	mView.GetOverlay().RemoveSubview(&label);
	EXPECT_EQ(label.Layer(), nullptr);
	EXPECT_EQ(ChangedOutside(Show(LandscapeSide::HomeLeft), 0, 0, 0, 0), 0);
	// A view deleted while shown leaves its overlay.
	AddLabel(u"HHHH", 0, 368, 100, 24, kIphoneTurn);
	mLabels.clear();
	EXPECT_TRUE(mView.GetOverlay().Subviews().empty());
	EXPECT_EQ(ChangedOutside(Show(LandscapeSide::HomeLeft), 0, 0, 0, 0), 0);
}

TEST_F(OverlayTest, AClippedViewShowsOnlyInsideItsWindowRectangleOnEitherSide)
{
	// Box x 50..149, y 38..61 on either side; the clip keeps x 100..299 of it.
	OverlayLabel& label = AddLabel(u"HHHHHH", 0, 368, 100, 24, kIphoneTurn);
	label.SetClip(OverlayView::WindowRect{100, 0, 200, 320});
	// A second label below it, unclipped, at window box x 50..149, y 138..161.
	AddLabel(u"HHHHHH", 100, 368, 100, 24, kIphoneTurn);
	for (LandscapeSide side : {LandscapeSide::HomeLeft, LandscapeSide::HomeRight})
	{
		SCOPED_TRACE(int(side));
		if (side == LandscapeSide::HomeRight)
			for (auto& l : mLabels)
			{
				// Turned as the game turns its labels when the side flips.
				l->SetCenter(320 - l->CenterX(), 480 - l->CenterY());
				l->SetRotation(kOtherTurn);
			}
		const std::vector<unsigned char> picture = Show(side);
		int top = 0, bottom = 0;
		for (int y = 38; y < 62; ++y)
			for (int x = 0; x < GLView::kWindowWidth; ++x)
				if (!(At(picture, x, y) == kBackground))
				{
					EXPECT_GE(x, 100) << y;
					++top;
				}
		for (int y = 138; y < 162; ++y)
			for (int x = 0; x < 100; ++x)
				bottom += !(At(picture, x, y) == kBackground);
		EXPECT_GT(top, 20);
		// The unclipped label is whole, its left half included.
		EXPECT_GT(bottom, 20);
	}
	// A clip beside the box hides the view; without a clip it is whole again.
	mLabels.pop_back();
	label.SetClip(OverlayView::WindowRect{200, 0, 100, 320});
	EXPECT_EQ(ChangedOutside(Show(LandscapeSide::HomeRight), 0, 0, 0, 0), 0);
	label.SetClip(OverlayView::WindowRect{0, 40, 480, 0});
	EXPECT_EQ(ChangedOutside(Show(LandscapeSide::HomeRight), 0, 0, 0, 0), 0);
	label.ClearClip();
	EXPECT_LT(Find(Show(LandscapeSide::HomeRight), kWhite).left, 100);
}

namespace
{
	//! A view of one colour that can say a part of it changed, and counts its paintings.
	class PlainView : public OverlayView
	{
	public:
		OverlayColour colour{255, 0, 0, 255};
		bool paintsAreas = true;
		int wholes = 0;
		mutable int areas = 0;
		mutable OverlayView::WindowRect lastArea;

		void Recolour(OverlayColour c, const OverlayView::WindowRect* part)
		{
			colour = c;
			if (part)
				ChangedArea(part->x, part->y, part->width, part->height);
			else
				Changed();
		}
		void Paint(OverlayCanvas& canvas) const override
		{
			++const_cast<PlainView*>(this)->wholes;
			canvas.Fill(0, 0, canvas.Width(), canvas.Height(), colour);
		}
		bool PaintArea(OverlayCanvas& canvas, int x, int y) const override
		{
			if (!paintsAreas)
				return false;
			++areas;
			lastArea = OverlayView::WindowRect{x, y, canvas.Width(), canvas.Height()};
			canvas.Fill(0, 0, canvas.Width(), canvas.Height(), colour);
			return true;
		}
	};
}

TEST_F(OverlayTest, AChangedPartIsPaintedAndUploadedAlone)
{
	// Window box x 50..149, y 38..61, upright on the home-left side.
	PlainView view;
	view.SetFrame(0, 368, 100, 24);
	view.SetRotation(kIphoneTurn);
	mView.GetOverlay().AddSubview(&view);
	const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
	ASSERT_EQ(Find(Show(LandscapeSide::HomeLeft), red).count, 100 * 24);
	EXPECT_EQ(view.wholes, 1);
	struct Case
	{
		const char* name;
		bool paintsAreas;
		bool whole;
		Rgb colour;
		int changed;  // pixels of the new colour
	} cases[] = {
		// Only x 10..39, y 4..13 of the view is painted again: the rest keeps the old red.
		{"part", true, false, green, 30 * 10},
		// A view that paints only whole is painted whole, as is any view changed whole.
		{"whole-only view", false, false, blue, 100 * 24},
		{"changed whole", true, true, green, 100 * 24},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		view.paintsAreas = c.paintsAreas;
		const int wholes = view.wholes, areas = view.areas;
		const OverlayView::WindowRect part{10, 4, 30, 10};
		view.Recolour(OverlayColour{static_cast<std::uint8_t>(c.colour.r), static_cast<std::uint8_t>(c.colour.g),
						  static_cast<std::uint8_t>(c.colour.b), 255},
			c.whole ? nullptr : &part);
		const std::vector<unsigned char> picture = Show(LandscapeSide::HomeLeft);
		const Ink ink = Find(picture, c.colour);
		EXPECT_EQ(ink.count, c.changed);
		EXPECT_EQ(view.wholes - wholes, c.changed == 100 * 24 ? 1 : 0);
		EXPECT_EQ(view.areas - areas, c.changed == 100 * 24 ? 0 : 1);
		if (c.changed < 100 * 24)
		{
			EXPECT_EQ(ink.left, 60);
			EXPECT_EQ(ink.top, 42);
			EXPECT_EQ(Find(picture, red).count, 100 * 24 - c.changed);
			EXPECT_EQ(view.lastArea.x, 10);
			EXPECT_EQ(view.lastArea.width, 30);
		}
		// Then back to red everywhere, painted whole.
		view.Recolour(OverlayColour{255, 0, 0, 255}, nullptr);
		ASSERT_EQ(Find(Show(LandscapeSide::HomeLeft), red).count, 100 * 24);
	}
	// Two parts changed between frames are painted as the box round both.
	view.paintsAreas = true;
	const OverlayView::WindowRect a{0, 0, 5, 5}, b{20, 10, 10, 4};
	view.Recolour(OverlayColour{0, 255, 0, 255}, &a);
	view.Recolour(OverlayColour{0, 255, 0, 255}, &b);
	EXPECT_EQ(Find(Show(LandscapeSide::HomeLeft), green).count, 30 * 14);
	mView.GetOverlay().RemoveSubview(&view);
}

TEST_F(OverlayTest, DrawingTheOverlayLeavesTheGamesStateAlone)
{
	AddLabel(u"HHHH", 0, 368, 100, 24, kIphoneTurn);
	mView.BeginFrame();
	glDisable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	GLuint texture = 0;
	glGenTextures(1, &texture);
	glBindTexture(GL_TEXTURE_2D, texture);
	mView.Present();
	GLint value = 0;
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
	glGetIntegerv(GL_BLEND_DST, &value);
	EXPECT_EQ(value, GL_ONE);
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
	EXPECT_EQ(GLuint(value), texture);
	glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &value);
	EXPECT_EQ(GLuint(value), mView.PortraitFramebuffer());
	glDeleteTextures(1, &texture);
}

TEST(OverlayFontTest, FindsTheDejaVuFaceAndCutsLongTextsWithAnEllipsis)
{
	OverlayFont& font = OverlayFont::Shared();
	ASSERT_TRUE(font.Ready());
	EXPECT_NE(font.FilePath().find("DejaVuSans.ttf"), std::string::npos) << font.FilePath();
	const std::u32string text = U"A rather long name for a label";
	EXPECT_EQ(font.FitTail(text, 16, 1000), text);
	const std::u32string cut = font.FitTail(text, 16, 60);
	ASSERT_LT(cut.size(), text.size());
	EXPECT_EQ(cut.back(), U'\u2026');
	EXPECT_EQ(cut.substr(0, cut.size() - 1), text.substr(0, cut.size() - 1));
	EXPECT_LE(font.Measure(cut, 16), 60);
	EXPECT_GT(font.Measure(cut + U"x", 16), font.Measure(cut, 16));
	// Wider at a larger size; a line has room above and below its baseline.
	EXPECT_GT(font.Measure(U"HH", 40), font.Measure(U"HH", 20));
	const OverlayFont::LineMetrics line = font.Line(20);
	EXPECT_GT(line.ascent, 10);
	EXPECT_GT(line.descent, 0);
}

TEST(OverlayFontTest, BoldFaceDrawsWiderAndHeavierThanTheRegularOne)
{
	OverlayFont& regular = OverlayFont::Shared(false);
	OverlayFont& bold = OverlayFont::Shared(true);
	ASSERT_TRUE(regular.Ready());
	ASSERT_TRUE(bold.Ready());
	EXPECT_NE(bold.FilePath().find("DejaVuSans-Bold.ttf"), std::string::npos) << bold.FilePath();
	EXPECT_NE(&regular, &bold);
	// The ink of a line: the sum of its coverage.
	auto ink = [](OverlayFont& font, const std::u32string& text, int pixels) {
		OverlayCanvas canvas(400, 60);
		font.Draw(canvas, text, pixels, 5, 45, OverlayColour{255, 255, 255, 255});
		long sum = 0;
		for (int y = 0; y < canvas.Height(); ++y)
			for (int x = 0; x < canvas.Width(); ++x)
				sum += canvas.At(x, y).a;
		return sum;
	};
	// The catalogue's bold sizes: captions and fields, the button title, the title line.
	for (int pixels : {12, 14, 18, 20, 22})
	{
		SCOPED_TRACE(pixels);
		const std::u32string text = U"Write a review";
		EXPECT_GT(bold.Measure(text, pixels), regular.Measure(text, pixels));
		EXPECT_GT(ink(bold, text, pixels), ink(regular, text, pixels) * 5 / 4);
	}
}

TEST(OverlayTextFieldTest, TypingKeepsTheLimitDeletesAndReturnsOnlyWithText)
{
	OverlayTextField field;
	field.SetMaxLength(5);
	field.SetReturnKeyNeedsText(true);
	int returns = 0;
	field.SetShouldReturn([&](OverlayTextField&) {
		++returns;
		return true;
	});

	field.KeyDown(OverlayTextField::KEY_RETURN);
	EXPECT_EQ(returns, 0);
	field.KeyDown(OverlayTextField::KEY_BACKSPACE);
	EXPECT_EQ(field.Text(), u"");

	// Controls and characters beyond 16 bits are not taken; the sixth character is refused.
	field.InsertText(U"a\tb\U0001F600c\u00e9\u65e5xyz");
	EXPECT_EQ(field.Text(), u"abc\u00e9\u65e5");
	field.KeyDown(OverlayTextField::KEY_BACKSPACE);
	EXPECT_EQ(field.Text(), u"abc\u00e9");
	field.KeyDown(OverlayTextField::KEY_RETURN);
	EXPECT_EQ(returns, 1);
	// Other keys do nothing to the text.
	field.KeyDown('A');
	EXPECT_EQ(field.Text(), u"abc\u00e9");

	// A set text keeps its head; a lower limit cuts the text there.
	field.SetText(u"0123456789");
	EXPECT_EQ(field.Text(), u"01234");
	field.SetMaxLength(2);
	EXPECT_EQ(field.Text(), u"01");
}

TEST(OverlayTextFieldTest, TheKeyboardGoesToTheFirstResponderOnly)
{
	Overlay overlay;
	OverlayTextField field;
	OverlayLabel label;
	EXPECT_FALSE(overlay.MakeFirstResponder(&field));  // not in the overlay
	overlay.AddSubview(&label);
	overlay.AddSubview(&field);
	EXPECT_FALSE(overlay.InsertText("lost"));
	EXPECT_FALSE(overlay.KeyDown(8));

	const unsigned before = field.Version();
	ASSERT_TRUE(overlay.MakeFirstResponder(&field));
	EXPECT_NE(field.Version(), before);  // the caret shows
	EXPECT_TRUE(overlay.InsertText("Zo\xc3\xab"));
	EXPECT_EQ(field.Text(), u"Zo\u00eb");
	EXPECT_TRUE(overlay.KeyDown(65));
	EXPECT_EQ(field.Text(), u"Zo\u00eb");

	// Leaving the overlay takes the keyboard with it.
	overlay.RemoveSubview(&field);
	EXPECT_EQ(overlay.FirstResponder(), nullptr);
	EXPECT_FALSE(overlay.InsertText("x"));
	// Added again, a view is not in the list twice.
	overlay.AddSubview(&field);
	overlay.AddSubview(&field);
	EXPECT_EQ(overlay.Subviews().size(), 2u);
	EXPECT_EQ(overlay.Subviews().back(), &field);
}

TEST(OverlayTextTest, BrokenUtf8AndUtf16BecomeReplacementCharacters)
{
	struct Case
	{
		std::string bytes;
		std::u32string want;
	};
	const Case cases[] = {
		{"Ana", U"Ana"},
		{"\xc3\xb1\xe6\x97\xa5\xf0\x9f\x98\x80", U"\u00f1\u65e5\U0001F600"},
		{"\xff", U"\uFFFD"},
		{"\xc0\xaf", U"\uFFFD\uFFFD"},         // an overlong '/'
		{"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
		{"a\xe2\x82", U"a\uFFFD\uFFFD"},       // cut short
		{"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
	};
	for (const Case& c : cases)
		EXPECT_EQ(OverlayDecodeUtf8(c.bytes), c.want) << c.bytes;
	EXPECT_EQ(OverlayDecode(u"a\xD83D\xDE00"), U"a\U0001F600");
	EXPECT_EQ(OverlayDecode(std::u16string(u"a") + char16_t(0xD83D)), U"a\uFFFD");
	EXPECT_EQ(OverlayDecode(std::u16string(1, char16_t(0xDE00)) + u"b"), U"\uFFFDb");
}
