// A null-driver engine device with Root and a data folder of string tables written by
// StringTableWriter, for tests of code that reads texts through LangMgr.
#ifndef CORTEX_TESTS_LANGFIXTURE_H
#define CORTEX_TESTS_LANGFIXTURE_H

#include "EngineLog.h"
#include "Lang.h"
#include "Root.h"
#include "StringTableWriter.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace langtest
{
	// Collects the engine's log lines and keeps them off the console.
	class LogCapture : public EngineLog
	{
	public:
		std::vector<std::string> Errors() const
		{
			std::vector<std::string> errors;
			for (const Line& l : lines)
				if (l.level == irr::ELL_ERROR)
					errors.push_back(l.text);
			return errors;
		}
	};

	//! The text a generated table holds under an id: "<code> <content> <id>".
	inline std::wstring GeneratedText(int lang, int content, int id)
	{
		static const wchar_t* const kContent[] = { L"game", L"coach", L"credits" };
		std::wstring text;
		text += wchar_t(LangMgr::k_LangCodes[lang * 2]);
		text += wchar_t(LangMgr::k_LangCodes[lang * 2 + 1]);
		text += L' ';
		text += kContent[content];
		text += L' ';
		text += std::to_wstring(id);
		return text;
	}

	//! Per test: a fresh data folder mounted in a null-driver device's file system,
	//! Root holding that device, and LangMgr back at its start state afterwards.
	class LangTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			mDir = std::filesystem::path(CORTEX_TEST_TMP) / (std::string("lang_") + info->test_suite_name() + "_" + info->name());
			std::filesystem::remove_all(mDir);
			std::filesystem::create_directories(mDir / "data" / "text");

			irr::SIrrlichtCreationParameters p;
			p.DriverType = irr::video::EDT_NULL;
			p.EventReceiver = &mLog;
			mDevice = irr::createDeviceEx(p);
			ASSERT_NE(nullptr, mDevice);
			mRoot = new Root(mDevice);
			mLog.lines.clear();
		}

		//! Mounts the data folder as the game mounts its application folder. The mount
		//! lists the files present now: write every file name first (contents may change
		//! later).
		void MountData()
		{
			ASSERT_TRUE(mDevice->getFileSystem()->addFileArchive(mDir.c_str(), true, false, irr::io::EFAT_FOLDER));
		}

		void TearDown() override
		{
			ResetLangMgr();
			delete mRoot;
			if (mDevice)
				mDevice->drop();
		}

		static void ResetLangMgr()
		{
			// Only the current language ever holds tables.
			if (LangMgr::s_idLang >= 0)
				LangMgr::SetLangId(LangMgr::MULTILANG(LangMgr::s_idLang));
			LangMgr::s_idLang = -1;
		}

		std::string PathOf(const std::string& relative) const { return (mDir / relative).string(); }

		void WriteBytes(const std::string& relative, const std::vector<unsigned char>& bytes) const
		{
			std::FILE* f = std::fopen(PathOf(relative).c_str(), "wb");
			ASSERT_NE(nullptr, f);
			if (!bytes.empty())
				ASSERT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), f));
			std::fclose(f);
		}

		//! A full table of generated texts; edit may change any text before it is added.
		static StringTableWriter GeneratedTable(int lang, int content,
			const std::function<void(int, std::wstring&)>& edit = nullptr)
		{
			StringTableWriter writer;
			for (int id = 0; id < LangMgr::k_TextCount[content]; ++id)
			{
				std::wstring text = GeneratedText(lang, content, id);
				if (edit)
					edit(id, text);
				EXPECT_TRUE(writer.AddText(text)) << writer.GetError();
			}
			return writer;
		}

		//! Writes the three tables of a language under their usual names.
		void WriteLanguage(int lang, const std::function<void(int, int, std::wstring&)>& edit = nullptr) const
		{
			for (int content = 0; content < LangMgr::k_TextContentNum; ++content)
			{
				StringTableWriter writer = GeneratedTable(lang, content, [&](int id, std::wstring& text) {
					if (edit)
						edit(content, id, text);
				});
				char path[64];
				LangMgr::GetStringResPath(LangMgr::TextContent(content), lang, path, sizeof(path));
				ASSERT_TRUE(writer.Write(PathOf(path))) << writer.GetError();
			}
		}

		std::filesystem::path mDir;
		LogCapture mLog;
		irr::IrrlichtDevice* mDevice = nullptr;
		Root* mRoot = nullptr;
	};
}

#endif
