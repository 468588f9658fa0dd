#include "GameMenu/MenuStressTraining.h"

MenuStressTraining::MenuStressTraining() : m_nChosenBand(0) {}

MenuStressTraining::~MenuStressTraining() = default;
