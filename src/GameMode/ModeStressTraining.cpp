/*
 * Supplies the brain training's hooks with the stress training's own menu and the minigame and
 * band chosen in it.
 */
#include "GameMode/ModeStressTraining.h"

#include "GameMenu/MenuStressTraining.h"

const int ModeStressTraining::k_ModeStressTraining_Pause_ItemStrID[7] = {150, 151, 152, 153, 154, 28, 155};

ModeStressTraining::ModeStressTraining(GameModeDatabase::GameModeName name) : ModeBrainTraining(name) {}

GameMenu* ModeStressTraining::NewChangeMenu()
{
	return new MenuStressTraining;
}

std::string ModeStressTraining::ChosenMiniGame() const
{
	return m_pChangeMenu ? static_cast<MenuStressTraining*>(m_pChangeMenu)->m_strChosenGame : std::string();
}

// Without a menu the current band stays. The cast relies on the menu having come from
// NewChangeMenu.
int ModeStressTraining::ChosenBand() const
{
	return m_pChangeMenu ? static_cast<MenuStressTraining*>(m_pChangeMenu)->m_nChosenLevel : m_nBand;
}
