// The device's GUI environment on the OpenGL ES driver: a button drawn with the skin's
// colours, and a click posted to the device reaching the user's receiver as the button's
// event.
#include "GLESFixture.h"

#include <vector>

using namespace irr;

namespace
{

// Skin colours one step apart in every channel, so that a swapped role or channel shows.
const video::SColor kBackground(255, 0, 0, 0);
const video::SColor kDarkShadow(255, 0x10, 0x11, 0x12);
const video::SColor kHighLight(255, 0xE0, 0xE1, 0xE2);
const video::SColor kShadow(255, 0x50, 0x51, 0x52);
const video::SColor kFace(255, 0x90, 0x91, 0x92);
const video::SColor kText(255, 0xFE, 0x01, 0x02);

const s32 kButtonId = 77;
const core::rect<s32> kButton(40, 60, 200, 120);

// Keeps the GUI events it hears and absorbs none of them.
class GUIReceiver : public EngineLog
{
public:
	bool OnEvent(const SEvent& event) override
	{
		if (event.EventType == EET_GUI_EVENT)
		{
			guiEvents.push_back(event.GUIEvent.EventType);
			if (event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED)
				clickedIds.push_back(event.GUIEvent.Caller->getID());
			return false;
		}
		return EngineLog::OnEvent(event);
	}

	std::vector<gui::EGUI_EVENT_TYPE> guiEvents;
	std::vector<s32> clickedIds;
};

class GLESGUIEnvironment : public GLESFixture
{
protected:
	void SetUp() override
	{
		CreateView();
		if (HasFatalFailure())
			return;
		SIrrlichtCreationParameters p = DefaultParameters();
		p.EventReceiver = &receiver;
		CreateDevice(p);
		if (HasFatalFailure())
			return;
		env = device->getGUIEnvironment();
		ASSERT_NE(nullptr, env);
	}

	//! A plain skin (no gradient) in the test's colours.
	void UseTestSkin()
	{
		gui::IGUISkin* skin = env->createSkin(gui::EGST_WINDOWS_CLASSIC);
		skin->setColor(gui::EGDC_3D_DARK_SHADOW, kDarkShadow);
		skin->setColor(gui::EGDC_3D_HIGH_LIGHT, kHighLight);
		skin->setColor(gui::EGDC_3D_SHADOW, kShadow);
		skin->setColor(gui::EGDC_3D_FACE, kFace);
		skin->setColor(gui::EGDC_BUTTON_TEXT, kText);
		env->setSkin(skin);
		skin->drop();
	}

	void PostMouse(EMOUSE_INPUT_EVENT what, s32 x, s32 y)
	{
		SEvent e;
		e.EventType = EET_MOUSE_INPUT_EVENT;
		e.MouseInput.Event = what;
		e.MouseInput.X = x;
		e.MouseInput.Y = y;
		e.MouseInput.Wheel = 0.f;
		e.MouseInput.Shift = false;
		e.MouseInput.Control = false;
		e.MouseInput.ButtonStates = what == EMIE_LMOUSE_PRESSED_DOWN ? EMBSM_LEFT : 0;
		device->postEventFromUser(e);
	}

	// A pixel of the portrait surface by its position counted from the top left.
	static Rgba Pixel(int x, int topY) { return ReadPixel(x, GLView::kSurfaceHeight - 1 - topY); }

	static Rgba Of(video::SColor c) { return Rgba(c.getRed(), c.getGreen(), c.getBlue(), 255); }

	GUIReceiver receiver;
	gui::IGUIEnvironment* env = nullptr;
};

} // namespace

TEST_F(GLESGUIEnvironment, ButtonDrawsItsFrameFaceAndCaption)
{
	UseTestSkin();
	ASSERT_NE(nullptr, env->addButton(kButton, 0, kButtonId, L"OK"));

	ASSERT_TRUE(driver->beginScene(true, true, kBackground));
	env->drawAll();

	// The frame: highlight on the upper left, dark shadow on the last row and column, the
	// shadow just inside it, the face within.
	EXPECT_EQ(Of(kBackground), Pixel(39, 59));
	EXPECT_EQ(Of(kHighLight), Pixel(40, 60));
	EXPECT_EQ(Of(kHighLight), Pixel(198, 60));
	EXPECT_EQ(Of(kDarkShadow), Pixel(199, 119));
	EXPECT_EQ(Of(kDarkShadow), Pixel(100, 119));
	EXPECT_EQ(Of(kShadow), Pixel(198, 118));
	EXPECT_EQ(Of(kFace), Pixel(41, 61));
	EXPECT_EQ(Of(kFace), Pixel(60, 80));
	EXPECT_EQ(Of(kBackground), Pixel(200, 120));

	// The caption is centred: text-coloured pixels lie in the middle of the face only.
	int centre = 0, elsewhere = 0;
	for (int y = kButton.UpperLeftCorner.Y; y < kButton.LowerRightCorner.Y; ++y)
		for (int x = kButton.UpperLeftCorner.X; x < kButton.LowerRightCorner.X; ++x)
			if (Pixel(x, y) == Of(kText))
			{
				if (x > 100 && x < 140 && y > 80 && y < 100)
					++centre;
				else
					++elsewhere;
			}
	EXPECT_GT(centre, 4);
	EXPECT_EQ(0, elsewhere);
	driver->endScene();
}

TEST_F(GLESGUIEnvironment, ClickOnAButtonReachesTheUserReceiver)
{
	ASSERT_NE(nullptr, env->addButton(kButton, 0, kButtonId, L"OK"));

	PostMouse(EMIE_LMOUSE_PRESSED_DOWN, 100, 90);
	EXPECT_TRUE(receiver.clickedIds.empty());
	PostMouse(EMIE_LMOUSE_LEFT_UP, 100, 90);
	EXPECT_EQ(std::vector<s32>{ kButtonId }, receiver.clickedIds);

	// released beside the button: no click
	PostMouse(EMIE_LMOUSE_PRESSED_DOWN, 100, 90);
	PostMouse(EMIE_LMOUSE_LEFT_UP, 100, 200);
	EXPECT_EQ(std::vector<s32>{ kButtonId }, receiver.clickedIds);
}

TEST_F(GLESGUIEnvironment, AReceiverSetLaterTakesOverTheGUIEvents)
{
	ASSERT_NE(nullptr, env->addButton(kButton, 0, kButtonId, L"OK"));
	GUIReceiver later;
	device->setEventReceiver(&later);

	PostMouse(EMIE_LMOUSE_PRESSED_DOWN, 100, 90);
	PostMouse(EMIE_LMOUSE_LEFT_UP, 100, 90);
	EXPECT_EQ(std::vector<s32>{ kButtonId }, later.clickedIds);
	EXPECT_TRUE(receiver.clickedIds.empty());
	EXPECT_TRUE(receiver.guiEvents.empty());
	device->setEventReceiver(&receiver);
}
