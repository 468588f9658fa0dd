#include "GameMenu/PageMenuBonus.h"

PageMenuBonus::PageMenuBonus() = default;

PageMenuBonus::~PageMenuBonus() = default;
