#include "GameMenu/MenuBrainTrainning.h"

MenuBrainTrainning::MenuBrainTrainning() : m_nChosenBand(0) {}

MenuBrainTrainning::~MenuBrainTrainning() = default;
