#include "GameMenu/PageIGOptions.h"

PageIGOptions::PageIGOptions() : m_nBasePos(0) {}

PageIGOptions::~PageIGOptions() = default;
