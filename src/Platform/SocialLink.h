// The view's request for the address of the game's social-network page. The request
// itself is not made in this build: it fails at once, as a request without a connection
// does, and the information page shows its failure panel.
#ifndef CORTEX_PLATFORM_SOCIALLINK_H
#define CORTEX_PLATFORM_SOCIALLINK_H

//! Set while a link request runs (and after it succeeded); cleared when it fails.
extern bool s_bTwitterOK;

//! Starts the link request: false, with s_bTwitterOK cleared, when it cannot be made.
bool startTwitter();

#endif
