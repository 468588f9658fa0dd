// A returning player whose save, written by the game's own writer, holds one look value
// out of range (the own-face flag among them), met on the profile page as the options page
// opens it: the slot is still the player's, drawn with its back key, select and erase, and
// each of them taken as the player's.
#include "ModeScreensFixture.h"

#include "3D/AvatarManager.h"
#include "Common/TouchPad.h"
#include "GameMenu/PageProfile.h"
#include "NMGame.h"
#include "NMPlayer.h"
#include "NMPlayerMgr.h"
#include "Platform/GLView.h"
#include "Root.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
	struct DamagedValue
	{
		int index;           //!< which of the sixteen look values, 15 the own-face flag
		std::int32_t value;  //!< what the save holds there instead
	};

	// Each look value once, past the end of every table; the flag with values of every kind.
	const DamagedValue kDamaged[] = {{0, 255}, {1, 255}, {2, 255}, {3, 255}, {4, 255}, {5, 255}, {6, 255}, {7, 255},
		{8, 255}, {9, 255}, {10, 255}, {11, 255}, {12, 255}, {13, 255}, {14, 255}, {0, -1}, {15, 2}, {15, 7},
		{15, -1}, {15, 255}};

	class DamagedLook : public ModeScreens, public testing::WithParamInterface<DamagedValue>
	{
	protected:
		//! The player's files as the game wrote them, then one look value of the profile's
		//! save overwritten in place, the rest of the file as it was.
		void WriteReturningPlayer() override
		{
			ModeScreens::WriteReturningPlayer();
			const std::filesystem::path save = mDocs / "save1.nm";
			std::ifstream in(save, std::ios::binary);
			std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
			in.close();
			ASSERT_EQ(sizeof(PlayerRecord), bytes.size());
			const std::size_t at = offsetof(PlayerRecord, avatar) + 4 * std::size_t(GetParam().index);
			const std::uint32_t v = std::uint32_t(GetParam().value);
			for (int i = 0; i < 4; ++i)
				bytes[at + i] = char(v >> (8 * i));
			std::ofstream(save, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
		}

		//! One frame of the page with the finger down at (x, y), then one with it lifted.
		void Tap(PageProfile& page, int x, int y)
		{
			TouchPad::tp_old_state_ = TouchPad::tp_state_ = {(unsigned short)x, (unsigned short)y, 1};
			TouchPad::s_nTouchPadState = TPS_HELD;
			page.Update();
			TouchPad::tp_old_state_ = TouchPad::tp_state_;
			TouchPad::tp_state_.down = 0;
			TouchPad::s_nTouchPadState = TPS_IDLE;
			page.Update();
		}

		//! What the page draws alone on a black surface, read back.
		static std::vector<unsigned char> PaintAlone(PageProfile& page)
		{
			irr::video::IVideoDriver* driver = Root::GetSingleton().m_pDriver;
			driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
			page.Paint();
			std::vector<unsigned char> pixels((size_t)GLView::kSurfaceWidth * GLView::kSurfaceHeight * 4);
			irr::video::GL.glReadPixels(0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE,
					pixels.data());
			driver->endScene();
			return pixels;
		}

		//! Pixels of the design rectangle that differ between two paints (the surface shows
		//! the design space turned: design y along its columns, x along its rows, at two thirds).
		static int Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int left, int top,
				int right, int bottom)
		{
			int n = 0;
			for (int row = (left - 67) * 2 / 3; row <= (right - 67) * 2 / 3 && row < GLView::kSurfaceHeight; ++row)
				for (int column = top * 2 / 3; column <= bottom * 2 / 3 && column < GLView::kSurfaceWidth; ++column)
				{
					const size_t i = ((size_t)row * GLView::kSurfaceWidth + column) * 4;
					n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
				}
			return n;
		}
	};

	TEST_P(DamagedLook, TheSlotStaysThePlayersWithSelectEraseAndTheBackKey)
	{
		// As the options page opens it: the last profile chosen, a way back offered.
		PageProfile page;
		page.Init();
		page.m_bCanGoBack = 1;
		ASSERT_EQ(0, page.m_nProfileID);
		const std::vector<NMGame::Label> labels = NMGame::GetLabels();
		ASSERT_EQ(4u, labels.size());
		EXPECT_EQ(std::wstring(L"Robin"), labels[0].text);

		// Drawn: the back key in its corner (against the page drawn without a way back), and
		// select and erase as a player's (against an empty slot's, the second, chosen).
		const std::vector<unsigned char> met = PaintAlone(page);
		page.m_bCanGoBack = 0;
		const std::vector<unsigned char> noBack = PaintAlone(page);
		page.m_nProfileID = 1;
		const std::vector<unsigned char> empty = PaintAlone(page);
		page.m_nProfileID = 0;
		page.m_bCanGoBack = 1;
		EXPECT_GT(Differing(met, noBack, 67, 0, 136, 52), 100) << "no back key";
		EXPECT_GT(Differing(noBack, empty, 329, 343, 524, 397), 100) << "select drawn as an empty slot's";
		EXPECT_GT(Differing(noBack, empty, 580, 343, 757, 397), 100) << "erase drawn as an empty slot's";

		// Taken: erase asks (and "no" keeps the player), select chooses the player, and the
		// back key leads out.
		Tap(page, 660, 370);
		EXPECT_EQ(PageProfile::PROFILE_ERASE, page.m_nPage) << "erase refused";
		Tap(page, 620, 320);
		EXPECT_EQ(PageProfile::PROFILE_PREVIEW, page.m_nPage);
		EXPECT_TRUE(std::filesystem::exists(mDocs / "save1.nm"));
		Tap(page, 430, 370);
		EXPECT_TRUE(page.m_bFinished) << "select refused";
		EXPECT_EQ(0, AvatarManager::GetSingleton().GetCurrentProfileID());
		page.Init();
		page.m_bCanGoBack = 1;
		Tap(page, 100, 25);
		EXPECT_TRUE(page.m_bFinished) << "the back key does not lead out";

		// The player's own data came through: name, birthday, a look the tables hold.
		const CContestantSettings& look = AvatarManager::GetSingleton().m_profiles.m_profiles[0];
		EXPECT_EQ(std::wstring(L"Robin"), look.m_name);
		EXPECT_EQ(1, look.m_savedPair[0]);
		EXPECT_EQ(1, look.m_savedPair[1]);
		EXPECT_TRUE(look.InTables());
		EXPECT_EQ(1, NMPlayerMgr::GetSingleton().GetPlayer(0)->GetPlayerRecord().GetGameModePlayedCnt(
							 GameModeDatabase::GAMEMODE_FIRST_PLAY));
		NMGame::removeLabels();
	}

	INSTANTIATE_TEST_SUITE_P(Values, DamagedLook, testing::ValuesIn(kDamaged),
			[](const testing::TestParamInfo<DamagedValue>& info) {
				const std::int32_t v = info.param.value;
				return "Value" + std::to_string(info.param.index) + "_" + (v < 0 ? "minus" + std::to_string(-v) : std::to_string(v));
			});
}
