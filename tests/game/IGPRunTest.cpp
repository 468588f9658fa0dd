// The catalogue in the running game, headless, on the demo data: entered as the main
// menu enters it, touches replayed through the application's loop over the tabs, a
// cover, its information page and buy link, the review tab and back to the main menu.
#include "DemoData.h"
#include "LangReset.h"
#include "GSManager.h"
#include "IGP/IGP.h"
#include "IGP/IGPNet.h"
#include "IGP/IGPSendInfo.h"
#include "IGP/IGPViews.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/InputScript.h"
#include "Platform/Shell.h"
#include "PngRead.h"
#include "Root.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
	const bool kNullAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	class CatalogueRun : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kNullAudio);
			const fs::path dir = demodata::Write("catalogue_demo");
			ResetShellGlobals();
			mOldDir = fs::current_path();
			fs::current_path(dir);
			ASSERT_TRUE(SetAppPath((dir.string() + "/").c_str()));
			mDocs = fs::path(CORTEX_TEST_TMP) / "catalogue_docs";
			fs::remove_all(mDocs);
			std::string error;
			ASSERT_TRUE(InitDocumentPath(mDocs.string(), error)) << error;
			// Offline: the stored configuration and packs are shown.
			igpnet::SetProbe([](const std::string&) { return false; });
			igpnet::SetOpener([this](const std::string& url) {
				mOpened.push_back(url);
				return true;
			});
			ASSERT_TRUE(mApp.Launch(true, error)) << error;
			mApp.Run(3);
		}
		void TearDown() override
		{
			mApp.Terminate();
			igpnet::SetProbe(nullptr);
			igpnet::SetOpener(nullptr);
			appPath[0] = '\0';
			ResetShellGlobals();
			ForgetStringTables();
			fs::current_path(mOldDir);
		}

		//! A tap at a point of the catalogue's page, replayed on the window, then frames.
		void Tap(float px, float py, int frames = 2)
		{
			float vx, vy, wx, wy;
			IGPCatalogueView::PageToSurface(mApp.view().glView().GetLandscapeSide(), px, py, vx, vy);
			if (mApp.view().glView().GetLandscapeSide() == LandscapeSide::HomeLeft)
			{
				wx = 480 - vy;
				wy = vx;
			}
			else
			{
				wx = vy;
				wy = 320 - vx;
			}
			const std::string at = std::to_string(int(wx)) + " " + std::to_string(int(wy));
			std::vector<ScriptEvent> events;
			std::string error;
			ASSERT_TRUE(ParseInputScript("0 down " + at + "\n0 up " + at + "\n", events, error)) << error;
			mApp.SetInputScript(events);
			mApp.Run(mApp.framesDrawn() + frames);
		}

		void Shot(const std::string& name)
		{
			std::string error;
			EXPECT_TRUE(mApp.view().glView().SaveScreenshot((fs::path(CORTEX_TEST_TMP) / name).string(), error)) << error;
		}

		Application mApp;
		fs::path mOldDir, mDocs;
		std::vector<std::string> mOpened;
	};

	TEST_F(CatalogueRun, TabsCoverInformationBuyReviewAndBack)
	{
		IGPSendInfo::InstallDate();
		GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_IGP));
		for (int i = 0; i < 40 && !(igp && igp->GetState() == IGP_STATE_IDLE); ++i)
			mApp.Run(mApp.framesDrawn() + 1);
		ASSERT_NE(nullptr, igp);
		ASSERT_EQ(igp->GetState(), IGP_STATE_IDLE);
		ASSERT_NE(nullptr, igp->View());
		EXPECT_EQ(igp->GameCount(), 4);
		mApp.Run(mApp.framesDrawn() + 2);
		Shot("catalogue_covers.png");
		// The tabs: what's new, the icon grid, the review form, then the top games again.
		for (int tab : {1, 2, 3, 0})
		{
			Tap(40 + 80 * tab, 455);
			EXPECT_EQ(igp->View()->Tab(), tab);
			if (tab == 2)
				Shot("catalogue_icons.png");
		}
		// The centre cover opens the game's page; its buy button asks for the link.
		Tap(160, 390);
		ASSERT_NE(nullptr, igp->View()->InformationGame());
		Shot("catalogue_info.png");
		Tap(266, 109, 1);  // the buy button, right of the video button under the title line
		for (int i = 0; i < 200 && igp->GetState() == IGP_STATE_LINK; ++i)
			mApp.Run(mApp.framesDrawn() + 1);
		mApp.Run(mApp.framesDrawn() + 1);
		// Nobody answers on the demo's address: the failure alert shows over the page and
		// touches come back.
		EXPECT_EQ(igp->GetState(), IGP_STATE_IDLE);
		EXPECT_TRUE(mOpened.empty());
		EXPECT_EQ(mApp.view().glView().GetOverlay().Subviews().size(), 2u);
		Shot("catalogue_link_failed.png");
		// The alert's button, then back from the page, then back out of the catalogue.
		Tap(160, 282);
		Tap(38, 22);
		EXPECT_EQ(nullptr, igp->View()->InformationGame());
		Tap(38, 22, 1);
		for (int i = 0; i < 30 && GSManager::GetSingleton().m_pCurrentState->GetName() != GS_MAIN_MENU; ++i)
			mApp.Run(mApp.framesDrawn() + 1);
		EXPECT_EQ(nullptr, igp);
		EXPECT_EQ(GSManager::GetSingleton().m_pCurrentState->GetName(), GS_MAIN_MENU);
	}
}
