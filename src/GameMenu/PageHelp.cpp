#include "GameMenu/PageHelp.h"

PageHelp::PageHelp() = default;

PageHelp::~PageHelp() = default;
