// The game's native text field and labels on the running game, headless: the labels the
// game object adds and where they show in the screenshot, the field made by the start-up
// frame and typed into by a replayed input script, and both turned with the landscape side.
#include "Common/InputManager.h"
#include "HeadlessGame.h"
#include "Common/Keyboard.h"
#include "GSManager.h"
#include "GameState/GameState.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Platform/Accelerometer.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/InputScript.h"
#include "Platform/Shell.h"
#include "PngRead.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	class NativeText : public HeadlessGameTest
	{
	protected:
		void SetUp() override
		{
			ASSERT_NO_FATAL_FAILURE(LaunchGame("nativetext_"));
			// The logo, then the start-up frame, which made the text field; nothing but the
			// game's clear colour under the overlay.
			ASSERT_EQ(s_nGameStep, 2);
		}

		//! The picture as --screenshot writes it, read back.
		PngPicture Screenshot()
		{
			const std::string file = (mDir / "shot.png").string();
			std::string error;
			PngPicture png;
			if (!mApp.view().glView().SaveScreenshot(file, error))
				png.error = error;
			else
				png = ReadPngRgb(file);
			return png;
		}

		Overlay& TheOverlay() { return mApp.view().glView().GetOverlay(); }
		OverlayTextField* Field() { return mApp.view().getTextInput(); }
		const Keyboard& Keys()
		{
			return *static_cast<Keyboard*>(InputManager::GetSingleton().GetInputDevice("KEYBOARD_0"));
		}

		void UseSide(bool iphone)
		{
			g_bIphone = iphone;
			mApp.view().setStatusBarOrientation(iphone ? 4 : 3);
		}

	};

	struct Box
	{
		int count = 0;
		int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
		bool Inside(int x0, int y0, int w, int h) const
		{
			return left >= x0 && right < x0 + w && top >= y0 && bottom < y0 + h;
		}
	};

	//! Where pixels of exactly that colour lie in a screenshot.
	Box FindColour(const PngPicture& png, int r, int g, int b)
	{
		Box box;
		for (unsigned y = 0; y < png.height; ++y)
			for (unsigned x = 0; x < png.width; ++x)
			{
				const unsigned char* p = &png.rgb[(size_t(y) * png.width + x) * 3];
				if (p[0] == r && p[1] == g && p[2] == b)
				{
					++box.count;
					box.left = std::min(box.left, int(x));
					box.right = std::max(box.right, int(x));
					box.top = std::min(box.top, int(y));
					box.bottom = std::max(box.bottom, int(y));
				}
			}
		return box;
	}

	//! Pixels outside the rectangle that are not of that colour.
	int ChangedOutside(const PngPicture& png, int x0, int y0, int w, int h, int r, int g, int b)
	{
		int changed = 0;
		for (unsigned y = 0; y < png.height; ++y)
			for (unsigned x = 0; x < png.width; ++x)
			{
				const unsigned char* p = &png.rgb[(size_t(y) * png.width + x) * 3];
				const bool inside = int(x) >= x0 && int(x) < x0 + w && int(y) >= y0 && int(y) < y0 + h;
				changed += !inside && (p[0] != r || p[1] != g || p[2] != b);
			}
		return changed;
	}

	void ExpectFrame(const OverlayView& view, float x, float y, float w, float h)
	{
		const OverlayView::Rect f = view.Frame();
		EXPECT_EQ(f.x, x);
		EXPECT_EQ(f.y, y);
		EXPECT_EQ(f.width, w);
		EXPECT_EQ(f.height, h);
	}

	OverlayLabel& LastLabel(Overlay& overlay)
	{
		return *static_cast<OverlayLabel*>(overlay.Subviews().back());
	}
}

TEST_F(NativeText, ALabelStandsAroundTheScreenPointTheGameCentredItOnOnEitherSide)
{
	struct Case
	{
		bool iphone;
		float x, y;  // the label's frame in the portrait surface
	};
	for (const Case& c : {Case{true, 0, 368}, Case{false, 220, 88}})
	{
		SCOPED_TRACE(c.iphone ? "g_bIphone" : "other side");
		NMGame::removeLabels();
		UseSide(c.iphone);
		NMGame::addLabel(L"HHHH", 100, 50, 100, 20, nullptr, NMGame::FONT_ALIGN_CENTER);
		ASSERT_EQ(TheOverlay().Subviews().size(), 1u);
		ExpectFrame(LastLabel(TheOverlay()), c.x, c.y, 100, 24);

		Frame();
		const PngPicture png = Screenshot();
		ASSERT_TRUE(png.ok) << png.error;
		// White text within the 100 x 24 box centred on (100, 50) of the 480 x 320 screen.
		const Box white = FindColour(png, 255, 255, 255);
		ASSERT_GT(white.count, 40);
		EXPECT_TRUE(white.Inside(50, 38, 100, 24))
			<< white.left << "," << white.top << " to " << white.right << "," << white.bottom;
		EXPECT_NEAR((white.left + white.right) / 2.0, 100.0, 2.0);
		EXPECT_NEAR((white.top + white.bottom) / 2.0, 50.0, 4.0);
		// The shadow and the text's soft edges stay in the box too: all else is the clear colour.
		EXPECT_EQ(ChangedOutside(png, 50, 38, 100, 24, 100, 101, 140), 0);
	}
}

TEST_F(NativeText, LabelsKeepTheirFirst254CharactersAndAt64TheListIsFull)
{
	NMGame::removeLabels();
	EXPECT_TRUE(NMGame::GetLabels().empty());

	std::wstring longText(300, L'x');
	longText[0] = static_cast<wchar_t>(0x1F600);  // cut to its low 16 bits
	NMGame::addLabel(longText.c_str(), 240, 160, 200, 16, nullptr, NMGame::FONT_ALIGN_LEFT);
	ASSERT_EQ(NMGame::GetLabels().size(), 1u);
	EXPECT_EQ(NMGame::GetLabels()[0].text.size(), 254u);
	const std::u16string& shown = LastLabel(TheOverlay()).Text();
	ASSERT_EQ(shown.size(), 254u);
	EXPECT_EQ(shown[0], char16_t(0xF600));
	EXPECT_EQ(shown[253], u'x');

	for (int i = 1; i < 64; ++i)
		NMGame::addLabel(L"name", 240, 160, 100, 16, nullptr, NMGame::FONT_ALIGN_LEFT);
	EXPECT_EQ(NMGame::GetLabels().size(), 64u);
	NMGame::addLabel(L"one too many", 240, 160, 100, 16, nullptr, NMGame::FONT_ALIGN_LEFT);
	EXPECT_EQ(NMGame::GetLabels().size(), 64u);
	EXPECT_EQ(TheOverlay().Subviews().size(), 64u);

	NMGame::removeLabels();
	EXPECT_TRUE(NMGame::GetLabels().empty());
	EXPECT_TRUE(TheOverlay().Subviews().empty());
	NMGame::removeLabels();
	EXPECT_TRUE(NMGame::GetLabels().empty());
	// The list has room again.
	NMGame::addLabel(L"again", 240, 160, 100, 16, nullptr, NMGame::FONT_ALIGN_LEFT);
	EXPECT_EQ(NMGame::GetLabels().size(), 1u);
}

TEST_F(NativeText, LabelsHideShowAndAlignAsAsked)
{
	NMGame::addLabel(L"a", 100, 50, 100, 20, nullptr, NMGame::FONT_ALIGN_LEFT);
	NMGame::addLabel(L"b", 100, 90, 100, 20, nullptr, NMGame::FONT_ALIGN_RIGHT);
	NMGame::addLabel(L"c", 100, 130, 100, 20, nullptr, static_cast<NMGame::FontAlign>(5));
	const std::vector<OverlayView*> views = TheOverlay().Subviews();
	ASSERT_EQ(views.size(), 3u);
	EXPECT_EQ(static_cast<OverlayLabel*>(views[0])->Alignment(), OverlayAlign::Left);
	EXPECT_EQ(static_cast<OverlayLabel*>(views[1])->Alignment(), OverlayAlign::Right);
	EXPECT_EQ(static_cast<OverlayLabel*>(views[2])->Alignment(), OverlayAlign::Center);
	EXPECT_EQ(static_cast<OverlayLabel*>(views[0])->FontSize(), 20);

	NMGame::hideLabels();
	for (OverlayView* v : views)
		EXPECT_TRUE(v->IsHidden());
	EXPECT_TRUE(NMGame::GetLabels()[1].hidden);
	NMGame::showLabels();
	for (OverlayView* v : views)
		EXPECT_FALSE(v->IsHidden());
	EXPECT_FALSE(NMGame::GetLabels()[1].hidden);
}

TEST_F(NativeText, ReplayedTextReachesTheGameAndTheReturnKeyConfirmsOnlyAText)
{
	ASSERT_NE(Field(), nullptr);
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), L"");
	NMGame::setKeyboardInputVisible(true);
	EXPECT_TRUE(stc_isKeyboardVisible);

	Replay("0 text Anna Lee\n0 key 8 down\n0 key 8 up\n");
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), L"Anna Le");
	// The keys went to the field, not to the game.
	EXPECT_FALSE(Keys().WasKeyPressed(8));
	EXPECT_FALSE(Keys().WasKeyReleased(8));
	EXPECT_FALSE(NMGame::isInputDone());

	// Return on an empty field does nothing; on a text it confirms.
	NMGame::setTextKeyboard(L"");
	Replay("0 key 13 down\n0 key 13 up\n");
	EXPECT_FALSE(NMGame::isInputDone());
	Replay("0 text \xc3\x89mile\n0 key 13 down\n0 key 13 up\n");
	EXPECT_TRUE(NMGame::isInputDone());
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), L"\u00c9mile");
	NMGame::setTextKeyboard(L"Emil");
	EXPECT_FALSE(NMGame::isInputDone());
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), L"Emil");

	// Hiding the field alone keeps the keyboard: typing still goes in.
	NMGame::hideInputKeyboard();
	EXPECT_TRUE(Field()->IsHidden());
	Replay("0 text e\n0 key 13 down\n0 key 13 up\n");
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), L"Emile");
	EXPECT_TRUE(NMGame::isInputDone());

	// Hidden with its keyboard, it is no longer done and the keys are the game's again.
	NMGame::setKeyboardInputVisible(false);
	EXPECT_FALSE(stc_isKeyboardVisible);
	EXPECT_FALSE(NMGame::isInputDone());
	Replay("0 text ignored\n0 key 8 down\n0 key 8 up\n");
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), L"Emile");
	EXPECT_TRUE(Keys().WasKeyPressed(8));
}

TEST_F(NativeText, TheDesktopKeyboardTypesIntoTheFieldThroughSdlTextInput)
{
	auto typed = [](const char* utf8) {
		SDL_Event e{};
		e.type = SDL_TEXTINPUT;
		SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
		return SDL_PushEvent(&e) == 1;
	};
	auto key = [](SDL_Keycode sym, bool down, bool repeat) {
		SDL_Event e{};
		e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
		e.key.keysym.sym = sym;
		e.key.repeat = repeat;
		SDL_PushEvent(&e);
	};
	// Text input runs only while the field has the keyboard.
	EXPECT_FALSE(SDL_IsTextInputActive());
	NMGame::setKeyboardInputVisible(true);
	EXPECT_TRUE(SDL_IsTextInputActive());

	ASSERT_TRUE(typed("Zo\xc3\xab"));
	ASSERT_TRUE(typed("e"));
	// A held backspace repeats into the field.
	key(SDLK_BACKSPACE, true, false);
	key(SDLK_BACKSPACE, true, true);
	key(SDLK_BACKSPACE, false, false);
	Replay("");
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), L"Zo");
	EXPECT_FALSE(Keys().WasKeyPressed(8));
	key(SDLK_RETURN, true, false);
	key(SDLK_RETURN, false, false);
	Replay("");
	EXPECT_TRUE(NMGame::isInputDone());

	// Put away, the field takes nothing more and SDL stops sending text.
	NMGame::setKeyboardInputVisible(false);
	EXPECT_FALSE(SDL_IsTextInputActive());
	typed("x");
	key(SDLK_BACKSPACE, true, false);
	Replay("");
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), L"Zo");
	EXPECT_TRUE(Keys().WasKeyPressed(8));
}

TEST_F(NativeText, TheKeyboardBuffersKeep49Characters)
{
	const std::string sixty(60, 'k');
	NMGame::setKeyboardInputVisible(true);
	Replay("0 text " + sixty + "\n");
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), std::wstring(49, L'k'));
	// A further character is refused; deleting makes room for one.
	Replay("0 text z\n0 key 8 down\n0 key 8 up\n0 text q\n");
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), std::wstring(48, L'k') + L"q");

	std::wstring set;
	for (int i = 0; i < 60; ++i)
		set.push_back(static_cast<wchar_t>(L'A' + i % 26));
	NMGame::setTextKeyboard(set.c_str());
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), set.substr(0, 49));
}

TEST_F(NativeText, TheStartUpFrameMakesTheFieldWhichShowsOnlyWhenAsked)
{
	ASSERT_NE(Field(), nullptr);
	ExpectFrame(*Field(), 20, 198, 140, 64);
	EXPECT_EQ(Field()->Rotation(), 4.71f);
	EXPECT_EQ(Field()->KeyboardType(), 6);
	EXPECT_EQ(Field()->Layer(), nullptr);
	EXPECT_FALSE(stc_isKeyboardVisible);

	NMGame::setKeyboardInputVisible(true);
	EXPECT_EQ(Field()->Layer(), &TheOverlay());
	EXPECT_EQ(TheOverlay().FirstResponder(), Field());
	Replay("0 text HHHH\n");

	// Black text and caret in the field's box: centre (250, 90) of the screen, 140 x 64.
	const PngPicture png = Screenshot();
	ASSERT_TRUE(png.ok) << png.error;
	const Box black = FindColour(png, 0, 0, 0);
	ASSERT_GT(black.count, 40);
	EXPECT_TRUE(black.Inside(180, 58, 140, 64)) << black.left << "," << black.top << " to " << black.right << ","
												<< black.bottom;
	EXPECT_LE(black.left, 184);  // the text starts at the field's left edge, past the H's bearing

	NMGame::setKeyboardInputVisible(false);
	EXPECT_EQ(Field()->Layer(), nullptr);
	EXPECT_EQ(TheOverlay().FirstResponder(), nullptr);
	Frame();
	const PngPicture hidden = Screenshot();
	ASSERT_TRUE(hidden.ok) << hidden.error;
	EXPECT_EQ(FindColour(hidden, 0, 0, 0).count, 0);
}

TEST_F(NativeText, AFlipOfTheSideTurnsLabelsAndFieldAndKeepsTheKeyboard)
{
	NMGame::addLabel(L"HHHH", 100, 50, 100, 20, nullptr, NMGame::FONT_ALIGN_CENTER);
	NMGame::setKeyboardInputVisible(true);
	NMGame::setTextKeyboard(L"Ann");
	Replay("0 key 13 down\n0 key 13 up\n");
	ASSERT_TRUE(NMGame::isInputDone());
	OverlayLabel& label = *static_cast<OverlayLabel*>(TheOverlay().Subviews()[0]);

	NMPlayerMgr::GetSingleton().m_bReorientation = true;
	Accelerometer::getSharedInstance()->didAccelerate(-1.0, 0, 0);
	Frame();
	ASSERT_FALSE(g_bIphone);
	// The centres (50, 380) and (90, 230) go to (270, 100) and (230, 250): where the
	// other side puts the same screen points.
	ExpectFrame(label, 220, 88, 100, 24);
	EXPECT_EQ(label.Rotation(), 1.57f);
	ExpectFrame(*Field(), 160, 218, 140, 64);
	EXPECT_EQ(Field()->Rotation(), 1.57f);
	EXPECT_TRUE(stc_isKeyboardVisible);
	EXPECT_EQ(TheOverlay().FirstResponder(), Field());
	EXPECT_FALSE(NMGame::isInputDone());
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), L"Ann");
	const Overlay::Placement p = Overlay::Place(label, mApp.view().glView().GetLandscapeSide());
	EXPECT_EQ(p.x, 50);
	EXPECT_EQ(p.y, 38);
	EXPECT_EQ(p.quarterTurns, 0);

	// Turned back, everything is where it was.
	Accelerometer::getSharedInstance()->didAccelerate(1.0, 0, 0);
	Frame();
	ASSERT_TRUE(g_bIphone);
	ExpectFrame(label, 0, 368, 100, 24);
	EXPECT_EQ(label.Rotation(), 4.71f);
	ExpectFrame(*Field(), 20, 198, 140, 64);
	EXPECT_TRUE(stc_isKeyboardVisible);
}

TEST(InputScriptText, TakesTheRestOfTheLineAsTheTypedText)
{
	const std::string text = "10 text Anna Lee\n"
							 "20  text  two spaces \r\n"
							 "30 text \xc3\x89mile # not a comment\n"
							 "40\ttext\tx\n";
	std::vector<ScriptEvent> events;
	std::string error;
	ASSERT_TRUE(ParseInputScript(text, events, error)) << error;
	ASSERT_EQ(events.size(), 4u);
	EXPECT_EQ(events[0].kind, ScriptEvent::TEXT);
	EXPECT_EQ(events[0].ms, 10);
	EXPECT_EQ(events[0].text, "Anna Lee");
	EXPECT_EQ(events[1].text, " two spaces ");
	EXPECT_EQ(events[2].text, "\xc3\x89mile # not a comment");
	EXPECT_EQ(events[3].text, "x");

	for (const char* bad : {"10 text", "10 text ", "10 text \r"})
	{
		EXPECT_FALSE(ParseInputScript(bad, events, error)) << bad;
		EXPECT_NE(error.find("line 1: expected: <ms> text STRING"), std::string::npos) << error;
	}
}
