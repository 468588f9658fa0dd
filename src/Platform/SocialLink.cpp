#include "Platform/SocialLink.h"

#include <cstdio>

bool s_bTwitterOK = false;

bool startTwitter()
{
	std::printf("Button Pressed!\n");
	s_bTwitterOK = true;
	// No connection to the redirect service is made yet.
	s_bTwitterOK = false;
	return false;
}
