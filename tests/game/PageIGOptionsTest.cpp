// The in-game options page driven by taps: the volumes shown and stored, switching them
// off and on, the reorientation switch, the slider under the finger and its sounds.
#include "MenuFixture.h"

#include "FingerTap.h"
#include "GameMenu/PageIGOptions.h"
#include "PlayerFiles.h"


class OptionsRun : public MenuFixture
{
protected:
	PlayerRecord& Record() { return mPlayers->GetCurPlayer()->GetPlayerRecord(); }
	std::filesystem::path RecordFile() const { return mDir / "docs" / NMPlayerMgr::SaveFileName[0]; }

	//! As the modes open it from item 2 of their pause menu.
	PageIGOptions& Open()
	{
		PageIGOptions& page = OpenFromPause<PageIGOptions>(2, 0, 20);
		Settle();
		return page;
	}

	PageIGOptions& Page() { return static_cast<PageIGOptions&>(*mMenu); }

	//! The saved music volume, or none when the record was never written.
	bool SavedMusic(int& volume) const
	{
		const std::vector<unsigned char> bytes = playertest::ReadBytes(RecordFile());
		if (bytes.size() != sizeof(PlayerRecord))
			return false;
		volume = playertest::Read32(bytes, offsetof(PlayerRecord, nMusicVolume));
		return true;
	}

	void TapItem(int i)
	{
		*mPath.active() = i;
		Settle();
		const irr::core::position2d<int> p = ItemAt(i);
		Tap(p.X, p.Y);
	}

	//! The finger held at (x, y) for a frame, then lifted there.
	void Hold(int x, int y) { TapForAFrame(Touch(), x, y, [this] { Frame(); }); }
};

TEST_F(OptionsRun, AVolumeOfZeroShowsOneAndIsStoredOnlyOnAChangeOrBack)
{
	Record().nMusicVolume = 0;
	Record().nSoundEffectVolume = 0;
	PageIGOptions& page = Open();
	EXPECT_STREQ("PageIGOptions", page.GetName().c_str());
	EXPECT_EQ(1, page.Unit(0)->m_sliderValue);
	EXPECT_EQ(1, page.Unit(1)->m_sliderValue);
	EXPECT_EQ(1, Record().nMusicVolume);
	EXPECT_EQ(1, mSound.music);
	EXPECT_EQ(1, mSound.effects);
	int saved = 0;
	EXPECT_FALSE(SavedMusic(saved));
	Back();
	ASSERT_TRUE(SavedMusic(saved));
	EXPECT_EQ(1, saved);

	// Back saves the record even when nothing changed.
	std::filesystem::remove(RecordFile());
	Open();
	Back();
	EXPECT_TRUE(SavedMusic(saved));
}

TEST_F(OptionsRun, ATapOnTheCentredMusicCardSwitchesItOffAndOnAgain)
{
	Record().nMusicVolume = 70;
	PageIGOptions& page = Open();
	EXPECT_STREQ("data/menu/bgblue.png", page.Unit(0)->m_bgPath);  // no stage: the blue style
	EXPECT_STREQ("data/menu/icon_music.png", page.Unit(0)->m_iconPath);
	EXPECT_EQ(15, page.Unit(0)->m_textId);
	EXPECT_EQ(-2, page.m_layout.m_unitCores[0].link);
	mSound.calls.clear();
	TapItem(0);
	EXPECT_EQ(1, mSound.Count("Play 49 1"));
	EXPECT_EQ(-70, page.Unit(0)->m_sliderValue);
	EXPECT_EQ(UNIT_OFF, page.m_layout.m_unitCores[0].flags & UNIT_OFF);
	EXPECT_EQ(-70, Record().nMusicVolume);
	EXPECT_EQ(0, mSound.music);
	int saved = 0;
	ASSERT_TRUE(SavedMusic(saved));
	EXPECT_EQ(-70, saved);
	EXPECT_EQ(0, mPath.activeFrame());  // the page stays where it is

	TapItem(0);
	EXPECT_EQ(70, page.Unit(0)->m_sliderValue);
	EXPECT_EQ(0, page.m_layout.m_unitCores[0].flags & UNIT_OFF);
	EXPECT_EQ(70, mSound.music);
	ASSERT_TRUE(SavedMusic(saved));
	EXPECT_EQ(70, saved);
}

TEST_F(OptionsRun, TheReorientationSwitchWritesTheSettingsAtOnce)
{
	PageIGOptions& page = Open();
	EXPECT_EQ(UNIT_OFF, page.m_layout.m_unitCores[2].flags & UNIT_OFF);
	const std::filesystem::path settings = mDir / "docs" / NMPlayerMgr::GlobalSaveFileName;
	EXPECT_FALSE(std::filesystem::exists(settings));
	TapItem(2);
	EXPECT_TRUE(mPlayers->m_bReorientation);
	EXPECT_EQ(1, page.Unit(2)->m_sliderValue);
	EXPECT_EQ(0, page.m_layout.m_unitCores[2].flags & UNIT_OFF);
	ASSERT_TRUE(std::filesystem::exists(settings));
	mPlayers->m_bReorientation = false;
	ASSERT_TRUE(mPlayers->LoadGlobal());
	EXPECT_TRUE(mPlayers->m_bReorientation);
}

TEST_F(OptionsRun, TheKnobFollowsTheFingerOnlyInItsBand)
{
	Record().nMusicVolume = 50;
	PageIGOptions& page = Open();
	UIUIcon& slider = *page.Unit(0);
	struct Case
	{
		int x, y, value;
	} cases[] = {{321, 372, 0}, {427, 414, 50}, {533, 390, 99}, {427, 371, 99}, {427, 415, 99}, {320, 390, 99}};
	for (const Case& c : cases)
	{
		Hold(c.x, c.y);
		EXPECT_EQ(c.value, slider.m_sliderValue) << c.x << " " << c.y;
	}
	// Switched off, the finger does not move it.
	TapItem(0);
	ASSERT_EQ(-99, slider.m_sliderValue);
	Hold(427, 390);
	EXPECT_EQ(-99, slider.m_sliderValue);
}

TEST_F(OptionsRun, LettingGoOfTheEffectsKnobOrSwitchingThemOnPlaysTheSelectedSound)
{
	Record().nSoundEffectVolume = 50;
	PageIGOptions& page = Open();
	*mPath.active() = 1;
	Settle();
	mSound.calls.clear();
	Hold(427, 390);
	EXPECT_EQ(50, page.Unit(1)->m_sliderValue);
	EXPECT_EQ(1, mSound.Count("Stop 49"));
	EXPECT_EQ(1, mSound.Count("Play 49 1"));
	EXPECT_EQ(50, mSound.effects);

	TapItem(1);  // off: only the click
	ASSERT_EQ(-50, page.Unit(1)->m_sliderValue);
	mSound.calls.clear();
	TapItem(1);  // on again: the click and the new volume
	EXPECT_EQ(50, page.Unit(1)->m_sliderValue);
	EXPECT_EQ(2, mSound.Count("Play 49 1"));
}

TEST_F(OptionsRun, TheStripDrawsItsSliderUnderTheCentredCard)
{
	Record().nMusicVolume = 50;
	Open();
	driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
	mMenu->DrawUIU();
	// The bar of the blue style, a card wide at 1.5, at (427, 262 + 126); the knob in
	// the middle of it.
	const auto design = [](int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); };
	EXPECT_EQ(Rgba(0x20, 0x40, 0xC0, 255), design(427 - 90, 388));
	EXPECT_EQ(Rgba(0xC0, 0x20, 0x20, 255), design(427, 388));
	EXPECT_EQ(Rgba(0, 0, 0, 255), design(427 - 90, 410));
	driver->endScene();
}
