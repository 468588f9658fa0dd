// The demo coach stands clear of the bubble he speaks from above his head: on the test
// results he lands where the remark's bubble points down at him, and nothing of him, in any
// of his ten animations, is drawn over the bubble, its words or its tail.
#include "ModeScreensFixture.h"

#include "3D/CoachManager.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
	using Pixels = std::vector<unsigned char>;

	//! The pixels of a design box that differ between two pictures, but for those marked as
	//! moving on their own.
	int Differing(const Pixels& a, const Pixels& b, const modescreens::Box& box, const std::set<std::pair<int, int>>& moving = {})
	{
		int n = 0;
		for (int y = box.top; y <= box.bottom; ++y)
			for (int x = box.left; x <= box.right; ++x)
				if (modescreens::At(a, x, y) != modescreens::At(b, x, y) && !moving.count({x, y}))
					++n;
		return n;
	}
}

TEST_F(ModeScreens, NothingOfTheCoachCoversTheBubbleOverHisHeadOnTheResultPage)
{
	for (int lang : {LangMgr::LANG_EN, LangMgr::LANG_DE})
	{
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings());
		GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
		Frame();
		NMMode* vision = Enter(GameModeDatabase::GAMEMODE_VISION_TEST);
		ASSERT_NE(nullptr, vision);
		Frame();
		vision->SetState(12);
		CoachManager& coaches = CoachManager::GetSingleton();
		const int coach = coaches.m_nDefaultCoachID;
		// The glide (500 ms), the bubble's growth and the remark typed out to its page's end.
		for (int i = 0; i < 120; ++i)
			Frame();
		ASSERT_NE(nullptr, coaches.m_pCoachNode[coach]);
		ASSERT_EQ(CoachManager::k_DefaultPos, coaches.m_pCoachNode[coach]->getPosition());
		coaches.SetCoachEnable(false, coach);
		Frame();
		const Pixels alone = Picture();
		// The bubble: its white face over the coach's corner of the screen.
		const Box bubble = modescreens::BoxOf(alone, 480, 40, 787, 300, modescreens::White);
		ASSERT_GT(bubble.left, 0) << lang;
		EXPECT_GT(bubble.bottom - bubble.top, 125) << "three lines of words " << lang;
		// Its face and tail are white; its outline lies around them.
		const Box withTail{bubble.left - 3, bubble.top - 3, bubble.right + 3, bubble.bottom + 3};
		// The sign of a further page blinks at its corner by itself.
		std::set<std::pair<int, int>> moving;
		for (int i = 0; i < 30; ++i)
		{
			Frame();
			const Pixels later = Picture();
			for (int y = withTail.top; y <= withTail.bottom; ++y)
				for (int x = withTail.left; x <= withTail.right; ++x)
					if (modescreens::At(alone, x, y) != modescreens::At(later, x, y))
						moving.insert({x, y});
		}
		EXPECT_LT(moving.size(), 400u) << lang;
		coaches.SetCoachEnable(true, coach);
		for (int anim = 0; anim < COACH_ANIM_MAX; ++anim)
		{
			coaches.SetCurrentAnim(anim, true, true, true, coach);
			irr::scene::IAnimatedMeshSceneNode* node = coaches.m_pCoachNode[coach];
			const float start = (float)node->getStartFrame(), end = (float)node->getEndFrame();
			for (int q = 0; q < 8; ++q)
			{
				node->setCurrentFrame(start + (end - start) * q / 8);
				Frame();
				EXPECT_EQ(0, Differing(alone, Picture(), withTail, moving)) << "animation " << anim << " at " << q << "/8, " << lang;
			}
		}
		// He is on the screen all the while, below the bubble.
		EXPECT_GT(Differing(alone, Picture(), Box{bubble.left, bubble.bottom + 4, 786, 479}), 1000) << lang;
	}
}
