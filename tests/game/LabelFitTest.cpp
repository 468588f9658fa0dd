// Labels the pages write on their own buttons, measured with the demo data's fonts and the
// built string tables of all six languages against the buttons' pictures: a label wider
// than its button spills over it on the screen.
#include "DemoData.h"
#include "Draw2DFixture.h"

#include "Common/AnimObject2D.h"
#include "Common/Font.h"
#include "FontManager.h"
#include "Lang.h"

#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
	//! A label: game texts drawn on one line with a font, and the button frame it stands on
	//! (painted at the sprite's scale).
	struct Label
	{
		const char* what;
		std::vector<int> texts;
		FontManager::FontType font;
		int gap;
		float scale;
		const char* sprite;
		int frame;
		float spriteScale;
	};

	const Label kLabels[] = {
		// The profile page: edit (or create), select, erase on the profiles sheet's buttons.
		{"profile edit", {25, 431}, FontManager::FONT_T, -4, 480.0f / 720.0f * 0.8f, "menu/profiles", 3, 1.5f},
		{"profile select", {26}, FontManager::FONT_T, -4, 480.0f / 720.0f * 0.8f, "menu/profiles", 4, 1.5f},
		{"profile erase", {27}, FontManager::FONT_T, -4, 480.0f / 720.0f * 0.8f, "menu/profiles", 20, 1.5f},
		// The save and erase questions' yes and no.
		{"profile save yes/no", {201, 202}, FontManager::FONT_NO_BOUND, 8, 1.5f, "menu/botton_small", 1, 1.5f},
		{"profile erase yes/no", {201, 202}, FontManager::FONT_NO_BOUND, 8, 1.6f, "menu/botton_small", 1, 1.5f},
		// StressBus's ready button.
		{"ready button", {224}, FontManager::FONT_S, 0, 0.5f, "2d/ready_button", 0, 1.5f},
	};
}

class LabelFit : public RecordFixture
{
protected:
	void SetUp() override
	{
		RecordFixture::SetUp();
		mDir = std::filesystem::path(CORTEX_TEST_TMP) / "label_fit";
		std::filesystem::remove_all(mDir);
		ASSERT_TRUE(demodata::CopyTo(mDir / "data"));
		mPrevious = device->getFileSystem()->getWorkingDirectory();
		ASSERT_TRUE(device->getFileSystem()->changeWorkingDirectoryTo(mDir.c_str()));
	}

	void TearDown() override
	{
		device->getFileSystem()->changeWorkingDirectoryTo(mPrevious);
		RecordFixture::TearDown();
	}

	std::filesystem::path mDir;
	irr::io::path mPrevious;
};

TEST_F(LabelFit, EveryButtonLabelFitsItsButtonInEveryLanguage)
{
	const int kept = LangMgr::s_idLang;
	std::vector<std::string> overflows;
	for (const Label& label : kLabels)
	{
		AnimObject2D button;
		const std::string sprite = std::string("data/") + label.sprite;
		ASSERT_TRUE(button.Load((sprite + ".bsprite").c_str(), (sprite + ".png").c_str())) << label.what;
		const int room = int(button.GetFrameWidth(label.frame) * label.spriteScale);
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		{
			LangMgr::SetLangId(LangMgr::MULTILANG(lang));
			ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
			// Japanese has a font of its own; its tables of the demo are English words.
			if (lang == LangMgr::LANG_JP)
				continue;
			FontManager fonts;
			Font* font = fonts.GetFont(label.font, label.gap, label.scale, 0xFFFFFFFF);
			ASSERT_NE(nullptr, font) << label.what;
			for (int id : label.texts)
			{
				const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
				ASSERT_NE(nullptr, text);
				const int width = font->GetTextWidth(text, (int)std::wcslen(text));
				if (width <= room)
					continue;
				const std::string key = std::string(label.what) + " " + LangMgr::k_LangCodes[lang * 2]
					+ LangMgr::k_LangCodes[lang * 2 + 1] + " " + std::to_string(id);
				overflows.push_back(key + ": " + std::to_string(width) + " > " + std::to_string(room));
			}
		}
	}
	if (kept >= 0)
		LangMgr::SetLangId(LangMgr::MULTILANG(kept));
	else
		LangMgr::s_idLang = kept;
	for (const std::string& o : overflows)
		ADD_FAILURE() << "overflow: " << o;
}
