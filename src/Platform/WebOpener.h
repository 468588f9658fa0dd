// Opens a web address in the desktop's browser.
#ifndef CORTEX_PLATFORM_WEBOPENER_H
#define CORTEX_PLATFORM_WEBOPENER_H

#include <string>

//! True for an http or https address without blanks or control characters.
bool IsOpenableWebAddress(const std::string& address);
//! Starts the desktop's opener with the address as its one argument (no shell); false when
//! the address is refused or the opener cannot start.
bool OpenWebAddress(const std::string& address);

#endif
