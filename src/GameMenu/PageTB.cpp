/*
 * Runs a title bar and the on-screen buttons that go with it. CreateMenuItemSceneNode loads the
 * sprites and makes a private scene with one title node; SetTitle then draws the bar and its text
 * into that node once, and Paint renders it each frame with the moving parts on top. Update turns
 * the mouse into a touched and a released button, which the paint methods use for highlights.
 * m_nButtonMask decides which buttons exist for both hit testing and PaintConfirm, and
 * m_nTitleStyle selects what SetTitle and Paint draw.
 */
#include "GameMenu/PageTB.h"

#include "3D/AvatarManager.h"
#include "3D/NMAspriteSceneNode.h"
#include "3D/NMSceneNodeAnimatorFactory.h"
#include "3D/NMSceneNodeFactory.h"
#include "3D/NMStageManager.h"
#include "3D/NMTextSceneNode.h"
#include "Common/AnimObject2D.h"
#include "Common/BoxText.h"
#include "Common/Config.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "GSManager.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIUDef.h"
#include "Lang.h"
#include "MediaPlayer/MusicManager.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameServices.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Root.h"

#include <cstdio>
#include <cwchar>

using namespace irr;

// The order is fixed, because the RES_ numbers below index this table. The six interface pictures
// must stay together in colour order, as they are reached by base plus style: style 3 gives 6 + 3
// = 9, the red one.
const char* const PageTB::mResource[RESOURCE_COUNT] = {
	"INDEX 0 LEFT UNUSED",
	"data/menu/menu_interface.bsprite",
	"data/menu/menu_interface.png",
	"data/menu/confirm.bsprite",
	"data/menu/confirm.png",
	"data/menu/interface.bsprite",
	"data/menu/interface_blue.png",
	"data/menu/interface_green.png",
	"data/menu/interface_purple.png",
	"data/menu/interface_red.png",
	"data/menu/interface_yellow.png",
	"data/menu/interface_autumn.png",
	"data/menu/red_clock.bsprite",
	"data/menu/red_clock.png",
	"data/menu/g_i.bsprite",
	"data/menu/g_i.png",
};

namespace
{
	// Entries 7 to 11 have no name of their own, since they are reached only as
	// RES_INTERFACE_IMAGE plus a colour style.
	enum
	{
		RES_MENU_SPRITE = 1,
		RES_MENU_IMAGE = 2,
		RES_CONFIRM_SPRITE = 3,
		RES_CONFIRM_IMAGE = 4,
		RES_INTERFACE_SPRITE = 5,
		RES_INTERFACE_IMAGE = 6,  //!< + colour style
		RES_CLOCK_SPRITE = 12,
		RES_CLOCK_IMAGE = 13,
		RES_GI_SPRITE = 14,
		RES_GI_IMAGE = 15
	};

	const float kCameraFov = 1.2566f;

	// A sprite that is not loaded counts as zero wide, so positions can be worked out without
	// checking each sprite first.
	int FrameW(const AnimObject2D* a, int frame)
	{
		return a ? a->GetFrameWidth(frame) : 0;
	}

	int FrameH(const AnimObject2D* a, int frame)
	{
		return a ? a->GetFrameHeight(frame) : 0;
	}

	//! The bottom row of buttons stands 0.6 of its own height above the screen's edge.
	int BottomRow(int h)
	{
		// The result is the button's centre, so a height of 100 puts the centre 60 above the
		// screen's bottom and leaves a gap of 10 under the button.
		return (int)((double)SCREEN_HEIGHT + (double)h * -0.6);
	}

	// The new sprite already exists when the old one is deleted, and the field owns it from here
	// on. A null replacement simply leaves the field empty.
	void Replace(AnimObject2D*& sprite, AnimObject2D* with)
	{
		delete sprite;
		sprite = with;
	}

	//! The title font and the height of a capital in it (the Japanese font has no 'M').
	Font* TitleFont(float scale, float japaneseScale, int gap, int& ch)
	{
		ch = 0;
		if (!FontManager::msSingleton)
			return nullptr;
		Font* font = LangMgr::IsJapanese()
				? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, japaneseScale, 0xFFFFFFFF)
				: FontManager::msSingleton->GetFont(FontManager::FONT_T, gap, scale, 0xFFFFFFFF);
		if (font)
		{
			ch = font->GetCharHeight(L'M');
			// A height of zero means the font lacks the letter, so a Japanese character is
			// measured instead. Without a font the height stays 0.
			if (ch == 0)
				ch = font->GetCharHeight(L'\x9593');
		}
		return font;
	}

	//! The current player's brain capacity as "n%".
	void BrainCapacityText(wchar_t* out, size_t size)
	{
		int cap = 0;
		if (NMPlayerMgr::msSingleton)
			cap = NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord().brainTestRecord.GetCurBrainCap();
		// The longest int needs 11 characters, which with the percent sign and the terminator
		// makes 13, so the callers' buffers of 16 are enough.
		std::swprintf(out, size, L"%d%%", cap);
	}

	Font* BrainFont()
	{
		return FontManager::msSingleton ? FontManager::msSingleton->GetFont(FontManager::FONT_S_D2, -2, 1.3f, 0xFFFFFFFF)
		                                : nullptr;
	}

	//! s: two thirds of the height, times 0.8. The title is measured at s x 0.8.
	const float kTitleScale = ((float)SCREEN_HEIGHT / 720.0f) * 0.8f;
}

// The button mask starts empty, so Update does nothing until it is set. m_nBlockedButton starts at
// 0, which names button 0, so that button cannot be hit until the field changes.
PageTB::PageTB()
	: m_nTitleStyle(0), m_nTitleFlags(0), m_pConfirm(nullptr), m_pOption(nullptr), m_pGI(nullptr),
	  m_pSpriteNode{nullptr, nullptr}, m_pMenuInterface(nullptr), mpMGInterface(nullptr), m_pSceneMgr(nullptr),
	  m_pTitleNode(nullptr), m_nButtonMask(0), m_nBlockedButton(0), m_nSlideOffset(0), m_pClock(nullptr),
	  m_pStyle(nullptr), m_pInterface(nullptr), m_fXOffset(0.0f), m_bEnabled(true), m_nTouchedButton(-1),
	  m_nTouchPhase(TOUCH_NONE), m_buttons(), m_bHeadEnable(false), m_nReleasedButton(-1), m_nColorStyle(0),
	  m_nBarColour(0), m_pPlaying(nullptr)
{
	m_pInterface = NewMenuSprite(mResource[RES_INTERFACE_SPRITE], mResource[RES_INTERFACE_IMAGE], 1.0f);
	BoxText::SetConfirm(this);
}

PageTB::~PageTB()
{
	// Another bar may have registered itself since, and its registration must stay.
	if (BoxText::GetConfirm() == this)
		BoxText::SetConfirm(nullptr);
	for (NMAspriteSceneNode*& node : m_pSpriteNode)
		SAFE_REMOVE(node);
	if (m_pSceneMgr)
	{
		// The title node goes with the scene.
		m_pTitleNode = nullptr;
		SAFE_DROP(m_pSceneMgr);
	}
	// The page owns all of these sprites, and deleting a null one does nothing. A new sprite field
	// has to be added to this list or it leaks.
	AnimObject2D* sprites[] = {m_pConfirm, m_pOption, m_pGI, m_pMenuInterface, mpMGInterface, m_pClock, m_pStyle,
		m_pInterface};
	for (AnimObject2D* a : sprites)
		delete a;
}

// Works out each button's centre and size in screen pixels. The confirm and g_i sprites have to be
// loaded first, because a missing one gives its buttons zero size.
void PageTB::PlaceButtons()
{
	const int w1 = FrameW(m_pConfirm, 1), h1 = FrameH(m_pConfirm, 1);
	// Button 0 takes frame 1 and button 1 takes frame 0; PaintConfirm's table pairs them the same
	// way.
	m_buttons[0] = {127, BottomRow(h1), w1, h1};
	const int w0 = FrameW(m_pConfirm, 0), h0 = FrameH(m_pConfirm, 0);
	m_buttons[1] = {SCREEN_WIDTH - 140, BottomRow(h0), w0, h0};
	m_buttons[7] = {SCREEN_WIDTH - 5 - w0, 27, w0, h0};
	// Buttons 7 and 8 share one place. If the mask holds both, HitButton reports 7, the lower
	// number.
	m_buttons[8] = m_buttons[7];
	m_buttons[9] = {104, 44, 60, 80};
	m_buttons[10] = {356, 23, 114, 38};
	for (int f = 0; f < 4; ++f)
	{
		const int w = FrameW(m_pGI, f), h = FrameH(m_pGI, f);
		static const int kLeft[4] = {67, 0, 77, 0};
		static const int kRight[4] = {0, 67, 0, 77};
		// A zero in kLeft sends the button to the right side. Frames 0 and 2 stand left and 1 and
		// 3 right, as buttons 3 to 6; frame 0 with a width of 120 is centred at 187, its left edge
		// at 127.
		const int cx = kLeft[f] ? w + kLeft[f] : SCREEN_WIDTH - kRight[f] - w;
		m_buttons[3 + f] = {cx, BottomRow(h), w, h};
	}
	m_buttons[2] = {775, 27, 100, 55};
}

// Can be called again: sprites already loaded are kept, apart from the g_i one, which is replaced,
// and the buttons are placed anew.
int PageTB::CreateMenuItemSceneNode(int)
{
	if (!m_pMenuInterface)
		m_pMenuInterface = NewMenuSprite(mResource[RES_MENU_SPRITE], mResource[RES_MENU_IMAGE], 1.0f);
	if (!m_pConfirm)
		m_pConfirm = NewMenuSprite(mResource[RES_CONFIRM_SPRITE], mResource[RES_CONFIRM_IMAGE], 1.5f);
	if (!m_pOption)
		m_pOption = NewMenuSprite(mResource[RES_CONFIRM_SPRITE], mResource[RES_CONFIRM_IMAGE], 1.0f);
	Replace(m_pGI, NewMenuSprite(mResource[RES_GI_SPRITE], mResource[RES_GI_IMAGE], 1.5f));
	PlaceButtons();

	if (m_pSceneMgr)
	{
		// An existing scene and its title node are kept, and only the camera's field of view is
		// set, in radians (about 72 degrees).
		if (scene::ICameraSceneNode* camera = m_pSceneMgr->getActiveCamera())
			camera->setFOV(kCameraFov);
		return 0;
	}
	if (!Root::msSingleton || !Root::msSingleton->m_pDevice)
		return 0;
	// The new manager comes with a reference that belongs to this page; the destructor drops it.
	m_pSceneMgr = Root::msSingleton->m_pDevice->getSceneManager()->createNewSceneManager(false);
	InitSceneNodeFactory(m_pSceneMgr);
	InitSceneNodeAnimatorFactory(m_pSceneMgr);
	m_pSceneMgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100), 255);
	SAFE_REMOVE(m_pTitleNode);
	m_pTitleNode = new NMTextSceneNode(m_pSceneMgr->getRootSceneNode(), m_pSceneMgr, -1, core::vector3df(0, 0, 0),
			core::quaternion(), core::vector3df(1, 1, 1));
	// The root node holds its own reference as parent, so the title node lives until it is removed
	// or the scene goes.
	m_pTitleNode->drop();
	return 0;
}

// Loads the sprites PaintStylePlaying uses. The style is stored as given and clamped wherever it
// picks a picture, so a value out of range cannot index past the colour entries.
void PageTB::LoadStyle(int c)
{
	m_nColorStyle = c;
	const int colour = ClampColorStyle(c);
	// Drawn and measured at 1.5, like the bar.
	Replace(m_pStyle, NewMenuSprite(mResource[RES_INTERFACE_SPRITE], mResource[RES_INTERFACE_IMAGE + colour], 1.5f));
	Replace(m_pClock, NewMenuSprite(mResource[RES_CLOCK_SPRITE], mResource[RES_CLOCK_IMAGE], 1.0f));
}

// Keeps the clamped colour in m_nBarColour, so that later paints refresh the sprite with the same
// picture it was loaded with. The former bar sprite is deleted, so no pointer to it may be held
// across this call.
void PageTB::ReplaceBarSprite(int colour)
{
	m_nBarColour = ClampColorStyle(colour);
	Replace(mpMGInterface, NewMenuSprite(mResource[RES_INTERFACE_SPRITE], mResource[RES_INTERFACE_IMAGE + m_nBarColour], 1.5f));
}

// Asks the driver for the texture by path before each use. The driver loads it again if it has
// been removed, so the sprite does not draw with a pointer to a texture that is gone.
void PageTB::RefreshImage(AnimObject2D* sprite, int imageEntry)
{
	if (sprite && Root::msSingleton && Root::msSingleton->m_pDriver)
		sprite->SetImage(Root::msSingleton->m_pDriver->getTexture(mResource[imageEntry]));
}

void PageTB::Paint(AnimObject2D* sprite, int imageEntry, int frame, float x, float y)
{
	if (!sprite)
		return;
	RefreshImage(sprite, imageEntry);
	sprite->PaintFrame(frame, x, y, 0);
}

// Looks for each texture pointer of the title node in the driver's own list. The pointers are only
// compared and never followed, because one that is not in the list may already be freed. Without a
// driver or a title node the answer is true, so Paint does not try to redraw.
bool PageTB::TitleTexturesAlive() const
{
	video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	if (!driver || !m_pTitleNode)
		return true;
	for (u32 m = 0; m < m_pTitleNode->getMaterialCount(); ++m)
	{
		const video::ITexture* t = m_pTitleNode->getMaterial(m).getTexture(0);
		if (!t)
			continue;
		bool found = false;
		for (u32 i = 0; i < driver->getTextureCount() && !found; ++i)
			found = driver->getTextureByIndex(i) == t;
		if (!found)
			return false;
	}
	return true;
}

int PageTB::HitButton(int x, int y) const
{
	for (int n = 0; n < BUTTON_COUNT; ++n)
	{
		// Button n is bit n + 2 of the mask: button 0 is 4 and button 9 is 2048. PaintConfirm uses
		// the same numbering.
		if (!(m_nButtonMask & (1 << (n + 2))) || n == m_nBlockedButton)
			continue;
		const Button& b = m_buttons[n];
		// Buttons in the upper half reach down as far as the bar slides.
		const bool upper = b.cy < SCREEN_HEIGHT / 2;
		// The centre moves by the whole offset and the height grows by it too. Button 2, centred
		// at 27 and 55 high, covers y 0 to 54 at rest and 10 to 84 with an offset of 20.
		const int cy = upper ? b.cy + m_nSlideOffset : b.cy;
		const int h = upper ? b.h + m_nSlideOffset : b.h;
		if (b.cx - b.w / 2 <= x && x <= b.cx + b.w / 2 && cy - h / 2 <= y && y <= cy + h / 2)
			return n;
	}
	return -1;
}

// Replaces the whole menu path with three entries before the state changes, so the path is ready
// when the main menu starts. The middle number of a row is a flag: anything but 0 counts as true.
// Without a state manager only the path changes.
void PageTB::GoMainMenu(const int pushes[3][3])
{
	UIPagePath* path = UILayout::getPath();
	path->reset();
	for (int i = 0; i < 3; ++i)
		path->push(pushes[i][0], pushes[i][1] != 0, pushes[i][2]);
	if (!GSManager::msSingleton)
		return;
	GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
	GSManager::GetSingleton().SetFade(400, GSManager::FADE_IN);
}

// Call once per frame before painting. m_nReleasedButton holds a release for one enabled update
// only, so the owner has to read it before the next call.
void PageTB::Update()
{
	// An empty mask ends the call here, so the head buttons are only ever added to a bar that
	// already has some button.
	if (m_nButtonMask <= 0)
		return;
	if (m_bHeadEnable)
		m_nButtonMask |= HEAD_BUTTONS;
	else
		m_nButtonMask &= ~HEAD_BUTTONS;
	if (m_nTitleStyle == STYLE_PLAYING && MusicManager::msSingleton)
		MusicManager::msSingleton->Update();
	m_nTouchPhase = TOUCH_NONE;
	m_nTouchedButton = -1;
	// A disabled bar also forgets a release from the frame before, so its owner does not act on it
	// late.
	if (!m_bEnabled)
	{
		m_nReleasedButton = -1;
		return;
	}
	Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	const int x = mouse->GetCursorX();
	const int y = mouse->GetCursorY();
	if (mouse->IsButtonDown(0))
	{
		const int n = HitButton(x, y);
		if (n >= 0)
		{
			m_nTouchedButton = n;
			m_nTouchPhase = TOUCH_DOWN;
		}
	}
	// Only the cursor's place at the moment of release counts; where the press began is not
	// remembered.
	const int released = mouse->WasButtonReleased(0) ? HitButton(x, y) : -1;
	m_nReleasedButton = released;
	if (released < 0)
		return;
	m_nTouchedButton = released;
	m_nTouchPhase = TOUCH_RELEASED;
	static const int kHeadPushes[2][3][3] = {{{3, 0, 3}, {0, 1, 0}, {3, 0, 2}}, {{2, 0, 0}, {0, 1, 0}, {1, 0, 0}}};
	// Buttons 9 and 10 are carried out here, down to the change of game state. Buttons 0 and 1 get
	// only their Play calls, and what they and the others lead to is left to the reader of
	// m_nReleasedButton.
	switch (released)
	{
	case 0:
		MiniGameServices::Play(14, 0);
		break;
	case 1:
		MiniGameServices::Stop(49);
		MiniGameServices::Play(49, 0);
		break;
	case 9:
	case 10:
		MiniGameServices::Play(49, 1);
		GoMainMenu(kHeadPushes[released - 9]);
		break;
	default:
		break;
	}
}

// Redraws the whole bar into the title node. The arguments are stored first, even when there is no
// node yet, because Paint passes them in again when the textures are lost.
void PageTB::SetTitle(const wchar_t* title, int style, int flags)
{
	// The head buttons belong to the menu style alone; Update puts them into the mask or takes
	// them out on its next call.
	m_bHeadEnable = style == STYLE_MENU;
	m_nTitleStyle = style;
	m_nTitleFlags = flags;
	m_title = title ? title : L"";
	if (!m_pTitleNode)
		return;
	m_pTitleNode->ClearMeshBuffers();
	const float f = Root::GetSingleton().m_pGraphics ? Root::GetSingleton().m_pGraphics->GetFocalLength(m_pSceneMgr) : 0.0f;
	// Puts the node's origin at the top left corner of the screen, lowered by the slide offset, so
	// everything below is placed in pixels from that corner.
	m_pTitleNode->setPosition(
			core::vector3df(-(float)(SCREEN_WIDTH / 2), (float)(SCREEN_HEIGHT / 2 - m_nSlideOffset), f));
	// All labels go, and only the menu style with FLAG_BRAIN adds the player's name back.
	NMGame::removeLabels();

	int ch = 0;
	Font* font = TitleFont(kTitleScale * 0.8f, 0.8f, -5, ch);
	const wchar_t* text = m_title.c_str();
	wchar_t brain[16];
	BrainCapacityText(brain, 16);

	switch (style)
	{
	case STYLE_MENU:
		if (m_pMenuInterface)
		{
			// The sprite is enlarged only for this drawing and then returned to 1.0, the scale it
			// was loaded at, since PaintStylePlaying takes frame sizes from it.
			m_pMenuInterface->SetScale(1.5f, 1.5f);
			m_pMenuInterface->BeginOnNode(m_pTitleNode);
			Paint(m_pMenuInterface, RES_MENU_IMAGE, (flags & FLAG_BRAIN) ? 16 : 13, 67.0f, 0.0f);
			m_pMenuInterface->EndOnNode();
			m_pMenuInterface->SetScale(1.0f, 1.0f);
		}
		if (font)
		{
			font->SetScale(LangMgr::IsJapanese() ? 1.5f : kTitleScale * 1.2f);
			// The text ends one capital's height further in than the 67 pixel margin, so the gap
			// follows the font size.
			font->DrawTextOnNode(m_pTitleNode, text, SCREEN_WIDTH - 67 - ch, 11, Font::FONT_ALIGN_RIGHT, -1);
			font->SetScale(1.0f);
		}
		if (flags & FLAG_BRAIN)
		{
			if (NMPlayerMgr::msSingleton)
				NMGame::addLabel(NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord().name, 102, 17, 104, 16,
						nullptr, NMGame::FONT_ALIGN_LEFT);
			if (Font* bf = BrainFont())
				bf->DrawTextOnNode(m_pTitleNode, brain, (int)((float)SCREEN_WIDTH * 0.3f + 115.0f + 40.0f), 11,
						Font::FONT_ALIGN_RIGHT, -1);
		}
		break;
	case STYLE_MINIGAME:
	{
		// A minigame the registry does not hold has no stage to colour the bar by.
		MiniGameRecord record;
		// Colour 0 also serves a stage id outside the table, which must not be used as an index.
		int colour = 0;
		if (MiniGameDatabase::msSingleton && MiniGameDatabase::msSingleton->GetMiniGameRecord(m_strMiniGameName, record)
				&& record.stageId >= 0 && record.stageId < STAGE_ID_MAX)
			colour = k_MapScene2Style[record.stageId];
		ReplaceBarSprite(colour);
		if (mpMGInterface)
		{
			mpMGInterface->BeginOnNode(m_pTitleNode);
			Paint(mpMGInterface, RES_INTERFACE_IMAGE + m_nBarColour, (flags & FLAG_BRAIN) ? 5 : 4, (float)(SCREEN_WIDTH / 2), 0.0f);
			mpMGInterface->EndOnNode();
		}
		// This call measures a differently scaled font. Its height is thrown away so that ch keeps
		// the value measured above, which sets the left margin.
		int ignored = 0;
		if (Font* tf = TitleFont(0.6667f, 1.43f, -8, ignored))
			tf->DrawTextOnNode(m_pTitleNode, text, ch + 67, 9, Font::FONT_ALIGN_LEFT, -1);
		if (flags & FLAG_BRAIN)
			if (Font* bf = BrainFont())
				bf->DrawTextOnNode(m_pTitleNode, brain, SCREEN_WIDTH / 2 + 64, 11, Font::FONT_ALIGN_RIGHT, -1);
		break;
	}
	case STYLE_PLAYING:
	{
		ReplaceBarSprite(MiniGameServices::GetColorStyle());
		// Read after the bar sprite has been replaced, so the height is that of the new one. It
		// centres the title: a height of 60 and a capital of 20 give 30 + 4 - 10 = 24.
		const int h0 = FrameH(mpMGInterface, 0);
		if (mpMGInterface)
		{
			mpMGInterface->BeginOnNode(m_pTitleNode);
			Paint(mpMGInterface, RES_INTERFACE_IMAGE + m_nBarColour, 4, (float)(SCREEN_WIDTH / 2), 0.0f);
			if (flags & FLAG_MUSIC)
				Paint(mpMGInterface, RES_INTERFACE_IMAGE + m_nBarColour, 2,
						(float)(SCREEN_WIDTH - 67 - FrameW(m_pMenuInterface, 2) / 2), (float)(h0 / 2));
			mpMGInterface->EndOnNode();
		}
		int ignored = 0;
		if (Font* tf = TitleFont(kTitleScale, 1.3f, -3, ignored))
			tf->DrawTextOnNode(m_pTitleNode, text, 77, h0 / 2 + 4 - ch / 2, Font::FONT_ALIGN_LEFT, -1);
		break;
	}
	// The plain bar has no text, and its position takes in m_fXOffset as it stands at this call.
	case STYLE_PLAIN:
		ReplaceBarSprite(MiniGameServices::GetColorStyle());
		if (mpMGInterface)
		{
			mpMGInterface->BeginOnNode(m_pTitleNode);
			Paint(mpMGInterface, RES_INTERFACE_IMAGE + m_nBarColour, 4, (float)(SCREEN_WIDTH / 2) + m_fXOffset, 0.0f);
			mpMGInterface->EndOnNode();
		}
		break;
	default:
		break;
	}
	// The bar draws over everything.
	m_pTitleNode->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
	// Both flags reach only materials that already exist. The buffers were emptied at the start,
	// so the flags have to follow the drawing.
	m_pTitleNode->setMaterialFlag(video::EMF_ZBUFFER, false);
}

// Gives 16 up to 5 seconds, 8 from 6 to 10 and 0 from 11 on, where 0 tells the caller to draw the
// clock without a pulse.
float PageTB::ClockPulseSpeed(int seconds)
{
	if (seconds < 6)
		return 16.0f;
	if (seconds <= 10)
		return 8.0f;
	return 0.0f;
}

// Needs the bar sprite, which SetTitle creates for every style but the menu's, and only once the
// title node exists.
int PageTB::GetBarHeight() const
{
	NM_ASSERT(mpMGInterface);
	return mpMGInterface->GetFrameHeight(4);
}

// Opens and closes a 3D pass of its own, so it must be called outside a 2D pass. The avatar is
// shared, so its position and rotation are set on each call.
void PageTB::PaintFace(float x, float y, float z)
{
	AvatarManager* avatars = AvatarManager::msSingleton;
	if (!avatars || !avatars->GetSceneManager())
		return;
	GFX_Start3DRender(false, avatars->GetSceneManager());
	avatars->SetAvatarEnable(true);
	avatars->SetAvatarPos(core::vector3df(x, y, z));
	avatars->SetAvatarRot(core::vector3df(-90.0f, 85.0f, 0.0f));
	avatars->RenderFace();
	GFX_End3DRender();
}

// Draws the parts that change during play over the title scene: the held button, the clock, the
// brain capacity and the face. They follow m_nSlideOffset on every frame, without a new SetTitle.
void PageTB::PaintStylePlaying(int seconds)
{
	const float y = (float)(m_nSlideOffset - 12 + FrameH(m_pMenuInterface, 0) / 2);
	const int w2 = FrameW(m_pStyle, 2);
	const int w0 = FrameW(m_pStyle, 0);
	GFX_Start2DRender();
	if (m_pStyle && m_nTouchedButton == 2 && m_nTouchPhase == TOUCH_DOWN)
	{
		RefreshImage(m_pStyle, RES_INTERFACE_IMAGE + ClampColorStyle(m_nColorStyle));
		m_pStyle->PaintPulseFrame(2, (float)(SCREEN_WIDTH - 65 - w2 / 2), y + 2.0f, 0, 0.0f, 0.5f, 16.0f);
	}
	if ((m_nTitleFlags & FLAG_CLOCK) && m_pClock)
	{
		// Keeps the clock to the left of button 2: widths of 100 and 200 put its centre 100 + 100
		// + 130 = 330 from the right edge.
		const float x = (float)(SCREEN_WIDTH - w2 - w0 / 2 - 130);
		RefreshImage(m_pClock, RES_CLOCK_IMAGE);
		m_pClock->SetScale(1.5f, 1.5f);
		const float speed = ClockPulseSpeed(seconds);
		if (speed > 0.0f)
			m_pClock->PaintPulseFrame(0, x, y + 1.0f, 0, 0.0f, 0.5f, speed);
		else
			m_pClock->PaintFrame(1, x, y + 1.0f, 0);
		m_pClock->SetScale(1.0f, 1.0f);
		if (FontManager::msSingleton)
			if (Font* font = FontManager::msSingleton->GetFont(FontManager::FONT_CLOCK, -6, 1.5f, 0xFFFFFFFF))
			{
				wchar_t number[16];
				std::swprintf(number, 16, L"%d", seconds);
				font->DrawText(number, (int)x + 46, (int)y + 2 - font->GetCharHeight(L'8') / 2,
						Font::FONT_ALIGN_HCENTER, -1, 2);
			}
	}
	if (m_nTitleFlags & FLAG_BRAIN)
	{
		Paint(mpMGInterface, RES_INTERFACE_IMAGE + m_nBarColour, 0, (float)(SCREEN_WIDTH / 2) + m_fXOffset,
				(float)(m_nSlideOffset + 25));
		int ch = 0;
		// Called only for the capital's height, which centres the number; the text itself is drawn
		// in the brain font.
		TitleFont(kTitleScale * 1.2f, 1.0f, -5, ch);
		wchar_t brain[16];
		BrainCapacityText(brain, 16);
		if (Font* bf = BrainFont())
			bf->DrawText(brain, (int)((float)(SCREEN_WIDTH / 2) + 56.0f + m_fXOffset), (int)y + 6 - ch / 2,
					Font::FONT_ALIGN_RIGHT, -1, 2);
	}
	// The 2D pass has to end here, because PaintFace starts a 3D one.
	GFX_End2DRender();
	if ((m_nTitleFlags & FLAG_FACE) && AvatarManager::msSingleton && AvatarManager::msSingleton->GetSceneManager()
			&& NMStageManager::msSingleton)
	{
		// Turns a screen point, 370 across and 190 down at rest, into a position at depth 180, so
		// the face moves along with the bar.
		const core::vector3df p = NMStageManager::msSingleton->ScreenToWorldAtCamZ((int)(m_fXOffset + 400.0f - 30.0f),
				m_nSlideOffset + 190, 180.0f, AvatarManager::msSingleton->GetSceneManager());
		PaintFace(p.X, p.Y, p.Z);
	}
	if (MusicManager::msSingleton)
		MusicManager::msSingleton->Paint();
}

void PageTB::Paint(int seconds)
{
	if (!m_bEnabled)
	{
		if (MusicManager::msSingleton)
			MusicManager::msSingleton->Paint();
		return;
	}
	if (m_pSceneMgr)
	{
		// The title is drawn again when a stage change took its textures.
		if (!TitleTexturesAlive())
		{
			// SetTitle assigns m_title, so it is given a copy and not a pointer into the string it
			// is about to overwrite.
			const std::wstring title = m_title;
			SetTitle(title.c_str(), m_nTitleStyle, m_nTitleFlags);
		}
		m_pSceneMgr->update(-123456.0f, false);
		m_pSceneMgr->drawAll();
	}
	switch (m_nTitleStyle)
	{
	case STYLE_MENU:
		if (m_nTitleFlags & FLAG_FACE)
		{
			// The position is chosen anew each frame, so the face returns to its place on the
			// first frame button 9 is not held.
			const bool held = m_nTouchedButton == 9 && m_nTouchPhase == TOUCH_DOWN;
			if (held)
				PaintFace(-47.0f, -1.0f, 145.0f);
			else
				PaintFace(-52.0f, 2.0f, 160.0f);
		}
		if (m_pInterface && m_nTouchedButton == 10 && m_nTouchPhase == TOUCH_DOWN)
		{
			GFX_Start2DRender();
			RefreshImage(m_pInterface, RES_INTERFACE_IMAGE);
			RenderFX& fx = m_pInterface->GetRenderFX();
			m_pInterface->SetScale(1.5f, 1.5f);
			// The effect settings stay with the sprite, so alpha and scale are put back after the
			// pulse or they would carry over into its next drawing.
			fx.m_alpha = 0.8f;
			m_pInterface->PaintPulseFrame(0, 356.0f, 23.0f, 0, 0.0f, 0.5f, 16.0f);
			fx.m_alpha = 1.0f;
			m_pInterface->SetScale(1.0f, 1.0f);
			GFX_End2DRender();
		}
		break;
	case STYLE_MINIGAME:
		if (m_nTitleFlags & FLAG_FACE)
			PaintFace(-12.0f, 8.5f, 180.0f);
		break;
	case STYLE_PLAYING:
		PaintStylePlaying(seconds);
		break;
	default:
		break;
	}
}

void PageTB::PaintConfirm()
{
	struct Image
	{
		AnimObject2D* sprite;
		int imageEntry;
		int frame;
		int textId;
	};
	// One row per button number, in the order of m_buttons. Buttons 2, 9 and 10 have no sprite and
	// are skipped here; Paint shows them when held. The last column is a string id, or -1 for a
	// button without text.
	const Image images[BUTTON_COUNT] = {{m_pConfirm, RES_CONFIRM_IMAGE, 1, -1}, {m_pConfirm, RES_CONFIRM_IMAGE, 0, -1},
		{nullptr, 0, 0, -1}, {m_pGI, RES_GI_IMAGE, 0, -1}, {m_pGI, RES_GI_IMAGE, 1, -1}, {m_pGI, RES_GI_IMAGE, 2, 407},
		{m_pGI, RES_GI_IMAGE, 3, 408}, {m_pOption, RES_CONFIRM_IMAGE, 0, -1}, {m_pOption, RES_CONFIRM_IMAGE, 1, -1},
		{nullptr, 0, 0, -1}, {nullptr, 0, 0, -1}};
	GFX_Start2DRender();
	for (int n = 0; n < BUTTON_COUNT; ++n)
	{
		const Image& image = images[n];
		if (!image.sprite || !(m_nButtonMask & (1 << (n + 2))))
			continue;
		// Only buttons 0 and 1 disappear when blocked. Any other blocked button is still drawn,
		// though HitButton ignores it.
		if (n <= 1 && n == m_nBlockedButton)
			continue;
		// Button 8 is drawn where button 7 stands.
		const Button& b = m_buttons[n == 8 ? 7 : n];
		RenderFX& fx = image.sprite->GetRenderFX();
		if (n == m_nTouchedButton)
			GameHelper::SetPulse(fx, 100, 0);
		Paint(image.sprite, image.imageEntry, image.frame, (float)b.cx, (float)b.cy);
		// Several buttons share one sprite and therefore one set of effects; without this reset, a
		// pulse on button 0 would carry over to button 1.
		if (n == m_nTouchedButton)
			GameHelper::ResetPulse(fx);
		if (image.textId >= 0 && FontManager::msSingleton)
		{
			const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, image.textId);
			Font* font = LangMgr::IsJapanese()
					? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
					: FontManager::msSingleton->GetFont(FontManager::FONT_WHITE, 0, 1.3f, 0xFFFFFFFF);
			if (text && font)
				font->DrawText(text, b.cx, b.cy, Font::FONT_ALIGN_CENTER, -1, 2);
		}
	}
	GFX_End2DRender();
}
