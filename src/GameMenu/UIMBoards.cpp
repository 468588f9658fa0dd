/*
 * Builds the leaderboard screens and turns taps on their rows, tabs and buttons into requests to
 * gLeaderboard or pushes on the menu stack. CreateMenu makes a screen by its kind; the rank boards
 * copy their rows from gLeaderboard while being constructed, so they go on showing the lists as
 * they were at that moment. A tap on a rank row may open a question box, which then takes the
 * updates while the page beneath stands still. The login form asks for a name and then a password
 * through the one text field it shares with the game, and hands both to gLeaderboard.
 */
#include "GameMenu/UIMBoards.h"

#include "Common/AnimObject2D.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "GameMenu/PageLeaderboard.h"
#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"
#include "NMGame.h"
#include "Platform/EAGLView.h"
#include "Platform/OverlayViews.h"
#include "Platform/Shell.h"
#include "Platform/WebOpener.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cwchar>
#include <string>

namespace
{
	const wchar_t* GameText(int id)
	{
		return LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
	}

	AnimObject2D* LoadSprite(const char* sprite, const char* image, float sx, float sy)
	{
		AnimObject2D* s = new AnimObject2D();
		s->Load(sprite, image);
		s->SetScale(sx, sy);
		s->SetEnabled(true);
		s->SetVisible(true);
		return s;
	}

	// In Japanese the type, gap and scale asked for are replaced by the Japanese font at
	// japaneseScale, unless the caller passes false for japanese. Null without a font manager.
	Font* GetFont(FontManager::FontType type, int gap, float scale, float japaneseScale, bool japanese = true)
	{
		if (!FontManager::msSingleton)
			return nullptr;
		if (japanese && LangMgr::IsJapanese())
			return FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, japaneseScale, 0xFFFFFFFF);
		return FontManager::msSingleton->GetFont(type, gap, scale, 0xFFFFFFFF);
	}

	//! Tab labels of a table: the font at scale 1.1, gap 3, white, centred.
	void SetTabLabels(UITable* table, Font* font)
	{
		table->m_font = font;
		table->m_textScale = 1.1f;
		table->m_horGap = 3.0f;
		table->m_textColor = 0xFFFFFFFF;
		table->m_align = Font::FONT_ALIGN_HCENTER;
	}

	// Row 0 of the target belongs to the header, so entry i lands in row i + 1 and the target
	// needs n + 1 rows.
	void CopyRows(wchar_t (*to)[UIM_ROW_CHARS], int list, int n)
	{
		for (int i = 0; i < n; ++i)
			std::wmemcpy(to[i + 1], gLeaderboard->m_rows[list][i], UIM_ROW_CHARS);
	}

	// The received count is held between 0 and ROWS, because it bounds loops over arrays of that
	// size; without a leaderboard it is 0.
	int RowCount(int list)
	{
		return gLeaderboard ? std::max(0, std::min(gLeaderboard->m_rowCount[list], (int)PageLeaderboard::ROWS)) : 0;
	}
}

AnimObject2D* LoadRankSprite()
{
	return LoadSprite("data/menu/leaderboard.bsprite", "data/menu/leaderboard.png", 1.5f, 1.5f);
}

// ---------------------------------------------------------------- the question

RankQuestion::~RankQuestion()
{
	delete m_box;
}

// True when a box was open at the start of the call, even if it closed during it, so the tap that
// answers the question does not also reach the page below.
bool RankQuestion::Update(int& result)
{
	if (!m_box)
		return false;
	result = m_box->update();
	// Answer 0 sends the request for the name that Ask stored; 0 and 1 both close the box, and
	// other values leave it open.
	if (result == 0 && gLeaderboard)
		gLeaderboard->SendAddUserFriendRequest();
	if (result == 0 || result == 1)
	{
		delete m_box;
		m_box = nullptr;
	}
	return true;
}

void RankQuestion::Ask(UITextLeaderboard* row)
{
	if (!row || !gLeaderboard)
		return;
	// Build stored these two numbers in the row; they lead from the tapped row back to the entry
	// in gLeaderboard.
	const int list = row->m_photoList, entry = row->m_flagRow;
	if (list < 0 || list >= PageLeaderboard::LISTS || entry < 0 || entry >= PageLeaderboard::ROWS)
		return;
	// The entry's own name, not the row's column: the row is printed into a line of its own
	// length and split at colons, so a long name holding ':' shows as another player's. A
	// name longer than a request carries would be sent cut, naming another player too: no
	// question for either, nor for a row that does not show the entry's name.
	const char* name = gLeaderboard->m_userNames[list][entry];
	const std::wstring shown = StringToWString(name);
	// The null test has to stand before the comparison, which reads the column. The player's own
	// row gets no question either.
	if (gLeaderboard->m_nameCut[list][entry] || !row->m_col[1] || shown != row->m_col[1]
		|| gLeaderboard->isMyself(shown.c_str()))
		return;
	// At most size - 1 bytes are copied over zeros, so the name is always terminated.
	std::memset(gLeaderboard->m_friendName, 0, sizeof(gLeaderboard->m_friendName));
	std::strncpy(gLeaderboard->m_friendName, name, sizeof(gLeaderboard->m_friendName) - 1);
	// The text is data and the name comes from the server: the name fills the text's
	// "%ls" by replacement, never through a formatter, and the question is cut to its buffer.
	std::wstring question = GameText(409) ? GameText(409) : L"%ls";
	const size_t slot = question.find(L"%ls");
	// Only the first slot is filled, and a text without one is shown without the name. A '%'
	// inside the name stays an ordinary character.
	if (slot != std::wstring::npos)
		question.replace(slot, 3, shown);
	// One character is kept back for the terminator.
	const size_t len = std::min(question.size(), (size_t)UIM_ROW_CHARS - 1);
	std::wmemcpy(m_text, question.c_str(), len);
	m_text[len] = 0;
	// A box that is still open gives way to the new question.
	delete m_box;
	m_box = new UIMsgBox(m_text, nullptr, 427, 260, 1);
}

void RankQuestion::Paint()
{
	if (m_box)
		m_box->paint();
}

// ---------------------------------------------------------------- rank lists

void RankListBuilder::Header(wchar_t* out, int thirdColumnText)
{
	// The colons separate the three columns, just as in the rows below the header.
	snprintfW(out, UIM_ROW_CHARS, L"%ls :%ls: %ls ", GameText(402), GameText(273), GameText(thirdColumnText));
}

// Fills the page with the header as item 0 and entry i as item i + 1, so entry 2 is item 3 at
// height 160. The boards' update methods count on this numbering when they turn a result into a
// row. The rows array must hold n + 1 lines.
void RankListBuilder::Build(UIPage* page, AnimObject2D* sprite, wchar_t (*rows)[UIM_ROW_CHARS], int n, int photoList,
	int thirdColumnText, bool japaneseRows)
{
	Font* headerFont = GetFont(FontManager::FONT_ARIALNARROW_18, 6, 1.5f, 1.0f);
	Font* rowFont = GetFont(FontManager::FONT_ARIALNARROW_18, 6, 1.5f, 1.0f, japaneseRows);
	auto style = [](UITextLeaderboard* t, Font* font) {
		t->m_textScale = 1.2f;
		t->m_font = font;
		t->m_horGap = 3.0f;
		t->m_textOffX = -350.0f;
		t->m_textOffY = -8.0f;
		t->m_textColor = 0xFF000000;
		t->m_align = Font::FONT_ALIGN_LEFT;
	};
	UITextLeaderboard* header = new UITextLeaderboard(0, sprite, 6, 10, 10, rows[0], nullptr);
	style(header, headerFont);
	// The columns are set to the texts directly, whatever the header line itself contains.
	header->m_col[0] = GameText(402);
	header->m_col[1] = GameText(273);
	header->m_col[2] = GameText(thirdColumnText);
	header->setArchor(page->m_left, page->m_top);
	page->addItem(header);
	for (int i = 0; i < n; ++i)
	{
		UITextLeaderboard* row = new UITextLeaderboard(i + 1, sprite, 9, 10, 60 + 50 * i, rows[i + 1], nullptr);
		style(row, rowFont);
		// Ask needs both values to find the entry again; photoList must be the list the rows were
		// copied from.
		row->m_photoList = photoList;
		row->m_flagRow = i;
		// The player's own row stands out by frame 7 in place of 9.
		if (gLeaderboard && gLeaderboard->isMyself(row->m_col[1]))
			row->m_frame = row->m_baseFrame = 7;
		row->setArchor(page->m_left, page->m_top);
		page->addItem(row);
	}
	page->makeScrollable();
}

UIMRankBoard::UIMRankBoard(UIMenuStack& stack, int kind, const wchar_t* title, int thirdColumnText, bool japaneseRows)
	: UIMenu(stack, kind)
{
	std::memset(m_rows, 0, sizeof(m_rows));
	m_title = title;
	RankListBuilder::Header(m_rows[0], thirdColumnText);
	int n = 0;
	// Until a list has been received n stays 0 and the board shows its header alone.
	if (gLeaderboard && gLeaderboard->m_listsReceived > 0)
	{
		n = RowCount(0);
		CopyRows(m_rows, 0, n);
	}
	m_sprite = LoadRankSprite();
	m_page = new UIPage(0, m_sprite, 5, 100, 80, false);
	RankListBuilder::Build(m_page, m_sprite, m_rows, n, 0, thirdColumnText, japaneseRows);
}

UIMRankBoard::~UIMRankBoard()
{
	// The page was built on the sprite, so the sprite goes last.
	delete m_page;
	delete m_sprite;
}

void UIMRankBoard::update()
{
	// The box's answer is written to m_result here, and the page is not updated in the same frame.
	if (m_question.Update(m_result))
		return;
	m_result = m_page->update();
	// Item 0 is the header and negative results are no row, hence the lower bound of 1. The cast
	// holds because Build adds nothing but UITextLeaderboard items.
	if (m_result >= 1 && m_result < m_page->itemCount())
		m_question.Ask(static_cast<UITextLeaderboard*>(m_page->getItem(m_result)));
}

void UIMRankBoard::paint()
{
	m_page->paint();
	m_question.Paint();
}

UIMBraintestboard::UIMBraintestboard(UIMenuStack& stack, int kind) : UIMRankBoard(stack, kind, GameText(396), 183) {}
UIMStresstestboard::UIMStresstestboard(UIMenuStack& stack, int kind) : UIMRankBoard(stack, kind, GameText(397), 403) {}
UIMVisiontestboard::UIMVisiontestboard(UIMenuStack& stack, int kind) : UIMRankBoard(stack, kind, GameText(398), 404) {}
// Passes true for japaneseRows, so with Japanese chosen the rows use the Japanese font as the
// header does. The title is null without a leaderboard.
UIMSingleBoard::UIMSingleBoard(UIMenuStack& stack, int kind)
	: UIMRankBoard(stack, kind, gLeaderboard ? gLeaderboard->GetMiniGameNameByLeaderboardLevel() : nullptr, 157, true)
{
}

UIMSquareboard::UIMSquareboard(UIMenuStack& stack, int kind) : UIMenu(stack, kind)
{
	std::memset(m_rows, 0, sizeof(m_rows));
	m_title = gLeaderboard ? gLeaderboard->GetMiniGameNameByLeaderboardLevel() : nullptr;
	int counts[3] = {0, 0, 0};
	for (int t = 0; t < 3; ++t)
	{
		RankListBuilder::Header(m_rows[t][0], 157);
		counts[t] = RowCount(t);
		CopyRows(m_rows[t], t, counts[t]);
	}
	m_sprite = LoadRankSprite();
	m_table = new UITable(0, m_sprite, 5, 100, 100, 3);
	SetTabLabels(m_table, GetFont(FontManager::FONT_ARIALNARROW_18, 6, 1.5f, 1.0f));
	for (int k = 0; k < 3; ++k)
	{
		// The tabs run against the lists: tab 0 shows list 2, tab 1 list 1 and tab 2 list 0. Rows,
		// count and photo list must all use d, or a tap would ask about an entry of another list.
		const int d = 2 - k;
		UIPage* page = new UIPage(k, m_sprite, 5, 0, 0, false);
		page->m_text = GameText(41 + k);
		page->setArchor(m_table->m_left, m_table->m_top);
		RankListBuilder::Build(page, m_sprite, m_rows[d], counts[d], d, 157);
		m_table->addPage(page);
	}
}

UIMSquareboard::~UIMSquareboard()
{
	delete m_table;
	delete m_sprite;
}

void UIMSquareboard::update()
{
	if (m_question.Update(m_result))
		return;
	m_result = m_table->update();
	// The current tab is read after the update, so the result is matched with the page that is
	// current once the table has handled the touch.
	UIPage* page = m_table->getPage(m_table->m_current);
	if (m_result >= 1 && m_result < page->itemCount())
		m_question.Ask(static_cast<UITextLeaderboard*>(page->getItem(m_result)));
}

void UIMSquareboard::paint()
{
	m_table->paint();
	m_question.Paint();
}

// ---------------------------------------------------------------- menu and picker

UIMLeaderboard::UIMLeaderboard(UIMenuStack& stack, int kind) : UIMenu(stack, kind)
{
	m_title = GameText(408);
	m_sprite = LoadSprite("data/menu/leaderboard_button.bsprite", "data/menu/leaderboard_button.png", 1.99f, 1.4f);
	m_page = new UIPage();
	Font* font = GetFont(FontManager::FONT_PLANETESTYLE_19, 6, 1.5f, 1.0f);
	for (int i = 0; i < 5; ++i)
	{
		// Button i reports i as its result and takes text 396 + i; update decides by the same
		// numbers.
		UIItem* b = new UIItem(i, m_sprite, i, 140, 70 + 81 * i, false);
		b->m_font = font;
		b->m_textColor = 0xFFFFFFFF;
		b->m_text = GameText(396 + i);
		b->m_horGap = 3.0f;
		if (i < 4)
		{
			b->m_textScale = 1.5f;
			b->m_textOffY = -10.0f;
		}
		else if (LangMgr::IsJapanese())
		{
			b->m_textScale = 1.3f;
			b->m_textOffX = 3.0f;
			b->m_textOffY = -10.0f;
		}
		else
		{
			b->m_textScale = 1.1f;
			b->m_textOffY = -18.0f;
		}
		b->setArchor(m_page->m_left, m_page->m_top);
		m_page->addItem(b);
	}
	// The buttons took their anchor from the page as it was constructed. Setting these bounds
	// before the loop would anchor them at 120, 50 instead.
	m_page->m_left = 120;
	m_page->m_top = 50;
	m_page->m_right = 700;
	m_page->m_bottom = 470;
}

UIMLeaderboard::~UIMLeaderboard()
{
	delete m_page;
	delete m_sprite;
}

void UIMLeaderboard::update()
{
	m_result = m_page->update();
	// Without a leaderboard the buttons do nothing, including those for the picker and the site.
	if (!gLeaderboard)
		return;
	// The first three buttons ask for boards 115, 116 and 117.
	if (m_result >= 0 && m_result <= 2)
		gLeaderboard->GetLeaderboard(1, 115 + m_result, 1);
	else if (m_result == 3)
		m_stack->Push(UIMenuStack::UIM_MINIGAMES);
	else if (m_result == 4)
		OpenWebAddress(PageLeaderboard::SiteAddress());
}

void UIMLeaderboard::paint()
{
	m_page->paint();
}

// Tabs 0 to 4 hold six games each, tab 5 holds five and tab 6 three. The two lists below name the
// games of tabs 5 and 6, in the order of their icons.
const int UIMMinigames::page_CategoryName[7] = {36, 37, 38, 39, 40, 405, 406};
const int UIMMinigames::stress_GameName[5] = {145, 143, 146, 142, 144};
const int UIMMinigames::bouns_GameName[3] = {147, 148, 149};

UIMMinigames::UIMMinigames(UIMenuStack& stack, int kind) : UIMenu(stack, kind)
{
	m_title = GameText(399);
	m_sprite = LoadRankSprite();
	Font* font = GetFont(FontManager::FONT_ARIALNARROW_18, 6, 1.5f, 1.0f);
	m_table = new UITable(0, m_sprite, 5, 100, 100, 3);
	SetTabLabels(m_table, font);
	// The icons keep pointers into these strings, so all paths are made before the first icon and
	// the vector must not change afterwards. It outlives the table, which the destructor deletes
	// before the members go.
	m_icons.reserve(MINIGAME_BUILTIN_COUNT);
	for (int m = 0; m < MINIGAME_BUILTIN_COUNT; ++m)
	{
		std::string folder = k_MiniGameInfo[m].name;
		// The unsigned char parameter matters: tolower is undefined for negative character values.
		std::transform(folder.begin(), folder.end(), folder.begin(), [](unsigned char c) { return (char)std::tolower(c); });
		m_icons.push_back("data/minigames/" + folder + "/icon.png");
	}
	for (int p = 0; p < 7; ++p)
	{
		UIPage* page = new UIPage(p, m_sprite, 5, 0, 0, false);
		page->m_text = GameText(page_CategoryName[p]);
		// Tab 2 starts at game 12 and tab 5 at game 30. Tab 6 starts at 35 rather than 36, because
		// tab 5 holds only five games.
		const int first = p < 6 ? 6 * p : 35;
		const int count = p < 5 ? 6 : (p == 5 ? 5 : 3);
		for (int b = 0; b < count; ++b)
		{
			const int m = first + b;
			const int textId = p < 5 ? k_MiniGameInfo[m].nameTextId : (p == 5 ? stress_GameName[b] : bouns_GameName[b]);
			UIItem* icon = new UIItem(b, m_sprite, 4, (b % 3) * 200 + 40, (b / 3) * 160 + 30, false);
			icon->m_text = GameText(textId);
			icon->m_textOffY = 42.0f;
			icon->m_textScale = 1.1f;
			icon->m_horGap = 3.0f;
			icon->m_textColor = 0xFFFFFFFF;
			icon->m_font = font;
			icon->m_picture = m_icons[(size_t)m].c_str();
			icon->setArchor(page->m_left, page->m_top);
			page->addItem(icon);
		}
		page->setArchor(m_table->m_left, m_table->m_top);
		m_table->addPage(page);
	}
}

UIMMinigames::~UIMMinigames()
{
	delete m_table;
	delete m_sprite;
}

void UIMMinigames::update()
{
	const int r = m_table->update();
	if (r == -1 || !gLeaderboard)
		return;
	const int p = m_table->m_current;
	// Each game takes three board numbers, so its index is multiplied by 3: tab 1, icon 2 is game
	// 8 and asks for 24, and tab 6, icon 0 is game 35 and asks for 105. The index must match first
	// + b in the constructor, so both change together.
	if (p <= 5)
		gLeaderboard->GetLeaderboard(1, 3 * (6 * p + r), 3);
	else
		gLeaderboard->GetLeaderboard(1, 3 * (35 + r), 1);
}

void UIMMinigames::paint()
{
	m_table->paint();
}

// ---------------------------------------------------------------- login form

int UIMLogin::backKeyboardType = 0;

UIMLogin::UIMLogin(UIMenuStack& stack, int kind) : UIMenu(stack, kind)
{
	m_interface = LoadSprite("data/menu/menu_interface.bsprite", "data/menu/menu_interface.png", 1.5f, 1.5f);
	// A waiting message is shown first, and the form starts once its box is closed.
	if (gLeaderboard)
		if (const wchar_t* message = gLeaderboard->TakeLoginMessage())
			m_msgBox = new UIMsgBox(const_cast<wchar_t*>(message), nullptr, 427, 260, 0);
}

UIMLogin::~UIMLogin()
{
	// The field belongs to the game as well, so its place and keyboard are restored even when the
	// form is left halfway. After a completed login this has already happened and the call does
	// nothing.
	RecoverInputTextFieldToGame();
	NMGame::setKeyboardInputVisible(false);
	delete m_msgBox;
	delete m_namePad;
	delete m_interface;
}

void UIMLogin::exit()
{
	// Hides the keyboard but leaves the field adjusted; the destructor puts it back.
	NMGame::setKeyboardInputVisible(false);
}

void UIMLogin::update()
{
	if (m_msgBox)
	{
		m_result = m_msgBox->update();
		if (m_result == 0)
		{
			delete m_msgBox;
			m_msgBox = nullptr;
		}
		// Also returns in the frame that closes the box, so the form does not react to the same
		// touch.
		return;
	}
	UpdateNamePage();
}

namespace
{
	//! The field's text once it is confirmed and acceptable (1 to 15 characters, no '|',
	//! which the request line cannot carry); empty otherwise. A 16th character is cut.
	std::string TakeEntry()
	{
		// This is called every frame while typing, so a text that is too long is cut at once, in
		// the keyboard's own buffer, and then written back to the field.
		wchar_t* text = NMGame::getInputKeyboard();
		if (std::wcslen(text) > 15)
		{
			text[15] = 0;
			NMGame::setTextKeyboard(text);
		}
		if (!NMGame::isInputDone())
			return std::string();
		const size_t n = std::wcslen(text);
		if (n < 1 || n > 15 || std::wcschr(text, L'|'))
		{
			// Refused: the field stays open for another try.
			NMGame::setTextKeyboard(text);
			return std::string();
		}
		return WStringToString(text);
	}

	// The target must have NAME_BYTES bytes; longer text is cut and the last byte stays zero.
	void Store(char* to, const std::string& text)
	{
		std::memset(to, 0, PageLeaderboard::NAME_BYTES);
		std::strncpy(to, text.c_str(), PageLeaderboard::NAME_BYTES - 1);
	}

	// Null while there is no view, so callers have to test it.
	OverlayTextField* Field()
	{
		return g_sharedInstanceUIView ? g_sharedInstanceUIView->getTextInput() : nullptr;
	}
}

void UIMLogin::UpdateNamePage()
{
	// Steps 0 and 2 prepare the field for name and password and run once; steps 1 and 3 wait for a
	// confirmed entry. The falls through let waiting begin in the same frame as the preparation.
	switch (m_step)
	{
	case 0:
		AdjustInputTextFieldToTavnet();
		NMGame::setTextKeyboard(L"");
		NMGame::setKeyboardInputVisible(false);
		NMGame::setKeyboardInputVisible(true);
		m_step = 1;
		// fall through
	case 1:
	{
		const std::string name = TakeEntry();
		if (!name.empty() && gLeaderboard)
		{
			Store(gLeaderboard->m_userName, name);
			NMGame::setKeyboardInputVisible(false);
			m_step = 2;
		}
		break;
	}
	case 2:
		// The name was typed openly; masking starts here and lasts until the field is given back.
		if (OverlayTextField* f = Field())
			f->SetSecureTextEntry(true);
		NMGame::setTextKeyboard(L"");
		NMGame::setKeyboardInputVisible(true);
		m_step = 3;
		// fall through
	case 3:
	{
		const std::string password = TakeEntry();
		if (!password.empty() && gLeaderboard)
		{
			Store(gLeaderboard->m_password, password);
			// The password is wiped from the shared field before the game gets it back.
			NMGame::setTextKeyboard(L"");
			NMGame::setKeyboardInputVisible(false);
			RecoverInputTextFieldToGame();
			// Set before the login starts, so a form that is still open afterwards asks for the
			// name again.
			m_step = 0;
			gLeaderboard->SetOnlineSubState(PageLeaderboard::OSS_LOGIN);
		}
		break;
	}
	default:
		break;
	}
}

void UIMLogin::AdjustInputTextFieldToTavnet()
{
	if (m_adjusted)
		return;
	// The flag keeps the shift from being applied twice, which would move the field further each
	// time.
	m_adjusted = 1;
	OverlayTextField* f = Field();
	if (!f)
		return;
	// Has to be read before the type is changed below, as the way back depends on it.
	backKeyboardType = f->KeyboardType();
	const float d = g_bIphone ? 1.0f : -1.0f;
	// The centre moves first because the new frame is computed around it: a field 200 wide becomes
	// 320 wide, reaching 160 to each side of the shifted centre.
	f->SetCenter(f->CenterX() + 51.0f * d, f->CenterY() + 20.0f * d);
	const OverlayView::Rect r = f->Frame();
	f->SetFrame(f->CenterX() - (r.width + 120.0f) / 2, f->CenterY() - r.height / 2, r.width + 120.0f, r.height);
	f->SetKeyboardType(1);
	f->SetSecureTextEntry(false);
}

// The exact reverse of AdjustInputTextFieldToTavnet: the shift is subtracted and a width of 320
// becomes 200 again. The numbers in both methods must change together, or the field would drift
// with each visit.
void UIMLogin::RecoverInputTextFieldToGame()
{
	if (!m_adjusted)
		return;
	m_adjusted = 0;
	OverlayTextField* f = Field();
	if (!f)
		return;
	const float d = g_bIphone ? 1.0f : -1.0f;
	f->SetCenter(f->CenterX() - 51.0f * d, f->CenterY() - 20.0f * d);
	const OverlayView::Rect r = f->Frame();
	f->SetFrame(f->CenterX() - (r.width - 120.0f) / 2, f->CenterY() - r.height / 2, r.width - 120.0f, r.height);
	f->SetKeyboardType(backKeyboardType);
	// The password step left masking on, which the game's own use of the field must not inherit.
	f->SetSecureTextEntry(false);
}

void UIMLogin::paint()
{
	PaintNamePage();
	if (m_msgBox)
		m_msgBox->paint();
}

void UIMLogin::PaintNamePage()
{
	m_interface->PaintFrame(13, 67.0f, 0.0f, 0);
	Font* font = LangMgr::IsJapanese() ? GetFont(FontManager::FONT_JAPANESE, 0, 1.56f, 1.56f)
									   : GetFont(FontManager::FONT_T, -4, 0.64f, 0.64f, false);
	// Steps 0 and 1 belong to the name, 2 and 3 to the password.
	const wchar_t* text = GameText(m_step < 2 ? 452 : 453);
	if (font && text)
		font->DrawText(text, 440, 90, Font::FONT_ALIGN_HCENTER, -1, 2);
	RenderNamePad();
}

void UIMLogin::RenderNamePad()
{
	// Loaded at the first paint and then kept; a form that was never painted has no pad to delete.
	if (!m_namePad)
		m_namePad = LoadSprite("data/menu/enter_name.bsprite", "data/menu/enter_name.png", 1.5f, 1.5f);
	m_namePad->PaintFrame(0, 180.0f, 150.0f, 0);
}

// ---------------------------------------------------------------- wait board

UIMProcessing::UIMProcessing(UIMenuStack& stack, int kind) : UIMenu(stack, kind)
{
	m_title = GameText(408);
	m_spinner = LoadSprite("data/2d/circular_small.bsprite", "data/2d/circular_small.png", 1.5f, 1.5f);
	m_spinner->SetAnimation(0, -1);
	m_spinner->SetPosition(400, 220, 0);
}

UIMProcessing::~UIMProcessing()
{
	delete m_spinner;
}

void UIMProcessing::update()
{
	m_spinner->SetPosition(400, 220, 0);
	// Turns by real elapsed time. The board only animates and does not end by itself.
	m_spinner->Update((float)gRealTimeInterval);
}

void UIMProcessing::paint()
{
	m_spinner->Draw();
}

// ---------------------------------------------------------------- the factory

UIMenu* UIMenuStack::CreateMenu(int kind)
{
	UIMenu* m = nullptr;
	switch (kind)
	{
	case UIM_LEADERBOARD: m = new UIMLeaderboard(*this, kind); break;
	case UIM_BRAINTEST: m = new UIMBraintestboard(*this, kind); break;
	case UIM_STRESSTEST: m = new UIMStresstestboard(*this, kind); break;
	case UIM_VISIONTEST: m = new UIMVisiontestboard(*this, kind); break;
	case UIM_MINIGAMES: m = new UIMMinigames(*this, kind); break;
	case UIM_SQUARE: m = new UIMSquareboard(*this, kind); break;
	case UIM_SINGLE: m = new UIMSingleBoard(*this, kind); break;
	case UIM_LOGIN: m = new UIMLogin(*this, kind); break;
	case UIM_PROCESSING: m = new UIMProcessing(*this, kind); break;
	// An unknown kind gives null before init is reached, so the caller has to expect it.
	default: return nullptr;
	}
	// Runs after the constructor of the concrete menu has finished, so init finds its members set
	// up. The new menu is not kept here; it passes to the caller.
	m->init();
	return m;
}
